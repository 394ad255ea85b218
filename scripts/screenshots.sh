#!/usr/bin/env bash
# Draws the pictures the README and the AppStream metainfo show, with the game itself, into docs/:
#   scripts/screenshots.sh            draw them again (after a change to what a screen looks like; commit docs/)
#   scripts/screenshots.sh --check    draw them elsewhere and fail when docs/ holds other pictures
# LUMIVAX names the program (default build/lumivax, built first when missing).
set -euo pipefail
cd "$(dirname "$0")/.."
lumivax="${LUMIVAX:-build/lumivax}"
mode="${1:-}"
if [ ! -x "$lumivax" ]; then
  echo "$lumivax is not built: cmake -S . -B build && cmake --build build -j\"\$(nproc)\"" >&2
  exit 1
fi

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
out=docs
[ "$mode" = "--check" ] && out="$scratch/docs"
mkdir -p "$out"

# Each picture from a fresh data directory and no settings file, so that nothing of the machine's shows in it.
shot() {  # file args...
  local file="$1"
  shift
  rm -rf "$scratch/data"
  XDG_CONFIG_HOME="$scratch/config" SDL_AUDIODRIVER=dummy \
    "$lumivax" --headless --data-dir "$scratch/data" "$@" --screenshot "$out/$file" >/dev/null
}
# The title screen: the menu over the ball waiting in its slingshot.
shot screenshot.png --seed 3 --frames 60
# A climb, played by the autoplayer.
shot screenshot-play.png --autoplay --seed 3 --frames 500

if [ "$mode" = "--check" ]; then
  stale=()
  for f in screenshot.png screenshot-play.png; do
    cmp -s "$out/$f" "docs/$f" || stale+=("docs/$f")
  done
  if [ ${#stale[@]} -gt 0 ]; then
    echo "${stale[*]}: not what the game draws now; run scripts/screenshots.sh and commit docs/" >&2
    exit 1
  fi
  echo "docs/: the screenshots are what the game draws"
fi
