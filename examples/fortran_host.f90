! A Fortran host: times its setup and a few solver steps through the
! kiv_timing module, then appends a report block to the file named on the
! command line.
program fortran_host
  use kiv_timing
  implicit none
  character(len=256) :: report
  character(len=16) :: step_name
  double precision :: result
  integer :: step

  report = 'fortran_host_timing.txt'
  if (command_argument_count() > 0) call get_command_argument(1, report)
  result = 0d0

  call kiv_start_timing()
  call kiv_start_timer('Setup')
  result = result + work(5)
  call kiv_stop_timer('Setup')

  call kiv_start_timer('Solve')
  do step = 1, 3
    ! A longer variable names the same timer as the literal: trailing
    ! blanks are dropped.
    step_name = 'Step'
    call kiv_start_timer(step_name)
    result = result + work(3)
    call kiv_stop_timer(step_name)
  end do
  call kiv_stop_timer('Solve')

  print '(a, f5.3, a)', 'Solve took ', kiv_get_elapsed_time('Solve'), ' s'
  call kiv_report_elapsed_time(report, 'Fortran host', .true.)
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

end program fortran_host
