# Cross build for 64-bit Arm with clang, which warns where GCC is silent;
# Debian's aarch64 GCC cross toolchain (g++-aarch64-linux-gnu) supplies the
# C++ library, the start files and the linker. Everything else as with GCC.
include(${CMAKE_CURRENT_LIST_DIR}/aarch64-linux-gnu.cmake)
set(CMAKE_C_COMPILER clang)
set(CMAKE_C_COMPILER_TARGET aarch64-linux-gnu)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_CXX_COMPILER_TARGET aarch64-linux-gnu)
