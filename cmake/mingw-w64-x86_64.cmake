# Cross build for 64-bit Windows with Debian's mingw-w64 toolchain:
#   cmake -S . -B build-windows/tarnvel \
#         -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
#         -DTARNVEL_DEPS=build-windows/deps
# TARNVEL_DEPS is the prefix that .ci/windows-deps installs PCRE2, utf8proc
# and GoogleTest into; libraries and headers are looked up there only.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

# The posix threading flavour gives the full C++ thread library
# (std::thread, std::mutex), which the win32 flavour of GCC 12 lacks.
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

# One self-contained executable: the C++ runtime and winpthreads are linked
# in, so no DLL has to stand beside tarnvel.exe.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Settings reach try_compile projects only when forwarded.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TARNVEL_DEPS)
if(TARNVEL_DEPS)
  get_filename_component(TARNVEL_DEPS "${TARNVEL_DEPS}" ABSOLUTE)
  set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 "${TARNVEL_DEPS}")
  # pkg-config reads the cross prefix's .pc files, never the build machine's.
  set(ENV{PKG_CONFIG_LIBDIR} "${TARNVEL_DEPS}/lib/pkgconfig")
  set(ENV{PKG_CONFIG_PATH} "")
  set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
else()
  set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
