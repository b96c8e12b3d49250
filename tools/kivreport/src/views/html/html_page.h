// The html command's page: one self-contained file with the chart, search
// and table script inline and the summary JSON embedded as data.
#ifndef KIVREPORT_VIEWS_HTML_HTML_PAGE_H_
#define KIVREPORT_VIEWS_HTML_HTML_PAGE_H_

#include <ostream>
#include <string>
#include <string_view>

namespace kivreport {

// ScriptSafeJson()
//
// `json` with every '<' written as the JSON escape \u003c, so that the text
// can stand inside a <script> element: no "</script" or "<!--" can then end
// or change the element. '<' occurs only inside JSON strings, so the value
// read back is the same.
std::string ScriptSafeJson(std::string_view json);

// WriteHtmlPage()
//
// Writes the page with `json` (the summary command's JSON) embedded in
// <script type="application/json" id="kivreport-data">. The page loads
// nothing: its style and script are inline and its content security policy
// forbids every request.
void WriteHtmlPage(std::string_view json, std::ostream& out);

}  // namespace kivreport

#endif  // KIVREPORT_VIEWS_HTML_HTML_PAGE_H_
