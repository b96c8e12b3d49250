// The html page's template, style sheet and script, built into the tool from
// the files in tools/kivreport/html.
#ifndef KIVREPORT_VIEWS_HTML_PAGE_ASSETS_H_
#define KIVREPORT_VIEWS_HTML_PAGE_ASSETS_H_

#include <string_view>

namespace kivreport {

// page.html: the markup, with the lines "@STYLE@" and "@SCRIPT@" and the
// text "@DATA@" where the style, the script and the JSON go.
std::string_view PageTemplate();
// The style: html/page/*.css, joined in the order of html/page_sources.cmake.
std::string_view PageStyle();
// The script: html/page/*.js, joined in the same way.
std::string_view PageScript();

}  // namespace kivreport

#endif  // KIVREPORT_VIEWS_HTML_PAGE_ASSETS_H_
