# Checks that the layers include one way only:
#   engine < core < frame < activities < screens, and the pilots above the
#   activities beside the screens (neither includes the other); the front
#   ends (app/) above them all.
# A file may include headers of its own layer and of the layers below it.
# The engine and its tests (engine/, tests/engine/) include nothing of the
# game or the front ends.
# The pilots' files (*Pilot.*, *Invariants.*, PilotKit.*, ActivityPilots.*)
# count as the pilots layer wherever their folder is. Run at configure time
# (include()) and at every build that changed a game file
# (cmake -DPM_SOURCE_DIR=... -DPM_STAMP=... -P CheckLayers.cmake), so a
# planted include fails the configuration or the build.
if(NOT PM_SOURCE_DIR)
  set(PM_SOURCE_DIR ${CMAKE_SOURCE_DIR})
endif()

set(pm_layer_may_include_engine engine)
set(pm_layer_may_include_core engine core)
set(pm_layer_may_include_frame engine core frame)
set(pm_layer_may_include_activities engine core frame activities)
set(pm_layer_may_include_screens engine core frame activities screens)
set(pm_layer_may_include_pilots engine core frame activities pilots)
set(pm_pilot_file_regex "(Pilot|PilotKit|Invariants|ActivityPilots)\\.(h|cpp)$")

function(pm_layer_of path out)
  if(path MATCHES "^(tests/)?engine/")
    set(${out} engine PARENT_SCOPE)
  elseif(path MATCHES "^app/")
    set(${out} app PARENT_SCOPE)
  elseif(NOT path MATCHES "^game/")
    set(${out} "" PARENT_SCOPE)
  elseif(path MATCHES "${pm_pilot_file_regex}")
    set(${out} pilots PARENT_SCOPE)
  elseif(path MATCHES "^game/(core|frame|activities|screens)/")
    set(${out} ${CMAKE_MATCH_1} PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()

file(GLOB_RECURSE pm_layer_files RELATIVE ${PM_SOURCE_DIR} ${PM_SOURCE_DIR}/game/*.h ${PM_SOURCE_DIR}/game/*.cpp
     ${PM_SOURCE_DIR}/engine/*.h ${PM_SOURCE_DIR}/engine/*.cpp ${PM_SOURCE_DIR}/tests/engine/*.h
     ${PM_SOURCE_DIR}/tests/engine/*.cpp)
set(pm_layer_breaks "")
foreach(f ${pm_layer_files})
  pm_layer_of(${f} from)
  if(NOT from)
    continue()
  endif()
  file(STRINGS ${PM_SOURCE_DIR}/${f} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<](game|engine|app)/")
  foreach(line ${includes})
    string(REGEX REPLACE "^[^\"<]*[\"<]([^\">]+)[\">].*$" "\\1" header "${line}")
    pm_layer_of(${header} to)
    if(NOT to)
      continue()
    endif()
    list(FIND pm_layer_may_include_${from} ${to} allowed)
    if(allowed EQUAL -1)
      string(APPEND pm_layer_breaks "\n  ${f} (${from}) includes ${header} (${to})")
    endif()
  endforeach()
endforeach()
if(pm_layer_breaks)
  message(FATAL_ERROR "A layer includes a higher one (engine < core < frame < activities < screens; "
                      "the pilots above the activities, apart from the screens; app/ on top): ${pm_layer_breaks}")
endif()
if(PM_STAMP)
  file(TOUCH ${PM_STAMP})
endif()
