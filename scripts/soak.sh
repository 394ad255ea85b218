#!/usr/bin/env bash
# Soak test: sanitized headless autoplay over many seeds in parallel, across every ad-network mode, four frame
# rates, with and without spending, on fresh stores and on stores seeded with gems and stocks (so the paid
# continues and the pause panel's power-ups are used). Every process records its flight record, and at its end the
# store must agree with it (scripts/storecheck.py: the save lines add up to the store, no negative balance or
# stock, the high score is the best score, balance and stocks match what was earned, bought, paid and used). Fails
# on any sanitizer report, crash, hang, run that had to be stopped ("timeout"; one still being caught when its five
# minutes are up ends at its "limit", which is no finding) or store that disagrees, and ends
# with one summary line.
#
#   scripts/soak.sh [RUNS] [JOBS]
#
# RUNS whole runs in all (default 3000), played by processes of LV_SOAK_RUNS_PER_PROCESS runs each (default 20),
# JOBS at a time (default: the number of cores). Process i plays seed LV_SOAK_FIRST_SEED + i (default first seed 1)
# with ad mode i % 5, frame rate i / 5 % 4 (60, 30, 144, 25 per second), spending unless i % 3 is 2, and a seeded
# store when i is even, so a finding names the command that replays it.
# Each process gets LV_SOAK_SECONDS_PER_RUN seconds per run (default 60) before it counts as a hang.
# The build is build-asan (LV_SOAK_BUILD overrides), configured and built here when needed.
set -euo pipefail
cd "$(dirname "$0")/.."

runs="${1:-3000}"
jobs="${2:-$(nproc)}"
per="${LV_SOAK_RUNS_PER_PROCESS:-20}"
first="${LV_SOAK_FIRST_SEED:-1}"
perRunSeconds="${LV_SOAK_SECONDS_PER_RUN:-60}"
build="${LV_SOAK_BUILD:-build-asan}"
for n in "$runs" "$jobs" "$per" "$first" "$perRunSeconds"; do
  [[ "$n" =~ ^[0-9]+$ && "$n" -gt 0 ]] || { echo "soak: counts must be whole numbers above 0, not '$n'" >&2; exit 2; }
done

if [ ! -x "$build/lumivax" ] || [ -z "${LV_SOAK_NO_BUILD:-}" ]; then
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DLV_SANITIZE=ON -DLV_BUILD_BENCH=OFF >/dev/null
  cmake --build "$build" -j"$jobs" --target lumivax >/dev/null
fi

work="$(mktemp -d "${TMPDIR:-/tmp}/lumivax-soak-XXXXXX")"
trap 'rm -rf "$work"' EXIT
command -v python3 >/dev/null || { echo "soak: needs python3 (Debian package python3)" >&2; exit 2; }
export LV_CHECK="$PWD/scripts/storecheck.py"
export LV_EXE="$PWD/$build/lumivax" LV_WORK="$work" LV_PER="$per" LV_FIRST="$first" LV_TIMEOUT=$((per * perRunSeconds))
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

