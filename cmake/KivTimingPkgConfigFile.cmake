# Writes one pkg-config file at install time, run from the install script
# (see kivtiming_install_pc_file). Its prefix is the one being installed into,
# so pkg-config prints plain paths such as /opt/kivtiming/include/KivTiming.
#
# A relocatable archive (CPack's .tar.gz) has no prefix yet: it is staged in a
# scratch folder and unpacked anywhere. Its file finds the prefix from its own
# place instead (${pcfiledir}/../..); `pkg-config --define-prefix` turns that,
# as any moved tree, into plain paths again.
#
# In: KIVTIMING_PC_TEMPLATE (the file with all but @KIVTIMING_PC_PREFIX@
#     filled in), KIVTIMING_PC_OUTPUT, KIVTIMING_PC_UP (the way from the .pc
#     file's folder up to the prefix; empty when the folders are absolute),
#     and the install script's CMAKE_INSTALL_PREFIX.
if(CMAKE_INSTALL_PREFIX MATCHES "/_CPack_Packages/" AND KIVTIMING_PC_UP)
  set(KIVTIMING_PC_PREFIX "\${pcfiledir}/${KIVTIMING_PC_UP}")
else()
  cmake_path(SET KIVTIMING_PC_PREFIX NORMALIZE "${CMAKE_INSTALL_PREFIX}")
  if(NOT KIVTIMING_PC_PREFIX STREQUAL "/")
    string(REGEX REPLACE "/+$" "" KIVTIMING_PC_PREFIX "${KIVTIMING_PC_PREFIX}")
  endif()
endif()
configure_file("${KIVTIMING_PC_TEMPLATE}" "${KIVTIMING_PC_OUTPUT}" @ONLY)
