/* A host written in C: includes the public header as C, links the shared
   library, and checks the block it writes. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include "KivTiming.h"

static int failures = 0;

/* Counts a failed condition instead of leaving, so one run also tells of later failures. main
   turns the count into its exit status. */
static void Check(int condition, const char* what) {
  if (!condition) {
    fprintf(stderr, "c_host: FAILED: %s\n", what);
    ++failures;
  }
}

/* About `milliseconds` of processor time, which is also wall time here. */
static volatile double sink;
static void Work(int milliseconds) {
  const clock_t end = clock() + (clock_t)milliseconds * CLOCKS_PER_SEC / 1000;
  double x = 0.0;
  while (clock() < end) {
    for (int i = 0; i < 1000; ++i) x += (double)i * 1e-9;
  }
  sink = x;
}

int main(int argc, char** argv) {
  const char* path = argc > 1 ? argv[1] : "c_host_report.txt";
  char line[256];
  int lines = 0, hyphenRule = 0, equalsRule = 0, outer = 0, inner = 0;
  FILE* in;

  /* Reports are appended to the file, so a block left by an earlier run would shift the line
     numbers checked below. */
  remove(path);
  /* This holds only without KIV_ENABLE_TIMING_ANALYSIS in the environment, which makes timers
     record from the start. */
  KivStartTimer("Ignored");
  Check(KivGetElapsedTime("Ignored") == 0.0, "recording starts off");

  KivStartTiming();
  KivStartTimer("Outer");
  KivStartTimer("Inner");
  /* Well over the 1 ms that a timer must exceed to get a line in the report. */
  Work(20);
  KivStopTimer("Inner");
  KivStopTimer("Outer");
  Check(KivGetElapsedTime("Outer") >= KivGetElapsedTime("Inner"),
        "outer covers inner");
  Check(KivGetElapsedTime(NULL) == 0.0, "null name is 0.0");
  KivReportElapsedTime(path, "C host", 1);
  Check(KivGetElapsedTime("Outer") == 0.0, "clearAfter discards the data");

  in = fopen(path, "r");
  Check(in != NULL, "report file exists");
  if (in == NULL) return 1;
  while (fgets(line, sizeof line, in) != NULL) {
    ++lines;
    if (lines == 1) Check(strncmp(line, "C host    ", 10) == 0, "header");
    if (lines == 2) hyphenRule = (int)strspn(line, "-");
    if (line[0] == '=') equalsRule = (int)strspn(line, "=");
    if (strncmp(line, "  Outer: ", 9) == 0) outer = lines;
    if (strncmp(line, "    Inner: ", 11) == 0) inner = lines;
  }
  fclose(in);
  /* The header is the title, four spaces and a 24-character date: 6 + 4 + 24 = 34 characters. Each
     rule is one longer, 35. */
  Check(hyphenRule == 6 + 29, "hyphen rule is title + 29 long");
  Check(equalsRule == hyphenRule, "equals rule matches");
  Check(outer == 3 && inner == 4, "Outer listed, then Inner nested in it");
  /* One header, two rules, two entries and two empty lines make 7; an Unaccounted line may add to
     them. */
  Check(lines >= 7, "header, rules, entries and two empty lines");
  printf("c_host: %d failures\n", failures);
  return failures == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
