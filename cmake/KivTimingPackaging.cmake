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
#   depends on the runtime package of the same version. Each has a short
#   description of its own, a copyright file and a changelog; the binaries
#   are stripped, their debugging information going to -dbgsym packages
#   (.ddeb). The Python package is Architecture: all, and compiles its
#   byte-code at install (cmake/KivTimingDebianFiles.cmake).
#
#   .tar.gz, one relocatable tree holding all of it.
#
# Included last, once every install rule is known.
set(CPACK_PACKAGE_NAME "KivTiming")
set(CPACK_PACKAGE_VENDOR "KivTiming")
# A package's Maintainer must be a name and an address. The default is a
# placeholder in a domain reserved for examples; a build that publishes its
# packages sets its own.
set(KIVTIMING_PACKAGE_MAINTAINER "KivTiming developers <kivtiming@example.org>"
    CACHE STRING "Maintainer of the Debian packages: Name <address>")
set(CPACK_PACKAGE_CONTACT "${KIVTIMING_PACKAGE_MAINTAINER}")
# No CPACK_PACKAGE_DESCRIPTION_SUMMARY: CPack would put it in front of each
# component's description, so that all packages had one short description.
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
# Stripped binaries; what was stripped goes to <package>-dbgsym.
set(CPACK_DEBIAN_DEBUGINFO_PACKAGE ON)

# Descriptions: the short one on the first line, then the long one, in lines
# of at most 80 columns.
set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME "libkivtiming${PROJECT_VERSION_MAJOR}")
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION "libs")
set(CPACK_COMPONENT_RUNTIME_DESCRIPTION "KivTiming timers, shared library
The library libKivTiming.so.${PROJECT_VERSION_MAJOR}, which C, C++ and Fortran programs load to
time named, nested regions of their work with wall-clock timers and to
append an indented text report of them to a file.")

set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME "libkivtiming-dev")
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION "libdevel")
set(CPACK_COMPONENT_DEVELOPMENT_DEPENDS Runtime)
set(CPACK_COMPONENT_DEVELOPMENT_DESCRIPTION "KivTiming timers, development files
The C header, the C++ scoped timer, the Fortran module kiv_timing (as
source, and compiled with the library's own Fortran compiler), the CMake
package KivTiming and the pkg-config files kivtiming and kivtiming-fortran.")
if(CMAKE_Fortran_COMPILER_ID STREQUAL "GNU" AND TARGET KivTimingFortran)
  string(REGEX MATCH "^[0-9]+" kivtiming_gfortran_major
         "${CMAKE_Fortran_COMPILER_VERSION}")
  set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SUGGESTS
      "gfortran-${kivtiming_gfortran_major}")
endif()

set(CPACK_DEBIAN_TOOLS_PACKAGE_NAME "kivreport")
set(CPACK_DEBIAN_TOOLS_PACKAGE_SECTION "devel")
set(CPACK_COMPONENT_TOOLS_DESCRIPTION "reader of KivTiming report files
kivreport lists, merges, compares and draws the report blocks that the
KivTiming library writes: tables, JSON, CSV, folded stacks, SVG icicle
charts and a page for the browser.")

# Pure Python: the package finds the library by its SONAME through the
# dynamic loader (python/CMakeLists.txt), so it is the same on every
# architecture.
set(CPACK_DEBIAN_PYTHON_PACKAGE_NAME "python3-kivtiming")
set(CPACK_DEBIAN_PYTHON_PACKAGE_SECTION "python")
set(CPACK_DEBIAN_PYTHON_PACKAGE_ARCHITECTURE "all")
set(CPACK_DEBIAN_PYTHON_PACKAGE_DEPENDS "python3:any")
set(CPACK_COMPONENT_PYTHON_DEPENDS Runtime)
set(CPACK_COMPONENT_PYTHON_DESCRIPTION "KivTiming timers for Python 3
The pure-Python package kivtiming, over the KivTiming library through
ctypes: its seven functions, a context manager and a decorator, sharing one
timer tree with the C, C++ and Fortran code of the same process.")

if("DEB" IN_LIST CPACK_GENERATOR)
  set(KIVTIMING_DEBIAN_PACKAGES "Runtime|${CPACK_DEBIAN_RUNTIME_PACKAGE_NAME}"
      "Development|${CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME}")
  if("Tools" IN_LIST CPACK_COMPONENTS_ALL)
    list(APPEND KIVTIMING_DEBIAN_PACKAGES "Tools|${CPACK_DEBIAN_TOOLS_PACKAGE_NAME}")
  endif()
  if("Python" IN_LIST CPACK_COMPONENTS_ALL)
    list(APPEND KIVTIMING_DEBIAN_PACKAGES "Python|${CPACK_DEBIAN_PYTHON_PACKAGE_NAME}")
  else()
    unset(CPACK_DEBIAN_PYTHON_PACKAGE_NAME)
  endif()
  include("${CMAKE_CURRENT_LIST_DIR}/KivTimingDebianFiles.cmake")
endif()

include(CPack)
