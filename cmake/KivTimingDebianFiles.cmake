# What each .deb holds beyond the install tree, as Debian's policy asks:
# /usr/share/doc/<package>/copyright (machine-readable, from LICENSE) and
# changelog.gz, the maintainer scripts of the Python package, and the
# ldconfig trigger of the runtime library (cmake/debian/finish_packages.cmake).
#
# The files under share/doc/<package> are installed EXCLUDE_FROM_ALL: CPack's
# per-component installs take them, a plain `cmake --install` does not.
#
# In: KIVTIMING_DEBIAN_PACKAGES, a list of <component>|<package name>.
set(kivtiming_debian_dir "${PROJECT_BINARY_DIR}/debian")

# copyright: the LICENSE's notice and text in the format of
# copyright-format 1.0, whose continuation lines start with a space and whose
# empty lines are " .".
file(STRINGS "${PROJECT_SOURCE_DIR}/LICENSE" kivtiming_license_lines)
set(KIVTIMING_DEBIAN_COPYRIGHT "")
set(KIVTIMING_DEBIAN_LICENSE_TEXT "")
foreach(line IN LISTS kivtiming_license_lines)
  if(line MATCHES "^Copyright \\(c\\) (.+)$")
    set(KIVTIMING_DEBIAN_COPYRIGHT "${CMAKE_MATCH_1}")
  elseif(KIVTIMING_DEBIAN_COPYRIGHT)
    if(line STREQUAL "")
      set(line ".")
    endif()
    string(APPEND KIVTIMING_DEBIAN_LICENSE_TEXT " ${line}\n")
  endif()
endforeach()
string(REGEX REPLACE "^ \\.\n" "" KIVTIMING_DEBIAN_LICENSE_TEXT
       "${KIVTIMING_DEBIAN_LICENSE_TEXT}")
string(STRIP "${KIVTIMING_DEBIAN_LICENSE_TEXT}" KIVTIMING_DEBIAN_LICENSE_TEXT)
string(PREPEND KIVTIMING_DEBIAN_LICENSE_TEXT " ")
if(NOT KIVTIMING_DEBIAN_COPYRIGHT)
  message(FATAL_ERROR "LICENSE has no line 'Copyright (c) <years> <holders>'")
endif()
configure_file("${PROJECT_SOURCE_DIR}/cmake/debian/copyright.in"
               "${kivtiming_debian_dir}/copyright" @ONLY)

# changelog.gz: one entry for this version, dated by SOURCE_DATE_EPOCH when
# it is set (reproducible builds), and UNRELEASED while CHANGELOG.md says so.
file(STRINGS "${PROJECT_SOURCE_DIR}/CHANGELOG.md" kivtiming_release_heading
     REGEX "^## ${PROJECT_VERSION}( |$)" LIMIT_COUNT 1)
if(kivtiming_release_heading MATCHES "unreleased")
  set(KIVTIMING_DEBIAN_DISTRIBUTION "UNRELEASED")
else()
  set(KIVTIMING_DEBIAN_DISTRIBUTION "unstable")
endif()
string(TIMESTAMP KIVTIMING_DEBIAN_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
set(KIVTIMING_DEBIAN_DOCDIR "${CMAKE_INSTALL_FULL_DOCDIR}")
configure_file("${PROJECT_SOURCE_DIR}/cmake/debian/changelog.in"
               "${kivtiming_debian_dir}/changelog" @ONLY)
find_program(KIVTIMING_GZIP gzip REQUIRED)
execute_process(COMMAND "${KIVTIMING_GZIP}" -9 -n -c
                        "${kivtiming_debian_dir}/changelog"
                OUTPUT_FILE "${kivtiming_debian_dir}/changelog.gz"
                COMMAND_ERROR_IS_FATAL ANY)

foreach(row IN LISTS KIVTIMING_DEBIAN_PACKAGES)
  string(REPLACE "|" ";" row "${row}")
  list(GET row 0 component)
  list(GET row 1 package)
  install(FILES "${kivtiming_debian_dir}/copyright"
                "${kivtiming_debian_dir}/changelog.gz"
    DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/doc/${package}"
    COMPONENT ${component}
    EXCLUDE_FROM_ALL)
endforeach()

# The Python package's byte-code: compiled at install, removed at removal.
if(CPACK_DEBIAN_PYTHON_PACKAGE_NAME)
  set(KIVTIMING_DEBIAN_PYTHON_PACKAGE "${CPACK_DEBIAN_PYTHON_PACKAGE_NAME}")
  cmake_path(ABSOLUTE_PATH KIVTIMING_INSTALL_PYTHONDIR
             BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}"
             OUTPUT_VARIABLE KIVTIMING_DEBIAN_PYTHON_DIR)
  foreach(script postinst prerm)
    configure_file("${PROJECT_SOURCE_DIR}/cmake/debian/python-${script}.in"
                   "${kivtiming_debian_dir}/python/${script}" @ONLY
                   FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
                                    GROUP_READ GROUP_EXECUTE
                                    WORLD_READ WORLD_EXECUTE)
  endforeach()
  set(CPACK_DEBIAN_PYTHON_PACKAGE_CONTROL_EXTRA
      "${kivtiming_debian_dir}/python/postinst"
      "${kivtiming_debian_dir}/python/prerm")
  set(CPACK_DEBIAN_PYTHON_PACKAGE_CONTROL_STRICT_PERMISSION ON)
endif()

set(CPACK_POST_BUILD_SCRIPTS
    "${PROJECT_SOURCE_DIR}/cmake/debian/finish_packages.cmake")
