#!/usr/bin/env bash
# Builds Lumivax for the browser: installs what is missing (emscripten, Debian's source packages), builds SDL2,
# FreeType, SDL2_ttf, Box2D, SQLite, zlib and libpng for WebAssembly once into build-web/deps (side by side), then
# the game into build-web/ (index.html, lumivax.js, lumivax.wasm, lumivax.data, the manifest, icons and the
# service worker).
#   scripts/web.sh            build (the libraries only the first time)
#   scripts/web.sh --clean    forget the built game (not the libraries) and build again
#   scripts/web.sh --install  only install what the build and scripts/web-test.sh need, and fetch the sources
# JOBS is how many compile jobs run at once (default: the cores, at most 8): the libraries built side by side
# share it, and below four they are built one after another.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
out="$root/build-web"
deps="$out/deps"
prefix="$deps/prefix"
cores="$(nproc)"
jobs="${JOBS:-$((cores < 8 ? cores : 8))}"
began=$SECONDS

mode="${1:-}"
if [ "$mode" = "--clean" ]; then
  rm -rf "$out/game"
fi

say() { echo "== $*"; }
as_root() {  # stops with the message (what to run instead) unless this is root
  if [ "$(id -u)" -ne 0 ]; then
    echo "$1" >&2
    exit 1
  fi
}

# ---- what must be installed ------------------------------------------------------------------------------
# The build's packages, and the test's (chromium, node and npm for scripts/web-test.sh), in one apt run: two apt
# runs at once would wait on each other's lock.
packages=(emscripten node-acorn dpkg-dev cmake tcl nlohmann-json3-dev fonts-dejavu-core fonttools brotli chromium nodejs npm)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# A node that is not Debian's (NodeSource's) stands for nodejs and brings its own npm.
if command -v node >/dev/null && command -v npm >/dev/null; then
  missing=("${missing[@]/nodejs/}")
  missing=("${missing[@]/npm/}")
  read -r -a missing <<<"${missing[*]}"
