// Expanding the arguments of a merge into files.
#include "read/input_paths.h"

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

#include <dirent.h>
#include <sys/stat.h>

namespace kivreport {
namespace {

struct DirCloser {
  void operator()(DIR* dir) const { ::closedir(dir); }
};

[[noreturn]] void CannotList(const std::string& path, const std::string& why) {
  throw ParseError({path, 0, why});
}

// The regular files in directory `path` (links followed), by name in byte
// order.
std::vector<std::string> FilesIn(const std::string& path) {
  errno = 0;
  const std::unique_ptr<DIR, DirCloser> dir(::opendir(path.c_str()));
  if (!dir) {
    CannotList(path, std::string("cannot read the directory: ") +
                         std::strerror(errno));
  }
  const std::string prefix =
      !path.empty() && path.back() == '/' ? path : path + "/";
  std::vector<std::string> names;
  while (const dirent* entry = ::readdir(dir.get())) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    struct stat status {};
    if (::stat((prefix + name).c_str(), &status) == 0 &&
        S_ISREG(status.st_mode)) {
      names.push_back(name);
    }
  }
  if (names.empty()) CannotList(path, "the directory holds no regular file");
  // std::string compares its bytes as unsigned char: byte order.
  std::sort(names.begin(), names.end());
  for (std::string& name : names) name = prefix + name;
  return names;
}

// What makes two arguments name the same input.
struct SameInput {
  dev_t device;
  ino_t inode;
  std::size_t block;
  bool operator<(const SameInput& other) const {
    return std::tie(device, inode, block) <
           std::tie(other.device, other.inode, other.block);
  }
};

}  // namespace

std::vector<BlockReference> ExpandInputs(
    const std::vector<std::string>& arguments, bool blockSuffix,
    Warnings& repeats) {
  std::vector<BlockReference> inputs;
  std::map<SameInput, std::string> seen;
  bool standardInput = false;
  auto add = [&](BlockReference reference, const std::string& argument) {
    if (reference.path == kStandardInput) {
      if (standardInput) {
        throw UsageError("standard input ('-') can be read only once");
      }
      standardInput = true;
      inputs.push_back(std::move(reference));
      return;
    }
    struct stat status {};
    // A file that cannot be found is left to the reading, which says why.
    if (::stat(reference.path.c_str(), &status) == 0) {
      const SameInput key{status.st_dev, status.st_ino,
                          reference.choice.index.value_or(0)};
      const auto [first, added] = seen.emplace(key, argument);
      if (!added) {
        repeats.push_back({argument, 0,
                           "is the same file as '" + first->second +
                               "', given before; it is read once"});
        return;
      }
    }
    inputs.push_back(std::move(reference));
  };
  for (const std::string& argument : arguments) {
    BlockReference reference{argument, {}};
    if (blockSuffix) reference = ParseBlockReference(argument);
    struct stat status {};
    if (reference.path != kStandardInput &&
        ::stat(reference.path.c_str(), &status) == 0 &&
        S_ISDIR(status.st_mode)) {
      for (std::string& file : FilesIn(reference.path)) {
        add({file, reference.choice}, file);
      }
      continue;
    }
    add(std::move(reference), argument);
  }
  return inputs;
}

std::vector<std::string> ReadNameList(const std::string& path) {
  std::ifstream file;
  std::istream* in = &std::cin;
  if (path != kStandardInput) {
    file.open(path, std::ios::binary);
    if (!file) {
      throw UsageError(path + ": cannot read the list of files: " +
                       std::strerror(errno));
    }
    in = &file;
  }
  std::vector<std::string> names;
  std::string line;
  while (std::getline(*in, line)) {
    if (!line.empty()) names.push_back(line);
  }
  if (in->bad()) {
    throw UsageError(SourceName(path) + ": cannot read the list of files");
  }
  return names;
}

}  // namespace kivreport
