// The main of every benchmark executable of the suite.
#include "support/floor_ratios.h"

int main(int argc, char** argv) {
  return kiv::bench::RunBenchmarks(argc, argv);
}
