/* An MPI host: every rank times a setup, a few time steps and an output
   phase, and appends its report to a file of its own named after its rank,
   <prefix><rank>.txt with the rank zero-padded so that the files sort in rank
   order. The solve is bigger on higher ranks, so the ranks wait for the last
   one at the end of every step.

     mpirun -n 4 mpi_host [prefix]      (prefix: timing-rank- by default) */
#include <mpi.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include "KivTiming.h"

/* Stands in for real work: about `milliseconds` of processor time. */
static double Work(int milliseconds) {
  const clock_t end = clock() + (clock_t)milliseconds * CLOCKS_PER_SEC / 1000;
  double x = 1.0;
  while (clock() < end) x = x * 0.999 + 1.0;
  return x;
}

/* Digits of the highest rank, at least four, so that every file of one run
   has a name of the same length. */
static int RankDigits(int ranks) {
  int digits = 1;
  int highest = ranks - 1;
  while (highest >= 10) {
    highest /= 10;
    ++digits;
  }
  return digits < 4 ? 4 : digits;
}

int main(int argc, char** argv) {
  const char* prefix = argc > 1 ? argv[1] : "timing-rank-";
  char title[64];
  char* report;
  size_t reportSize;
  int rank = 0;
  int ranks = 1;
  int step;
  double local = 0.0;
  double global = 0.0;

  MPI_Init(&argc, &argv);
  MPI_Comm_rank(MPI_COMM_WORLD, &rank);
  MPI_Comm_size(MPI_COMM_WORLD, &ranks);

  reportSize = strlen(prefix) + 32;
  report = malloc(reportSize);
  if (report == NULL) MPI_Abort(MPI_COMM_WORLD, 1);
  snprintf(report, reportSize, "%s%0*d.txt", prefix, RankDigits(ranks), rank);
  snprintf(title, sizeof title, "MPI host, rank %d of %d", rank, ranks);

  KivStartTiming();
  KivStartTimer("Setup");
  local += Work(3);
  KivStopTimer("Setup");

  for (step = 0; step < 3; ++step) {
    KivStartTimer("Time step");
    KivStartTimer("Assemble");
    local += Work(2);
    KivStopTimer("Assemble");
    KivStartTimer("Solve");
    local += Work(2 + 2 * rank);
    KivStopTimer("Solve");
    /* Every rank waits here for the slowest: on the faster ranks the wait
       shows as unaccounted time of the step. */
    MPI_Allreduce(&local, &global, 1, MPI_DOUBLE, MPI_SUM, MPI_COMM_WORLD);
    KivStopTimer("Time step");
  }

  KivStartTimer("Write output");
  local += Work(2);
  KivStopTimer("Write output");

  KivReportElapsedTime(report, title, 1);
  if (rank == ranks - 1) {
    printf("%d ranks wrote their reports, the last one to %s\n", ranks,
           report);
  }
  free(report);
  MPI_Finalize();
  return global > 0.0 ? 0 : 1;
}
