// Expanding the arguments of a merge into files.
#include "read/input_paths.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <utility>

#include "read/report_stream.h"

namespace kivreport {
namespace {

// Turns the arguments of a merge into a flat list of inputs. ExpandInputs() looks up each argument
// other than standard input: a directory goes through FilesIn(), and its files, like plain
// arguments, then pass through one lambda that drops repeats by device, inode and block. Directory
// problems are thrown as ParseError through CannotList(), with DirCloser closing an open handle on
// the way out, while misuse of standard input and unreadable name lists are UsageError.
struct DirCloser {
  void operator()(DIR* dir) const { ::closedir(dir); }
};

[[noreturn]] void CannotList(const std::string& path, const std::string& why) {
  throw ParseError({path, 0, why});
}

struct FoundFile {
  std::string path;
  struct stat status;
};

// The regular files in directory `path` (links followed), by name in byte
// order.
std::vector<FoundFile> FilesIn(const std::string& path) {
  errno = 0;
  const std::unique_ptr<DIR, DirCloser> dir(::opendir(path.c_str()));
  if (!dir) {
    CannotList(path, std::string("cannot read the directory: ") +
                         std::strerror(errno));
  }
  // Both "runs" and "runs/" give "runs/a", so messages show no double slash.
  const std::string prefix =
      !path.empty() && path.back() == '/' ? path : path + "/";
  std::vector<FoundFile> files;
  while (const dirent* entry = ::readdir(dir.get())) {
    // Copied because a later readdir() may overwrite the entry.
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    FoundFile file{prefix + name, {}};
    // Subdirectories, dangling links and files removed since the listing are passed over without a
    // warning.
    if (::stat(file.path.c_str(), &file.status) == 0 &&
        S_ISREG(file.status.st_mode)) {
      files.push_back(std::move(file));
    }
  }
  if (files.empty()) CannotList(path, "the directory holds no regular file");
  // std::string compares its bytes as unsigned char: byte order, and all
  // names share the prefix.
  std::sort(
      files.begin(), files.end(),
      [](const FoundFile& a, const FoundFile& b) { return a.path < b.path; });
  return files;
}

// What makes two arguments name the same input.
struct SameInput {
  // Device and inode together identify a file whatever path or link leads to it.
  dev_t device;
  ino_t inode;
  // 0 when the argument names no block, so "a" and "a#2" count as two inputs.
  std::size_t block;
  bool operator<(const SameInput& other) const {
    return std::tie(device, inode, block) <
           std::tie(other.device, other.inode, other.block);
  }
};

}  // namespace

std::vector<InputFile> ExpandInputs(const std::vector<std::string>& arguments,
                                    bool blockSuffix, Warnings& repeats) {
  std::vector<InputFile> inputs;
  std::map<SameInput, std::string> seen;
  bool standardInput = false;
  // `status` is that of the file, when it can be found.
  auto add = [&](InputFile input, const std::string& argument,
                 const struct stat* status) {
    if (input.path == kStandardInput) {
      if (standardInput) {
        throw UsageError("standard input ('-') can be read only once");
      }
      standardInput = true;
    } else if (status != nullptr) {
      // A file that cannot be found is left to the reading, which says why.
      const SameInput key{status->st_dev, status->st_ino,
                          input.choice.index.value_or(0)};
      // When the key is already there, emplace() leaves the map alone and `first` points to the
      // earlier argument, which the warning quotes.
      const auto [first, added] = seen.emplace(key, argument);
      if (!added) {
        repeats.push_back({argument, 0,
                           "is the same file as '" + first->second +
                               "', given before; it is read once"});
        return;
      }
      input.bytes = static_cast<std::uint64_t>(status->st_size);
    }
    inputs.push_back(std::move(input));
  };
  for (const std::string& argument : arguments) {
    BlockReference reference{argument, {}};
    // Without the suffix option, a '#' stays part of the file name.
    if (blockSuffix) reference = ParseBlockReference(argument);
    struct stat status {};
    // "-" is not looked up, so `found` stays false and it reaches the lambda without a status.
    const bool found = reference.path != kStandardInput &&
                       ::stat(reference.path.c_str(), &status) == 0;
    if (!found || !S_ISDIR(status.st_mode)) {
      add({std::move(reference.path), reference.choice, 0}, argument,
          found ? &status : nullptr);
      continue;
    }
    for (const FoundFile& file : FilesIn(reference.path)) {
      // The file's own path serves as the argument, so that a repeat warning names the file and
      // not its directory.
      add({file.path, reference.choice, 0}, file.path, &file.status);
    }
  }
  return inputs;
}

std::vector<std::string> ReadNameList(const std::string& path) {
  std::ifstream file;
  std::istream* in = &std::cin;
  if (path != kStandardInput) {
    file.open(path, std::ios::binary);
    if (!file) {
      throw UsageError(
          path + ": cannot read the list of files: " + std::strerror(errno));
    }
    in = &file;
  }
  std::vector<std::string> names;
  std::string line;
  while (std::getline(*in, line)) {
    // A list written on Windows ends its lines with CR LF.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) names.push_back(line);
  }
  if (in->bad()) {
    throw UsageError(SourceName(path) + ": cannot read the list of files");
  }
  return names;
}

}  // namespace kivreport
