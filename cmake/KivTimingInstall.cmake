# Install rules: the shared library with its SONAME, the public headers and
# the Fortran module source, an exported CMake package (KivTiming::KivTiming)
# with its version file, and a pkg-config file.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(KIVTIMING_CMAKE_DIR "${CMAKE_INSTALL_LIBDIR}/cmake/KivTiming")

install(TARGETS KivTiming
  EXPORT KivTimingTargets
  RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}" COMPONENT Runtime
  LIBRARY DESTINATION "${CMAKE_INSTALL_LIBDIR}" COMPONENT Runtime
          NAMELINK_COMPONENT Development
  ARCHIVE DESTINATION "${CMAKE_INSTALL_LIBDIR}" COMPONENT Development
)
# Hosts write #include "KivTiming.h" against the build tree and the install
# tree alike. The Fortran module goes in as source: compiled module files only
# suit the compiler that wrote them.
install(FILES
  "${PROJECT_SOURCE_DIR}/KivTiming/include/KivTiming.h"
  "${PROJECT_SOURCE_DIR}/KivTiming/include/KivTiming.hpp"
  "${PROJECT_SOURCE_DIR}/KivTiming/fortran/kiv_timing.f90"
  DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}/KivTiming"
  COMPONENT Development
)
install(EXPORT KivTimingTargets
  NAMESPACE KivTiming::
  DESTINATION "${KIVTIMING_CMAKE_DIR}"
  COMPONENT Development
)

set(KIVTIMING_FORTRAN_MODULE_SOURCE
    "${CMAKE_INSTALL_INCLUDEDIR}/KivTiming/kiv_timing.f90")
configure_package_config_file(
  "${PROJECT_SOURCE_DIR}/cmake/KivTimingConfig.cmake.in"
  "${PROJECT_BINARY_DIR}/KivTimingConfig.cmake"
  INSTALL_DESTINATION "${KIVTIMING_CMAKE_DIR}"
  PATH_VARS KIVTIMING_FORTRAN_MODULE_SOURCE
)
write_basic_package_version_file(
  "${PROJECT_BINARY_DIR}/KivTimingConfigVersion.cmake"
  VERSION "${PROJECT_VERSION}"
  COMPATIBILITY SameMajorVersion
)
install(FILES
  "${PROJECT_BINARY_DIR}/KivTimingConfig.cmake"
  "${PROJECT_BINARY_DIR}/KivTimingConfigVersion.cmake"
  DESTINATION "${KIVTIMING_CMAKE_DIR}"
  COMPONENT Development
)

# The .pc file finds the prefix from its own place, so a tree installed with
# `cmake --install --prefix` anywhere, or moved afterwards, still works.
if(IS_ABSOLUTE "${CMAKE_INSTALL_LIBDIR}" OR
   IS_ABSOLUTE "${CMAKE_INSTALL_INCLUDEDIR}")
  set(KIVTIMING_PC_PREFIX "${CMAKE_INSTALL_PREFIX}")
  set(KIVTIMING_PC_LIBDIR "${CMAKE_INSTALL_FULL_LIBDIR}")
  set(KIVTIMING_PC_INCLUDEDIR "${CMAKE_INSTALL_FULL_INCLUDEDIR}")
else()
  file(RELATIVE_PATH kivtiming_pc_up
       "/prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig" "/prefix")
  string(REGEX REPLACE "/$" "" kivtiming_pc_up "${kivtiming_pc_up}")
  set(KIVTIMING_PC_PREFIX "\${pcfiledir}/${kivtiming_pc_up}")
  set(KIVTIMING_PC_LIBDIR "\${prefix}/${CMAKE_INSTALL_LIBDIR}")
  set(KIVTIMING_PC_INCLUDEDIR "\${prefix}/${CMAKE_INSTALL_INCLUDEDIR}")
endif()
configure_file("${PROJECT_SOURCE_DIR}/cmake/kivtiming.pc.in"
               "${PROJECT_BINARY_DIR}/kivtiming.pc" @ONLY)
install(FILES "${PROJECT_BINARY_DIR}/kivtiming.pc"
  DESTINATION "${CMAKE_INSTALL_LIBDIR}/pkgconfig"
  COMPONENT Development
)

install(FILES "${PROJECT_SOURCE_DIR}/LICENSE" "${PROJECT_SOURCE_DIR}/CHANGELOG.md"
  DESTINATION "${CMAKE_INSTALL_DOCDIR}"
  COMPONENT Runtime
)
