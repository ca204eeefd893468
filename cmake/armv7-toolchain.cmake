# 32-bit ARM (ARMv7, hard-float) with Debian's cross compiler; tests run under qemu-arm.
#
# Debian's multiarch layout is the sysroot: armhf libraries live in /usr/lib/arm-linux-gnueabihf
# (`dpkg --add-architecture armhf`), arch-independent headers in /usr/include, which the cross
# compiler searches after its own libc headers. /usr/include is therefore one of the compiler's
# implicit include folders and CMake never passes it with -I.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR armv7l)
set(CMAKE_LIBRARY_ARCHITECTURE arm-linux-gnueabihf)

set(CMAKE_C_COMPILER arm-linux-gnueabihf-gcc)
set(CMAKE_CXX_COMPILER arm-linux-gnueabihf-g++)
# GCC notes that the ARM calling convention of some types changed in GCC 7.1: nothing here
# links against objects that old.
set(CMAKE_CXX_FLAGS_INIT -Wno-psabi)

# pkg-config files of the target only; arch-independent CMake packages (nlohmann-json, Eigen)
# come from /usr/share as on the host.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/arm-linux-gnueabihf/pkgconfig:/usr/share/pkgconfig)

# Programs built here (tests, make-assets, callstage-sim) run under user-mode emulation, with
# the cross libc's loader and libraries.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-arm -L /usr/arm-linux-gnueabihf)
