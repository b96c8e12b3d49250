// The show command's folded-stack format for flame graph tools.
#include <cmath>
#include <string>
#include <vector>

#include "model/call_paths.h"
#include "text/shown_text.h"
#include "views/show/show_writers.h"

namespace kivreport {

std::vector<std::string> WriteFoldedStacks(const Block& block,
                                           std::ostream& out) {
  const CallPathTable paths(block);
  const auto& all = paths.paths();
  // A path whose value, or a value of a path just below, could not be read
  // has no self time to give: the unknown part is not its own to claim.
  std::vector<bool> selfUnknown(all.size(), false);
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (all[i].unreadable == 0) continue;
    selfUnknown[i] = true;
    if (all[i].parent >= 0) {
      selfUnknown[static_cast<std::size_t>(all[i].parent)] = true;
    }
  }
  std::vector<std::string> leftOut;
  std::string stack;
  for (std::size_t i = 0; i < all.size(); ++i) {
    const auto path = static_cast<std::int32_t>(i);
    const long long milliseconds =
        std::llround(paths.SelfSeconds(path) * 1000.0);
    if (milliseconds <= 0 && !selfUnknown[i]) continue;
    stack.clear();
    for (std::string_view name : paths.Names(path)) {
      if (!stack.empty()) stack += ';';
      // The readers of this format split frames at every ';' and paths at
      // every line end.
      for (char c : ShownText(name)) stack += c == ';' ? ':' : c;
    }
    if (selfUnknown[i]) {
      leftOut.push_back(stack);
    } else {
      out << stack << ' ' << milliseconds << '\n';
    }
  }
  return leftOut;
}

void WriteFolded(const Block& block, std::ostream& out) {
  WriteFoldedStacks(block, out);
}

}  // namespace kivreport
