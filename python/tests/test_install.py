"""The two ways in: the package that CMake installs beside the library, found
without any variable (also once the tree is moved), and pip install from the
source tree into a virtual environment, offline; what the wheel and the
sdist carry, and a typed host checked by mypy against the installed
package."""

import os
import shutil
import subprocess
import sys
import tarfile
import textwrap
import zipfile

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

    assert (prefix / PYTHON_DIR / "kivtiming" / "py.typed").is_file()

    moved = tmp_path / "moved"
    for where in (prefix, moved):
        if where == moved:
            os.rename(prefix, moved)
        package, library = run_host(
            sys.executable, tmp_path / f"{where.name}.txt",
            PYTHONPATH=str(where / PYTHON_DIR))
        assert package == str(where / PYTHON_DIR / "kivtiming" / "__init__.py")
        assert os.path.realpath(library).startswith(str(where) + os.sep)


def copy_of_the_source(tmp_path, name="top"):
    """A copy of the package's folder, beside the project's LICENSE, which
    the folder links to (pip builds in the tree it is given)."""
    top = tmp_path / name
    shutil.copytree(PACKAGE_ROOT, top / "python", symlinks=True,
                    ignore=shutil.ignore_patterns("tests", "build",
                                                  "*.egg-info", "__pycache__"))
    shutil.copy(os.path.join(PACKAGE_ROOT, "..", "LICENSE"), top / "LICENSE")
    return top / "python"


@pytest.fixture(scope="module")
def venv_with_package(tmp_path_factory):
    """A virtual environment with the package pip-installed into it."""
    tmp_path = tmp_path_factory.mktemp("pip")
    source = copy_of_the_source(tmp_path)
    venv = tmp_path / "venv"
    # Debian's setuptools builds wheels through Debian's wheel package, which
    # the environment sees with the system's packages.
    run(sys.executable, "-m", "venv", "--system-site-packages", str(venv))
    python = str(venv / "bin" / "python")
    run(python, "-m", "pip", "install", "-q", "--no-build-isolation",
        "--no-index", str(source), cwd=tmp_path)
    return venv


def test_pip_installs_from_the_source_tree_offline(venv_with_package, tmp_path):
    venv = venv_with_package
    package, library = run_host(str(venv / "bin" / "python"),
                                tmp_path / "timing.txt",
                                KIVTIMING_LIBRARY=os.environ["KIVTIMING_LIBRARY"])
    assert package.startswith(str(venv) + os.sep)
    assert library == os.environ["KIVTIMING_LIBRARY"]


def test_wheel_and_sdist_carry_the_license_and_the_type_marker(tmp_path):
    dist = tmp_path / "dist"
    # Each from a fresh tree, as a build front end makes them.
    for kind in ("sdist", "wheel"):
        run(sys.executable, "-c",
            "import sys; from setuptools import build_meta as backend; "
            f"backend.build_{kind}(sys.argv[1])",
            str(dist), cwd=copy_of_the_source(tmp_path, kind))
    with open(os.path.join(PACKAGE_ROOT, "..", "LICENSE"), "rb") as stream:
        license_text = stream.read()

    [wheel] = dist.glob("*.whl")
    with zipfile.ZipFile(wheel) as archive:
        names = archive.namelist()
        assert "kivtiming/py.typed" in names
        [license_name] = [n for n in names if n.endswith(".dist-info/LICENSE")]
        assert archive.read(license_name) == license_text

    [sdist] = dist.glob("*.tar.gz")
    with tarfile.open(sdist) as archive:
        top = archive.getnames()[0].split("/")[0]
        assert f"{top}/kivtiming/py.typed" in archive.getnames()
        member = archive.getmember(f"{top}/LICENSE")
        assert member.isfile(), "the sdist holds a link, not the license"
        assert archive.extractfile(member).read() == license_text


# A host of the package's typed surface: timer(), timed() in its three forms
# and the seven calls. Under --strict, an untyped import or an untyped
# decorated function is an error.
_TYPED_HOST = textwrap.dedent("""
    import functools
    import kivtiming

    @kivtiming.timed("Assemble")
    def assemble(n: int) -> float:
        return n * 0.5

    @kivtiming.timed
    def solve(x: float) -> float:
        return x

    @kivtiming.timed()
    def refine() -> None:
        pass

    def run() -> float:
        kivtiming.start_timing()
        with kivtiming.timer("Solve") as block:
            total: float = assemble(3) + solve(1.0)
            refine()
        name: bytes = block.name
        kivtiming.start_timer("Step")
        kivtiming.stop_timer(b"Step")
        seconds: float = kivtiming.elapsed_time("Step")
        seconds += kivtiming.get_elapsed_time(name)
        kivtiming.report_elapsed_time("timing.txt", "Run", clear_after=True)
        kivtiming.stop_timing()
        kivtiming.clear_timing()
        step = kivtiming.timed("Step")(functools.partial(assemble, 2))
        return total + seconds + step()
""")


def mypy_or_skip():
    try:
        import mypy  # noqa: F401
    except ImportError:
        if os.environ.get("KIVTIMING_REQUIRE_MYPY"):
            pytest.fail("mypy is missing (Debian: mypy), and this run "
                        "requires it")
        pytest.skip("mypy is not installed (Debian: mypy)")


def test_a_typed_host_passes_mypy_strict_against_the_installed_package(
        venv_with_package, tmp_path):
    mypy_or_skip()
    host = tmp_path / "host.py"
    host.write_text(_TYPED_HOST)
    done = subprocess.run(
        [sys.executable, "-m", "mypy", "--strict", "--no-incremental",
         "--python-executable", str(venv_with_package / "bin" / "python"),
         str(host)], capture_output=True, text=True, timeout=300, cwd=tmp_path)
    assert done.returncode == 0, done.stdout + done.stderr


def test_the_package_itself_passes_mypy_strict(tmp_path):
    mypy_or_skip()
    done = subprocess.run(
        [sys.executable, "-m", "mypy", "--strict", "--no-incremental",
         os.path.join(PACKAGE_ROOT, "kivtiming")],
        capture_output=True, text=True, timeout=300, cwd=tmp_path)
    assert done.returncode == 0, done.stdout + done.stderr
