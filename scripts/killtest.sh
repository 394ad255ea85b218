#!/usr/bin/env bash
# Kill test: SIGKILLs the game at random moments while it autoplays on one data directory, again and again, and
# after every kill checks that the store passes SQLite's integrity check, that the game still starts on it with
# nothing set aside as damaged, and that no counter went back or lost a run the game had printed as finished.
#
#   scripts/killtest.sh [KILLS]
#
# KILLS kills (default 200), each after a random 0.05 to LV_KILL_MAX_SECONDS seconds (default 2.0) of play.
# LV_KILL_RANDOM seeds the moments (bash's RANDOM) so that a failing series can be replayed. The build is the
# optimised one in build (LV_KILL_BUILD overrides), configured and built here when needed.
set -euo pipefail
cd "$(dirname "$0")/.."

kills="${1:-200}"
maxSeconds="${LV_KILL_MAX_SECONDS:-2.0}"
build="${LV_KILL_BUILD:-build}"
[[ "$kills" =~ ^[0-9]+$ && "$kills" -gt 0 ]] || { echo "killtest: KILLS must be a whole number above 0" >&2; exit 2; }
command -v sqlite3 >/dev/null || { echo "killtest: needs the sqlite3 program (Debian package sqlite3)" >&2; exit 2; }
if [ ! -x "$build/lumivax" ] || [ -z "${LV_KILL_NO_BUILD:-}" ]; then
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$build" -j"$(nproc)" --target lumivax >/dev/null
fi
exe="$PWD/$build/lumivax"
maxMs=$(awk -v s="$maxSeconds" 'BEGIN { printf "%d", s * 1000 }')
[ "$maxMs" -ge 100 ] || { echo "killtest: LV_KILL_MAX_SECONDS must be 0.1 or more" >&2; exit 2; }
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
RANDOM="${LV_KILL_RANDOM:-$$}"
echo "killtest: LV_KILL_RANDOM=$RANDOM replays these moments"

work="$(mktemp -d "${TMPDIR:-/tmp}/lumivax-kill-XXXXXX")"
trap 'rm -rf "$work"' EXIT
data="$work/data"
db="$data/prefs.sqlite3"

fail() {
  echo "killtest: kill $k: $*" >&2
  echo "killtest: the data directory is kept in $work.kept" >&2
  cp -a "$work" "$work.kept"
  exit 1
}

# The value of one key in the store (0 when missing), read without writing.
value() {
  local v
  v=$(sqlite3 -readonly "$db" "SELECT value FROM prefs WHERE key = '$1'" 2>/dev/null || true)
  echo "${v:-0}"
}

totalGames=0 overallScore=0 highScore=0 finished=0 started=$(date +%s)
for ((k = 1; k <= kills; k++)); do
  # Killed after a random moment: mostly mid-run, sometimes while the game opens or reloads its scene.
  wait_ms=$((50 + RANDOM % (maxMs - 49)))
  "$exe" --headless --autoplay --runs 1000000 --seed "$k" --data-dir "$data" >"$work/out" 2>"$work/err" &
  pid=$!
  sleep "$(printf '%d.%03d' $((wait_ms / 1000)) $((wait_ms % 1000)))"
  kill -KILL "$pid" 2>/dev/null || true
  status=0
  { wait "$pid"; } 2>/dev/null || status=$?
  [ "$status" -eq 137 ] || fail "the game ended by itself (status $status) before it was killed: $(head -c 400 "$work/err")"

  [ -f "$db" ] || { [ "$k" -eq 1 ] && continue; fail "the store file is gone"; }
  check=$(sqlite3 -readonly "$db" "PRAGMA integrity_check" 2>&1 || true)
  [ "$check" = "ok" ] || fail "integrity check: $check"
  if grep -qi 'damaged\|cannot' "$work/err"; then fail "the killed game reported: $(head -n 3 "$work/err")"; fi
  compgen -G "$data/prefs.sqlite3.damaged-*" >/dev/null && fail "a store was set aside as damaged"

  # What the killed game printed as finished must all be in the store: each run reloads the scene (one more game)
  # and adds its score to the overall score before its line is printed.
  runs=$(grep -c '"cause"' "$work/out" || true)
  scores=$(sed -n 's/.*"score": \?\([0-9-]*\).*/\1/p' "$work/out" | awk '{s += $1} END {print s + 0}')
  best=$(sed -n 's/.*"score": \?\([0-9-]*\).*/\1/p' "$work/out" | sort -n | tail -n 1)
  nowGames=$(value totalGames) nowOverall=$(value overallScore) nowHigh=$(value highScore)
  [ "$nowGames" -ge $((totalGames + runs)) ] || fail "totalGames went from $totalGames to $nowGames over $runs finished runs"
  [ "$nowOverall" -ge $((overallScore + scores)) ] ||
    fail "overallScore went from $overallScore to $nowOverall over runs that scored $scores"
  [ "$nowHigh" -ge "$highScore" ] && [ "$nowHigh" -ge "${best:-0}" ] ||
    fail "highScore went from $highScore to $nowHigh (best finished run: ${best:-none})"
  totalGames=$nowGames overallScore=$nowOverall highScore=$nowHigh finished=$((finished + runs))

  # The game starts on what the kill left, and says nothing about it.
  "$exe" --headless --frames 2 --data-dir "$data" >/dev/null 2>"$work/err" || fail "the game does not start: $(head -c 400 "$work/err")"
  [ -s "$work/err" ] && fail "the game started with a message: $(head -n 3 "$work/err")"
  totalGames=$(value totalGames)
done
echo "killtest: $kills kills, $finished finished runs kept, totalGames $totalGames, overallScore $overallScore," \
  "highScore $highScore; store intact after every kill ($(($(date +%s) - started)) s)"
