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
!
! Long runs: a report with clear_after set discards everything, and the fresh
! data starts with recording off unless KIV_ENABLE_TIMING_ANALYSIS is set.
! Report with clearing at the top level, while no timer of yours is open (a
! timer open across the clear is forgotten, and the steps under it are listed
! apart from those of later blocks), then call kiv_start_timing() again.
module kiv_timing
  use, intrinsic :: iso_c_binding, only: c_char, c_double, c_int, c_null_char
  use, intrinsic :: iso_fortran_env, only: int32, int64
  implicit none
  private

  public :: kiv_start_timing, kiv_stop_timing
  public :: kiv_start_timer, kiv_stop_timer
  public :: kiv_get_elapsed_time
  public :: kiv_report_elapsed_time
  public :: kiv_clear_timing

  ! The C copies of the last few names passed to the timer and query calls,
  ! so that a name met again, as the start and the stop of a timer are, is
  ! passed from a copy made earlier: the C side then reads bytes written
  ! long before, instead of waiting on stores just made. Names longer than
  ! kept_name_bytes are copied for each call. The copies are shared by all
  ! callers, so the module's calls, like the library's, come one at a time.
  integer, parameter :: kept_slots = 4, kept_name_bytes = 127
  character(kind=c_char, len=kept_name_bytes + 1), save :: kept(kept_slots)
  integer, save :: kept_length(kept_slots) = -1
  integer, save :: next_slot = 1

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

  ! The length of `text` without its trailing blanks, found 8 bytes at a
  ! time from the end: the runtime's len_trim costs more than the scan of a
  ! name padded to a few dozen bytes.
  pure integer function trimmed_length(text) result(n)
    character(*), intent(in) :: text
    integer(int64), parameter :: eight_blanks = transfer('        ', 0_int64)
    n = len(text)
    do while (n >= 8)
      if (transfer(text(n - 7:n), 0_int64) /= eight_blanks) exit
      n = n - 8
    end do
    do while (n > 0)
      if (iachar(text(n:n)) /= iachar(' ')) exit
      n = n - 1
    end do
  end function trimmed_length

  ! Whether the first n bytes of `a` and `b` are the same. Compared here in
  ! pieces of 8 bytes (the last one overlapping the one before) and of 4
  ! below 8, since a comparison of the two substrings calls the runtime's
  ! string comparison, which costs more than a short name.
  pure logical function same_bytes(a, b, n) result(same)
    character(*), intent(in) :: a, b
    integer, intent(in) :: n
    integer :: i
    same = .false.
    if (n >= 8) then
      do i = 1, n - 7, 8
        if (transfer(a(i:i + 7), 0_int64) /= transfer(b(i:i + 7), 0_int64)) &
          return
      end do
      same = transfer(a(n - 7:n), 0_int64) == transfer(b(n - 7:n), 0_int64)
    else if (n >= 4) then
      same = transfer(a(1:4), 0_int32) == transfer(b(1:4), 0_int32) .and. &
             transfer(a(n - 3:n), 0_int32) == transfer(b(n - 3:n), 0_int32)
    else
      do i = 1, n
        if (iachar(a(i:i)) /= iachar(b(i:i))) return
      end do
      same = .true.
    end if
  end function same_bytes

  ! The slot of `kept` that holds `text` without its trailing blanks,
  ! NUL-terminated: one holding it already, or else the oldest slot, written
  ! now. 0 when the name is too long to be kept.
  integer function kept_copy(text) result(slot)
    character(*), intent(in) :: text
    integer :: n
    n = trimmed_length(text)
    if (n > kept_name_bytes) then
      slot = 0
      return
    end if
    do slot = 1, kept_slots
      if (kept_length(slot) == n) then
        if (same_bytes(kept(slot), text, n)) return
      end if
    end do
    slot = next_slot
    next_slot = mod(next_slot, kept_slots) + 1
    kept(slot)(1:n) = text(1:n)
    kept(slot)(n + 1:n + 1) = c_null_char
    kept_length(slot) = n
  end function kept_copy

  ! Opens a timer named `name` under the innermost open timer.
  subroutine kiv_start_timer(name)
    character(*), intent(in) :: name
    integer :: slot
    slot = kept_copy(name)
    if (slot > 0) then
      call c_start_timer(kept(slot))
    else
      call c_start_timer(c_string(name))
    end if
  end subroutine kiv_start_timer

  ! Stops the innermost open timer if it bears exactly this name.
  subroutine kiv_stop_timer(name)
    character(*), intent(in) :: name
    integer :: slot
    slot = kept_copy(name)
    if (slot > 0) then
      call c_stop_timer(kept(slot))
    else
      call c_stop_timer(c_string(name))
    end if
  end subroutine kiv_stop_timer

  ! Seconds of the first timer named `name`; 0 when unknown or running.
  function kiv_get_elapsed_time(name) result(seconds)
    character(*), intent(in) :: name
    real(c_double) :: seconds
    integer :: slot
    slot = kept_copy(name)
    if (slot > 0) then
      seconds = c_get_elapsed_time(kept(slot))
    else
      seconds = c_get_elapsed_time(c_string(name))
    end if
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
