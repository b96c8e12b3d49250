// A small XML well-formedness check.
#include "kivreport/support/xml_check.h"

#include <cctype>
#include <vector>

namespace kivreport::test_support {
namespace {

// The cast matters for bytes from 0x80 up: where char is signed they are negative, which isalnum()
// does not accept.
bool IsNameChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' ||
         c == ':' || c == '.';
}

// Scans the document once from front to back. `i_` is the next byte to read and `open_` the stack
// of elements not yet closed. Both carry over from call to call, so a Checker serves one Run().
class Checker {
 public:
  explicit Checker(std::string_view text) : text_(text) {}

  XmlCheck Run() {
    // Checked first so that the scan can go byte by byte: in valid UTF-8 no byte of a longer
    // character equals '<', '&' or '>'.
    if (!ValidCharacters()) return Fail("bytes that are not XML characters");
    if (text_.substr(0, 5) == "<?xml") {
      const std::size_t end = text_.find("?>");
      if (end == std::string_view::npos) return Fail("unclosed declaration");
      i_ = end + 2;
    }
    bool rootSeen = false;
    while (i_ < text_.size()) {
      if (text_[i_] != '<') {
        if (open_.empty() &&
            !std::isspace(static_cast<unsigned char>(text_[i_])))
          return Fail("text outside the root element");
        // Reference() leaves `i_` on the ';', and the increment below steps past it.
        if (text_[i_] == '&' && !Reference()) return Fail("bad reference");
        if (text_[i_] == '>') return Fail("bare '>'");
        ++i_;
        continue;
      }
      // Has to precede the start tag branch, which would find no name at the '!' and fail.
      if (text_.substr(i_, 4) == "<!--") {
        const std::size_t end = text_.find("-->", i_);
        if (end == std::string_view::npos) return Fail("unclosed comment");
        i_ = end + 3;
      } else if (text_.substr(i_, 2) == "</") {
        i_ += 2;
        const std::string name = Name();
        if (open_.empty() || open_.back() != name || !Expect('>'))
          return Fail("mismatched end tag </" + name + ">");
        open_.pop_back();
      } else {
        // The stack alone cannot tell this: it is empty before the root and again after it.
        if (open_.empty() && rootSeen) return Fail("a second root element");
        rootSeen = true;
        if (!StartTag()) return Fail("bad start tag");
      }
    }
    if (!rootSeen) return Fail("no root element");
    if (!open_.empty()) return Fail("unclosed <" + open_.back() + ">");
    return result_;
  }

 private:
  bool StartTag() {
    ++i_;
    const std::string name = Name();
    if (name.empty()) return false;
    ++result_.elements[name];
    // This element is not on the stack yet, so the top is its parent: a title inside <g> counts
    // for "g".
    if (name == "title" && !open_.empty()) ++result_.withTitle[open_.back()];
    while (true) {
      SkipSpace();
      if (i_ >= text_.size()) return false;
      // A self-closing element is never pushed, so no end tag is expected for it.
      if (text_.substr(i_, 2) == "/>") {
        i_ += 2;
        return true;
      }
      if (text_[i_] == '>') {
        ++i_;
        open_.push_back(name);
        return true;
      }
      // The comma operator skips space before the '=', so both a="1" and a = "1" pass. Name()
      // comes back empty without moving when no name starts here.
      if (Name().empty() || (SkipSpace(), !Expect('='))) return false;
      SkipSpace();
      if (i_ >= text_.size() || (text_[i_] != '"' && text_[i_] != '\''))
        return false;
      // The opening quote is kept because the other kind may occur inside the value.
      const char quote = text_[i_++];
      while (i_ < text_.size() && text_[i_] != quote) {
        if (text_[i_] == '<') return false;
        if (text_[i_] == '&' && !Reference()) return false;
        ++i_;
      }
      // Fails when the text ended before the closing quote.
      if (!Expect(quote)) return false;
    }
  }

  // Expects `i_` on the '&'. For "&amp;" the part between '&' and ';' is "amp", which is in the
  // table; "&#65;" and "&#x41;" go through the digit check instead.
  bool Reference() {
    const std::size_t end = text_.find(';', i_);
    if (end == std::string_view::npos) return false;
    const std::string_view ref = text_.substr(i_ + 1, end - i_ - 1);
    static const char* const kNamed[] = {"amp", "lt", "gt", "quot", "apos"};
    bool ok = false;
    for (const char* named : kNamed) ok = ok || ref == named;
    if (!ok && ref.size() > 1 && ref[0] == '#') {
      ok = true;
      const bool hex = ref[1] == 'x';
      for (char c : ref.substr(hex ? 2 : 1))
        ok = ok && (hex ? std::isxdigit(static_cast<unsigned char>(c))
                        : std::isdigit(static_cast<unsigned char>(c)));
    }
    // Moved even for a bad reference, so the reported position is that of the ';'.
    i_ = end;
    return ok;
  }

  bool ValidCharacters() const {
    for (std::size_t k = 0; k < text_.size();) {
      const auto c = static_cast<unsigned char>(text_[k]);
      std::size_t length = 1;
      if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') return false;
      if (c >= 0x80) {
        // The lead byte gives the length: 0xC3 starts two bytes. 0x80 to 0xBF are continuation
        // bytes, and 0xC0 and 0xC1 could start only overlong forms, so they get 0 and are refused.
        length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 ? 2 : 0;
        if (length == 0 || k + length > text_.size()) return false;
        for (std::size_t m = 1; m < length; ++m) {
          if ((static_cast<unsigned char>(text_[k + m]) & 0xC0) != 0x80)
            return false;
        }
      }
      k += length;
    }
    return true;
  }

  std::string Name() {
    const std::size_t begin = i_;
    while (i_ < text_.size() && IsNameChar(text_[i_])) ++i_;
    return std::string(text_.substr(begin, i_ - begin));
  }
  void SkipSpace() {
    while (i_ < text_.size() &&
           std::isspace(static_cast<unsigned char>(text_[i_])))
      ++i_;
  }
  bool Expect(char c) {
    if (i_ >= text_.size() || text_[i_] != c) return false;
    ++i_;
    return true;
  }
  // Reports where the scan stood, which can lie past the start of the faulty part. The element
  // counts gathered so far stay in the result.
  XmlCheck Fail(std::string problem) {
    result_.problem = problem + " at byte " + std::to_string(i_);
    return result_;
  }

  std::string_view text_;
  std::size_t i_ = 0;
  std::vector<std::string> open_;
  XmlCheck result_;
};

}  // namespace

XmlCheck CheckXml(std::string_view document) { return Checker(document).Run(); }

}  // namespace kivreport::test_support
