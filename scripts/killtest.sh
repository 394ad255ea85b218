#!/usr/bin/env bash
# Kill test: SIGKILLs the game at random moments while the spending autoplayer plays on a store seeded with gems
# and stocks, again and again, and after every kill checks that the store passes SQLite's integrity check, that it
# holds exactly what the flight record's save lines add up to (or all of them but the last, whose commit the kill
# may have cut off: never a save half made or a write lost), that every run's stop, purchase and gem reward was
# saved in one commit, that no balance or stock is negative, and that the game still starts on it with nothing set
# aside as damaged (scripts/storecheck.py does the reconciling).
#
#   scripts/killtest.sh [KILLS] [JOBS]
#
# KILLS kills in all (default 200), shared among JOBS series played side by side (default 1), each on its own data
# directory. Every other kill comes right after the game has written its Nth save of the balance (N from 1 to 4:
# a run's stop, a continue's or a purchase's payment, a reward), the others after a random 0.05 to
# LV_KILL_MAX_SECONDS seconds (default 2.0) of play. The ad network's mode and the frame rate change from kill to
# kill. LV_KILL_RANDOM seeds the moments and the game's seeds; a failure prints the command that replays it. The
# build is the optimised one in build (LV_KILL_BUILD overrides), configured and built here when needed.
set -euo pipefail
cd "$(dirname "$0")/.."

kills="${1:-200}"
jobs="${2:-1}"
maxSeconds="${LV_KILL_MAX_SECONDS:-2.0}"
build="${LV_KILL_BUILD:-build}"
for n in "$kills" "$jobs"; do
  [[ "$n" =~ ^[0-9]+$ && "$n" -gt 0 ]] || { echo "killtest: KILLS and JOBS must be whole numbers above 0, not '$n'" >&2; exit 2; }
done
command -v sqlite3 >/dev/null || { echo "killtest: needs the sqlite3 program (Debian package sqlite3)" >&2; exit 2; }
command -v python3 >/dev/null || { echo "killtest: needs python3 (Debian package python3)" >&2; exit 2; }
if [ ! -x "$build/lumivax" ] || [ -z "${LV_KILL_NO_BUILD:-}" ]; then
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$build" -j"$(nproc)" --target lumivax >/dev/null
fi
export LV_EXE="$PWD/$build/lumivax" LV_CHECK="$PWD/scripts/storecheck.py"
LV_MAX_MS=$(awk -v s="$maxSeconds" 'BEGIN { printf "%d", s * 1000 }')
[ "$LV_MAX_MS" -ge 100 ] || { echo "killtest: LV_KILL_MAX_SECONDS must be 0.1 or more" >&2; exit 2; }
export LV_MAX_MS
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export LV_SEED="${LV_KILL_RANDOM:-$$}"
echo "killtest: LV_KILL_RANDOM=$LV_SEED replays this test"

export LV_WORK="$(mktemp -d "${TMPDIR:-/tmp}/lumivax-kill-XXXXXX")"
trap 'rm -rf "$LV_WORK"' EXIT

