#!/usr/bin/env bash
# Sets up, builds and runs every test twice: an optimised build, and one under AddressSanitizer and
# UndefinedBehaviorSanitizer. Exits non-zero when anything fails.
#   JOBS=N scripts/test.sh    N compile jobs, tests and soak processes at a time (default: the cores)
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${JOBS:-$(nproc)}"
[[ "$jobs" =~ ^[0-9]+$ && "$jobs" -gt 0 ]] || { echo "test: JOBS must be a whole number above 0, not '$jobs'" >&2; exit 2; }
bash scripts/setup.sh

export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-dummy}"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"

echo "== format check (clang-format, the project's .clang-format)"
git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror

echo "== optimised build"
# The tests are switched on explicitly (another configure of build/ may have switched them off), and a build
# that holds no tests fails instead of passing with nothing run.
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLV_BUILD_TESTS=ON -DLV_LINE_TABLES=ON >/dev/null
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure --no-tests=error -j"$jobs" --timeout 600

echo "== sanitizer build (address, undefined)"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DLV_SANITIZE=ON -DLV_BUILD_BENCH=OFF -DLV_BUILD_TESTS=ON >/dev/null
cmake --build build-asan -j"$jobs"
ASAN_OPTIONS="detect_leaks=1:abort_on_error=1" \
LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0" \
UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
  ctest --test-dir build-asan --output-on-failure --no-tests=error -j"$jobs" --timeout 900

echo "== reliability: soak, kill and fuzz (short versions)"
# Twenty sanitized runs a core keeps the soak to a couple of minutes on any machine.
LV_SOAK_NO_BUILD=1 LV_SOAK_RUNS_PER_PROCESS=10 scripts/soak.sh "${LV_CI_SOAK_RUNS:-$((20 * jobs))}" "$jobs"
# Four kills a core, one series a core: about ten seconds.
LV_KILL_NO_BUILD=1 scripts/killtest.sh "${LV_CI_KILLS:-$((4 * jobs))}" "$jobs"
if command -v clang++ >/dev/null && compgen -G "/usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a" >/dev/null; then
  LV_JOBS="$jobs" scripts/fuzz.sh "${LV_CI_FUZZ_SECONDS:-30}"
else
  echo "fuzz: skipped, no clang with libFuzzer here (Debian packages clang libclang-rt-14-dev)"
fi

echo "== all tests passed"
