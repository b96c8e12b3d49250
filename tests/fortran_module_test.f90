! Checks what the kiv_timing module adds to the C entry points: trailing
! blanks dropped and leading blanks kept, names that differ in any one byte
! kept apart by the module's copies of recent names, and clear_after taken as
! a logical or as an integer. Stops with a non-zero code at the first failure.
program fortran_module_test
  use, intrinsic :: iso_c_binding, only: c_double
  use kiv_timing
  implicit none
  character(len=12) :: padded
  character(len=512) :: report
  integer :: unit, status
  character(len=64) :: line
  ! Lengths around the module's 4- and 8-byte pieces and its 127-byte copies.
  integer, parameter :: lengths(14) = [1, 3, 4, 5, 7, 8, 9, 15, 16, 17, 24, &
                                       127, 128, 200]
  character(len=200) :: name
  character(len=8) :: chain(6)
  integer :: i, k, n, at(3)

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

  ! A name changed in one byte, in the same variable, is another name: the
  ! stop is ignored while the timer of the first name is innermost.
  do i = 1, size(lengths)
    n = lengths(i)
    at = [1, n/2 + 1, n]
    do k = 1, 3
      call kiv_clear_timing()
      call kiv_start_timing()
      name = repeat('x', n)
      call kiv_start_timer('Outer')
      call kiv_start_timer(name(1:n))
      name(at(k):at(k)) = 'y'
      call kiv_stop_timer(name(1:n))
      call spin()
      call kiv_stop_timer('Outer')
      call check(kiv_get_elapsed_time('Outer') <= 0.0_c_double, &
                 'a name one byte apart stopped the timer')
      name(at(k):at(k)) = 'x'
      call kiv_stop_timer(name(1:n))
      call kiv_stop_timer('Outer')
      call check(kiv_get_elapsed_time(repeat('x', n)) > 0.001_c_double, &
                 'a name of this length did not time')
    end do
  end do

  ! More names open at once than the module keeps copies of.
  call kiv_clear_timing()
  call kiv_start_timing()
  chain = ['Run     ', 'Step    ', 'Assemble', 'Elements', 'Kernel  ', &
           'Inner   ']
  do i = 1, size(chain)
    call kiv_start_timer(chain(i))
  end do
  call spin()
  do i = size(chain), 1, -1
    call kiv_stop_timer(chain(i))
  end do
  do i = 1, size(chain)
    call check(kiv_get_elapsed_time(chain(i)) > 0.001_c_double, &
               'a timer of a chain of six did not stop')
  end do
  call kiv_clear_timing()
  call kiv_start_timing()
  call kiv_start_timer(padded)
  call spin()
  call kiv_stop_timer('Solve')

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
