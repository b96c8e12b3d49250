# The files the html command's page is built from, for include() by the
# tool's CMakeLists.txt: the markup, then the pieces of the style and of the
# script in the order embed_assets.cmake joins them. A new piece goes into
# its list where its bytes belong in the page.
set(kivreport_page_template "${CMAKE_CURRENT_LIST_DIR}/page.html")
set(kivreport_page_styles
  "${CMAKE_CURRENT_LIST_DIR}/page/base.css"
  "${CMAKE_CURRENT_LIST_DIR}/page/icicle.css"
  "${CMAKE_CURRENT_LIST_DIR}/page/spread.css"
  "${CMAKE_CURRENT_LIST_DIR}/page/table.css")
set(kivreport_page_scripts
  "${CMAKE_CURRENT_LIST_DIR}/page/data.js"
  "${CMAKE_CURRENT_LIST_DIR}/page/format.js"
  "${CMAKE_CURRENT_LIST_DIR}/page/state.js"
  "${CMAKE_CURRENT_LIST_DIR}/page/icicle.js"
  "${CMAKE_CURRENT_LIST_DIR}/page/search.js"
  "${CMAKE_CURRENT_LIST_DIR}/page/table.js"
  "${CMAKE_CURRENT_LIST_DIR}/page/spread.js"
  "${CMAKE_CURRENT_LIST_DIR}/page/selection.js"
  "${CMAKE_CURRENT_LIST_DIR}/page/heading.js"
  "${CMAKE_CURRENT_LIST_DIR}/page/main.js")
