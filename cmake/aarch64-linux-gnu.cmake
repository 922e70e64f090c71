# Cross build for 64-bit ARM Linux (the phones' processor) with Debian's cross compiler and the
# arm64 libraries installed beside the host's (scripts/arm64-deps.sh). Programs built with it
# run here under qemu-aarch64-static, which the tests use as their emulator.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

# Libraries and headers come from the arm64 multiarch folders and the script's own prefix;
# programs (pkg-config, the generators) from the host.
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu $ENV{FOODSTALL_ARM64_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

# qemu finds the arm64 loader and libraries under / (Debian's multiarch layout).
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64-static -L /)
