! Checks what the kiv_timing module adds to the C entry points: trailing
! blanks dropped and leading blanks kept, and clear_after taken as a logical
! or as an integer. Stops with a non-zero code at the first failure.
program fortran_module_test
  use, intrinsic :: iso_c_binding, only: c_double
  use kiv_timing
  implicit none
  character(len=12) :: padded
  character(len=512) :: report
  integer :: unit, status
  character(len=64) :: line

  if (command_argument_count() < 1) error stop 'usage: fortran_module_test <report>'
  call get_command_argument(1, report)

  ! A padded variable and the literal name the same timer.
  call kiv_start_timing()
  padded = 'Solve'
  call kiv_start_timer(padded)
  call spin()
  call kiv_stop_timer('Solve')
  call check(kiv_get_elapsed_time('Solve') > 0.001_c_double, 'padded name')
  call check(kiv_get_elapsed_time('Solve      ') > 0.001_c_double, &
             'padded query')

  ! A leading blank is part of the name.
  call kiv_start_timer(' Phase')
  call spin()
  call kiv_stop_timer('Phase')
  call check(kiv_get_elapsed_time(' Phase') <= 0.0_c_double, &
             'leading blank dropped')
  call kiv_stop_timer(' Phase')
  call check(kiv_get_elapsed_time(' Phase') > 0.001_c_double, &
             'leading blank kept')

  ! clear_after: zero and .false. keep the data, any other value clears.
  call kiv_report_elapsed_time(report, 'Kept', 0)
  call check(kiv_get_elapsed_time('Solve') > 0.0_c_double, 'integer 0 kept')
  call kiv_report_elapsed_time(report, 'Kept', .false.)
  call check(kiv_get_elapsed_time('Solve') > 0.0_c_double, '.false. kept')
  call kiv_report_elapsed_time(report, 'Cleared', -2)
  call kiv_start_timing()
  call check(kiv_get_elapsed_time('Solve') <= 0.0_c_double, &
             'integer -2 clears')
  call kiv_start_timer('Again')
  call spin()
  call kiv_stop_timer('Again')
  call kiv_report_elapsed_time(report, 'Last   ', .true.)
  call check(kiv_get_elapsed_time('Again') <= 0.0_c_double, '.true. clears')

  ! The file holds four blocks; the last title lost its trailing blanks.
  open(newunit=unit, file=report, status='old', action='read')
  do
    read(unit, '(a)', iostat=status) line
    if (status /= 0) exit
    if (line(1:4) == 'Last') then
      call check(line(1:8) == 'Last    ' .and. line(9:9) /= ' ', &
                 'title trimmed')
    end if
  end do
  close(unit)
  print '(a)', 'fortran_module_test: passed'

contains

  subroutine check(condition, what)
    logical, intent(in) :: condition
    character(*), intent(in) :: what
    if (.not. condition) then
      print '(2a)', 'fortran_module_test: FAILED: ', what
      error stop 1
    end if
  end subroutine check

  ! About 3 ms of wall-clock time, so that a timer measures more than 1 ms.
  subroutine spin()
    integer(kind=8) :: start, now, rate
    call system_clock(start, rate)
    do
      call system_clock(now)
      if ((now - start)*1000 >= 3*rate) exit
    end do
  end subroutine spin

end program fortran_module_test
