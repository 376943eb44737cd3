"""The cluster runner against the tools: on a local Dask cluster of two worker processes it
writes byte for byte what the tool writes, in order, with the tool's messages and exit status
for an unreadable file and a malformed line, also with --keep-going; a worker killed while it
holds a chunk loses and duplicates no line."""

import logging
import os
import select
import signal
import subprocess
import sys
import time

import pytest

from tools import CANON, GENERATE, SOLVE, run, sample

distributed = pytest.importorskip("distributed", reason="python3-distributed is not installed")

RUNNER = [sys.executable, "-m", "tessarin.dask"]
TOOLS = {"solve": [SOLVE], "count": [SOLVE, "--count"], "rate": [GENERATE, "--rate"],
         "canon": [CANON]}
CLASHING = "11" + "0" * 79  # no completion; no form for tessarin-canon
NARROWED = ".23......" + "123456789" * 80  # the first cell 2 or 3; no form either
STALL_HOOK = "TESSARIN_DASK_TEST_STALL"


@pytest.fixture(scope="module")
def scheduler():
    with distributed.LocalCluster(n_workers=2, threads_per_worker=1, processes=True,
                                  dashboard_address="127.0.0.1:0", scheduler_kwargs={"dashboard": False},
                                  silence_logs=logging.ERROR) as cluster:
        yield cluster.scheduler_address


@pytest.fixture(scope="module")
def puzzle_lines():
    """A few hundred puzzle lines with the lines the tools skip or read specially."""
    lines = sample("top1465", 200) + sample("hardest11plus", 100)
    lines[10] = lines[10].replace("0", ".")
    lines[20] += "\r"
    lines[30:30] = ["", "# a comment", CLASHING]
    return lines


def answered_by(mode, lines):
    """The lines without those the mode's tool refuses though tessarin-solve answers them."""
    return [line for line in lines if line != CLASHING] if mode == "canon" else lines


def write(path, lines):
    path.write_bytes("".join(line + "\n" for line in lines).encode())
    return str(path)


@pytest.mark.parametrize("mode", sorted(TOOLS))
def test_output_is_the_tools(scratch, scheduler, puzzle_lines, mode):
    puzzle_lines = answered_by(mode, puzzle_lines)
    good = write(scratch / "good.txt", puzzle_lines)
    bad = write(scratch / "bad.txt", puzzle_lines[:40] + ["1234x"] + puzzle_lines[40:60])
    # The rater is slow enough that it reads each puzzle only once.
    inputs = [good, str(scratch / "missing.txt")] + ([] if mode == "rate" else [good]) + [bad]
    expected = run(TOOLS[mode] + inputs)
    assert expected[0] == 2 and expected[2].count(b"\n") == 2
    assert run(RUNNER + ["--scheduler", scheduler, mode] + inputs) == expected


@pytest.mark.parametrize("mode", sorted(TOOLS))
def test_keep_going_is_the_tools(scratch, scheduler, puzzle_lines, mode):
    # Malformed lines first, last, side by side and in a grid; for canon also puzzles it
    # refuses (a clash, candidates).
    lines = (["12x"] + puzzle_lines[:45] + ["1" * 80, "\x01" + "0" * 80] + puzzle_lines[45:90]
             + [NARROWED] + ["1 2 3", "4 5 6"] + puzzle_lines[90:100] + ["0" * 82])
    bad = write(scratch / "bad.txt", lines)
    inputs = [bad, str(scratch / "missing.txt")] + ([] if mode == "rate" else [bad])
    expected = run(TOOLS[mode] + ["--keep-going"] + inputs)
    errors = expected[1].count(b"error: ")
    assert expected[0] == 1 and errors >= 6 and expected[2].count(b"\n") == errors + 1
    assert run(RUNNER + ["--scheduler", scheduler, "--keep-going", mode] + inputs) == expected


def test_standard_input_is_read_without_files(scheduler, puzzle_lines):
    text = "".join(line + "\n" for line in puzzle_lines).encode()
    expected = run(TOOLS["solve"], input=text)
    assert expected[0] == 0
    assert run(RUNNER + ["--scheduler", scheduler, "solve"], input=text) == expected


def test_every_form_is_read_as_the_tools_read_it(scratch, scheduler, puzzle_lines):
    puzzle = puzzle_lines[0]
    rows = "\n".join(" ".join(puzzle[r * 9:(r + 1) * 9]) for r in range(9))
    narrowed = ".23......" + "123456789" * 80  # the first cell 2 or 3
    forms = write(scratch / "forms.txt", [rows, "------+------", puzzle + ",11.9", narrowed, puzzle])
    for mode in ("solve", "count"):
        expected = run(TOOLS[mode] + [forms])
        assert expected[0] == 0 and expected[1].count(b"\n") == 4
        assert run(RUNNER + ["--scheduler", scheduler, mode, forms]) == expected


