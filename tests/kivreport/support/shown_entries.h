// The timer entries of a tree that `kivreport show --format json` gives.
#ifndef KIVREPORT_TESTS_SHOWN_ENTRIES_H_
#define KIVREPORT_TESTS_SHOWN_ENTRIES_H_

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace kivreport::test_support {

// One timer entry of a tree that `show` read, in pre-order.
struct ReadEntry {
  std::string name;
  std::int32_t depth;
  nlohmann::json seconds;
  double unaccounted;
  // Index of the parent among the timer entries, or -1 at the top; -2 under
  // a running timer's placeholder, -3 under any other placeholder.
  std::int32_t parent;
  // True when a running timer's placeholder stands above: the nesting then
  // cannot show the entry's depth, as one placeholder may stand for several
  // running timers.
  bool underRunning;
  // The entry's object, for its range and marks.
  const nlohmann::json* node;
};

// ReadEntries()
//
// The timer entries of `show`, the command's JSON document, in pre-order:
// the order of their lines in the file.
std::vector<ReadEntry> ReadEntries(const nlohmann::json& show);

}  // namespace kivreport::test_support

#endif  // KIVREPORT_TESTS_SHOWN_ENTRIES_H_
