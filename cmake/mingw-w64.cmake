# Cross-compiles for 64-bit Windows with Debian's mingw-w64 (the POSIX-thread
# flavour, for std::thread), linking everything statically so that the
# programs run without the compiler's DLLs. Tests run under Wine.
#
#   cmake -S . -B build/windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DMUBO_GUI=OFF

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Wine runs the test programs, in a prefix of the build's own so that no
# user's Wine set-up is touched, quietly, each for a bounded time and with
# none of the caller's descriptors.
find_program(MUBO_WINE NAMES wine)
if(MUBO_WINE)
  set(MUBO_WINEPREFIX "${CMAKE_BINARY_DIR}/wineprefix" CACHE PATH "The Wine prefix the tests run in")
  set(MUBO_WINE_TEST_SECONDS 300 CACHE STRING "How long one test program may run under Wine")
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../tests/win32/run_under_wine.sh
      ${MUBO_WINE_TEST_SECONDS} ${MUBO_WINEPREFIX} ${MUBO_WINE})
endif()
