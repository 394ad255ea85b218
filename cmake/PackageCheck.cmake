# Builds the Debian package from an already built tree and checks what it holds: the program, the desktop
# entry, every icon, the AppStream metainfo, the manual page and the documents, with the libraries it links among
# its dependencies; then has lintian, desktop-file-validate and appstreamcli judge it. A validator that is not
# installed fails the check: a check that skips itself passes whatever the package holds.
# Run as: cmake -DLV_BUILD=<build dir> -DLV_VERSION=<version> -P PackageCheck.cmake
if(NOT LV_MAINTAINER)
  message(FATAL_ERROR "the package has no maintainer: configure with DEBFULLNAME and DEBEMAIL set (or -DLV_PACKAGE_MAINTAINER)")
endif()
foreach(tool lintian desktop-file-validate appstreamcli dpkg-deb dpkg-shlibdeps gzip)
  find_program(found_${tool} ${tool})
  if(NOT found_${tool})
    message(FATAL_ERROR "${tool} is not installed, so the package cannot be checked (scripts/setup.sh installs it)")
  endif()
endforeach()
set(out ${LV_BUILD}/package-check)
file(REMOVE_RECURSE ${out})
execute_process(COMMAND cpack --config ${LV_BUILD}/CPackConfig.cmake -B ${out} RESULT_VARIABLE rc OUTPUT_VARIABLE log
                ERROR_VARIABLE log)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cpack failed:\n${log}")
