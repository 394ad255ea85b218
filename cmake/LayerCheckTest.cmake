# The layer check against small source trees: each case is one line in src/course/Probe.cpp (or in the engine's
# src/platform/Probe.cpp) and whether the check must fail on it.
# Run as: cmake -DLV_CHECK=<LayerCheck.cmake> -DLV_WORK=<scratch dir> -P LayerCheckTest.cmake
set(cases
  "course|#include \"shared/ClassWide.h\"|pass"
  "course|#include \"platform/Scene.h\"|pass"
  "course|#include <nlohmann/json.hpp>|pass"
  "course|#include \"run/BallScript.h\"|fail"
  "course|#include \"../run/BallScript.h\"|fail"
  "course|#include \"../course/../run/BallScript.h\"|fail"
  "course|#include \"./CameraMover.h\"|fail"
  "course|#include \"CameraMover.h\"|fail"
  "course|#include <run/BallScript.h>|fail"
  "course|  #  include \"run/BallScript.h\"|fail"
  "platform|#include \"../run/BallScript.h\"|fail"
  "platform|#include \"run/BallScript.h\"|fail")
set(failures "")
foreach(entry IN LISTS cases)
  string(REPLACE "|" ";" parts "${entry}")
  list(GET parts 0 folder)
  list(GET parts 1 line)
  list(GET parts 2 expected)
  file(REMOVE_RECURSE "${LV_WORK}")
  foreach(layer shared course run platform)
    file(MAKE_DIRECTORY "${LV_WORK}/src/${layer}")
  endforeach()
  file(WRITE "${LV_WORK}/src/${folder}/Probe.cpp" "// a probe\n${line}\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -DLV_SRC=${LV_WORK}/src -DLV_LAYERS=shared,course,run
                          -DLV_STAMP=${LV_WORK}/ok -P ${LV_CHECK}
                  RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE said)
  if(status EQUAL 0)
    set(got pass)
  else()
    set(got fail)
  endif()
  if(NOT got STREQUAL expected)
    list(APPEND failures "${folder}: '${line}' should ${expected} the check, it did ${got}: ${said}")
  elseif(got STREQUAL "fail" AND NOT said MATCHES "Probe.cpp")
    list(APPEND failures "${folder}: '${line}' failed without naming the file: ${said}")
  endif()
endforeach()
file(REMOVE_RECURSE "${LV_WORK}")
if(failures)
  list(JOIN failures "\n  " text)
  message(FATAL_ERROR "${text}")
endif()
message(STATUS "the layer check caught every case")
