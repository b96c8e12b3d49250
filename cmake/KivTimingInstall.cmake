# Install rules: the shared library with its SONAME, the public headers, the
# Fortran module as source and, when built, compiled; an exported CMake
# package (KivTiming::KivTiming, KivTiming::Fortran) with its version file,
# pkg-config files and the documentation. Components: Runtime (the library
# and its licence), Development (all a host builds with), Tools (kivreport).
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
# tree alike. The Fortran module also goes in as source, for compilers other
# than the one that built the compiled module below.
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

# The kiv_timing module compiled by this build's Fortran compiler: its module
# file and the static library of its procedures, as the target
# KivTiming::Fortran in an export set of its own, which the package loads only
# for a host whose compiler can read the module file.
if(TARGET KivTimingFortran)
  set(KIVTIMING_FORTRAN_MODULE_DIR "${CMAKE_INSTALL_INCLUDEDIR}/KivTiming/fortran")
  set_target_properties(KivTimingFortran PROPERTIES EXPORT_NAME Fortran)
  install(TARGETS KivTimingFortran
    EXPORT KivTimingFortranTargets
    ARCHIVE DESTINATION "${CMAKE_INSTALL_LIBDIR}" COMPONENT Development
    INCLUDES DESTINATION "${KIVTIMING_FORTRAN_MODULE_DIR}"
  )
  get_target_property(kivtiming_module_build_dir KivTimingFortran
                      Fortran_MODULE_DIRECTORY)
  install(DIRECTORY "${kivtiming_module_build_dir}/"
    DESTINATION "${KIVTIMING_FORTRAN_MODULE_DIR}"
    COMPONENT Development
    FILES_MATCHING PATTERN "*.mod"
  )
  install(EXPORT KivTimingFortranTargets
    NAMESPACE KivTiming::
    DESTINATION "${KIVTIMING_CMAKE_DIR}"
    COMPONENT Development
  )
  if(IS_ABSOLUTE "${CMAKE_INSTALL_INCLUDEDIR}")
    set(KIVTIMING_PC_MODULEDIR "${CMAKE_INSTALL_FULL_INCLUDEDIR}/KivTiming/fortran")
  else()
    set(KIVTIMING_PC_MODULEDIR "\${includedir}/KivTiming/fortran")
  endif()
endif()

set(KIVTIMING_FORTRAN_MODULE_SOURCE
    "${CMAKE_INSTALL_INCLUDEDIR}/KivTiming/kiv_timing.f90")
set(KIVTIMING_PACKAGE_FORTRAN_ID "")
set(KIVTIMING_PACKAGE_FORTRAN_VERSION "")
if(TARGET KivTimingFortran)
  set(KIVTIMING_PACKAGE_FORTRAN_ID "${CMAKE_Fortran_COMPILER_ID}")
  set(KIVTIMING_PACKAGE_FORTRAN_VERSION "${CMAKE_Fortran_COMPILER_VERSION}")
endif()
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

# pkg-config files, written when they are installed: they name the prefix
# that `cmake --install --prefix` (or a package's /usr) installs into, so that
# pkg-config gives plain paths (cmake/KivTimingPkgConfigFile.cmake).
if(IS_ABSOLUTE "${CMAKE_INSTALL_LIBDIR}" OR
   IS_ABSOLUTE "${CMAKE_INSTALL_INCLUDEDIR}")
  set(KIVTIMING_PC_LIBDIR "${CMAKE_INSTALL_FULL_LIBDIR}")
  set(KIVTIMING_PC_INCLUDEDIR "${CMAKE_INSTALL_FULL_INCLUDEDIR}")
  set(KIVTIMING_PC_UP "")
else()
  set(KIVTIMING_PC_LIBDIR "\${prefix}/${CMAKE_INSTALL_LIBDIR}")
  set(KIVTIMING_PC_INCLUDEDIR "\${prefix}/${CMAKE_INSTALL_INCLUDEDIR}")
  file(RELATIVE_PATH KIVTIMING_PC_UP
       "/prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig" "/prefix")
  string(REGEX REPLACE "/$" "" KIVTIMING_PC_UP "${KIVTIMING_PC_UP}")
endif()

# Libs.private: the C++ runtime, which a C host linking the static library
# needs (`pkg-config --static`).
set(kivtiming_runtime_libs ${KIVTIMING_CXX_RUNTIME_LIBRARIES})
list(TRANSFORM kivtiming_runtime_libs PREPEND "-l")
list(JOIN kivtiming_runtime_libs " " KIVTIMING_PC_LIBS_PRIVATE)
get_target_property(kivtiming_library_type KivTiming TYPE)
set(KIVTIMING_PC_CFLAGS_STATIC "")
if(kivtiming_library_type STREQUAL "STATIC_LIBRARY")
  set(KIVTIMING_PC_CFLAGS_STATIC " -DKIVTIMING_STATIC")
endif()

# kivtiming_install_pc_file(<name>): installs <name>.pc from
# cmake/<name>.pc.in with the Development files. Everything but the prefix is
# filled in now; the prefix when installing.
function(kivtiming_install_pc_file name)
  set(KIVTIMING_PC_PREFIX "@KIVTIMING_PC_PREFIX@")
  set(template "${PROJECT_BINARY_DIR}/pkgconfig/${name}.pc.in")
  set(staged "${PROJECT_BINARY_DIR}/pkgconfig/${name}.pc")
  configure_file("${PROJECT_SOURCE_DIR}/cmake/${name}.pc.in" "${template}"
                 @ONLY)
  install(CODE "
    set(KIVTIMING_PC_TEMPLATE \"${template}\")
    set(KIVTIMING_PC_OUTPUT \"${staged}\")
    set(KIVTIMING_PC_UP \"${KIVTIMING_PC_UP}\")
    include(\"${PROJECT_SOURCE_DIR}/cmake/KivTimingPkgConfigFile.cmake\")
    " COMPONENT Development)
  install(FILES "${staged}"
    DESTINATION "${CMAKE_INSTALL_LIBDIR}/pkgconfig"
    COMPONENT Development
  )
endfunction()
kivtiming_install_pc_file(kivtiming)
if(TARGET KivTimingFortran)
  kivtiming_install_pc_file(kivtiming-fortran)
endif()

install(FILES "${PROJECT_SOURCE_DIR}/LICENSE" "${PROJECT_SOURCE_DIR}/CHANGELOG.md"
  DESTINATION "${CMAKE_INSTALL_DOCDIR}"
  COMPONENT Runtime
)
install(FILES "${PROJECT_SOURCE_DIR}/README.md"
              "${PROJECT_SOURCE_DIR}/docs/report-format.md"
  DESTINATION "${CMAKE_INSTALL_DOCDIR}"
  COMPONENT Development
)
