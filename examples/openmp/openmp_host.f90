! An OpenMP host in Fortran: the threads share the work, and one thread at a
! time calls the timers.
!
! The library takes no lock, and the kiv_timing module keeps state of its
! own, so the calls must come one at a time: timers started or stopped by
! several threads at once corrupt the data and crash the host. Two patterns
! keep OpenMP codes safe:
! - Time a parallel region from outside, on the thread that runs the serial
!   code around it ('Compute' below).
! - Inside a region, call the timers only in a part that one thread runs:
!   masked (master before OpenMP 5.1) or single, starting and stopping each
!   timer within that part ('Checkpoint', 'Log'). A single part ends at a
!   barrier; after a masked part the other threads go on at once, so they
!   must not call the timers there either.
!
! The report's title names the number of threads the region ran on.
program openmp_host
  use kiv_timing
  use omp_lib
  implicit none
  integer, parameter :: steps = 3
  character(len=256) :: report
  character(len=64) :: title
  double precision :: result
  integer :: step, threads

  report = 'openmp_fortran_host_timing.txt'
  if (command_argument_count() > 0) call get_command_argument(1, report)
  result = 0d0
  threads = 0

  call kiv_start_timing()
  call kiv_start_timer('Setup')
  result = result + work(3)
  call kiv_stop_timer('Setup')

  call kiv_start_timer('Steps')
  do step = 1, steps
    ! Around the region: only this thread calls the timers.
    call kiv_start_timer('Compute')
    !$omp parallel reduction(+:result)
    result = result + work(4)
    !$omp masked
    threads = omp_get_num_threads()
    !$omp end masked
    !$omp end parallel
    call kiv_stop_timer('Compute')
  end do
  call kiv_stop_timer('Steps')

  !$omp parallel reduction(+:result)
  result = result + work(2)
  ! One thread writes the checkpoint; the others wait at the end of the
  ! single part.
  !$omp single
  call kiv_start_timer('Checkpoint')
  result = result + work(3)
  call kiv_stop_timer('Checkpoint')
  !$omp end single
  ! Only the primary thread runs this; the others go straight on.
  !$omp masked
  call kiv_start_timer('Log')
  result = result + work(3)
  call kiv_stop_timer('Log')
  !$omp end masked
  !$omp end parallel

  write (title, '(a, i0, a)') 'OpenMP Fortran host on ', threads, ' threads'
  call kiv_report_elapsed_time(report, trim(title), .true.)
  if (result <= 0d0) error stop 1

contains

  ! Stands in for real work: about `milliseconds` of wall-clock time on the
  ! calling thread.
  function work(milliseconds) result(x)
    integer, intent(in) :: milliseconds
    double precision :: x
    double precision :: finish
    x = 1d0
    finish = omp_get_wtime() + milliseconds/1000d0
    do while (omp_get_wtime() < finish)
      x = x*0.999d0 + 1d0
    end do
  end function work
end program openmp_host
