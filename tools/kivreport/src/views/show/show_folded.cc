// The show command's folded-stack format for flame graph tools.
#include <cmath>
#include <string>

#include "model/call_paths.h"
#include "text/shown_text.h"
#include "views/show/show_writers.h"

namespace kivreport {

void WriteFolded(const Block& block, std::ostream& out) {
  const CallPathTable paths(block);
  std::string stack;
  for (std::size_t i = 0; i < paths.paths().size(); ++i) {
    const auto path = static_cast<std::int32_t>(i);
    const long long milliseconds =
        std::llround(paths.SelfSeconds(path) * 1000.0);
    if (milliseconds <= 0) continue;
    stack.clear();
    for (std::string_view name : paths.Names(path)) {
      if (!stack.empty()) stack += ';';
      // The readers of this format split frames at every ';' and paths at
      // every line end.
      for (char c : ShownText(name)) stack += c == ';' ? ':' : c;
    }
    out << stack << ' ' << milliseconds << '\n';
  }
}

}  // namespace kivreport
