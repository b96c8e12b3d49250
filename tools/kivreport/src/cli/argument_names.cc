// Unknown commands and options, and the nearest known name.
#include "cli/argument_names.h"

#include <algorithm>
#include <cctype>
#include <cstddef>

#include "model/diagnostic.h"

namespace kivreport {
namespace {

// Optimal string alignment distance: Levenshtein's with a swap of two
// neighbours as one edit, the commonest slip of a typing hand.
std::size_t EditDistance(std::string_view a, std::string_view b) {
  const std::size_t n = a.size();
  const std::size_t m = b.size();
  // Three rows: the one before the last, the last and the current.
  std::vector<std::size_t> before(m + 1), last(m + 1), current(m + 1);
  for (std::size_t j = 0; j <= m; ++j) last[j] = j;
  for (std::size_t i = 1; i <= n; ++i) {
    current[0] = i;
    for (std::size_t j = 1; j <= m; ++j) {
      const std::size_t change = a[i - 1] == b[j - 1] ? 0 : 1;
      current[j] =
          std::min({last[j] + 1, current[j - 1] + 1, last[j - 1] + change});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
        current[j] = std::min(current[j], before[j - 2] + 1);
      }
    }
    std::swap(before, last);
    std::swap(last, current);
  }
  return last[m];
}

// The letters of a name, without the dashes of an option.
std::size_t Letters(std::string_view name) {
  return name.size() - std::min(name.find_first_not_of('-'), name.size());
}

std::string Quoted(std::string_view name) {
  return '"' + std::string(name) + '"';
}

// "a, b and c".
std::string Listed(const std::vector<std::string>& names) {
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) text += i + 1 == names.size() ? " and " : ", ";
    text += names[i];
  }
  return text;
}

std::vector<std::string> CommandNames(const CLI::App& app) {
  std::vector<std::string> names;
  for (const CLI::App* command : app.get_subcommands({})) {
    names.push_back(command->get_name());
  }
  return names;
}

// Every option name of `app`: "--format", "-o".
std::vector<std::string> OptionNames(const CLI::App& app) {
  std::vector<std::string> names;
  for (const CLI::Option* option : app.get_options()) {
    for (const std::string& name : option->get_lnames()) {
      names.push_back("--" + name);
    }
    for (const std::string& name : option->get_snames()) {
      names.push_back("-" + name);
    }
  }
  return names;
}

// The option that `argument` names ("--fail-above" of "--fail-above=5",
// "-o" of "-ofile"), or "" when it names none: a file, "-", a number.
std::string OptionNameIn(std::string_view argument) {
  if (argument.size() < 2 || argument[0] != '-') return "";
  if (argument[1] == '-') {
    return std::string(argument.substr(0, argument.find('=')));
  }
  if (!std::isalpha(static_cast<unsigned char>(argument[1]))) return "";
  return std::string(argument.substr(0, 2));
}

[[noreturn]] void RefuseOption(const std::string& option,
                               const std::string& command,
                               const std::vector<std::string>& known) {
  std::string message = "unknown option " + Quoted(option);
  if (!command.empty()) message += " for " + command;
  const std::string nearest = NearestName(option, known);
  if (!nearest.empty()) message += ", did you mean " + Quoted(nearest) + "?";
  throw UsageError(message);
}

}  // namespace

std::string NearestName(std::string_view given,
                        const std::vector<std::string>& known) {
  std::string nearest;
  std::size_t fewest = kMostEditsSuggested + 1;
  for (const std::string& name : known) {
    const std::size_t edits = EditDistance(given, name);
    if (edits < fewest && 3 * edits < Letters(name)) {
      fewest = edits;
      nearest = name;
    }
  }
  return nearest;
}

void CheckArgumentNames(CLI::App& app, int argc, const char* const* argv) {
  const std::vector<std::string> commands = CommandNames(app);
  const CLI::App* command = nullptr;
  std::vector<std::string> known = OptionNames(app);
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--") return;
    const std::string option = OptionNameIn(argument);
    if (!option.empty()) {
      if (std::find(known.begin(), known.end(), option) == known.end()) {
        RefuseOption(option, command ? command->get_name() : "", known);
      }
      continue;
    }
    if (command != nullptr) continue;
    if (std::find(commands.begin(), commands.end(), argument) ==
        commands.end()) {
      std::string message = "unknown command " + Quoted(argument);
      const std::string nearest = NearestName(argument, commands);
      message += nearest.empty() ? ": the commands are " + Listed(commands)
                                 : ", did you mean " + Quoted(nearest) + "?";
      throw UsageError(message);
    }
    command = app.get_subcommand(std::string(argument));
    known = OptionNames(*command);
  }
}

}  // namespace kivreport
