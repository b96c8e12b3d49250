! Start/stop pairs made through the kiv_timing module, in loops that C++
! benchmarks call: one call covers a batch of pairs, so the cost of crossing
! from C++ into Fortran is spread over the batch.
module module_pairs
  use, intrinsic :: iso_c_binding, only: c_int64_t
  use kiv_timing, only: kiv_start_timer, kiv_stop_timer
  implicit none
  private

contains

  ! `count` pairs of the literal name 'Solve'.
  subroutine pairs_of_literal(count) bind(C, name='ModulePairsOfLiteral')
    integer(c_int64_t), value :: count
    integer(c_int64_t) :: i
    do i = 1, count
      call kiv_start_timer('Solve')
      call kiv_stop_timer('Solve')
    end do
  end subroutine pairs_of_literal

  ! `count` pairs of 'Solve' held in a character(len=32) variable, whose
  ! trailing blanks the module drops on each call.
  subroutine pairs_of_padded_name(count) &
      bind(C, name='ModulePairsOfPaddedName')
    integer(c_int64_t), value :: count
    integer(c_int64_t) :: i
    character(len=32) :: name
    name = 'Solve'
    do i = 1, count
      call kiv_start_timer(name)
      call kiv_stop_timer(name)
    end do
  end subroutine pairs_of_padded_name

end module module_pairs
