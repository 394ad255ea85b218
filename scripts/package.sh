#!/usr/bin/env bash
# Builds the Debian package of Lumivax: an optimised build of the game alone, packed by CPack into
# out/lumivax_<version>_<arch>.deb, its library dependencies read from the program. Prints the package's path.
# JOBS=N sets the compile jobs (default: the cores).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

cmake -S . -B build-package -DCMAKE_BUILD_TYPE=Release -DLV_BUILD_TESTS=OFF -DLV_BUILD_BENCH=OFF >/dev/null
cmake --build build-package -j"${JOBS:-$(nproc)}"
mkdir -p out
(cd build-package && cpack -B "$PWD/../out" >/dev/null)
rm -rf out/_CPack_Packages
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build-package/CMakeCache.txt)"
deb="out/lumivax_${version}_$(dpkg --print-architecture).deb"
test -f "$deb"
echo "$deb"
