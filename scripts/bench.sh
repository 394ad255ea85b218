#!/usr/bin/env bash
# Builds the benchmarks and prints the performance table (game against the bare libraries) from one run:
# every figure is a median of that run. Usage: scripts/bench.sh [BUILD_DIR] (default build).
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j4 --target lumivax lumivax_bench lumivax_bare >/dev/null
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-dummy}"
exec python3 scripts/bench_table.py "$build"
