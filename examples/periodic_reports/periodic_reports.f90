! A long-running Fortran host that appends a report block every few steps and
! clears the data with it, so that memory holds one block of steps at a time;
! `kivreport summary --block all` merges the blocks again.
!
! Two rules keep every block's steps:
! - Report at the top level, while no timer is open. A clear forgets open
!   timers too: with a timer 'Run' open around the loop, the first block
!   would list its steps as Run/Step and the later ones as Step, two call
!   paths that the merge keeps apart.
! - Switch recording on again after each clearing report. The fresh data
!   starts with recording off, unless KIV_ENABLE_TIMING_ANALYSIS is set, so
!   a host that calls kiv_start_timing() once gets its first block only.
program periodic_reports
  use kiv_timing
  implicit none
  integer, parameter :: blocks = 3, steps_per_block = 4
  character(len=256) :: report
  character(len=64) :: title
  double precision :: result
  integer :: block, step

  report = 'periodic_reports_timing.txt'
  if (command_argument_count() > 0) call get_command_argument(1, report)
  result = 0d0

  call kiv_start_timing()
  do block = 0, blocks - 1
    do step = 1, steps_per_block
      call kiv_start_timer('Step')
      call kiv_start_timer('Assemble')
      result = result + work(3)
      call kiv_stop_timer('Assemble')
      call kiv_start_timer('Solve')
      result = result + work(3)
      call kiv_stop_timer('Solve')
      call kiv_stop_timer('Step')
    end do
    ! No timer is open here, so the clear loses nothing.
    write(title, '(a, i0, a, i0)') 'Steps ', block*steps_per_block + 1, &
        ' to ', (block + 1)*steps_per_block
    call kiv_report_elapsed_time(report, title, .true.)
    call kiv_start_timing()  ! the clear switched recording off
  end do
  if (result <= 0d0) error stop 1

contains

  ! Stands in for real work: about `milliseconds` of wall-clock time.
  function work(milliseconds) result(x)
    integer, intent(in) :: milliseconds
    double precision :: x
    integer(kind=8) :: start, now, rate
    x = 1d0
    call system_clock(start, rate)
    do
      x = x*0.999d0 + 1d0
      call system_clock(now)
      if ((now - start)*1000 >= milliseconds*rate) exit
    end do
  end function work

end program periodic_reports
