// Where a block that went into a merge came from, and its framing.
#ifndef KIVREPORT_MODEL_INPUT_INFO_H_
#define KIVREPORT_MODEL_INPUT_INFO_H_

#include <cstddef>
#include <string>

namespace kivreport {

// One block that went into a table: where it came from and its framing.
struct InputInfo {
  std::string file;
  // 1-based index of the block in its file.
  std::size_t block = 0;
  std::string title;
  std::string date;
  bool cutShort = false;
  // True when the block was written while timers ran.
  bool running = false;
  // Sum of the block's top-level entries.
  double total = 0.0;
};

}  // namespace kivreport

#endif  // KIVREPORT_MODEL_INPUT_INFO_H_
