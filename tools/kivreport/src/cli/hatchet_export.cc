// Writing the Hatchet format for a command.
#include "cli/hatchet_export.h"

#include <cstddef>

namespace kivreport {

// Refuses an empty tree before the first byte is written, so that no output is started that
// Hatchet could not load. Otherwise it writes the whole literal to the output, then counts the
// nodes without a certain time and warns of them on stderr, apart from the literal. The warning
// does not change the exit status.
void WriteHatchetExport(const HatchetTree& tree, CommandContext& context) {
  if (tree.names.empty()) {
    throw UsageError(
        "--format hatchet: the selection holds no call path (the block "
        "lists none, or --min-share or --depth leave none), and Hatchet "
        "cannot load a tree without a node");
  }
  WriteHatchetLiteral(tree, context.out());
  const std::size_t unknown = UnknownHatchetNodes(tree);
  if (unknown == 0) return;
  context.err() << "kivreport: warning: " << unknown
                << (unknown == 1 ? " node of the Hatchet export rests"
                                 : " nodes of the Hatchet export rest")
                << " on values that could not be "
                   "read for certain: their times and their parents' "
                   "\"time\" are null; a parent's time that cannot be told "
                   "apart from theirs is in a node \""
                << kHatchetUnreadableRest << "\"\n";
}

}  // namespace kivreport
