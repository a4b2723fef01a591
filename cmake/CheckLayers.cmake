# Checks that the layers of game/ include one way only:
#   core < frame < activities < screens, with the pilots above the activities.
# A file may include headers of its own layer and of the layers below it;
# the pilots' files (*Pilot.*, *Invariants.cpp, PilotKit.*, ActivityInvariants.cpp,
# ActivityPilots.*) count as the pilots layer, and no other file may include
# one of their headers. Run at configure time (include()) and at every build
# (cmake -DPM_SOURCE_DIR=... -DPM_STAMP=... -P CheckLayers.cmake), so a
# planted include fails the build.
if(NOT PM_SOURCE_DIR)
  set(PM_SOURCE_DIR ${CMAKE_SOURCE_DIR})
endif()

set(pm_layer_rank_core 1)
set(pm_layer_rank_frame 2)
set(pm_layer_rank_activities 3)
set(pm_layer_rank_screens 4)
set(pm_layer_rank_pilots 5)
set(pm_pilot_file_regex "(Pilot|PilotKit|Invariants|ActivityPilots)\\.(h|cpp)$")

function(pm_layer_of path out)
  if(path MATCHES "${pm_pilot_file_regex}")
    set(${out} pilots PARENT_SCOPE)
  elseif(path MATCHES "^game/(core|frame|activities|screens)/")
    set(${out} ${CMAKE_MATCH_1} PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()

file(GLOB_RECURSE pm_layer_files RELATIVE ${PM_SOURCE_DIR} ${PM_SOURCE_DIR}/game/*.h ${PM_SOURCE_DIR}/game/*.cpp)
set(pm_layer_breaks "")
foreach(f ${pm_layer_files})
  pm_layer_of(${f} from)
  if(NOT from)
    continue()
  endif()
  file(STRINGS ${PM_SOURCE_DIR}/${f} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"game/")
  foreach(line ${includes})
    string(REGEX REPLACE "^[^\"]*\"([^\"]+)\".*$" "\\1" header "${line}")
    pm_layer_of(${header} to)
    if(NOT to)
      continue()
    endif()
    if(pm_layer_rank_${to} GREATER pm_layer_rank_${from})
      string(APPEND pm_layer_breaks "\n  ${f} (${from}) includes ${header} (${to})")
    endif()
  endforeach()
endforeach()
if(pm_layer_breaks)
  message(FATAL_ERROR "A layer of game/ includes a higher one (core < frame < activities < screens, "
                      "pilots on top): ${pm_layer_breaks}")
endif()
if(PM_STAMP)
  file(TOUCH ${PM_STAMP})
endif()
