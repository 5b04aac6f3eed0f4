# Every include of a source under src/ points down the layers, never up:
# core, scene, pixels, controls, animation, rules, platform, window, app.
# And each target compiles only its own folders: the Qt-free core its six,
# the Qt side platform and window, the program app.
# Run with -DSRC=<src dir> -DTARGET_SOURCES=<file that sets <target>_sources>.
cmake_minimum_required(VERSION 3.25)
set(layers core scene pixels controls animation rules platform window app)
set(velkor_core_folders core scene pixels controls animation rules)
set(velkor_window_folders platform window)
set(velkor_app_folders app)
set(velkor_folders app)

set(bad "")
foreach(layer IN LISTS layers)
  list(FIND layers ${layer} rank)
  file(GLOB files ${SRC}/${layer}/*)
  foreach(file IN LISTS files)
    file(STRINGS ${file} includes REGEX "^#include \"[a-z]+/")
    foreach(line IN LISTS includes)
      string(REGEX MATCH "\"([a-z]+)/" _ "${line}")
      list(FIND layers ${CMAKE_MATCH_1} used)
      if(used GREATER rank)
        list(APPEND bad "${file}: ${line}")
      endif()
    endforeach()
  endforeach()
endforeach()

# Every folder under src/ is a layer.
file(GLOB entries RELATIVE ${SRC} ${SRC}/*)
foreach(entry IN LISTS entries)
  if(IS_DIRECTORY ${SRC}/${entry} AND NOT entry IN_LIST layers)
    list(APPEND bad "src/${entry}: a folder that is no layer")
  elseif(NOT IS_DIRECTORY ${SRC}/${entry} AND NOT entry STREQUAL "CMakeLists.txt")
    list(APPEND bad "src/${entry}: a file outside the layers")
  endif()
endforeach()

include(${TARGET_SOURCES})
foreach(target velkor_core velkor_window velkor_app velkor)
  foreach(source IN LISTS ${target}_sources)
    string(REGEX MATCH "^([a-z]+)/" _ "${source}")
    if(NOT CMAKE_MATCH_1 IN_LIST ${target}_folders)
      list(JOIN ${target}_folders ", " folders)
      list(APPEND bad "${target} compiles ${source}, outside ${folders}")
    endif()
  endforeach()
endforeach()

if(bad)
  list(JOIN bad "\n" bad)
  message(FATAL_ERROR "the layers do not hold:\n${bad}")
endif()
