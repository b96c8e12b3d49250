/* A C host compiled and linked with nothing but the flags that pkg-config
   gives for kivtiming. Writes a report block to argv[1]. */
#include <stdio.h>
#include <string.h>
#include <time.h>

#include "KivTiming.h"

int main(int argc, char** argv) {
  char header[128] = "";
  FILE* report;
  clock_t end;
  if (argc < 2) return 2;

  KivStartTiming();
  KivStartTimer("Consumer");
  end = clock() + 3 * CLOCKS_PER_SEC / 1000;
  while (clock() < end) {
  }
  KivStopTimer("Consumer");
  if (KivGetElapsedTime("Consumer") <= 0.001) return 3;
  KivReportElapsedTime(argv[1], "pkg-config", 1);

  report = fopen(argv[1], "r");
  if (report == NULL || fgets(header, sizeof header, report) == NULL) return 4;
  fclose(report);
  if (strncmp(header, "pkg-config    ", 14) != 0) return 5;
  puts("pkg_config_consumer: report checked");
  return 0;
}
