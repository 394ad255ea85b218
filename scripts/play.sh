#!/usr/bin/env bash
# Sets up, builds and plays Lumivax in a window. Extra arguments go to the game (see --help).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
# Only the game is built; the tests and benchmarks keep whatever build/ was configured with, so that the test
# command finds its tests in the same directory.
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target lumivax -j"$(nproc)"
exec ./build/lumivax "$@"
