// The show command's JSON format.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "show_formats.h"
#include "tree_walk.h"

namespace kivreport {
namespace {

// nlohmann::json escapes the strings; the nesting is written here because
// building and dumping a DOM recurses once per level of the tree.
std::string JsonString(std::string_view text) {
  return nlohmann::json(std::string(text))
      .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

void WriteJson(const Block& block, std::ostream& out) {
  out << "{\"title\": " << JsonString(block.title)
      << ", \"date\": " << JsonString(block.dateText)
      << ", \"cutShort\": " << (block.cutShort ? "true" : "false")
      << ", \"children\": [";
  // One flag per open level: whether it has written a child yet.
  std::vector<bool> hasChild{false};
  auto newline = [&](std::size_t level) {
    out << '\n' << std::string(2 * (level + 1), ' ');
  };
  WalkTree(
      block,
      [&](std::size_t i, std::size_t level) {
        const Entry& entry = block.entries[i];
        if (hasChild.back()) out << ',';
        hasChild.back() = true;
        newline(level);
        out << "{\"name\": " << JsonString(entry.name)
            << ", \"seconds\": " << FormatValue(entry.seconds);
        if (!IsListed(entry)) out << ", \"listed\": false";
        out << ", \"unaccounted\": " << FormatValue(entry.unaccounted)
            << ", \"children\": [";
        hasChild.push_back(false);
      },
      [&](std::size_t, std::size_t level) {
        if (hasChild.back()) newline(level);
        hasChild.pop_back();
        out << "]}";
      });
  if (hasChild.back()) out << '\n';
  out << "]}\n";
}

}  // namespace kivreport
