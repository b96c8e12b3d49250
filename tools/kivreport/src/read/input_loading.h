// Loads many report files on worker threads and hands them over in the
// order they were given.
#ifndef KIVREPORT_READ_INPUT_LOADING_H_
#define KIVREPORT_READ_INPUT_LOADING_H_

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "model/diagnostic.h"
#include "model/report_model.h"

namespace kivreport {

struct InputOptions {
  // Threads that read and parse; 0 for one per core.
  std::size_t jobs = 0;
  // Go on past files that cannot be read as reports instead of stopping.
  bool skipBad = false;
};

// The number of threads `options` asks for: at least 1.
std::size_t JobCount(const InputOptions& options);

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
// - Calls `prepare(const std::string& path, std::size_t index, Warnings&)`
//   for each of `paths`, with its index in `paths`, on up to
//   JobCount(options) threads. It reads the file (ReadReportBlocks()) into
//   a Result (picks its blocks, merges their entries by call path...),
//   throwing ParseError when the file cannot be read as a report, and puts
//   the file's warnings in the Warnings. Only Results wait to be visited:
//   at most about two per thread.
// - Calls `visit(Result&, const LoadedFile&)` on the calling thread, one file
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
  std::condition_variable changed;
  std::size_t claimed = 0, visited = 0;
  bool stop = false;
  const std::size_t window = 2 * jobs;
  auto worker = [&] {
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
      changed.wait(lock, [&] {
        return stop || claimed >= slots.size() || claimed < visited + window;
      });
      if (stop || claimed >= slots.size()) return;
      const std::size_t i = claimed++;
      lock.unlock();
      work(i, slots[i]);
      lock.lock();
      slots[i].ready = true;
      changed.notify_all();
    }
  };
  std::vector<std::thread> threads;
  threads.reserve(jobs);
  auto finish = [&] {
    {
      std::lock_guard<std::mutex> lock(mutex);
      stop = true;
    }
    changed.notify_all();
    for (std::thread& thread : threads) thread.join();
  };
  try {
    for (std::size_t t = 0; t < jobs; ++t) threads.emplace_back(worker);
    for (std::size_t v = 0; v < slots.size(); ++v) {
      {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [&] { return slots[v].ready; });
      }
      hand(slots[v]);
      slots[v] = Slot();
      {
        std::lock_guard<std::mutex> lock(mutex);
        visited = v + 1;
      }
      changed.notify_all();
    }
  } catch (...) {
    finish();
    throw;
  }
  finish();
}

}  // namespace kivreport

#endif  // KIVREPORT_READ_INPUT_LOADING_H_
