# The game's frames and the autopilot run through the headless runner.
include(${CMAKE_CURRENT_LIST_DIR}/headless_bench.cmake)
