#!/usr/bin/env bash
# Installs the Debian packages Lumivax builds and tests with, when any are missing (sqlite3 checks the store in
# the kill test, and python3 reconciles it with the flight record in the kill and soak tests; clang and its
# libFuzzer runtime build the fuzz targets; lintian, desktop-file-utils and appstream judge the Debian package;
# Xvfb and xdotool give the idle-window measure of scripts/bench.sh a window to show and to hide).
# As root it runs apt-get; otherwise it prints the exact command to run.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-ttf-dev libbox2d-dev libsqlite3-dev zlib1g-dev libpng-dev libfontconfig-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core clang-format nlohmann-json3-dev
  help2man dpkg-dev lintian desktop-file-utils appstream
  sqlite3 clang libclang-rt-14-dev
  xvfb xdotool python3
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "Lumivax needs these Debian packages: ${missing[*]}" >&2
  echo "Install them with:" >&2
  echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
