// The names on a command line that the tool does not know: a command or an
// option mistyped, named with the nearest one it knows.
#ifndef KIVREPORT_CLI_ARGUMENT_NAMES_H_
#define KIVREPORT_CLI_ARGUMENT_NAMES_H_

#include <CLI/CLI.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace kivreport {

// NearestName()
//
// The name of `known` nearest to `given` in edits (a letter added, left out
// or changed, or two letters swapped), or "" when none is near enough to be
// what was meant: at most kMostEditsSuggested edits, and fewer than a third
// of the name's letters.
std::string NearestName(std::string_view given,
                        const std::vector<std::string>& known);

// Edits beyond which a known name is no longer taken for a typo of a name.
inline constexpr std::size_t kMostEditsSuggested = 2;

// CheckArgumentNames()
//
// Throws UsageError for the first argument of `argv` (argv[0] is the
// program) that names a command or an option `app` does not know, before
// CLI11 reads them: CLI11 would take an unknown option's value for a file
// and blame the count of files. The message names the argument and, where
// one is near, the known name it may stand for: unknown command "sumary",
// did you mean "summary"? Options are checked up to a "--", which ends
// them; an argument that reads as a number (-5) is a value.
void CheckArgumentNames(CLI::App& app, int argc, const char* const* argv);

}  // namespace kivreport

#endif  // KIVREPORT_CLI_ARGUMENT_NAMES_H_
