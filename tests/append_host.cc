// A host that appends long report lines to a file that other copies of it
// append to at the same time, and the check of what they wrote together.
//
//   kivtiming_append_host write <file> <writer> <writers> <reports>
//   kivtiming_append_host check <file> <writers> <reports>
//
// Writer w (0 to 25) times four nested regions named by one letter repeated
// (long enough for lines of one to twenty kilobytes), waits until every
// writer is ready, then appends <reports> blocks of them. The check counts
// the lines that are none of a block's lines: torn lines.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "KivTiming.h"

namespace {

constexpr std::size_t kNameLengths[] = {1500, 4000, 9000, 20000};
constexpr int kRegions = 4;

std::string Name(int writer, int region) {
  return std::string(kNameLengths[region], static_cast<char>('a' + writer));
}

std::string Title(int writer) { return "writer " + std::to_string(writer); }

std::string ReadyMark(const std::string& file, int writer) {
  return file + ".ready" + std::to_string(writer);
}

// Each writer marks itself ready and goes on once all are, so that their
// appends overlap.
bool WaitForAll(const std::string& file, int writer, int writers) {
  std::ofstream(ReadyMark(file, writer)) << "ready";
  const auto giveUp =
      std::chrono::steady_clock::now() + std::chrono::seconds(60);
  for (int other = 0; other < writers; ++other) {
    while (!std::filesystem::exists(ReadyMark(file, other))) {
      if (std::chrono::steady_clock::now() > giveUp) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  return true;
}

int Write(const std::string& file, int writer, int writers, int reports) {
  KivStartTiming();
  for (int region = 0; region < kRegions; ++region) {
    KivStartTimer(Name(writer, region).c_str());
  }
  // Real time, long enough for every region to be listed.
  const auto until =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(5);
  while (std::chrono::steady_clock::now() < until) {
  }
  for (int region = kRegions - 1; region >= 0; --region) {
    KivStopTimer(Name(writer, region).c_str());
  }
  if (KivGetElapsedTime(Name(writer, kRegions - 1).c_str()) <= 0.001) {
    std::fprintf(stderr, "writer %d: regions too short to be listed\n", writer);
    return 1;
  }
  if (!WaitForAll(file, writer, writers)) {
    std::fprintf(stderr, "writer %d: the others never came\n", writer);
    return 1;
  }
  for (int i = 0; i < reports; ++i) {
    KivReportElapsedTime(file.c_str(), Title(writer).c_str(), 0);
  }
  KivClearTiming();
  return 0;
}

bool IsRule(const std::string& line, char c, std::size_t length) {
  return line.size() == length &&
         line.find_first_not_of(c) == std::string::npos;
}

bool IsSeconds(const std::string& text) {
  return !text.empty() &&
         text.find_first_not_of("0123456789.") == std::string::npos;
}

// The writer and region of an entry line, or false for any other line.
bool IsEntry(const std::string& line, int writers, int* writer, int* region) {
  for (int r = 0; r < kRegions; ++r) {
    const std::size_t lead = 2 * static_cast<std::size_t>(r + 1);
    const std::size_t length = kNameLengths[r];
    if (line.size() < lead + length + 3) continue;
    if (line.find_first_not_of(' ') != lead) continue;
    const char letter = line[lead];
    const int w = letter - 'a';
    if (w < 0 || w >= writers) continue;
    if (line.find_first_not_of(letter, lead) != lead + length) continue;
    if (line.compare(lead + length, 2, ": ") != 0) continue;
    if (!IsSeconds(line.substr(lead + length + 2))) continue;
    *writer = w;
    *region = r;
    return true;
  }
  return false;
}

int Check(const std::string& file, int writers, int reports) {
  std::ifstream in(file, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)),
                         std::istreambuf_iterator<char>());
  std::vector<std::vector<int>> entries(static_cast<std::size_t>(writers),
                                        std::vector<int>(kRegions, 0));
  std::vector<int> headers(static_cast<std::size_t>(writers), 0);
  std::size_t lines = 0, torn = 0;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    start = end + 1;
    ++lines;
    int writer = 0, region = 0;
    if (IsEntry(line, writers, &writer, &region)) {
      ++entries[static_cast<std::size_t>(writer)]
               [static_cast<std::size_t>(region)];
      continue;
    }
    // An Unaccounted line may follow the children at any depth, when the
    // machine was slow enough that they left over 1 ms of their parent.
    const std::size_t lead = line.find_first_not_of(' ');
    bool known = line.empty() ||
                 (lead != std::string::npos && lead % 2 == 0 && lead > 0 &&
                  line.compare(lead, 13, "Unaccounted: ") == 0);
    for (int w = 0; w < writers && !known; ++w) {
      const std::string title = Title(w) + "    ";
      const std::size_t rule = title.size() + 25;
      if (line.size() == rule - 1 &&
          line.compare(0, title.size(), title) == 0) {
        ++headers[static_cast<std::size_t>(w)];
        known = true;
      }
      known = known || IsRule(line, '-', rule) || IsRule(line, '=', rule);
    }
    if (!known) ++torn;
  }
  std::printf("%zu lines, %zu bytes, %zu torn\n", lines, text.size(), torn);
  bool whole = torn == 0;
  for (int w = 0; w < writers; ++w) {
    bool complete = headers[static_cast<std::size_t>(w)] == reports;
    for (int r = 0; r < kRegions; ++r) {
      complete =
          complete &&
          entries[static_cast<std::size_t>(w)][static_cast<std::size_t>(r)] ==
              reports;
    }
    if (!complete) {
      std::printf("writer %d: %d of %d headers, or lines missing\n", w,
                  headers[static_cast<std::size_t>(w)], reports);
      whole = false;
    }
  }
  return whole ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 5 && args[0] == "write") {
    return Write(args[1], std::atoi(args[2].c_str()),
                 std::atoi(args[3].c_str()), std::atoi(args[4].c_str()));
  }
  if (args.size() == 4 && args[0] == "check") {
    return Check(args[1], std::atoi(args[2].c_str()),
                 std::atoi(args[3].c_str()));
  }
  std::fprintf(stderr, "usage: see the top of append_host.cc\n");
  return 2;
}
