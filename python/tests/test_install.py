"""The two ways in: the package that CMake installs beside the library, found
without any variable (also once the tree is moved), and pip install from the
source tree into a virtual environment, offline."""

import os
import shutil
import subprocess
import sys

import pytest

from conftest import PACKAGE_ROOT, read_blocks

PYTHON_DIR = os.environ.get("KIVTIMING_TEST_PYTHONDIR", "")

# Times a few ms of work and appends a report block to the file argv[1].
_HOST = """
import sys, time
import kivtiming
kivtiming.start_timing()
with kivtiming.timer("Solve"):
    end = time.perf_counter() + 0.005
    while time.perf_counter() < end:
        pass
kivtiming.report_elapsed_time(sys.argv[1], "Installed", clear_after=True)
print(kivtiming.__file__)
print(kivtiming.library_path)
"""


def run_host(python, report, **environment):
    env = {k: v for k, v in os.environ.items()
           if k not in ("KIVTIMING_LIBRARY", "LD_LIBRARY_PATH", "PYTHONPATH")}
    env.update(environment)
    done = subprocess.run([python, "-c", _HOST, str(report)], env=env,
                          capture_output=True, text=True, timeout=120)
    assert done.returncode == 0, done.stdout + done.stderr
    assert read_blocks(report)[0].names() == ["  Solve"]
    return done.stdout.split("\n")[:2]


def run(*command, **kwargs):
    done = subprocess.run(command, capture_output=True, text=True,
                          timeout=300, **kwargs)
    assert done.returncode == 0, f"{command}:\n{done.stdout}{done.stderr}"


@pytest.mark.skipif(not PYTHON_DIR, reason="built without install rules")
def test_installed_package_finds_the_library_beside_it(tmp_path):
    prefix = tmp_path / "prefix"
    for component in ("Runtime", "Python"):
        run(os.environ["KIVTIMING_TEST_CMAKE"], "--install",
            os.environ["KIVTIMING_TEST_BUILD_DIR"], "--prefix", str(prefix),
            "--config", os.environ["KIVTIMING_TEST_CONFIG"],
            "--component", component)

    moved = tmp_path / "moved"
    for where in (prefix, moved):
        if where == moved:
            os.rename(prefix, moved)
        package, library = run_host(
            sys.executable, tmp_path / f"{where.name}.txt",
            PYTHONPATH=str(where / PYTHON_DIR))
        assert package == str(where / PYTHON_DIR / "kivtiming" / "__init__.py")
        assert os.path.realpath(library).startswith(str(where) + os.sep)


def test_pip_installs_from_the_source_tree_offline(tmp_path):
    # A copy, because pip builds in the tree it is given.
    source = tmp_path / "source"
    shutil.copytree(PACKAGE_ROOT, source,
                    ignore=shutil.ignore_patterns("tests", "build",
                                                  "*.egg-info", "__pycache__"))
    venv = tmp_path / "venv"
    # Debian's setuptools builds wheels through Debian's wheel package, which
    # the environment sees with the system's packages.
    run(sys.executable, "-m", "venv", "--system-site-packages", str(venv))
    python = str(venv / "bin" / "python")
    run(python, "-m", "pip", "install", "-q", "--no-build-isolation",
        "--no-index", str(source), cwd=tmp_path)

    package, library = run_host(python, tmp_path / "timing.txt",
                                KIVTIMING_LIBRARY=os.environ["KIVTIMING_LIBRARY"])
    assert package.startswith(str(venv) + os.sep)
    assert library == os.environ["KIVTIMING_LIBRARY"]
