// Loads many report files on worker threads and hands them over in the
// order they were given.
#ifndef KIVREPORT_READ_INPUT_LOADING_H_
#define KIVREPORT_READ_INPUT_LOADING_H_

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "model/diagnostic.h"
#include "model/report_model.h"
#include "read/read_options.h"

namespace kivreport {

// Bytes of files read ahead of the one being visited, at most.
inline constexpr std::uint64_t kPendingBytes = std::uint64_t{64} << 20;

// Bytes of input that make a thread of their own worth its cost: for
// smaller inputs, the hand-over of files between threads and the contention
// of the file system cost more than they save.
inline constexpr std::uint64_t kBytesPerJob = std::uint64_t{8} << 20;

struct InputOptions {
  // Threads that read and parse; 0 for one per core, or fewer for inputs
  // of few bytes (DefaultJobCount()).
  std::size_t jobs = 0;
  // Go on past files that cannot be read as reports instead of stopping.
  bool skipBad = false;
  // How each file is read.
  ReadOptions read;
  // The warnings of each kind that a file keeps in full (KeptWarnings);
  // SIZE_MAX keeps each one.
  std::size_t warningsInFull = kWarningsShownPerKind;
};

// The number of threads `options` asks for, and no more than the cores the
// process may run on (its affinity): at least 1. More threads only take
// turns, and each holds its file's blocks and a thread's memory.
std::size_t JobCount(const InputOptions& options);

// The number of threads for `bytes` of input when --jobs is not given: one
// per kBytesPerJob, at least 1 and at most one per core.
std::size_t DefaultJobCount(std::uint64_t bytes);

// One input file as a worker loaded it.
struct LoadedFile {
  // Index of the file in the list given.
  std::size_t argument = 0;
  std::string path;
  Warnings warnings;
  // Set when the file cannot be read as a report (missing, unreadable, a
  // directory, empty, not a report), with the file and line.
  std::optional<Diagnostic> error;
};

// LoadInOrder()
//
// Contract:
// - `bytes` holds the size of each of `paths` (0 where unknown).
// - Calls `prepare(const std::string& path, std::size_t index, Warnings&)`
//   for each of `paths`, with its index in `paths`, on up to
//   JobCount(options) threads. It reads the file (ReadReportBlocks()) into
//   a Result (picks its blocks, merges their entries by call path...),
//   throwing ParseError when the file cannot be read as a report, and puts
//   the file's warnings in the Warnings. A worker takes a run of files at a
//   time, longer while the files are small (so that small files cost
//   little hand-over) and shorter for large ones; the Results waiting to
//   be visited stay within kPendingBytes of files (or one run), so memory
//   stays about that of the files being read.
// - Calls `visit(Result&, LoadedFile&)` on the calling thread, one file
//   after the other in the order of `paths`, whatever the number of jobs;
//   the loaded file's warnings are for `visit` to show. So the outcome is
//   the same for any number of jobs.
// - A file that cannot be read as a report: without skipBad, its
//   ParseError is thrown once the files before it were visited; with
//   skipBad, `visit` gets a default-made Result and `error` set.
// - An exception thrown by `prepare` (a missing block, running out of
//   memory) or by `visit` stops the loading and leaves this function once
//   the threads have stopped.
template <typename Result, typename Prepare, typename Visit>
void LoadInOrder(const std::vector<std::string>& paths,
                 const std::vector<std::uint64_t>& bytes,
                 const InputOptions& options, const Prepare& prepare,
                 const Visit& visit) {
  struct Slot {
    bool ready = false;
    LoadedFile loaded;
    std::optional<Result> result;
    std::exception_ptr failure;
  };
  auto work = [&](std::size_t i, Slot& slot) {
    slot.loaded.argument = i;
    slot.loaded.path = paths[i];
    try {
      slot.result.emplace(prepare(paths[i], i, slot.loaded.warnings));
    } catch (const ParseError& e) {
      slot.loaded.error = e.diagnostic();
    } catch (...) {
      slot.failure = std::current_exception();
    }
  };
  auto hand = [&](Slot& slot) {
    if (slot.failure) std::rethrow_exception(slot.failure);
    if (slot.loaded.error && !options.skipBad) {
      throw ParseError(*slot.loaded.error);
    }
    if (!slot.result) slot.result.emplace();
    visit(*slot.result, slot.loaded);
  };

  const std::size_t jobs = std::min(JobCount(options), paths.size());
  if (jobs <= 1) {
    for (std::size_t i = 0; i < paths.size(); ++i) {
      Slot slot;
      work(i, slot);
      hand(slot);
    }
    return;
  }
  std::vector<Slot> slots(paths.size());
  std::mutex mutex;
  // Each side is woken only when the other has what it waits for: the
  // visiting thread when the next file to visit is ready, a worker when
  // there is room for more files. Waking every thread on every file costs
  // more than reading a small file.
  std::condition_variable nextReady, room;
  std::size_t claimed = 0, visited = 0, waitingWorkers = 0;
  std::uint64_t pendingBytes = 0;
  bool stop = false, visitorWaits = false;
  constexpr std::size_t kLongestRun = 64;
  constexpr std::uint64_t kRunBytes = std::uint64_t{256} << 10;
  const std::size_t window = 2 * jobs * kLongestRun;
  auto worker = [&] {
    std::size_t run = 1;
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
      while (!stop && claimed < slots.size() &&
             (claimed >= visited + window ||
              (pendingBytes >= kPendingBytes && claimed > visited))) {
        ++waitingWorkers;
        room.wait(lock);
        --waitingWorkers;
      }
      if (stop || claimed >= slots.size()) return;
      const std::size_t first = claimed;
      const std::size_t end =
          std::min({slots.size(), first + run, visited + window});
      claimed = end;
      lock.unlock();
      std::uint64_t read = 0;
      for (std::size_t i = first; i < end; ++i) {
        work(i, slots[i]);
        read += bytes[i];
      }
      // Runs of about kRunBytes.
      if (read < kRunBytes / 2 && run < kLongestRun) run *= 2;
      if (read > 2 * kRunBytes && run > 1) run /= 2;
      lock.lock();
      pendingBytes += read;
      for (std::size_t i = first; i < end; ++i) slots[i].ready = true;
      if (visitorWaits && first <= visited && visited < end) {
        nextReady.notify_one();
      }
    }
  };
  std::vector<std::thread> threads;
  threads.reserve(jobs);
  auto finish = [&] {
    {
      std::lock_guard<std::mutex> lock(mutex);
      stop = true;
    }
    room.notify_all();
    for (std::thread& thread : threads) thread.join();
  };
  try {
    for (std::size_t t = 0; t < jobs; ++t) threads.emplace_back(worker);
    for (std::size_t v = 0; v < slots.size(); ++v) {
      {
        std::unique_lock<std::mutex> lock(mutex);
        while (!slots[v].ready) {
          visitorWaits = true;
          nextReady.wait(lock);
          visitorWaits = false;
        }
      }
      hand(slots[v]);
      slots[v] = Slot();
      bool wake = false;
      {
        std::lock_guard<std::mutex> lock(mutex);
        visited = v + 1;
        pendingBytes -= bytes[v];
        wake = waitingWorkers > 0;
      }
      if (wake) room.notify_one();
    }
  } catch (...) {
    finish();
    throw;
  }
  finish();
}

}  // namespace kivreport

#endif  // KIVREPORT_READ_INPUT_LOADING_H_
