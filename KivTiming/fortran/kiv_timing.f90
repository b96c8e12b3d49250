! Fortran front door of KivTiming: the seven entry points as module
! procedures that take ordinary character(*) arguments.
!
!   use kiv_timing
!   call kiv_start_timing()
!   call kiv_start_timer('Solve')
!   ...
!   call kiv_stop_timer('Solve')
!   call kiv_report_elapsed_time('timing.txt', 'Run 1', .true.)
!
! Each procedure passes NUL-terminated copies of its strings to the C entry
! points. Trailing blanks are dropped, as Fortran drops them when it compares
! strings or opens a file, so a name held in a longer character variable
! names the same timer as the literal; leading blanks are kept (a leading
! blank sets a timer apart in the report). The contract of each call is the
! one of the C header KivTiming.h.
module kiv_timing
  use, intrinsic :: iso_c_binding, only: c_char, c_double, c_int, c_null_char
  implicit none
  private

  public :: kiv_start_timing, kiv_stop_timing
  public :: kiv_start_timer, kiv_stop_timer
  public :: kiv_get_elapsed_time
  public :: kiv_report_elapsed_time
  public :: kiv_clear_timing

  ! clear_after may be given as a logical or, as in C, an integer whose
  ! non-zero values ask for clearing.
  interface kiv_report_elapsed_time
    module procedure report_clear_logical
    module procedure report_clear_integer
  end interface kiv_report_elapsed_time

  interface
    subroutine kiv_start_timing() bind(C, name='KivStartTiming')
    end subroutine kiv_start_timing

    subroutine kiv_stop_timing() bind(C, name='KivStopTiming')
    end subroutine kiv_stop_timing

    subroutine kiv_clear_timing() bind(C, name='KivClearTiming')
    end subroutine kiv_clear_timing

    subroutine c_start_timer(name) bind(C, name='KivStartTimer')
      import :: c_char
      character(kind=c_char), dimension(*), intent(in) :: name
    end subroutine c_start_timer

    subroutine c_stop_timer(name) bind(C, name='KivStopTimer')
      import :: c_char
      character(kind=c_char), dimension(*), intent(in) :: name
    end subroutine c_stop_timer

    function c_get_elapsed_time(name) result(seconds) &
        bind(C, name='KivGetElapsedTime')
      import :: c_char, c_double
      character(kind=c_char), dimension(*), intent(in) :: name
      real(c_double) :: seconds
    end function c_get_elapsed_time

    subroutine c_report_elapsed_time(file_name, title, clear_after) &
        bind(C, name='KivReportElapsedTime')
      import :: c_char, c_int
      character(kind=c_char), dimension(*), intent(in) :: file_name, title
      integer(c_int), value :: clear_after
    end subroutine c_report_elapsed_time
  end interface

contains

  ! The text without its trailing blanks, NUL-terminated for C.
  pure function c_string(text) result(copy)
    character(*), intent(in) :: text
    character(kind=c_char, len=len_trim(text) + 1) :: copy
    copy = trim(text)//c_null_char
  end function c_string

  ! Opens a timer named `name` under the innermost open timer.
  subroutine kiv_start_timer(name)
    character(*), intent(in) :: name
    call c_start_timer(c_string(name))
  end subroutine kiv_start_timer

  ! Stops the innermost open timer if it bears exactly this name.
  subroutine kiv_stop_timer(name)
    character(*), intent(in) :: name
    call c_stop_timer(c_string(name))
  end subroutine kiv_stop_timer

  ! Seconds of the first timer named `name`; 0 when unknown or running.
  function kiv_get_elapsed_time(name) result(seconds)
    character(*), intent(in) :: name
    real(c_double) :: seconds
    seconds = c_get_elapsed_time(c_string(name))
  end function kiv_get_elapsed_time

  ! Appends a report block to `file_name`; clears all data afterwards when
  ! `clear_after` is true.
  subroutine report_clear_logical(file_name, title, clear_after)
    character(*), intent(in) :: file_name, title
    logical, intent(in) :: clear_after
    integer(c_int) :: flag
    flag = 0_c_int
    if (clear_after) flag = 1_c_int
    call c_report_elapsed_time(c_string(file_name), c_string(title), flag)
  end subroutine report_clear_logical

  subroutine report_clear_integer(file_name, title, clear_after)
    character(*), intent(in) :: file_name, title
    integer, intent(in) :: clear_after
    integer(c_int) :: flag
    ! Any non-zero value clears, also one too wide for a C int.
    flag = 0_c_int
    if (clear_after /= 0) flag = 1_c_int
    call c_report_elapsed_time(c_string(file_name), c_string(title), flag)
  end subroutine report_clear_integer

end module kiv_timing
