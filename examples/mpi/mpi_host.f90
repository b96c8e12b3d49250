! An MPI host in Fortran (mpi_f08): the same phases as mpi_host.c. Every rank
! appends its report to <prefix><rank>.txt, the rank zero-padded so that the
! files sort in rank order; the solve is bigger on higher ranks.
!
!   mpirun -n 4 mpi_host_fortran [prefix]    (prefix: timing-rank- by default)
program mpi_host_fortran
  use mpi_f08
  use kiv_timing
  implicit none
  character(len=256) :: prefix
  character(len=300) :: report
  character(len=64) :: title
  character(len=32) :: name_format
  double precision :: local, global
  integer :: rank, ranks, step

  prefix = 'timing-rank-'
  if (command_argument_count() > 0) call get_command_argument(1, prefix)

  call MPI_Init()
  call MPI_Comm_rank(MPI_COMM_WORLD, rank)
  call MPI_Comm_size(MPI_COMM_WORLD, ranks)
  write (name_format, '(a, i0, a)') '(a, i0.', rank_digits(ranks), ', a)'
  write (report, name_format) trim(prefix), rank, '.txt'
  write (title, '(a, i0, a, i0)') 'MPI host, rank ', rank, ' of ', ranks
  local = 0d0
  global = 0d0

  call kiv_start_timing()
  call kiv_start_timer('Setup')
  local = local + work(3)
  call kiv_stop_timer('Setup')

  do step = 1, 3
    call kiv_start_timer('Time step')
    call kiv_start_timer('Assemble')
    local = local + work(2)
    call kiv_stop_timer('Assemble')
    call kiv_start_timer('Solve')
    local = local + work(2 + 2*rank)
    call kiv_stop_timer('Solve')
    ! Every rank waits here for the slowest: on the faster ranks the wait
    ! shows as unaccounted time of the step.
    call MPI_Allreduce(local, global, 1, MPI_DOUBLE_PRECISION, MPI_SUM, &
                       MPI_COMM_WORLD)
    call kiv_stop_timer('Time step')
  end do

  call kiv_start_timer('Write output')
  local = local + work(2)
  call kiv_stop_timer('Write output')

  call kiv_report_elapsed_time(trim(report), trim(title), .true.)
  if (rank == ranks - 1) then
    print '(i0, 2a)', ranks, ' ranks wrote their reports, the last one to ', &
      trim(report)
  end if
  call MPI_Finalize()
  if (global <= 0d0) error stop 1

contains

  ! Stands in for real work: about `milliseconds` of processor time.
  function work(milliseconds) result(x)
    integer, intent(in) :: milliseconds
    double precision :: x
    double precision :: start, now
    x = 1d0
    call cpu_time(start)
    do
      x = x*0.999d0 + 1d0
      call cpu_time(now)
      if ((now - start)*1000 >= milliseconds) exit
    end do
  end function work

  ! Digits of the highest rank, at least four, so that every file of one run
  ! has a name of the same length.
  function rank_digits(count) result(digits)
    integer, intent(in) :: count
    integer :: digits, highest
    digits = 1
    highest = count - 1
    do while (highest >= 10)
      highest = highest/10
      digits = digits + 1
    end do
    digits = max(digits, 4)
  end function rank_digits

end program mpi_host_fortran
