// Writing the Hatchet format for a command.
#include "cli/hatchet_export.h"

#include <cstddef>

namespace kivreport {

// Writes the tree to the output stream first, then counts its unknown values and warns about them
// on the error stream, which keeps the export itself parseable. The warning leaves the exit status
// alone.
void WriteHatchetExport(const HatchetTree& tree, CommandContext& context) {
  WriteHatchetLiteral(tree, context.out());
  const std::size_t unknown = UnknownHatchetValues(tree);
  if (unknown == 0) return;
  context.err() << "kivreport: warning: " << unknown
                << (unknown == 1 ? " metric value" : " metric values")
                << " of the Hatchet export rest on values that could not be "
                   "read for certain; they are null, never a time they may "
                   "not be\n";
}

}  // namespace kivreport
