include("${CMAKE_CURRENT_LIST_DIR}/HostTargets.cmake")
