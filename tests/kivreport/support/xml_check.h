// A small XML well-formedness check for the SVG tests.
#ifndef KIVREPORT_TESTS_XML_CHECK_H_
#define KIVREPORT_TESTS_XML_CHECK_H_

#include <map>
#include <string>
#include <string_view>

namespace kivreport::test_support {

struct XmlCheck {
  // Empty when the document is well-formed, else what is wrong first.
  std::string problem;
  // How many elements of each name the document holds.
  std::map<std::string, int> elements;
  // How many elements of each name have an element child named "title".
  std::map<std::string, int> withTitle;
};

// CheckXml()
//
// Checks one XML document without DTD: an optional declaration, one root
// element, matched and nested tags, quoted attributes without '<', only the
// five predefined and numeric references, comments, and text that is valid
// UTF-8 with no control characters other than tab, CR and LF.
XmlCheck CheckXml(std::string_view document);

}  // namespace kivreport::test_support

#endif  // KIVREPORT_TESTS_XML_CHECK_H_
