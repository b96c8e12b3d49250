// The inputs array of the JSON documents.
#include "views/json_inputs.h"

#include "text/json_text.h"

namespace kivreport {

// Writes one object per line, with the comma put before each object but the first. The indents,
// four spaces for objects and two for the closing bracket, suit an array that is a member of the
// document's outermost object.
void WriteJsonInputs(const std::vector<InputInfo>& inputs, std::ostream& out) {
  out << '[';
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    const InputInfo& input = inputs[i];
    out << (i > 0 ? ",\n    " : "\n    ")
        << "{\"file\": " << JsonString(input.file)
        << ", \"block\": " << input.block
        << ", \"title\": " << JsonString(input.title)
        << ", \"date\": " << JsonString(input.date)
        << ", \"cut_short\": " << (input.cutShort ? "true" : "false")
        << ", \"running\": " << (input.running ? "true" : "false")
        << ", \"total\": " << JsonSeconds(input.total) << '}';
  }
  // With no inputs the brackets close on one line as "[]".
  out << (inputs.empty() ? "]" : "\n  ]");
}

}  // namespace kivreport
