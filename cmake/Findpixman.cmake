# Finds pixman, the pixel compositing library. It installs a pkg-config file
# only, no CMake configuration, so the header and the library are looked for
# with find_path and find_library: they honour CMAKE_PREFIX_PATH, a cross
# build's CMAKE_FIND_ROOT_PATH and CMAKE_SYSROOT, so a package manager's
# prefix or a prebuilt sysroot (an NDK one) provides pixman like any other
# package. pkg-config, where it answers for the target, only adds hints.
#
# Gives the imported target pixman::pixman and pixman_FOUND,
# pixman_VERSION, pixman_INCLUDE_DIR, pixman_LIBRARY.

# A cross build's pkg-config speaks for the build machine unless it was
# pointed at the target's files; its hints would then name the wrong
# architecture's library.
set(_pixman_use_pc TRUE)
if(CMAKE_CROSSCOMPILING AND NOT DEFINED ENV{PKG_CONFIG_LIBDIR} AND NOT DEFINED ENV{PKG_CONFIG_SYSROOT_DIR})
  set(_pixman_use_pc FALSE)
endif()
if(_pixman_use_pc)
  find_package(PkgConfig QUIET)
  if(PKG_CONFIG_FOUND)
    pkg_check_modules(PC_pixman QUIET pixman-1)
  endif()
endif()

find_path(pixman_INCLUDE_DIR pixman.h PATH_SUFFIXES pixman-1 HINTS ${PC_pixman_INCLUDE_DIRS})
find_library(pixman_LIBRARY NAMES pixman-1 pixman HINTS ${PC_pixman_LIBRARY_DIRS})

if(pixman_INCLUDE_DIR AND EXISTS "${pixman_INCLUDE_DIR}/pixman-version.h")
  file(STRINGS "${pixman_INCLUDE_DIR}/pixman-version.h" _pixman_version_line
       REGEX "^#define PIXMAN_VERSION_STRING \"[^\"]*\"")
  string(REGEX REPLACE "^.*\"([^\"]*)\".*$" "\\1" pixman_VERSION "${_pixman_version_line}")
  unset(_pixman_version_line)
endif()

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(pixman REQUIRED_VARS pixman_LIBRARY pixman_INCLUDE_DIR
                                  VERSION_VAR pixman_VERSION)

if(pixman_FOUND AND NOT TARGET pixman::pixman)
  add_library(pixman::pixman UNKNOWN IMPORTED)
  set_target_properties(pixman::pixman PROPERTIES
    IMPORTED_LOCATION "${pixman_LIBRARY}"
    INTERFACE_INCLUDE_DIRECTORIES "${pixman_INCLUDE_DIR}")
endif()
mark_as_advanced(pixman_INCLUDE_DIR pixman_LIBRARY)
unset(_pixman_use_pc)
