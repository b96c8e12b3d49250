// File reading.
#include "read/report_loader.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <system_error>
#include <utility>

#include "read/report_parser.h"

#include <sys/stat.h>

namespace kivreport {
namespace {

[[noreturn]] void CannotRead(const std::string& path, const char* what,
                             int error) {
  std::string message = what;
  if (error != 0) message += std::string(": ") + std::strerror(error);
  throw ParseError({path, 0, message});
}

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

std::string ReadReportText(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) {
    CannotRead(path, "is a directory, not a report file", 0);
  }
  errno = 0;
  const std::unique_ptr<std::FILE, FileCloser> file(
      std::fopen(path.c_str(), "rb"));
  if (!file) CannotRead(path, "cannot open", errno);
  std::string text;
  // Regular files are read in one piece; pipes and other unsized inputs
  // (and a file that grew meanwhile) go on in chunks.
  if (S_ISREG(status.st_mode) && status.st_size > 0) {
    text.resize(static_cast<std::size_t>(status.st_size));
    text.resize(std::fread(text.data(), 1, text.size(), file.get()));
  }
  char chunk[1 << 14];
  for (;;) {
    const std::size_t got = std::fread(chunk, 1, sizeof chunk, file.get());
    text.append(chunk, got);
    if (got < sizeof chunk) break;
  }
  if (std::ferror(file.get())) CannotRead(path, "cannot read", errno);
  return text;
}

ReportFile LoadReportFile(const std::string& path, Warnings& warnings,
                          PartialFile partial) {
  ReportFile file;
  file.path = path;
  file.text = std::make_unique<const std::string>(ReadReportText(path));
  ParsedReport report = ParseReport(*file.text, path, warnings);
  if (report.error && partial == PartialFile::kRefuse) {
    throw ParseError(std::move(*report.error));
  }
  file.blocks = std::move(report.blocks);
  file.error = std::move(report.error);
  return file;
}

}  // namespace kivreport
