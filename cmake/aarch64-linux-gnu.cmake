# Cross build for arm64 (the phones' CPU) with Debian's aarch64 cross
# compiler and the multiarch ":arm64" development packages; programs built
# here run under qemu-user, the tests too. `scripts/test arm64` installs
# all of it.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
# Multiarch: arm64 libraries live in /usr/lib/aarch64-linux-gnu beside the
# host's, headers in /usr/include; never pick up the host's libraries.
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu /usr)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# The libraries are found as CMake packages under the roots above; pkg-config
# is asked only for the benchmarks' cairo, and then for arm64's.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)
# -L /: the arm64 loader and C library of the multiarch libc6:arm64 that the
# libraries above pull in. (The cross toolchain's own loader in
# /usr/aarch64-linux-gnu is a different build of the same glibc; mixed with
# libc6:arm64 it hangs in the first pthread_create.)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L /)
