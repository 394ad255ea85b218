#!/usr/bin/env bash
# Fuzzes the game's readers of outside input with libFuzzer: each tests/fuzz/*Fuzzer.cpp target runs for SECONDS
# (default 600), all of them at once, starting from its seed corpus in tests/fuzz/corpus/<name>/. Exits non-zero
# on any finding; the input that caused it is kept in build-fuzz/artifacts/<name>/ (replay:
# build-fuzz/lumivax_fuzz_<name> FILE).
#
#   scripts/fuzz.sh [SECONDS] [TARGET...]
#
# Needs clang with libFuzzer (Debian: clang, libclang-rt-14-dev). The build is build-fuzz, instrumented with
# AddressSanitizer and UndefinedBehaviorSanitizer, with LV_JOBS compile jobs (default: every core). Inputs found
# along the way stay in build-fuzz/corpus/<name>/.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-600}"
shift || true
[[ "$seconds" =~ ^[0-9]+$ && "$seconds" -gt 0 ]] || { echo "fuzz: SECONDS must be a whole number above 0" >&2; exit 2; }
command -v clang++ >/dev/null || { echo "fuzz: needs clang++ (Debian packages clang libclang-rt-14-dev)" >&2; exit 2; }

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for source in tests/fuzz/*Fuzzer.cpp; do
    name=$(basename "$source" Fuzzer.cpp)
    targets+=("${name,,}")
  done
fi

CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLV_FUZZ=ON -DLV_BUILD_TESTS=OFF \
  -DLV_BUILD_BENCH=OFF >/dev/null
cmake --build build-fuzz -j"${LV_JOBS:-$(nproc)}" $(printf -- '--target lumivax_fuzz_%s ' "${targets[@]}") >/dev/null

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# The targets run side by side, so the whole pass takes SECONDS however many targets there are.
run() {
  local name=$1 corpus="build-fuzz/corpus/$1" artifacts="build-fuzz/artifacts/$1" seeds="tests/fuzz/corpus/$1"
  mkdir -p "$corpus" "$artifacts"
  [ -d "$seeds" ] || seeds=""
  "build-fuzz/lumivax_fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$artifacts/" "$corpus" $seeds >"build-fuzz/fuzz-$name.log" 2>&1
}
started=$(date +%s)
pids=()
for name in "${targets[@]}"; do
  run "$name" &
  pids+=($!)
done
failed=()
for i in "${!targets[@]}"; do
  name=${targets[$i]}
  if wait "${pids[$i]}"; then
    execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "build-fuzz/fuzz-$name.log")
    echo "fuzz: $name: no finding in $(($(date +%s) - started)) s (${execs:-?} inputs, corpus $(ls "build-fuzz/corpus/$name" | wc -l))"
  else
    echo "fuzz: $name: FINDING, see build-fuzz/fuzz-$name.log and build-fuzz/artifacts/$name/" >&2
    grep -m 5 -E 'ERROR|runtime error|Test unit written' "build-fuzz/fuzz-$name.log" | sed 's/^/  | /' >&2 || true
    failed+=("$name")
  fi
done
[ ${#failed[@]} -eq 0 ]
