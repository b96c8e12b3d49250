"""The context manager and the decorator: nesting, names, and a body that
raises."""

import functools
import os
import subprocess
import sys

import pytest

import kivtiming
from conftest import PACKAGE_ROOT, read_blocks, work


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


def _assemble(step, work_ms):
    work(work_ms)
    return step


class _Kernel:
    """A callable without __name__ or __qualname__ of its own."""

    def __call__(self):
        work(3)


@pytest.mark.parametrize("function, name", [
    (functools.partial(_assemble, 1, 3), "_assemble"),
    (functools.partial(functools.partial(_assemble, 1), 3), "_assemble"),
    (_Kernel(), "_Kernel"),
], ids=["partial", "partial of partial", "callable object"])
def test_decorator_takes_callables_without_a_name(function, name,
                                                  report_path):
    for decorated in (kivtiming.timed(function), kivtiming.timed("Given")(function)):
        kivtiming.start_timing()
        decorated()
        kivtiming.report_elapsed_time(report_path, "Run", clear_after=True)
    assert [block.names() for block in read_blocks(report_path)] == [
        [f"  {name}"], ["  Given"]]


def test_names_made_on_the_fly_keep_their_own_timers(report_path):
    # Far more names than the timers kept for reuse, then each checked.
    for i in range(3000):
        with kivtiming.timer(f"Step {i}"):
            pass
    for i in (0, 1500, 2999):
        assert kivtiming.timer(f"Step {i}").name == f"Step {i}".encode()
    kivtiming.start_timing()
    with kivtiming.timer("Step 7"):
        work(3)
    kivtiming.report_elapsed_time(report_path, "Run")
    assert read_blocks(report_path)[0].names() == ["  Step 7"]


def test_str_and_bytes_names_of_the_same_text_never_meet(report_path):
    # Under python -bb a comparison of str with bytes raises; the two hash
    # alike, so one lookup table for both would compare them.
    host = ("import sys, kivtiming\n"
            "kivtiming.start_timing()\n"
            "for name in ('Block', b'Block', 'Block', b'Block'):\n"
            "    with kivtiming.timer(name):\n"
            "        pass\n")
    done = subprocess.run([sys.executable, "-bb", "-c", host],
                          env=dict(os.environ, PYTHONPATH=PACKAGE_ROOT),
                          capture_output=True, text=True, timeout=60)
    assert done.returncode == 0, done.stderr


def _generator():
    yield 1


async def _coroutine():
    return 1


async def _async_generator():
    yield 1


class _AsyncKernel:
    async def __call__(self):
        return 1


@pytest.mark.parametrize("function", [
    _generator, _coroutine, _async_generator,
    functools.partial(_coroutine), _AsyncKernel()],
    ids=["generator", "coroutine", "async generator", "partial of coroutine",
         "object with async __call__"])
def test_decorator_refuses_functions_that_return_before_their_body_runs(
        function):
    with pytest.raises(TypeError, match="kivtiming.timer inside its body"):
        kivtiming.timed("Lazy")(function)
