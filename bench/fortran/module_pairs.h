// Loops of start/stop pairs made through the Fortran module (module_pairs.f90).
#ifndef KIVTIMING_BENCH_FORTRAN_MODULE_PAIRS_H_
#define KIVTIMING_BENCH_FORTRAN_MODULE_PAIRS_H_

#include <cstdint>

extern "C" {

// `count` pairs of kiv_start_timer('Solve') and kiv_stop_timer('Solve').
void ModulePairsOfLiteral(std::int64_t count);

// The same with the name held in a character(len=32) variable.
void ModulePairsOfPaddedName(std::int64_t count);

}  // extern "C"

#endif  // KIVTIMING_BENCH_FORTRAN_MODULE_PAIRS_H_
