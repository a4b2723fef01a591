# cairo is the peer the frame benchmark measures against; only benchmarks link it.
pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo)
target_link_libraries(${name} PRIVATE PkgConfig::CAIRO)
