// File reading and block selection.
#include "report_loader.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <utility>

#include "report_parser.h"

namespace kivreport {
namespace {

// Reads in one piece where the size is known, so that large reports cost one
// copy; pipes and other unsized inputs are read character by character.
std::string ReadWholeStream(std::ifstream& stream) {
  std::string text;
  stream.seekg(0, std::ios::end);
  // A stream that cannot seek, such as a pipe, gives -1 here, so the sized read below is skipped.
  const std::streamoff size = stream.tellg();
  stream.seekg(0, std::ios::beg);
  if (size > 0 && stream) {
    text.resize(static_cast<std::size_t>(size));
    stream.read(text.data(), size);
    // Keeps just the bytes that arrived, in case the file shrank after it was measured.
    text.resize(static_cast<std::size_t>(stream.gcount()));
    return text;
  }
  // A failed seek leaves the stream in a failed state. A size of 0 also comes here, since some
  // special files report 0 yet have content.
  stream.clear();
  text.assign(std::istreambuf_iterator<char>(stream),
              std::istreambuf_iterator<char>());
  return text;
}

}  // namespace

ReportFile LoadReportFile(const std::string& path, Warnings& warnings) {
  std::ifstream stream(path, std::ios::binary);
  if (!stream) {
    throw UsageError(path + ": cannot open: " + std::strerror(errno));
  }
  std::string text = ReadWholeStream(stream);
  if (stream.bad()) throw UsageError(path + ": cannot read");
  ReportFile file;
  file.path = path;
  // Parsed blocks keep views into this text, so it lives on the heap, where moving the ReportFile
  // leaves its bytes in place.
  file.text = std::make_unique<const std::string>(std::move(text));
  file.blocks = ParseReportText(*file.text, path, warnings);
  return file;
}

const Block& SelectBlock(const ReportFile& file, const BlockChoice& choice) {
  // Never empty after LoadReportFile(), because parsing throws when it finds no block.
  if (!choice.index) return file.blocks.back();
  const std::size_t index = *choice.index;
  if (index == 0 || index > file.blocks.size()) {
    throw UsageError(file.path + ": has no block " + std::to_string(index) +
                     " (it has " + std::to_string(file.blocks.size()) +
                     "; blocks count from 1)");
  }
  return file.blocks[index - 1];
}

BlockReference ParseBlockReference(const std::string& argument) {
  const std::size_t hash = argument.rfind('#');
  // At most nine digits may follow the last '#', so the index cannot overflow. "a#1#2" gives path
  // "a#1" and index 2; "#2" and "a#" stay whole paths. "a#0" passes and is refused by
  // SelectBlock().
  if (hash == std::string::npos || hash == 0 || hash + 1 == argument.size() ||
      hash + 10 < argument.size()) {
    return {argument, {}};
  }
  std::size_t index = 0;
  for (std::size_t i = hash + 1; i < argument.size(); ++i) {
    const char c = argument[i];
    if (c < '0' || c > '9') return {argument, {}};
    index = index * 10 + static_cast<std::size_t>(c - '0');
  }
  return {argument.substr(0, hash), {index}};
}

}  // namespace kivreport
