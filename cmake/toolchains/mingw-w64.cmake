# Cross-builds for 64-bit Windows with MinGW-w64 (Debian's g++-mingw-w64-x86-64)
# and runs what it builds under Wine.
#
# The posix thread model compilers are used because the win32 model has no
# std::mutex, which GoogleTest needs. The executables are linked -static (the
# DLL always is, see KivTimingWindows.cmake), so they import only KERNEL32,
# msvcrt and KivTiming.dll and run without the MinGW runtime DLLs beside them.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(KIVTIMING_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${KIVTIMING_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KIVTIMING_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${KIVTIMING_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${KIVTIMING_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Tests, test discovery and the demo run through Wine. Debian's wine64 is the
# 64-bit loader itself; the `wine` script picks it when no 32-bit one exists.
find_program(KIVTIMING_WINE NAMES wine64 wine
             PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(KIVTIMING_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${KIVTIMING_WINE})
endif()