# One process: its report lines in out, its stderr in err, and a finding (if any) in finding.
play() {
  local i="$1" n="$2"
  local seed=$((LV_FIRST + i)) dir="$LV_WORK/$i"
  mkdir -p "$dir"
  local status=0
  local modes=(normal fail never slow close_early) rates=(60 30 144 25)
  local args=(--headless --autoplay --runs "$n" --seed "$seed" --ad-network "${modes[$((i % 5))]}"
    --fps "${rates[$((i / 5 % 4))]}" --data-dir "$dir/data" --events "$dir/events.jsonl")
  ((i % 3 == 2)) || args+=(--autoplay-spend)
  mkdir -p "$dir/data"
  if ((i % 2 == 0)); then
    echo '{"currentScore": 1500, "overallScore": 2000, "highScore": 40, "amountOfShields": 2, "amountOfAimers": 2,
           "amountOfDoubles": 2, "amountOfMagnets": 2, "amountOfSafetys": 2, "amountOfGravitys": 2}' >"$dir/seed.json"
    python3 "$LV_CHECK" seed "$dir/data/prefs.sqlite3" "$dir/seed.json"
  else
    echo '{}' >"$dir/seed.json"
  fi
  timeout -k 10 "$LV_TIMEOUT" "$LV_EXE" "${args[@]}" >"$dir/out" 2>"$dir/err" || status=$?
  local what=""
  if grep -qE 'ERROR: (Address|Leak)Sanitizer|runtime error:|SUMMARY: (Address|Undefined|Leak)' "$dir/err"; then
    what="sanitizer report"
  elif [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
    what="hang (over ${LV_TIMEOUT}s)"
  elif [ "$status" -ne 0 ]; then
    what="exit status $status"
  elif [ "$(grep -c '"cause"' "$dir/out")" -ne "$n" ] || ! grep -q '"summary": \?true' "$dir/out"; then
    what="$(grep -c '"cause"' "$dir/out") of $n runs reported"
  elif grep -q '"cause": \?"timeout"' "$dir/out"; then
    what="$(grep -c '"cause": \?"timeout"' "$dir/out") runs stopped by timeout"
  elif ! faults=$(python3 "$LV_CHECK" soak "$dir/seed.json" "$dir/events.jsonl" "$dir/data/prefs.sqlite3" 2>&1); then
    what="the store disagrees with the flight record: $faults"
  fi
  if [ -n "$what" ]; then
    echo "seed $seed ($n runs): $what" >"$dir/finding"
    echo "soak: seed $seed: $what; replay (on a store seeded with $(cat "$dir/seed.json" | tr -d '\n ')):" \
      "$LV_EXE ${args[*]}" >&2
    head -n 20 "$dir/err" | sed 's/^/  | /' >&2
  fi
  grep -c '"event":"save"' "$dir/events.jsonl" >"$dir/saves" || true
  rm -rf "$dir/data" "$dir/events.jsonl"
}
export -f play

started=$(date +%s)
processes=$(((runs + per - 1) / per))
for ((i = 0; i < processes; i++)); do
  n=$per
  [ $((i * per + per)) -gt "$runs" ] && n=$((runs - i * per))
  echo "$i $n"
done | xargs -P "$jobs" -n 2 bash -c 'play "$1" "$2"' _

shopt -s nullglob
findingFiles=("$work"/*/finding)
outFiles=("$work"/*/out)
findings=${#findingFiles[@]}
played=0 causes=""
if [ ${#outFiles[@]} -gt 0 ]; then
  played=$(cat "${outFiles[@]}" | grep -c '"cause"' || true)
  causes=$(cat "${outFiles[@]}" | sed -n 's/.*"cause": \?"\([^"]*\)".*/\1/p' | sort | uniq -c |
    awk '{printf "%s%s %s", sep, $2, $1; sep=", "}')
fi
saves=$(cat "$work"/*/saves 2>/dev/null | awk '{s += $1} END {print s + 0}')
# What no spending process reached: the buttons, ways of playing and events missing from every coverage line.
coverage=""
if [ ${#outFiles[@]} -gt 0 ]; then
  coverage=$(grep -h '"coverage": \?true' "${outFiles[@]}" | python3 -c '
import json, sys
lines = [json.loads(l) for l in sys.stdin]
def missed(key):
    sets = [set(l.get(key, [])) for l in lines]
    return sorted(set.intersection(*sets)) if sets else []
unpressed = [b for b in missed("buttonsNotPressed") if all(b not in l["buttonsPressed"] for l in lines)]
parts = missed("buttonsNeverShown") + unpressed + missed("inputsMissed") + missed("eventsMissed")
print(", ".join(parts) if lines else "no spending process")')
fi
echo "soak: $played of $runs runs in $processes processes (seeds $((first)) to $((first + processes - 1)), every ad" \
  "mode, 4 frame rates, spending in 2 of 3, seeded stores in 1 of 2), $findings findings, $saves saves reconciled," \
  "$(($(date +%s) - started)) s; causes: ${causes:-none}; reached by no spending process: ${coverage:-nothing}"
[ "$findings" -eq 0 ] && [ "$played" -eq "$runs" ]
