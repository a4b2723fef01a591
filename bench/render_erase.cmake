# The erase stroke is measured against pixman and cairo directly.
pkg_check_modules(PIXMAN REQUIRED IMPORTED_TARGET pixman-1)
target_link_libraries(${name} PRIVATE PkgConfig::CAIRO PkgConfig::PIXMAN)
