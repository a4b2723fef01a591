# cairo is the peer the frame benchmark measures against; only benchmarks link it.
if(CAIRO_FOUND)
  target_link_libraries(${name} PRIVATE PkgConfig::CAIRO)
  target_compile_definitions(${name} PRIVATE PM_BENCH_CAIRO)
endif()