fi
if [ ${#missing[@]} -gt 0 ]; then
  as_root "The web build needs these Debian packages: ${missing[*]}
  sudo apt-get update && sudo apt-get install -y --no-install-recommends ${missing[*]}"
  say "installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# The packaged emscripten runs its JavaScript optimiser with node; a node that is not Debian's (NodeSource's) does
# not look in /usr/share/nodejs, where Debian puts acorn.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

# ---- Debian's sources ----------------------------------------------------------------------------------------
sources=(libsdl2 freetype libsdl2-ttf box2d sqlite3 zlib libpng1.6)
mkdir -p "$deps/src" "$prefix/lib" "$prefix/include"
srcdir() { ls -d "$deps/src/$1"-[0-9]*/ 2>/dev/null | head -n1; }
need_sources=()
for s in "${sources[@]}"; do
  [ -n "$(srcdir "$s")" ] || need_sources+=("$s")
done
# One source package, from the newest version an archive still holds: a security update can leave the archive
# while the index still names it.
fetch_source() {
  local s="$1" v
  (cd "$deps/src" && apt-get source -qq "$s" >"$deps/fetch-$s.log" 2>&1) && return 0
  for v in $(apt-cache showsrc "$s" | sed -n 's/^Version: //p' | sort -ru); do
    (cd "$deps/src" && apt-get source -qq "$s=$v" >>"$deps/fetch-$s.log" 2>&1) && return 0
  done
  echo "cannot fetch Debian's source of $s:" >&2
  tail -n 5 "$deps/fetch-$s.log" >&2
  return 1
}
if [ ${#need_sources[@]} -gt 0 ]; then
  if ! apt-get source --print-uris -qq libsdl2 >/dev/null 2>&1; then
    # Source packages need deb-src lines; Debian's deb822 file lists only binary ones by default.
    as_root "Enable deb-src in /etc/apt/sources.list.d/debian.sources (Types: deb deb-src) and run apt-get update"
    say "enabling deb-src in the apt sources"
    if [ -f /etc/apt/sources.list.d/debian.sources ]; then
      sed -i 's/^Types: deb$/Types: deb deb-src/' /etc/apt/sources.list.d/debian.sources
    else
      sed -n 's/^deb /deb-src /p' /etc/apt/sources.list >/etc/apt/sources.list.d/lumivax-deb-src.list
    fi
    apt-get update -qq
  fi
  say "fetching Debian's sources of ${need_sources[*]}"
  pids=()
  for s in "${need_sources[@]}"; do
    fetch_source "$s" &
    pids+=($!)
  done
  for p in "${pids[@]}"; do wait "$p"; done
fi
[ "$mode" = "--install" ] && exit 0

# ---- the libraries, built once and side by side --------------------------------------------------------------
# Each is built in the background with its own log; a library is done when its .ok file is there.
fail_log() {
  echo "!! $1 failed; the end of $deps/$1.log:" >&2
  tail -n 30 "$deps/$1.log" >&2
  return 1
}
# A library's .ok file holds the options it was built with: other options build it again.
built_with() { [ -f "$deps/$1.ok" ] && [ "$(cat "$deps/$1.ok")" = "$2" ]; }
cmake_dep() {  # name source-dir cmake-options...
  local name="$1" src="$2"
  shift 2
  built_with "$name" "$*" && return 0
  local started=$SECONDS
  rm -rf "$deps/build/$name"
  {
    # -Oz rather than CMake's -O3 for a release: what the page sends is the code, and the libraries' hot paths
    # (a frame's drawing calls, a few glyphs) are not where its time goes.
    emcmake cmake -S "$src" -B "$deps/build/$name" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
      -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF \
      "-DCMAKE_C_FLAGS_RELEASE=-Oz -DNDEBUG" "-DCMAKE_CXX_FLAGS_RELEASE=-Oz -DNDEBUG" "$@" &&
      echo "-- configured in $((SECONDS - started)) s" &&
      cmake --build "$deps/build/$name" -j"$lib_jobs" &&
      cmake --install "$deps/build/$name"
  } >"$deps/$name.log" 2>&1 || { fail_log "$name"; return 1; }
  echo "$*" >"$deps/$name.ok"
  echo "   $name: $((SECONDS - started)) s"
}
# A library without a build system worth running for one static archive: its C files, compiled with emcc.
emcc_dep() {  # name source-dir "files..." headers... -- cflags...
  local name="$1" src="$2" files="$3"
  shift 3
  local stamp="-Oz $files $*"
  built_with "$name" "$stamp" && return 0
  local started=$SECONDS headers=()
  while [ $# -gt 0 ] && [ "$1" != "--" ]; do
    headers+=("$1")
    shift
  done
  shift
  local build="$deps/build/$name"
  rm -rf "$build"
  mkdir -p "$build"
  {
    (cd "$src" && printf '%s\n' $files | xargs -P "$lib_jobs" -I{} sh -c 'emcc -Oz "$@" -c "{}" -o "$0/$(basename "{}" .c).o"' "$build" "$@") &&
      emar rcs "$build/lib$name.a" "$build"/*.o &&
      cp "$build/lib$name.a" "$prefix/lib/" &&
      (cd "$src" && cp "${headers[@]}" "$prefix/include/")
  } >"$deps/$name.log" 2>&1 || { fail_log "$name"; return 1; }
  echo "$stamp" >"$deps/$name.ok"
  echo "   $name: $((SECONDS - started)) s"
}

# SDL2's checks of the C library take most of its configure: about 160 compile-and-link runs of a second and more
# each. cmake/web-sdl-checks.cmake records their answers for one emscripten version, and SDL's configure is given
# it (cmake -C) when that is the version here; a configure without it writes a fresh record into the deps folder.
sdl_checks_here() { grep -q "^# emscripten $(emcc -dumpversion)\$" cmake/web-sdl-checks.cmake 2>/dev/null; }
record_sdl_checks() {
  {
    echo "# SDL2's configure checks of the C library as emscripten answers them, read by SDL's configure in"
    echo "# scripts/web.sh (cmake -C) instead of compiling and linking a test program for each. Written by"
    echo "# scripts/web.sh from a configure that ran the checks; used only with this version:"
    echo "# emscripten $(emcc -dumpversion)"
    grep -E '^(HAVE_[A-Za-z0-9_]+|LIBC_IS_GLIBC|STDC_HEADERS):INTERNAL=' "$deps/build/sdl2/CMakeCache.txt" |
      sed -E 's/^([A-Za-z0-9_]+):INTERNAL=(.*)$/set(\1 "\2" CACHE INTERNAL "")/'
  } >"$deps/web-sdl-checks.cmake"
  echo "   SDL2's checks recorded in $deps/web-sdl-checks.cmake (copy it to cmake/ to skip them next time)"
}
sdl2() {
  # Only what the game uses: video, audio, events, timers, game controllers and the web page's own drivers. Lean
  # and mean: no software renderer (the page draws with WebGL), no YUV, RLE or specialised blitters (the one
  # surface conversion a page may need, the generic blitter does).
  local seed=()
  sdl_checks_here && seed=(-C "$root/cmake/web-sdl-checks.cmake")
  cmake_dep sdl2 "$(srcdir libsdl2)" "${seed[@]}" -DCMAKE_C_FLAGS=-DSDL_LEAN_AND_MEAN=1 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_TESTS=OFF \
    -DSDL2_DISABLE_SDL2MAIN=ON -DSDL_HIDAPI=OFF -DSDL_HAPTIC=OFF -DSDL_SENSOR=OFF -DSDL_LOCALE=OFF \
    -DSDL_DISKAUDIO=OFF -DSDL_DUMMYAUDIO=ON -DSDL_DUMMYVIDEO=OFF -DSDL_OFFSCREEN=OFF -DSDL_CCACHE=OFF || return 1
  [ ${#seed[@]} -gt 0 ] || record_sdl_checks
}
freetype() {
  # With the zlib built here: without one FreeType compiles its own copy in, whose functions collide with it.
  # Only the modules and options TrueType fonts need (cmake/web-freetype): a sixth of the page's code less. The
  # stamp of those files is an option, so that a change to them builds FreeType again.
  local config
  config="$(cat "$root"/cmake/web-freetype/*.h | md5sum | cut -c1-12)"
  cmake_dep freetype "$(srcdir freetype)" "-DCMAKE_C_FLAGS=-include $root/cmake/web-freetype/lv-ftconfig.h -I$root/cmake/web-freetype" \
    -DLV_FREETYPE_CONFIG="$config" \
    -DFT_REQUIRE_ZLIB=ON -DZLIB_LIBRARY="$prefix/lib/libz.a" \
    -DZLIB_INCLUDE_DIR="$prefix/include" -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
    -DFT_DISABLE_BROTLI=ON
}
sdl2_ttf() {
  cmake_dep sdl2_ttf "$(srcdir libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
}
box2d() {
  cmake_dep box2d "$(srcdir box2d)" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
}
zlib_and_png() {
  emcc_dep z "$(srcdir zlib)" "adler32.c compress.c crc32.c deflate.c gzclose.c gzlib.c gzread.c gzwrite.c infback.c
    inffast.c inflate.c inftrees.c trees.c uncompr.c zutil.c" zlib.h zconf.h -- -DHAVE_UNISTD_H -DHAVE_STDARG_H || return 1
  # libpng's default configuration is the one it ships ready-made; its CMake would only generate the same.
  local png
  png="$(srcdir libpng1.6)"
  [ -f "$png/pnglibconf.h" ] || cp "$png/scripts/pnglibconf.h.prebuilt" "$png/pnglibconf.h"
  emcc_dep png "$png" "png.c pngerror.c pngget.c pngmem.c pngpread.c pngread.c pngrio.c pngrtran.c pngrutil.c pngset.c
    pngtrans.c pngwio.c pngwrite.c pngwtran.c pngwutil.c" png.h pngconf.h pnglibconf.h -- -I"$prefix/include" \
    -DPNG_ARM_NEON_OPT=0 -DPNG_INTEL_SSE_OPT=0
}
# What the store never asks of SQLite, left out of its grammar and code (the store's statements are a table, an
# upsert, a select, transactions and a few pragmas).
sqlite_omit="-DSQLITE_OMIT_JSON -DSQLITE_OMIT_WINDOWFUNC -DSQLITE_OMIT_TRIGGER -DSQLITE_OMIT_VIRTUALTABLE \
-DSQLITE_OMIT_ALTERTABLE -DSQLITE_OMIT_ANALYZE -DSQLITE_OMIT_AUTHORIZATION \
-DSQLITE_OMIT_DEPRECATED -DSQLITE_OMIT_PROGRESS_CALLBACK -DSQLITE_OMIT_SHARED_CACHE -DSQLITE_OMIT_UTF16 \
-DSQLITE_OMIT_COMPLETE -DSQLITE_OMIT_GET_TABLE -DSQLITE_OMIT_TCL_VARIABLE -DSQLITE_OMIT_LOAD_EXTENSION \
-DSQLITE_OMIT_DECLTYPE -DSQLITE_OMIT_EXPLAIN -DSQLITE_OMIT_TRACE -DSQLITE_DEFAULT_MEMSTATUS=0 \
-DSQLITE_OMIT_AUTOINCREMENT -DSQLITE_OMIT_AUTOVACUUM -DSQLITE_OMIT_AUTOMATIC_INDEX \
-DSQLITE_OMIT_BETWEEN_OPTIMIZATION -DSQLITE_OMIT_BLOB_LITERAL -DSQLITE_OMIT_CAST -DSQLITE_OMIT_CHECK \
-DSQLITE_OMIT_COMPILEOPTION_DIAGS -DSQLITE_OMIT_COMPOUND_SELECT -DSQLITE_OMIT_CTE -DSQLITE_OMIT_DATETIME_FUNCS \
-DSQLITE_OMIT_DESERIALIZE -DSQLITE_OMIT_FLAG_PRAGMAS -DSQLITE_OMIT_FOREIGN_KEY -DSQLITE_OMIT_GENERATED_COLUMNS \
-DSQLITE_OMIT_HEX_INTEGER -DSQLITE_OMIT_INCRBLOB -DSQLITE_OMIT_INTROSPECTION_PRAGMAS -DSQLITE_OMIT_LIKE_OPTIMIZATION \
-DSQLITE_OMIT_LOCALTIME -DSQLITE_OMIT_OR_OPTIMIZATION -DSQLITE_OMIT_REINDEX -DSQLITE_OMIT_SCHEMA_PRAGMAS \
-DSQLITE_OMIT_SUBQUERY -DSQLITE_OMIT_TRUNCATE_OPTIMIZATION \
-DSQLITE_OMIT_XFER_OPT -DSQLITE_UNTESTABLE"
sqlite3() {
  built_with sqlite3 "-Oz $sqlite_omit" && return 0
  local started=$SECONDS build="$deps/build/sqlite3"
  # Debian ships SQLite's full source tree: the one-file amalgamation is generated by its own (native) makefile.
  rm -rf "$build"
  mkdir -p "$build"
  # Steps joined by &&: on the left of || a shell does not stop at a failing step by itself.
  (
    cd "$build" &&
      "$(srcdir sqlite3)/configure" --disable-tcl &&
      make -j"$lib_jobs" OPT_FEATURE_FLAGS="$sqlite_omit" sqlite3.c &&
      # Exclusive locking from the start keeps the write-ahead log's index in the heap: a browser has no shared
      # memory between pages to map the -shm file into, and one page is the only writer anyway. -Oz: the smaller
      # download, in half the compile time of -O2.
      emcc -Oz -c sqlite3.c -o sqlite3.o -DSQLITE_THREADSAFE=0 -DSQLITE_DEFAULT_LOCKING_MODE=1 -DSQLITE_DQS=0 $sqlite_omit &&
      emar rcs libsqlite3.a sqlite3.o &&
      cp libsqlite3.a "$prefix/lib/" &&
      cp sqlite3.h sqlite3ext.h "$prefix/include/"
  ) >"$deps/sqlite3.log" 2>&1 || { fail_log sqlite3; return 1; }
  echo "-Oz $sqlite_omit" >"$deps/sqlite3.ok"
  echo "   sqlite3: $((SECONDS - started)) s"
}

# nlohmann-json is headers only: the installed ones, copied beside the libraries so that the cross build never
# searches the host's /usr/include (whose C library headers are not emscripten's).
if [ ! -f "$deps/json.ok" ]; then
  mkdir -p "$prefix/share/cmake"
  cp -r /usr/include/nlohmann "$prefix/include/"
  cp -r /usr/share/cmake/nlohmann_json "$prefix/share/cmake/"
  touch "$deps/json.ok"
fi

# Each lane returns at once when its libraries are built with the options asked for now (their .ok files).
todo=(sdl2 freetype sdl2_ttf box2d z png sqlite3)
# Four lanes of libraries build at once, each with its share of JOBS; with fewer jobs than lanes, one at a time.
lanes=4
lib_jobs=$((jobs / lanes))
if [ ${#todo[@]} -gt 0 ] && [ "$lib_jobs" -lt 1 ]; then
  lib_jobs=$jobs
  say "the libraries for WebAssembly (those not built yet, one after another at $jobs jobs; logs in $deps)"
  deps_began=$SECONDS
  # Each in a subshell of its own (started and waited for), where a failing step stops it as it does side by side.
  for lane in sdl2 zlib_and_png freetype sdl2_ttf box2d sqlite3; do
    ("$lane") &
    wait $! || { echo "!! a library for WebAssembly did not build" >&2; exit 1; }
  done
  echo "   libraries: $((SECONDS - deps_began)) s"
elif [ ${#todo[@]} -gt 0 ]; then
  say "the libraries for WebAssembly (those not built yet, side by side, $lib_jobs jobs each; logs in $deps)"
  deps_began=$SECONDS
  (sdl2) &
  sdl=$!
  # FreeType uses zlib; SDL2_ttf needs SDL2 and FreeType, so it follows both while the others may still build.
  (zlib_and_png && freetype) &
  ft=$!
  (box2d) &
  b2=$!
  (sqlite3) &
  sq=$!
  failed=0
  wait "$sdl" || failed=1
  wait "$ft" || failed=1
  [ $failed -eq 0 ] && { (sdl2_ttf) || failed=1; }
  for p in "$b2" "$sq"; do wait "$p" || failed=1; done
  [ $failed -eq 0 ] || { echo "!! a library for WebAssembly did not build" >&2; exit 1; }
  echo "   libraries: $((SECONDS - deps_began)) s"
fi

# ---- the game ------------------------------------------------------------------------------------------------
say "building the game for WebAssembly"
started=$SECONDS
emcmake cmake -S . -B "$out/game" -DCMAKE_BUILD_TYPE=Release -DLV_BUILD_TESTS=OFF -DLV_BUILD_BENCH=OFF \
  -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DLV_WEB_OUT="$out" \
  -DCMAKE_EXE_LINKER_FLAGS="${LV_WEB_LINK_FLAGS:-}" >/dev/null
cmake --build "$out/game" -j"$jobs"
echo "   game: $((SECONDS - started)) s"

# ---- the page around it --------------------------------------------------------------------------------------
# The loading bar counts the unpacked bytes of the two big files, whatever the server sends on the wire.
sizes="\"lumivax.wasm\": $(stat -c %s "$out/lumivax.wasm"), \"lumivax.data\": $(stat -c %s "$out/lumivax.data")"
sed "s|/\*@SIZES@\*/|$sizes|" web/index.html >"$out/index.html"
cp web/manifest.webmanifest "$out/"
# The page carries its licences: the game's, and the copyright file naming every library and font packed into it.
cp LICENSE "$out/LICENSE.txt"
cp data/copyright "$out/copyright.txt"
if [ ! -f "$out/icon-512.png" ] || [ web/icons.py -nt "$out/icon-512.png" ]; then
  python3 web/icons.py "$out"
fi
# The offline copy is named after what it holds: a new build replaces it whole on the player's next visit.
version="$(cat "$out"/lumivax.js "$out"/lumivax.wasm "$out"/lumivax.data "$out"/index.html web/sw.js | md5sum | cut -c1-12)"
sed "s/@VERSION@/$version/" web/sw.js >"$out/sw.js"
# Each text and binary file also as NAME.br and NAME.gz beside it, for a server that sends Content-Encoding
# (scripts/web-serve.py does); the pictures are compressed already.
for f in index.html lumivax.js lumivax.wasm lumivax.data sw.js manifest.webmanifest LICENSE.txt copyright.txt; do
  if [ ! -f "$out/$f.br" ] || [ "$out/$f" -nt "$out/$f.br" ]; then
    brotli -f -q 11 -o "$out/$f.br" "$out/$f"
    gzip -9 -n -c "$out/$f" >"$out/$f.gz"
  fi
done
sent=0
for f in index.html lumivax.js lumivax.wasm lumivax.data; do sent=$((sent + $(stat -c %s "$out/$f.br"))); done
echo "   the page's four files: $(( $(stat -c %s "$out/index.html") + $(stat -c %s "$out/lumivax.js") + \
  $(stat -c %s "$out/lumivax.wasm") + $(stat -c %s "$out/lumivax.data") )) bytes, $sent with brotli"
say "built $out/index.html in $((SECONDS - began)) s; serve it with: scripts/web-serve.py 8080"
