#!/usr/bin/env bash
# Sets up, builds and plays Lumivax in a window. Extra arguments go to the game (see --help).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLV_BUILD_TESTS=OFF -DLV_BUILD_BENCH=OFF >/dev/null
cmake --build build --target lumivax -j"$(nproc)"
exec ./build/lumivax "$@"
