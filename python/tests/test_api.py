"""The seven functions: what they accept, how names reach the library, and
that each maps onto its own entry point."""

import os

import pytest

import kivtiming
from conftest import read_blocks, work


def test_version_is_the_projects():
    assert kivtiming.__version__ == os.environ["KIVTIMING_TEST_VERSION"]


# ---- Arguments ----

@pytest.mark.parametrize("call, error", [
    (lambda: kivtiming.start_timer(None), TypeError),
    (lambda: kivtiming.start_timer(3), TypeError),
    (lambda: kivtiming.start_timer("Solve\0extra"), ValueError),
    (lambda: kivtiming.stop_timer(b"Solve\0"), ValueError),
    (lambda: kivtiming.elapsed_time("\ud800"), ValueError),  # lone surrogate
    (lambda: kivtiming.get_elapsed_time(b"\0"), ValueError),
    (lambda: kivtiming.report_elapsed_time(None, "Run"), TypeError),
    (lambda: kivtiming.report_elapsed_time("t.txt\0.log", "Run"), ValueError),
    (lambda: kivtiming.report_elapsed_time("t.txt", "Run\0 2"), ValueError),
    (lambda: kivtiming.report_elapsed_time("t.txt", None), TypeError),
    (lambda: kivtiming.timer("Solve\0"), ValueError),
    (lambda: kivtiming.timed("Solve\0")(print), ValueError),
], ids=["none name", "int name", "nul in str", "nul in bytes", "surrogate",
        "nul query", "none file", "nul in file", "nul in title",
        "none title", "nul timer", "nul timed"])
def test_arguments_the_library_would_misread_raise(call, error):
    with pytest.raises(error):
        call()


def test_a_name_cut_at_nul_is_never_timed_instead(tmp_path):
    kivtiming.start_timing()
    with pytest.raises(ValueError):
        kivtiming.start_timer("Solve\0 step 2")
    work(5)
    kivtiming.stop_timer("Solve")
    report = tmp_path / "timing.txt"
    with pytest.raises(ValueError):
        kivtiming.report_elapsed_time(f"{report}\0.old", "Run")
    assert not report.exists()

    kivtiming.report_elapsed_time(report, "Run")
    assert read_blocks(report)[0].entries == []


@pytest.mark.parametrize("given, in_report", [
    ("Löser ∑", "Löser ∑".encode("utf-8")),
    (b"raw \xff bytes", b"raw \xff bytes"),
    (bytearray(b"Solve"), b"Solve"),
])
def test_names_reach_the_library_as_utf8_or_as_given(given, in_report,
                                                     report_path):
    kivtiming.start_timing()
    kivtiming.start_timer(given)
    work(5)
    kivtiming.stop_timer(given)

    seconds = kivtiming.elapsed_time(given)
    assert isinstance(seconds, float) and seconds > 0.001
    assert kivtiming.elapsed_time(in_report) == seconds
    kivtiming.report_elapsed_time(report_path, "Ünïcode")
    [block] = read_blocks(report_path)
    assert block.title == "Ünïcode".encode("utf-8")
    assert [name for _, name, _ in block.entries] == [in_report]


# ---- Switching, reporting, clearing ----

def test_recording_is_off_until_start_timing_and_after_stop_timing(
        report_path):
    kivtiming.start_timer("Solve")
    work(3)
    kivtiming.stop_timer("Solve")
    kivtiming.report_elapsed_time(report_path, "Off")
    assert not report_path.exists()
    assert kivtiming.elapsed_time("Solve") == 0.0

    kivtiming.start_timing()
    kivtiming.start_timer("Solve")
    work(3)
    kivtiming.stop_timer("Solve")
    kivtiming.stop_timing()
    assert kivtiming.elapsed_time("Solve") == 0.0  # off: the query answers 0
    kivtiming.start_timing()
    assert kivtiming.elapsed_time("Solve") > 0.0


@pytest.mark.parametrize("clear_after, blocks", [(False, 2), (True, 1)])
def test_report_appends_and_clears_when_asked(clear_after, blocks,
                                              report_path):
    kivtiming.start_timing()
    with kivtiming.timer("Solve"):
        work(3)
    for title in ("First", "Second"):
        kivtiming.report_elapsed_time(str(report_path), title,
                                      clear_after=clear_after)

    written = read_blocks(report_path)
    assert [b.title for b in written] == [b"First", b"Second"][:blocks]
    assert all(b.names() == ["  Solve"] for b in written)
    assert (kivtiming.elapsed_time("Solve") > 0.0) is not clear_after


def test_clear_timing_discards_open_and_stopped_timers(report_path):
    kivtiming.start_timing()
    with kivtiming.timer("Setup"):
        work(3)
    kivtiming.start_timer("Solve")
    kivtiming.clear_timing()
    kivtiming.start_timing()
    with kivtiming.timer("After"):
        work(3)
    kivtiming.report_elapsed_time(report_path, "Run")
    assert read_blocks(report_path)[0].names() == ["  After"]
