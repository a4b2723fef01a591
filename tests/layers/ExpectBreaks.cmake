# Runs the layer check on PM_TREE and passes only if the check fails and
# names each of the tree's upward includes.
execute_process(COMMAND ${CMAKE_COMMAND} -DPM_SOURCE_DIR=${PM_TREE} -P ${PM_CHECK}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(APPEND out "${err}")
string(REGEX REPLACE "[ \t\n]+" " " out "${out}")
if(rc EQUAL 0)
  message(FATAL_ERROR "the layer check passed a tree that includes upward:\n${out}")
endif()
foreach(expected
        "game/core/Reaches.cpp (core) includes game/screens/LevelScreen.h (screens)"
        "game/core/Reaches.cpp (core) includes app/headless/Trace.h (app)"
        "engine/scene/Reaches.cpp (engine) includes game/core/SharedState.h (core)"
        "tests/engine/scene/ReachesTest.cpp (engine) includes app/headless/Trace.h (app)"
        "game/frame/Reaches.h (frame) includes game/activities/ActivityRegistry.h (activities)"
        "game/activities/cake/CakePilot.cpp (pilots) includes game/screens/LevelScreen.h (screens)"
        "game/activities/cake/CakeDecoration.cpp (activities) includes game/activities/cake/CakePilot.h (pilots)")
  string(FIND "${out}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the layer check did not name \"${expected}\":\n${out}")
  endif()
endforeach()
