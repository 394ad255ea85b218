#!/usr/bin/env bash
# Makes the recorded runs tests/replays/ holds again, with the game as it is now. The tests replay each of them and
# check it ends where it did, so a change to the game's rules that changes how a run plays fails them: run this
# only when that change is meant, and commit the new files with it.
#   scripts/replay-fixtures.sh [BUILD_DIR]     (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
out=tests/replays
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
rm -f "$out"/*.lvr
# name  fps  seed  runs  extra options
while read -r name fps seed runs extra; do
    dir="$scratch/$name"
    # shellcheck disable=SC2086
    "$build/lumivax" --headless --autoplay --runs "$runs" --seed "$seed" --fps "$fps" --data-dir "$dir" $extra >/dev/null
    cp "$dir/replays/best.lvr" "$out/$name.lvr"
done <<'LIST'
climb-60fps 60 3 2
climb-30fps 30 7 2
climb-144fps 144 5 1
spending-60fps 60 11 3 --autoplay-spend
LIST
for f in "$out"/*.lvr; do "$build/lumivax" --headless --replay "$f"; done
