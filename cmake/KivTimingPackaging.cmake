# System packages with CPack, from a build configured for the prefix /usr
# (the `package` preset):
#
#   .deb, one per install component, named after the SONAME as Debian does:
#     libkivtiming<major>   Runtime: the shared library, licence, changelog
#     libkivtiming-dev      Development: headers, the .so link, the Fortran
#                           module (source and compiled), CMake package,
#                           pkg-config files, documentation
#     kivreport             Tools: the report reader
#     python3-kivtiming     Python: the package kivtiming, over the library
#   Their run-time dependencies come from dpkg-shlibdeps; the -dev package
#   depends on the runtime package of the same version.
#
#   .tar.gz, one relocatable tree holding all of it.
#
# Included last, once every install rule is known.
set(CPACK_PACKAGE_NAME "KivTiming")
set(CPACK_PACKAGE_VENDOR "KivTiming")
set(CPACK_PACKAGE_CONTACT "KivTiming developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Named, nested wall-clock timers with an indented text report")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  set(CPACK_GENERATOR "DEB;TGZ")
else()
  set(CPACK_GENERATOR "ZIP")
endif()
set(CPACK_SOURCE_GENERATOR "TGZ")
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/build/" "/out/")

set(CPACK_COMPONENTS_ALL Runtime Development)
if(TARGET kivreport)
  list(APPEND CPACK_COMPONENTS_ALL Tools)
endif()
get_cmake_property(kivtiming_components COMPONENTS)
if("Python" IN_LIST kivtiming_components)
  list(APPEND CPACK_COMPONENTS_ALL Python)
endif()

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
# Hosts built against 1.0 run with any later 1.x.
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)

set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME "libkivtiming${PROJECT_VERSION_MAJOR}")
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION "libs")
set(CPACK_COMPONENT_RUNTIME_DESCRIPTION
    "KivTiming timers, shared library\n The library libKivTiming.so.${PROJECT_VERSION_MAJOR}, which C, C++ and Fortran programs load to time named, nested regions of their work and to append an indented text report to a file.")

set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME "libkivtiming-dev")
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION "libdevel")
set(CPACK_COMPONENT_DEVELOPMENT_DEPENDS Runtime)
set(CPACK_COMPONENT_DEVELOPMENT_DESCRIPTION
    "KivTiming timers, development files\n The C header, the C++ scoped timer, the Fortran module kiv_timing (source, and compiled with the library's own Fortran compiler), the CMake package KivTiming and the pkg-config files kivtiming and kivtiming-fortran.")
if(CMAKE_Fortran_COMPILER_ID STREQUAL "GNU" AND TARGET KivTimingFortran)
  string(REGEX MATCH "^[0-9]+" kivtiming_gfortran_major
         "${CMAKE_Fortran_COMPILER_VERSION}")
  set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SUGGESTS
      "gfortran-${kivtiming_gfortran_major}")
endif()

set(CPACK_DEBIAN_TOOLS_PACKAGE_NAME "kivreport")
set(CPACK_DEBIAN_TOOLS_PACKAGE_SECTION "devel")
set(CPACK_COMPONENT_TOOLS_DESCRIPTION
    "Reader of KivTiming report files\n kivreport lists, merges, compares and draws the report blocks that KivTiming writes: tables, JSON, CSV, folded stacks and SVG icicle charts.")

set(CPACK_DEBIAN_PYTHON_PACKAGE_NAME "python3-kivtiming")
set(CPACK_DEBIAN_PYTHON_PACKAGE_SECTION "python")
set(CPACK_DEBIAN_PYTHON_PACKAGE_DEPENDS "python3")
set(CPACK_COMPONENT_PYTHON_DEPENDS Runtime)
set(CPACK_COMPONENT_PYTHON_DESCRIPTION
    "KivTiming timers for Python\n The pure-Python package kivtiming, over the shared library through ctypes: the seven functions, a context manager and a decorator.")

include(CPack)
