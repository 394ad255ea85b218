# Builds the Debian package from an already built tree and checks what it holds: the program, the desktop
# entry, every icon, the AppStream metainfo and the manual page, with the libraries it links among its
# dependencies. Run as: cmake -DLV_BUILD=<build dir> -DLV_VERSION=<version> -P PackageCheck.cmake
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
    ./usr/bin/lumivax
    ./usr/share/applications/org.lumivax.Lumivax.desktop
    ./usr/share/metainfo/org.lumivax.Lumivax.metainfo.xml
    ./usr/share/icons/hicolor/64x64/apps/lumivax.png
    ./usr/share/icons/hicolor/128x128/apps/lumivax.png
    ./usr/share/icons/hicolor/256x256/apps/lumivax.png
    ./usr/share/icons/hicolor/512x512/apps/lumivax.png
    ./usr/share/icons/hicolor/scalable/apps/lumivax.svg
    ./usr/share/man/man6/lumivax.6.gz)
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

# The manual page documents the exit status and lists the options of --help.
execute_process(COMMAND gzip -dc ${out}/root/usr/share/man/man6/lumivax.6.gz OUTPUT_VARIABLE manual RESULT_VARIABLE rc)
foreach(part "EXIT STATUS" "usage error" [[\-\-version]] [[\-\-screenshot]] [[\-\-data\-dir]])
  string(FIND "${manual}" "${part}" at)
  if(NOT rc EQUAL 0 OR at EQUAL -1)
    message(FATAL_ERROR "the manual page lacks \"${part}\"")
  endif()
endforeach()

# The desktop files are checked by the desktop's own validators where they are installed.
find_program(desktop_validate desktop-file-validate)
if(desktop_validate)
  execute_process(COMMAND ${desktop_validate} ${out}/root/usr/share/applications/org.lumivax.Lumivax.desktop
                  RESULT_VARIABLE rc OUTPUT_VARIABLE log ERROR_VARIABLE log)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the desktop entry is not valid:\n${log}")
  endif()
endif()
find_program(appstreamcli appstreamcli)
if(appstreamcli)
  execute_process(COMMAND ${appstreamcli} validate --no-net ${out}/root/usr/share/metainfo/org.lumivax.Lumivax.metainfo.xml
                  RESULT_VARIABLE rc OUTPUT_VARIABLE log ERROR_VARIABLE log)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the metainfo is not valid:\n${log}")
  endif()
endif()
file(REMOVE_RECURSE ${out})
message(STATUS "${deb}: every file is in the package; Depends: ${depends}")
