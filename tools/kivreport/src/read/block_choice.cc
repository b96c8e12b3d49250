// Block choices from arguments, and the chosen blocks of a file.
#include "read/block_choice.h"

#include <optional>
#include <utility>

#include "read/report_stream.h"

namespace kivreport {
namespace {

[[noreturn]] void ThrowNoSuchBlock(const std::string& path, std::size_t index,
                                   std::size_t blocks) {
  throw UsageError(SourceName(path) + ": has no block " +
                   std::to_string(index) + " (it has " +
                   std::to_string(blocks) + "; blocks count from 1)");
}

}  // namespace

Block ReadChosenBlock(const std::string& path, const BlockChoice& choice,
                      Warnings& warnings, std::size_t* number,
                      const ReadOptions& options) {
  std::optional<Block> kept;
  std::size_t read = 0;
  // The warnings of the chosen block only: of block N, or of the latest
  // block so far, which the next one replaces.
  Warnings chosen;
  std::size_t latest = 0;
  // Runs once per warning and filters by its 1-based block number, so warnings of unwanted blocks
  // are not held for the whole read.
  const WarningSink keep = [&](Diagnostic&& warning) {
    // Number 0 marks a warning raised outside any block, such as one about skipped stray lines.
    if (warning.block == 0) return;
    if (choice.index) {
      if (warning.block == *choice.index) chosen.push_back(std::move(warning));
      return;
    }
    if (warning.block != latest) {
      chosen.clear();
      latest = warning.block;
    }
    chosen.push_back(std::move(warning));
  };
  Warnings waiting;
  StreamedReport report = ReadReportBlocks(
      path, waiting,
      [&](Block&& block) {
        ++read;
        // Without an index each block replaces the one before, so the last remains; an index past
        // the end leaves `kept` empty.
        if (!choice.index || *choice.index == read) kept = std::move(block);
      },
      options, keep);
  // A last block without warnings never cleared the earlier ones: with 3 blocks and warnings only
  // in block 2, `latest` is 2, not 3, and they are dropped here.
  if (!choice.index && latest != report.blocks) chosen.clear();
  // Handed over before the throws below, so the caller has these warnings even when the read
  // fails.
  for (Diagnostic& warning : chosen) warnings.push_back(std::move(warning));
  // A read error wins over a missing block, and also over a chosen block that was already read.
  if (report.error) throw ParseError(std::move(*report.error));
  if (!kept) ThrowNoSuchBlock(path, choice.index.value_or(0), report.blocks);
  if (number != nullptr) *number = choice.index.value_or(report.blocks);
  return std::move(*kept);
}

BlockReference ParseBlockReference(const std::string& argument) {
  // The last '#' splits, so "a#b#12" is block 12 of "a#b".
  const std::size_t hash = argument.rfind('#');
  // The last test allows at most nine digits, which keeps `index` below 1000000000.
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

BlockSelection ParseBlockSelection(const std::string& text) {
  if (text == "all") return {std::nullopt, true};
  std::size_t index = 0;
  for (char c : text) {
    // Tested before the digit is added, so `index` never exceeds 1000000009 and cannot overflow 32
    // bits.
    if (c < '0' || c > '9' || index > 100000000) {
      throw UsageError(
          "--block: expected a block number from 1 or 'all', "
          "not '" +
          text + "'");
    }
    index = index * 10 + static_cast<std::size_t>(c - '0');
  }
  // Empty text skips the loop and is rejected here, as is "000"; "007" gives 7.
  if (text.empty() || index == 0) {
    throw UsageError("--block: expected a block number from 1 or 'all', not '" +
                     text + "'");
  }
  return {index, false};
}

}  // namespace kivreport