# One series of kills on one data directory. Its last line in $dir/result: kills, kills at a save, save lines
# seen, runs finished.
series() {
  local j="$1" count="$2"
  local dir="$LV_WORK/$j" data="$LV_WORK/$j/data"
  local db="$data/prefs.sqlite3" events="$LV_WORK/$j/events.jsonl"
  local modes=(normal fail never slow close_early) rates=(60 30 144 25)
  mkdir -p "$data"
  RANDOM=$((LV_SEED + j))
  local atSave=0 saves=0 runs=0 k
  fail() {
    echo "killtest: series $j, kill $k: $*" >&2
    echo "killtest: replay: LV_KILL_RANDOM=$LV_SEED scripts/killtest.sh $((k * ${LV_JOBS})) $LV_JOBS" >&2
    echo "killtest:   the killed game: $LV_EXE ${args[*]}" >&2
    cp -a "$dir" "$LV_WORK.kept-$j"
    echo "killtest: the data directory and the record are kept in $LV_WORK.kept-$j" >&2
    exit 1
  }
  for ((k = 1; k <= count; k++)); do
    # Gems and stocks enough for the spending player to pay for continues and power-ups at every kill.
    local balance
    balance=$(sqlite3 -readonly "$db" "SELECT value FROM prefs WHERE key = 'currentScore'" 2>/dev/null || true)
    if [ "${balance:-0}" -lt 400 ]; then
      echo '{"currentScore": 5000, "overallScore": 5000, "amountOfShields": 3, "amountOfAimers": 3,
             "amountOfDoubles": 3, "amountOfMagnets": 3, "amountOfSafetys": 3, "amountOfGravitys": 3}' >"$dir/seed.json"
      python3 "$LV_CHECK" seed "$db" "$dir/seed.json"
    fi
    python3 "$LV_CHECK" rows "$db" >"$dir/before.json"
    rm -f "$events"
    local mode=${modes[$((k % 5))]} fps=${rates[$((k % 4))]} gameSeed=$((LV_SEED * 1000 + j * 100000 + k))
    args=(--headless --autoplay --autoplay-spend --runs 1000000 --seed "$gameSeed" --fps "$fps" --ad-network "$mode"
      --data-dir "$data" --events "$events")
    "$LV_EXE" "${args[@]}" >"$dir/out" 2>"$dir/err" &
    local pid=$!
    if ((k % 2 == 0)); then
      # Right after the Nth save of the balance: the moment a save that belongs together could be torn.
      local want=$((1 + RANDOM % 4)) waited=0
      while kill -0 "$pid" 2>/dev/null && [ "$waited" -lt 20000 ]; do
        local got
        got=$(grep -c '"event":"save".*"currentScore"' "$events" 2>/dev/null || true)
        [ "${got:-0}" -ge "$want" ] && break
        sleep 0.001
        waited=$((waited + 1))
      done
      atSave=$((atSave + 1))
    else
      local ms=$((50 + RANDOM % (LV_MAX_MS - 49)))
      sleep "$(printf '%d.%03d' $((ms / 1000)) $((ms % 1000)))"
    fi
    kill -KILL "$pid" 2>/dev/null || true
    local status=0
    { wait "$pid"; } 2>/dev/null || status=$?
    [ "$status" -eq 137 ] || fail "the game ended by itself (status $status) before it was killed: $(head -c 400 "$dir/err")"

    [ -f "$db" ] || fail "the store file is gone"
    local check
    check=$(sqlite3 -readonly "$db" "PRAGMA integrity_check" 2>&1 || true)
    [ "$check" = "ok" ] || fail "integrity check: $check"
    if grep -qi 'damaged\|prefs\.sqlite3\|preference' "$dir/err"; then fail "the killed game reported: $(head -n 3 "$dir/err")"; fi
    compgen -G "$data/prefs.sqlite3.damaged-*" >/dev/null && fail "a store was set aside as damaged"
    [ -f "$events" ] || : >"$events"
    local faults
    faults=$(python3 "$LV_CHECK" kill "$dir/before.json" "$events" "$db" 2>&1) || fail "$faults"
    saves=$((saves + $(grep -c '"event":"save"' "$events" || true)))
    runs=$((runs + $(grep -c '"cause"' "$dir/out" || true)))

    # The game starts on what the kill left, and says nothing about it.
    "$LV_EXE" --headless --frames 2 --data-dir "$data" >/dev/null 2>"$dir/err" || fail "the game does not start: $(head -c 400 "$dir/err")"
    [ -s "$dir/err" ] && fail "the game started with a message: $(head -n 3 "$dir/err")"
  done
  echo "$count $atSave $saves $runs" >"$dir/result"
}
export -f series
export LV_JOBS="$jobs"

started=$(date +%s)
pids=()
for ((j = 0; j < jobs; j++)); do
  count=$((kills / jobs + (j < kills % jobs ? 1 : 0)))
  [ "$count" -gt 0 ] || continue
  bash -c 'series "$1" "$2"' _ "$j" "$count" &
  pids+=($!)
done
failed=0
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
[ "$failed" -eq 0 ] || exit 1
read -r total atSave saves runs < <(cat "$LV_WORK"/*/result | awk '{k += $1; a += $2; s += $3; r += $4} END {print k, a, s, r}')
echo "killtest: $total kills ($atSave right after a save of the balance) in $jobs series, $saves save lines checked," \
  "$runs runs finished; 0 integrity failures, 0 torn or lost saves ($(($(date +%s) - started)) s)"
