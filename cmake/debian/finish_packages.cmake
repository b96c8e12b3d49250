# Run by CPack once the packages are built (CPACK_POST_BUILD_SCRIPTS): mends
# what CPack's DEB generator writes short of Debian's policy, where it has no
# setting for it. Each package concerned is unpacked and built again with
# dpkg-deb.
#  - The runtime library's .deb gets an ldconfig trigger in place of the
#    postinst and postrm that CPack writes to call ldconfig.
#  - A -dbgsym .ddeb gets an md5sums file of paths inside the package (CPack
#    lists its staging folder's absolute paths) and, as Debian's own debug
#    packages have, its documentation folder as a link to that of the package
#    it belongs to, which holds the copyright file and the changelog.
#
# In (from CPack): CPACK_PACKAGE_FILES, CPACK_DEBIAN_RUNTIME_PACKAGE_NAME,
# CPACK_TEMPORARY_DIRECTORY.
cmake_policy(VERSION 3.25)

# give_ldconfig_trigger(<tree>): scripts that do nothing but call ldconfig
# replaced by the trigger.
function(give_ldconfig_trigger tree)
  foreach(script postinst postrm)
    set(path "${tree}/DEBIAN/${script}")
    if(EXISTS "${path}")
      file(STRINGS "${path}" lines)
      list(FILTER lines EXCLUDE REGEX
           "^(#!.*|set -e|if \\[ \"\\$1\" = \"[a-z]+\" \\]; then|fi|[ \t]*ldconfig|[ \t]*)$")
      if(lines)
        message(FATAL_ERROR "${script} does more than call ldconfig: ${lines}")
      endif()
      file(REMOVE "${path}")
    endif()
  endforeach()
  file(WRITE "${tree}/DEBIAN/triggers" "activate-noawait ldconfig\n")
endfunction()

# mend_debug_package(<tree> <package>): md5sums of the files as installed,
# and usr/share/doc/<package> linked to the documentation of the package
# whose debugging information it holds (<package> without -dbgsym).
function(mend_debug_package tree package)
  file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${tree}" "${tree}/*")
  list(FILTER files EXCLUDE REGEX "^DEBIAN/")
  list(SORT files)
  set(sums "")
  foreach(file IN LISTS files)
    file(MD5 "${tree}/${file}" sum)
    string(APPEND sums "${sum}  ${file}\n")
  endforeach()
  file(WRITE "${tree}/DEBIAN/md5sums" "${sums}")
  string(REGEX REPLACE "-dbgsym$" "" owner "${package}")
  file(MAKE_DIRECTORY "${tree}/usr/share/doc")
  file(CREATE_LINK "${owner}" "${tree}/usr/share/doc/${package}" SYMBOLIC)
endfunction()

foreach(archive IN LISTS CPACK_PACKAGE_FILES)
  get_filename_component(file_name "${archive}" NAME)
  if(file_name MATCHES "^${CPACK_DEBIAN_RUNTIME_PACKAGE_NAME}_.*\\.deb$")
    set(change "ldconfig trigger in place of the scripts")
  elseif(file_name MATCHES "^([^_]+-dbgsym)_.*\\.ddeb$")
    set(package "${CMAKE_MATCH_1}")
    set(change "md5sums of its own paths, documentation linked")
  else()
    continue()
  endif()
  find_program(DPKG_DEB dpkg-deb REQUIRED)
  set(tree "${CPACK_TEMPORARY_DIRECTORY}/finish-${file_name}")
  file(REMOVE_RECURSE "${tree}")
  execute_process(COMMAND "${DPKG_DEB}" --raw-extract "${archive}" "${tree}"
                  COMMAND_ERROR_IS_FATAL ANY)
  if(file_name MATCHES "\\.ddeb$")
    mend_debug_package("${tree}" "${package}")
  else()
    give_ldconfig_trigger("${tree}")
  endif()
  execute_process(COMMAND "${DPKG_DEB}" --root-owner-group --build "${tree}"
                          "${archive}"
                  OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE "${tree}")
  message(STATUS "${file_name}: ${change}")
endforeach()
