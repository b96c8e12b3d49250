# Windows layout: the DLL is named KivTiming.dll and lands beside the
# executables, so the test hosts and the demo find it when they start.
set(CMAKE_SHARED_LIBRARY_PREFIX "")
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)

# With MinGW the DLL carries its own copy of the C++ runtime, so a host needs
# KivTiming.dll alone, whatever compiler built the host.
if(MINGW)
  string(APPEND CMAKE_SHARED_LINKER_FLAGS " -static")
endif()
