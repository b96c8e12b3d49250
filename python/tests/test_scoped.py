"""The context manager and the decorator: nesting, names, and a body that
raises."""

import pytest

import kivtiming
from conftest import read_blocks, work


class Failure(Exception):
    pass


def _raise_inside_with():
    with kivtiming.timer("Inner"):
        work(3)
        raise Failure()


@kivtiming.timed("Inner")
def _raise_inside_decorated():
    work(3)
    raise Failure()


@pytest.mark.parametrize("body", [_raise_inside_with, _raise_inside_decorated],
                         ids=["with", "decorator"])
def test_a_body_that_raises_still_stops_its_timer(body, report_path):
    kivtiming.start_timing()
    with kivtiming.timer("Outer"):
        with pytest.raises(Failure):
            body()
        work(3)
    # Outer is stopped only if Inner was stopped first: a stop that does not
    # name the innermost open timer is ignored.
    assert kivtiming.elapsed_time("Outer") > 0.0
    kivtiming.report_elapsed_time(report_path, "Run")
    assert read_blocks(report_path)[0].names() == ["  Outer", "    Inner"]


def test_timers_nest_and_one_object_may_be_reentered(report_path):
    step = kivtiming.timer("Step")

    @kivtiming.timed("Assemble")
    def assemble():
        work(3)

    kivtiming.start_timing()
    with kivtiming.timer("Solve"):
        for _ in range(2):
            with step:
                assemble()
                with step:
                    work(3)
    kivtiming.report_elapsed_time(report_path, "Run")
    assert read_blocks(report_path)[0].names() == [
        "  Solve",
        "    Step", "      Assemble", "      Step",
        "    Step", "      Assemble", "      Step",
    ]


def test_decorated_function_keeps_its_face_and_its_result():
    @kivtiming.timed("Add")
    def add(a, b=1):
        """Adds."""
        return a + b

    assert add(2, b=3) == 5
    assert (add.__name__, add.__doc__) == ("add", "Adds.")


def test_decorator_without_name_uses_the_qualified_name(report_path):
    class Solver:
        @kivtiming.timed
        def step(self):
            work(3)

    @kivtiming.timed()
    def run():
        Solver().step()

    kivtiming.start_timing()
    run()
    kivtiming.report_elapsed_time(report_path, "Run")
    prefix = "test_decorator_without_name_uses_the_qualified_name.<locals>."
    assert read_blocks(report_path)[0].names() == [
        f"  {prefix}run", f"    {prefix}Solver.step"]


def _generator():
    yield 1


async def _coroutine():
    return 1


async def _async_generator():
    yield 1


@pytest.mark.parametrize("function", [_generator, _coroutine, _async_generator])
def test_decorator_refuses_functions_that_return_before_their_body_runs(
        function):
    with pytest.raises(TypeError, match="kivtiming.timer inside its body"):
        kivtiming.timed("Lazy")(function)
