// Report text helpers for the tests.
#include "kivreport/support/report_text.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "read/report_parser.h"

namespace kivreport::test_support {

// Writes report text in the block layout, parses such text with the program's own parser, and
// flattens a parsed block into lines that compare easily. Output of BlockText(), with WithCrLf()
// applied if wanted, can go to ParseOrFail(), whose blocks TreeLines() then prints.
std::string BlockText(std::string_view title,
                      const std::vector<std::string>& listing,
                      std::string_view date) {
  std::string header = std::string(title) + "    " + std::string(date);
  // One character longer than the header: the title "Main", four spaces and the 24 characters of
  // kDate make 32, so both rules are 33 long.
  const std::size_t rule = header.size() + 1;
  std::string text = header + "\n" + std::string(rule, '-') + "\n";
  for (const std::string& line : listing) text += line + "\n";
  text += std::string(rule, '=') + "\n\n\n";
  return text;
}

std::string WithCrLf(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

std::vector<std::string> TreeLines(const Block& block) {
  std::vector<std::string> lines;
  std::vector<std::size_t> level(block.entries.size(), 0);
  for (std::size_t i = 0; i < block.entries.size(); ++i) {
    const Entry& entry = block.entries[i];
    if (entry.parent >= 0) {
      // Relies on a parent standing before its children in `entries`, so that its level is already
      // final here.
      level[i] = level[static_cast<std::size_t>(entry.parent)] + 1;
    }
    char value[64];
    std::snprintf(value, sizeof value, "%g", entry.seconds);
    if (entry.unreadable) std::snprintf(value, sizeof value, "?");
    std::string line =
        std::string(2 * level[i], ' ') + std::string(entry.name) + "=" + value;
    if (entry.unaccounted > 0.0) {
      std::snprintf(value, sizeof value, " u=%g", entry.unaccounted);
      line += value;
    }
    if (entry.kind != EntryKind::kTimer) line += " *";
    if (entry.placementInDoubt) line += " ~";
    if (entry.mayBeParentsUnaccounted) line += " u?";
    lines.push_back(line);
  }
  return lines;
}

ReportFile ParseOrFail(std::string_view text,
                       std::vector<std::string>* warnings) {
  ReportFile file;
  file.path = "test.txt";
  // Held by pointer, so the characters parsed below keep their address when `file` is returned.
  file.text = std::make_unique<const std::string>(text);
  Warnings found;
  try {
    file.blocks = ParseReportText(*file.text, file.path, found);
  } catch (const ParseError& e) {
    // Not fatal: the file still returns, with no blocks, and warnings found before the throw are
    // still handed over.
    ADD_FAILURE() << "unexpected ParseError: " << e.what();
  }
  if (warnings) {
    for (const Diagnostic& d : found) warnings->push_back(FormatDiagnostic(d));
  }
  return file;
}

}  // namespace kivreport::test_support