endif()
execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE arch OUTPUT_STRIP_TRAILING_WHITESPACE)
set(deb ${out}/lumivax_${LV_VERSION}_${arch}.deb)
if(NOT EXISTS ${deb})
  file(GLOB made ${out}/*.deb)
  message(FATAL_ERROR "expected ${deb}; cpack made: ${made}")
endif()

execute_process(COMMAND dpkg-deb -c ${deb} OUTPUT_VARIABLE contents RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "dpkg-deb -c ${deb} failed")
endif()
set(expected
    ./usr/games/lumivax
    ./usr/share/applications/org.lumivax.Lumivax.desktop
    ./usr/share/metainfo/org.lumivax.Lumivax.metainfo.xml
    ./usr/share/icons/hicolor/64x64/apps/lumivax.png
    ./usr/share/icons/hicolor/128x128/apps/lumivax.png
    ./usr/share/icons/hicolor/256x256/apps/lumivax.png
    ./usr/share/icons/hicolor/512x512/apps/lumivax.png
    ./usr/share/icons/hicolor/scalable/apps/lumivax.svg
    ./usr/share/man/man6/lumivax.6.gz
    ./usr/share/doc/lumivax/copyright
    ./usr/share/doc/lumivax/changelog.gz
    ./usr/share/doc/lumivax/README.md
    ./usr/share/doc/lumivax/phone.md)
set(missing)
foreach(path IN LISTS expected)
  # dpkg-deb -c lists like tar -tv: the path ends the line.
  string(REGEX MATCH " ${path}\n" found "${contents}")
  if(NOT found)
    list(APPEND missing ${path})
  endif()
endforeach()
if(missing)
  message(FATAL_ERROR "the package lacks: ${missing}\nit holds:\n${contents}")
endif()

execute_process(COMMAND dpkg-deb -f ${deb} Depends OUTPUT_VARIABLE depends OUTPUT_STRIP_TRAILING_WHITESPACE)
foreach(dependency libsdl2-2.0-0 libsdl2-ttf-2.0-0 libpng16-16 libfontconfig1 libsqlite3-0 fonts-dejavu-core)
  string(FIND "${depends}" "${dependency}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the package does not depend on ${dependency}; Depends: ${depends}")
  endif()
endforeach()
execute_process(COMMAND dpkg-deb -f ${deb} Recommends OUTPUT_VARIABLE recommends OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT recommends STREQUAL "xdg-utils, libnotify-bin")
  message(FATAL_ERROR "the package should recommend xdg-utils (links) and libnotify-bin (reminders); Recommends: ${recommends}")
endif()

# Debian's own judge of packages, at its strictest: no error and no warning (its pedantic and informational
# remarks are shown, not fatal).
execute_process(COMMAND lintian --pedantic --fail-on error,warning ${deb} RESULT_VARIABLE rc OUTPUT_VARIABLE log
                ERROR_VARIABLE log)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "lintian finds fault with the package:\n${log}")
endif()
if(log)
  message(STATUS "lintian's remarks:\n${log}")
endif()

execute_process(COMMAND dpkg-deb -x ${deb} ${out}/root)

# Each icon is as large as the folder it is in says: the width and height in the PNG header.
foreach(side 64 128 256 512)
  file(READ ${out}/root/usr/share/icons/hicolor/${side}x${side}/apps/lumivax.png header OFFSET 16 LIMIT 8 HEX)
  math(EXPR hex "${side}" OUTPUT_FORMAT HEXADECIMAL)
  string(SUBSTRING "${hex}" 2 -1 hex)
  string(LENGTH "${hex}" digits)
  while(digits LESS 8)
    string(PREPEND hex 0)
    math(EXPR digits "${digits} + 1")
  endwhile()
  if(NOT header STREQUAL "${hex}${hex}")
    message(FATAL_ERROR "the ${side}x${side} icon's header says ${header}")
  endif()
endforeach()

# The manual page has its sections, documents the exit status, the files and the environment, and lists the
# options of --help under OPTIONS.
execute_process(COMMAND gzip -dc ${out}/root/usr/share/man/man6/lumivax.6.gz OUTPUT_VARIABLE manual RESULT_VARIABLE rc)
foreach(part ".SH OPTIONS" ".SH \"EXIT STATUS\"" ".SH FILES" ".SH ENVIRONMENT" "usage error" "XDG_CONFIG_HOME" "settings.json"
        "reminders.json" [[\-\-version]] [[\-\-screenshot]] [[\-\-data\-dir]])
  string(FIND "${manual}" "${part}" at)
  if(NOT rc EQUAL 0 OR at EQUAL -1)
    message(FATAL_ERROR "the manual page lacks \"${part}\"")
  endif()
endforeach()
# Said once: the window sentence of --help gives way to the manual's own description, its exit statuses to EXIT STATUS.
foreach(said "portrait window=1" "usage error=1" "Exit status:=0")
  string(REGEX MATCH "^(.*)=([0-9]+)$" parts "${said}")
  set(text "${CMAKE_MATCH_1}")
  set(expected_times "${CMAKE_MATCH_2}")
  string(REGEX MATCHALL "${text}" found "${manual}")
  list(LENGTH found times)
  if(NOT times EQUAL expected_times)
    message(FATAL_ERROR "the manual page says \"${text}\" ${times} times, not ${expected_times}")
  endif()
endforeach()

# The desktop files are checked by the desktop's own validators.
execute_process(COMMAND desktop-file-validate ${out}/root/usr/share/applications/org.lumivax.Lumivax.desktop
                RESULT_VARIABLE rc OUTPUT_VARIABLE log ERROR_VARIABLE log)
if(NOT rc EQUAL 0 OR log)
  message(FATAL_ERROR "the desktop entry is not valid:\n${log}")
endif()
execute_process(COMMAND appstreamcli validate --no-net ${out}/root/usr/share/metainfo/org.lumivax.Lumivax.metainfo.xml
                RESULT_VARIABLE rc OUTPUT_VARIABLE log ERROR_VARIABLE log)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the metainfo is not valid:\n${log}")
endif()
file(READ ${out}/root/usr/share/metainfo/org.lumivax.Lumivax.metainfo.xml metainfo)
if(NOT metainfo MATCHES "<project_license>MIT</project_license>")
  message(FATAL_ERROR "the metainfo does not name the game's licence (MIT)")
endif()
file(REMOVE_RECURSE ${out})
message(STATUS "${deb}: every file is in the package; Depends: ${depends}")
