#!/usr/bin/env bash
# Tests the browser build: serves build-web/ on 127.0.0.1, plays it in Debian's headless chromium through the
# DevTools protocol (web/test, puppeteer-core; no browser download), runs Lighthouse's mobile profile on it and
# reports the scores and the frame times. LV_LIGHTHOUSE=0 leaves Lighthouse out.
# Build it first with scripts/web.sh. With a desktop build in build/ the menu is compared with its screenshot, and
# a day's course report with the desktop's (without one that check fails).
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
site="$root/build-web"
out="$site/test"
port="${LV_WEB_PORT:-8765}"

[ -f "$site/index.html" ] && [ -f "$site/lumivax.wasm" ] || { echo "no web build: run scripts/web.sh first" >&2; exit 1; }

missing=()
command -v chromium >/dev/null || missing+=(chromium)
command -v node >/dev/null || missing+=(nodejs)
command -v npm >/dev/null || missing+=(npm)
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "The web test needs: ${missing[*]}  (sudo apt-get install -y --no-install-recommends ${missing[*]})" >&2
    exit 1
  fi
  echo "== installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
if [ ! -d web/test/node_modules/puppeteer-core ] || [ ! -d web/test/node_modules/lighthouse ]; then
  echo "== installing the test's node packages (web/test/package-lock.json)"
  (cd web/test && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
fi

mkdir -p "$out"
reference=""
if [ -x build/lumivax ]; then
  # The menu as the game itself draws it on the test's phone (390 x 844 at 3x); with no banner, whose strip would
  # take its room below the view.
  data="$(mktemp -d)"
  build/lumivax --screenshot "$out/menu-desktop.png" --size 1170x2532 --frames 90 --seed 7 --data-dir "$data" \
    --ad-network never >/dev/null
  rm -rf "$data"
  reference="$out/menu-desktop.png"
  # A fixed day's course as the desktop lays it: the page must lay the same (web-test.js, "the course of the day").
  build/lumivax --course-report --daily 2027-01-02 --height 150 >"$out/daily-desktop.json"
  export LV_DAILY_REPORT="$out/daily-desktop.json"
fi

# Served as the README says a page should be: the precompressed files with Content-Encoding.
python3 scripts/web-serve.py "$port" --bind 127.0.0.1 --directory "$site" >"$out/http.log" 2>&1 &
server=$!
trap 'kill $server 2>/dev/null || true' EXIT
for _ in $(seq 50); do
  python3 - "$port" <<'PY' 2>/dev/null && break
import socket, sys
socket.create_connection(("127.0.0.1", int(sys.argv[1])), timeout=0.2).close()
PY
  sleep 0.1
done

echo "== web test (chromium $(chromium --version 2>/dev/null | awk '{print $2}'))"
node web/test/web-test.js "http://127.0.0.1:$port/" "$out" $reference