def read_lines(stream, count, seconds):
    """count lines from the pipe, or fewer when they do not come within the seconds given."""
    got = b""
    deadline = time.monotonic() + seconds
    while got.count(b"\n") < count and time.monotonic() < deadline:
        ready, _, _ = select.select([stream], [], [], max(0.0, deadline - time.monotonic()))
        if not ready:
            break
        piece = os.read(stream.fileno(), 65536)
        if not piece:
            break
        got += piece
    return got


@pytest.mark.parametrize("options", [[], ["--keep-going"]], ids=["plain", "keep-going"])
def test_answers_keep_up_with_slow_input(scheduler, puzzle_lines, options):
    # Three lines, far fewer than a chunk, then nothing: their answers must come while the
    # input stays open; with --keep-going the second is malformed, its error line in place.
    lines = list(puzzle_lines)
    if options:
        lines[1] = "12x"
    text = "".join(line + "\n" for line in lines).encode()
    first, rest = text.split(b"\n", 3)[:3], text.split(b"\n", 3)[3]
    runner = subprocess.Popen(RUNNER + ["--scheduler", scheduler] + options + ["solve"],
                              stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                              stderr=subprocess.PIPE)
    try:
        runner.stdin.write(b"\n".join(first) + b"\n")
        runner.stdin.flush()
        early = read_lines(runner.stdout, 3, 30)
        assert early.count(b"\n") == 3
        out, err = runner.communicate(rest, timeout=120)
    finally:
        if runner.poll() is None:
            runner.kill()
            runner.wait()
    expected = run(TOOLS["solve"] + options, input=text)
    assert early == b"".join(expected[1].splitlines(keepends=True)[:3])
    assert (runner.returncode, early + out, err) == expected


def test_a_killed_worker_loses_no_line(scratch, puzzle_lines):
    """Its own local cluster of two workers; the first chunk any worker takes writes the
    worker's process id and waits, and the test kills that process."""
    lines = puzzle_lines + ["12x"]
    puzzles = write(scratch / "puzzles.txt", lines)
    stall = scratch / "stalled-worker"
    environment = dict(os.environ, **{STALL_HOOK: str(stall)})
    runner = subprocess.Popen(RUNNER + ["--workers", "2", "count", puzzles],
                              stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                              stderr=subprocess.PIPE, env=environment)
    try:
        deadline = time.monotonic() + 60
        while not stall.exists() and runner.poll() is None and time.monotonic() < deadline:
            time.sleep(0.02)
        assert stall.exists(), "no worker took a chunk"
        worker = int(stall.read_text())
        os.kill(worker, signal.SIGKILL)
        out, err = runner.communicate(timeout=120)
    finally:
        if runner.poll() is None:
            runner.kill()
            runner.wait()
    assert (runner.returncode, out, err) == run(TOOLS["count"] + [puzzles])


@pytest.mark.skipif(not os.path.exists("/dev/full"), reason="no /dev/full here")
def test_a_write_error_is_the_tools(scratch, scheduler, puzzle_lines):
    puzzles = write(scratch / "puzzles.txt", puzzle_lines)
    with open("/dev/full", "wb") as full:
        expected = subprocess.run(TOOLS["count"] + [puzzles], stdout=full,
                                  stderr=subprocess.PIPE, stdin=subprocess.DEVNULL)
        got = subprocess.run(RUNNER + ["--scheduler", scheduler, "count", puzzles],
                             stdout=full, stderr=subprocess.PIPE, stdin=subprocess.DEVNULL)
    assert expected.returncode == 1 and b"write error" in expected.stderr
    assert (got.returncode, got.stderr) == (expected.returncode, expected.stderr)


def test_timed_out_attempts_left_behind_stay_quiet():
    # On a loaded machine the cluster library tries timed-out connections again and leaves the
    # abandoned attempts to asyncio, whose report would land in the runner's messages. Other
    # abandoned failures are still reported.
    script = """
import asyncio, gc, logging
from tessarin.dask import runner
runner._quiet_abandoned_timeouts()
async def abandon():
    loop = asyncio.get_running_loop()
    for error in (TimeoutError("Timeout"), ValueError("something else")):
        loop.create_future().set_exception(error)
    gc.collect()
asyncio.run(abandon())
"""
    status, out, err = run([sys.executable, "-c", script])
    assert status == 0 and out == b""
    assert b"ValueError: something else" in err and b"Timeout" not in err
