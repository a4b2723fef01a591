# A benchmark that runs the game through the headless runner, on the
# generated placeholder assets.
target_link_libraries(${name} PRIVATE pm_headless)
if(PM_ASSET_DIR)
  target_compile_definitions(${name} PRIVATE PM_BENCH_ASSET_DIR="${PM_ASSET_DIR}")
endif()
if(TARGET pm_assets)
  add_dependencies(${name} pm_assets)
endif()
