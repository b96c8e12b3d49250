/*
 * Passes its first argument, the report file, to the timed library.
 */
#include "host_timers.h"

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  HostTimedWork(argv[1]);
  return 0;
}
