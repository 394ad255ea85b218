# The browser build's libraries and link: SDL2 and SDL2_ttf (with FreeType) from the WebAssembly prefix that
# scripts/web.sh builds, the fonts packed into the page's data file, and the persistent browser file system.

find_package(SDL2 REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
if(NOT TARGET SDL2::SDL2)
  add_library(SDL2::SDL2 INTERFACE IMPORTED)
  target_link_libraries(SDL2::SDL2 INTERFACE SDL2::SDL2-static)
endif()
# The name the desktop build's pkg-config lookup gives SDL2_ttf.
add_library(PkgConfig::SDL2_TTF INTERFACE IMPORTED)
if(TARGET SDL2_ttf::SDL2_ttf-static)
  target_link_libraries(PkgConfig::SDL2_TTF INTERFACE SDL2_ttf::SDL2_ttf-static)
else()
  target_link_libraries(PkgConfig::SDL2_TTF INTERFACE SDL2_ttf::SDL2_ttf)
endif()

# The packaged emscripten's libc++ predates <coroutine>; the compat folder supplies it.
include_directories(BEFORE SYSTEM ${CMAKE_CURRENT_LIST_DIR}/web-compat)
add_compile_options(-Wno-deprecated-experimental-coroutine)

# Clang 14 (the packaged emscripten's) crashes splitting some of the game's coroutines at -O2 and -O3; -Os builds
# them, and is the smaller download besides. The link's -Os also runs wasm-opt and minifies the JavaScript.
set(CMAKE_CXX_FLAGS_RELEASE "-Os -DNDEBUG")
set(CMAKE_C_FLAGS_RELEASE "-Os -DNDEBUG")

# The fonts are files in the page's virtual file system, under /fonts.
set(LV_WEB_FONT_DIR "/usr/share/fonts/truetype/dejavu" CACHE PATH "Where the fonts packed into the page are")
set(LV_FONT_PATH "/fonts/DejaVuSans.ttf" CACHE FILEPATH "Font for labels" FORCE)
set(LV_FONT_BOLD_PATH "/fonts/DejaVuSans-Bold.ttf" CACHE FILEPATH "Bold font for labels" FORCE)
set(LV_WEB_OUT "${CMAKE_BINARY_DIR}/site" CACHE PATH "Where the page's files are written")

set(LV_WEB_CMAKE_DIR ${CMAKE_CURRENT_LIST_DIR})

# -O2 with the packaged emscripten needs node to find acorn (scripts/web.sh sets NODE_PATH).
function(lv_web_page target)
  # The page's side of the platform services (share, links, reminders).
  file(GLOB web_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/platform/web/*.cpp)
  target_sources(lv_sdl PRIVATE ${web_sources})
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${LV_WEB_OUT}" SUFFIX ".js")
  set(pre ${CMAKE_SOURCE_DIR}/web/pre.js)
  # The fonts packed into the page hold only the letters the game can draw (web/fonts.py), cut again whenever a
  # source changes, since a new text may bring a new letter.
  set(fonts DejaVuSans.ttf DejaVuSans-Bold.ttf)
  set(cut_dir ${CMAKE_BINARY_DIR}/fonts)
  list(TRANSFORM fonts PREPEND ${cut_dir}/ OUTPUT_VARIABLE cut_fonts)
  file(GLOB_RECURSE game_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*)
  add_custom_command(OUTPUT ${cut_fonts}
    COMMAND python3 ${CMAKE_SOURCE_DIR}/web/fonts.py ${CMAKE_SOURCE_DIR}/src ${LV_WEB_FONT_DIR} ${cut_dir} ${fonts}
    DEPENDS ${CMAKE_SOURCE_DIR}/web/fonts.py ${game_sources}
    COMMENT "Cutting the page's fonts down to the game's letters" VERBATIM)
  add_custom_target(lv_web_fonts DEPENDS ${cut_fonts})
  add_dependencies(${target} lv_web_fonts)
  # wasm-opt -Oz at the link: 0.7% smaller than -Os (2,678,251 bytes against 2,697,065), the same when
  # compressed; names and producers are left out of a release link already.
  target_link_options(${target} PRIVATE
    -Oz
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=67108864
    -sENVIRONMENT=web
    -sEXIT_RUNTIME=0
    -lidbfs.js
    # SDL's own JavaScript calls emscripten's autoResumeAudioContext and dynCall; emscripten's SDL port would ask
    # for them, a separately built SDL cannot. (In a file: a "$" does not survive make and the shell.)
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${LV_WEB_CMAKE_DIR}/web-js-deps.json"
    "SHELL:--pre-js ${pre}"
    "SHELL:--preload-file ${cut_dir}/DejaVuSans.ttf@/fonts/DejaVuSans.ttf"
    "SHELL:--preload-file ${cut_dir}/DejaVuSans-Bold.ttf@/fonts/DejaVuSans-Bold.ttf")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${pre} ${cut_fonts})
endfunction()
