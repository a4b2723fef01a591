# The erase stroke is measured against pixman and cairo directly.
find_package(pixman REQUIRED)
target_link_libraries(${name} PRIVATE PkgConfig::CAIRO pixman::pixman)
