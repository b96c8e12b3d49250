/* KivTiming: named, nested wall-clock timers for C, C++ and Fortran hosts.
 *
 *   KivStartTiming();        (or set KIV_ENABLE_TIMING_ANALYSIS)
 *   KivStartTimer("Solve"); solve(); KivStopTimer("Solve");
 *   KivReportElapsedTime("timing.txt", "Run 1", 0);
 *
 * Timers nest: a timer started while another is open becomes its child, and
 * the report lists the tree indented two spaces per level. Time is counted in
 * whole milliseconds of wall-clock time.
 *
 * Recording is off until KivStartTiming() is called, or until a registry is
 * built while the environment variable KIV_ENABLE_TIMING_ANALYSIS is present
 * (any value, even empty). While recording is off the timer, query and report
 * calls do nothing (the query returns 0.0).
 *
 * The library keeps no lock: calls must come one at a time. Calls from several
 * threads at once corrupt its data and crash the host; in a threaded or
 * OpenMP code, call it from one thread only (around a parallel region, or in
 * its masked or single part), or serialise the calls yourself. No call reports a failure and none lets an
 * exception escape; a call that cannot act returns quietly.
 *
 * C++ hosts may include KivTiming.hpp instead, which adds a scoped timer.
 * Fortran hosts use the module kiv_timing (kiv_timing.f90, installed beside
 * this header), or declare these functions in an interface block with bind(C)
 * and pass names as NUL-terminated character strings (// c_null_char).
 */
#ifndef KIVTIMING_KIVTIMING_H_
#define KIVTIMING_KIVTIMING_H_

/* KIVTIMING_STATIC: the library is linked in as a static archive (its CMake
 * target and pkg-config file define it then), so nothing is imported from a
 * DLL. */
#if defined(_WIN32) && defined(KIVTIMING_STATIC)
#define KIV_API
#elif defined(_WIN32) && defined(KIVTIMING_BUILDING)
#define KIV_API __declspec(dllexport)
#elif defined(_WIN32)
#define KIV_API __declspec(dllimport)
#else
#define KIV_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
#define KIV_NOEXCEPT noexcept
extern "C" {
#else
#define KIV_NOEXCEPT
#endif

/* ---- Switching recording on and off ---- */

/* KivStartTiming()
 *
 * Switches recording on. Calling it while recording is on changes nothing.
 * Recording switched on this way lasts until KivStopTiming() or until the data
 * is discarded (KivClearTiming(), or a report with `clearAfter` set).
 */
KIV_API void KivStartTiming(void) KIV_NOEXCEPT;

/* KivStopTiming()
 *
 * Switches recording off. Open timers stay open and keep running: a timer
 * stopped after recording is switched on again counts the time in between.
 */
KIV_API void KivStopTiming(void) KIV_NOEXCEPT;

/* ---- Bracketing a region ---- */

/* KivStartTimer()
 *
 * Opens a timer named `name` under the innermost open timer (the root
 * "__Root__" when none is open). A name already in use opens a new timer; it
 * never reuses the earlier one. Does nothing while recording is off, when
 * `name` is null, or after "__Root__" itself has been stopped. `name` is read
 * during the call and not kept.
 */
KIV_API void KivStartTimer(const char* name) KIV_NOEXCEPT;

/* KivStopTimer()
 *
 * Stops the innermost open timer if its name is exactly `name` (same bytes,
 * letter case counting). Otherwise, while recording is off, or when `name` is
 * null, nothing changes: a mismatched stop is ignored, it does not look
 * further down the stack of open timers.
 */
KIV_API void KivStopTimer(const char* name) KIV_NOEXCEPT;

/* ---- Querying ---- */

/* KivGetElapsedTime()
 *
 * Returns the elapsed seconds of the first timer named `name`, searching the
 * root first and then the tree in the order the timers were opened (depth
 * first). Returns 0.0 for an unknown name, a timer still running, a null
 * `name`, or while recording is off; these cases cannot be told apart.
 */
KIV_API double KivGetElapsedTime(const char* name) KIV_NOEXCEPT;

/* ---- Reporting ---- */

/* KivReportElapsedTime()
 *
 * Appends one report block to the text file `fileName` (created when missing,
 * never truncated): a header line made of `title`, four spaces and the local
 * date and time; a rule of hyphens; one line per timer that measured more than
 * 1 ms, indented two spaces per level, "name: seconds"; an "Unaccounted" line
 * after a timer's children for the time they do not cover; a rule of equals
 * signs and two empty lines. Each line is flushed as it is written and
 * reaches the file in one write. A write that fails part-way (a full disk)
 * before the closing rule takes the block back out of the file, so the file
 * keeps only complete blocks (another writer's bytes are never cut: among
 * them, only the part of a line that got in is), and a block that would
 * follow part of a line starts with a newline instead.
 *
 * Does nothing at all while recording is off (no file is created and
 * `clearAfter` is ignored). When `clearAfter` is non-zero, all timing data is
 * discarded after the report, as KivClearTiming() does, even if the file could
 * not be opened or written. A null `fileName` behaves as a file that cannot be
 * opened; a null `title` reads as the empty title. If memory runs out, the
 * call writes nothing and discards nothing, `clearAfter` or not. Numbers
 * follow the host's global C++ locale at the time of the call.
 */
KIV_API void KivReportElapsedTime(const char* fileName, const char* title,
                                  int clearAfter) KIV_NOEXCEPT;

/* ---- Discarding ---- */

/* KivClearTiming()
 *
 * Discards every timer, open or stopped, whether recording is on or off.
 * Afterwards recording is off again unless KIV_ENABLE_TIMING_ANALYSIS is
 * present when the next call builds a fresh registry. A long run that
 * reports with clearing therefore calls KivStartTiming() again after each
 * such report, and reports while no timer is open: an open timer is
 * discarded too, and the steps under it are listed apart from those of
 * later blocks.
 */
KIV_API void KivClearTiming(void) KIV_NOEXCEPT;

#ifdef __cplusplus
}  /* extern "C" */
#endif

#endif  /* KIVTIMING_KIVTIMING_H_ */
