// The Hatchet format of show and summary, with its warning.
#ifndef KIVREPORT_CLI_HATCHET_EXPORT_H_
#define KIVREPORT_CLI_HATCHET_EXPORT_H_

#include "cli/command_context.h"
#include "views/hatchet_literal.h"

namespace kivreport {

// The name of the format for --format.
inline constexpr const char* kHatchetFormatName = "hatchet";

// WriteHatchetExport()
//
// Writes `tree` to the command's output and, when nodes of it have no known
// time (written null), says how many on stderr. Throws UsageError for a
// tree without a node, which Hatchet cannot load.
void WriteHatchetExport(const HatchetTree& tree, CommandContext& context);

}  // namespace kivreport

#endif  // KIVREPORT_CLI_HATCHET_EXPORT_H_
