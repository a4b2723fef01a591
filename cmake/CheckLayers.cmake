# Checks that the layers of game/ include one way only:
#   core < frame < activities < screens, and the pilots above the activities
#   beside the screens (neither includes the other).
# A file may include headers of its own layer and of the layers below it.
# The pilots' files (*Pilot.*, *Invariants.*, PilotKit.*, ActivityPilots.*)
# count as the pilots layer wherever their folder is. Run at configure time
# (include()) and at every build that changed a game file
# (cmake -DPM_SOURCE_DIR=... -DPM_STAMP=... -P CheckLayers.cmake), so a
# planted include fails the configuration or the build.
if(NOT PM_SOURCE_DIR)
  set(PM_SOURCE_DIR ${CMAKE_SOURCE_DIR})
endif()

set(pm_layer_may_include_core core)
set(pm_layer_may_include_frame core frame)
set(pm_layer_may_include_activities core frame activities)
set(pm_layer_may_include_screens core frame activities screens)
set(pm_layer_may_include_pilots core frame activities pilots)
set(pm_pilot_file_regex "(Pilot|PilotKit|Invariants|ActivityPilots)\\.(h|cpp)$")

function(pm_layer_of path out)
  if(NOT path MATCHES "^game/")
    set(${out} "" PARENT_SCOPE)
  elseif(path MATCHES "${pm_pilot_file_regex}")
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
  file(STRINGS ${PM_SOURCE_DIR}/${f} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]game/")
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
  message(FATAL_ERROR "A layer of game/ includes a higher one (core < frame < activities < screens; "
                      "the pilots above the activities, apart from the screens): ${pm_layer_breaks}")
endif()
if(PM_STAMP)
  file(TOUCH ${PM_STAMP})
endif()
