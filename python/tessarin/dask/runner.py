"""The cluster runner: reads puzzles as the tools do, answers chunks of them on Dask workers and
writes the answers in input order, byte for byte what tessarin-solve (solve, --count),
tessarin-generate --rate or tessarin-canon writes, with --keep-going as the tools take it.

Chunks are sized from the time the last ones took, and only a few are in flight at once, so
memory stays bounded on an input of any length. A worker that dies takes its chunk with it;
the scheduler gives the chunk to another worker and its answers are written once, in place.
"""

import argparse
import collections
import logging
import os
import sys
import time

import tessarin
from tessarin import _tessarin

PROGRAM = "tessarin.dask"
MODES = ("solve", "count", "rate", "canon")

# Chunk sizes in puzzles: the first chunks are small, later ones are sized to take about
# TARGET_SECONDS of a worker's time, so that the scheduler's own cost per chunk stays small and
# a slow stretch of puzzles is still shared out.
FIRST_CHUNK = 32
SMALLEST_CHUNK = 8
LARGEST_CHUNK = 8192
TARGET_SECONDS = 0.25
# Chunks in flight for each worker thread: enough that no worker waits for the next.
CHUNKS_PER_THREAD = 3
# The progress line shows up only on a run longer than this.
PROGRESS_AFTER_SECONDS = 1.0
PROGRESS_EVERY_SECONDS = 0.2
ERASE_LINE = "\r\x1b[K"
# How long a local cluster may take to replace a worker that died before it is closed.
CLOSE_WAIT_SECONDS = 10

# A test hook: when set to a path, the first chunk on any worker writes the worker's process
# id to a new file there and waits to be killed, so a test can kill a worker with a chunk.
STALL_HOOK = "TESSARIN_DASK_TEST_STALL"
STALL_SECONDS = 60


def answer_chunk(mode, puzzles):
    """Runs on a worker: the tool's lines for the puzzles, and the seconds they took."""
    stall = os.environ.get(STALL_HOOK)
    if stall:
        _stall_once(stall)
    started = time.perf_counter()
    lines = _tessarin._tool_lines(mode, puzzles, 1)
    return lines, time.perf_counter() - started


def _stall_once(path):
    # The claim stays, so that only one chunk of the whole run ever stalls.
    try:
        os.close(os.open(path + ".claimed", os.O_WRONLY | os.O_CREAT | os.O_EXCL, 0o600))
    except FileExistsError:
        return
    with open(path + ".tmp", "w") as file:
        file.write(str(os.getpid()))
    os.rename(path + ".tmp", path)
    time.sleep(STALL_SECONDS)


class UsageError(Exception):
    pass


class _Parser(argparse.ArgumentParser):
    def error(self, message):
        raise UsageError(message)


def _parser():
    parser = _Parser(
        prog="python3 -m " + PROGRAM,
        description="Answers puzzles on a Dask cluster, writing exactly what the tools write: "
        "solve as tessarin-solve, count as tessarin-solve --count, rate as "
        "tessarin-generate --rate, canon as tessarin-canon; one line for each puzzle, in "
        "input order.",
        epilog="Without --scheduler a local cluster of --workers processes is started. A "
        "malformed line is reported as the tool reports it and ends the run, unless "
        "--keep-going is given. Exit status: 0 on success, 1 when a file could not be read, "
        "the output could not be written, the cluster failed or --keep-going went past a "
        "malformed line, 2 for a usage error or a malformed line.",
    )
    where = parser.add_mutually_exclusive_group()
    where.add_argument("--scheduler", metavar="ADDRESS",
                       help="the scheduler of a running cluster, as tcp://HOST:8786")
    where.add_argument("--workers", metavar="N", type=_positive,
                       help="worker processes of the local cluster (default: one for each "
                       "processor)")
    parser.add_argument("--keep-going", action="store_true",
                        help='write "error: FILE:LINE: PROBLEM" in the place of a malformed '
                        "line and go on; the exit status is then 1")
    parser.add_argument("--version", action="version",
                        version=f"{PROGRAM} {tessarin.__version__}")
    parser.add_argument("mode", choices=MODES)
    parser.add_argument("files", nargs="*", metavar="FILE",
                        help="puzzle files, - for standard input (also when none is named)")
    return parser


def _positive(text):
    try:
        number = int(text)
    except ValueError:
        number = 0
    if not 1 <= number <= 1024:
        raise argparse.ArgumentTypeError(f"--workers needs a whole number from 1 to 1024, "
                                         f"not '{text}'")
    return number


class _Progress:
    """The count done and the rate, on standard error when it is a terminal."""

    def __init__(self):
        self.shown = False
        self.started = time.monotonic()
        self.drawn = self.started
        self.on_terminal = sys.stderr.isatty()
        # Answers written to the same terminal would land on the line.
        self.shares_terminal = self.on_terminal and sys.stdout.isatty()

    def update(self, done):
        now = time.monotonic()
        elapsed = now - self.started
        if (not self.on_terminal or elapsed < PROGRESS_AFTER_SECONDS
                or now - self.drawn < PROGRESS_EVERY_SECONDS):
            return
        sys.stderr.write(f"{ERASE_LINE}{PROGRAM}: {done} puzzles, {done / elapsed:.0f}/s")
        sys.stderr.flush()
        self.shown = True
        self.drawn = now

    def before_answers(self):
        if self.shares_terminal:
            self.clear()

    def clear(self):
        if self.shown:
            sys.stderr.write(ERASE_LINE)
            sys.stderr.flush()
            self.shown = False


class _Run:
    """One run: chunks read, sent and written back in order."""

    def __init__(self, client, mode, files, keep_going=False):
        self.client = client
        self.mode = mode
        self.reader = _tessarin._PuzzleReader(files, mode, keep_going)
        threads = sum(client.nthreads().values()) or 1
        self.in_flight_limit = max(2, CHUNKS_PER_THREAD * threads)
        self.chunk = FIRST_CHUNK
        # (future or None, puzzle count, error lines, message)
        self.pending = collections.deque()
        self.done = 0
        self.progress = _Progress()

    def run(self):
        last = False
        while not last:
            puzzles, errors, message, last = self.reader.next(self.chunk, self._while_waiting)
            self._send(puzzles, errors, message)
            while len(self.pending) >= self.in_flight_limit:
                self._write_oldest()
        while self.pending:
            self._write_oldest()
        self.progress.clear()
        return self.reader.status

    def _send(self, puzzles, errors, message):
        future = None
        if puzzles:
            future = self.client.submit(answer_chunk, self.mode, puzzles, pure=False)
        if future is not None or errors or message:
            self.pending.append((future, len(puzzles), errors, message))

    def _while_waiting(self, puzzles, errors, message):
        """While input comes slowly: sends what has come and writes the answers there are."""
        self._send(puzzles, errors, message)
        while self.pending and (len(self.pending) >= self.in_flight_limit
                                or self.pending[0][0] is None or self.pending[0][0].done()):
            self._write_oldest()
        return bool(self.pending)

    def _write_oldest(self):
        future, size, errors, message = self.pending.popleft()
        answers = b""
        if future is not None:
            try:
                lines, seconds = future.result()
            except Exception as error:  # whatever the cluster raised for the chunk
                raise _ClusterError(f"{type(error).__name__}: {error}") from error
            future.release()
            answers = lines.encode("ascii")
            self._resize(size, seconds)
            self.done += size
        if errors:
            answers = _with_errors(answers, errors)
        if answers:
            self.progress.before_answers()
            _write(sys.stdout.buffer, answers)
        if message:
            self.progress.clear()
            sys.stderr.buffer.write(message)
            sys.stderr.flush()
        self.progress.update(self.done)

    def _resize(self, size, seconds):
        wanted = size * TARGET_SECONDS / max(seconds, 1e-6)
        self.chunk = int(min(LARGEST_CHUNK, max(SMALLEST_CHUNK, min(wanted, 2 * size + 1))))


def _with_errors(answers, errors):
    """The answers (one line each) with the error lines put before the answers they precede."""
    lines = [line + b"\n" for line in answers.split(b"\n")[:-1]]
    pieces = []
    done = 0
    for before, line in errors:
        pieces.extend(lines[done:before])
        pieces.append(line)
        done = before
    pieces.extend(lines[done:])
    return b"".join(pieces)


class _WriteError(Exception):
    pass


class _ClusterError(Exception):
    pass


def _write(stream, data):
    try:
        stream.write(data)
        stream.flush()
    except OSError as error:
        raise _WriteError(os.strerror(error.errno or 0)) from error


class _QuietAbandonedTimeouts(logging.Filter):
    """Drops asyncio's report of a timed-out attempt nobody waited for: on a loaded machine the
    cluster's connections time out and are tried again inside the library, which leaves such
    attempts behind; the runner reports every failure that matters in its own words."""

    def filter(self, record):
        abandoned = record.getMessage().startswith("Future exception was never retrieved")
        timed_out = record.exc_info is not None and isinstance(record.exc_info[1], TimeoutError)
        return not (abandoned and timed_out)


def _quiet_abandoned_timeouts():
    logging.getLogger("asyncio").addFilter(_QuietAbandonedTimeouts())


def _client(options):
    from distributed import Client, LocalCluster

    _quiet_abandoned_timeouts()

    if options.scheduler:
        return Client(options.scheduler, timeout="10s"), None
    workers = options.workers or len(os.sched_getaffinity(0))
    cluster = LocalCluster(n_workers=workers, threads_per_worker=1, processes=True,
                           dashboard_address="127.0.0.1:0", scheduler_kwargs={"dashboard": False},
                           silence_logs=logging.ERROR)
    return Client(cluster), cluster


def main(arguments):
    try:
        options = _parser().parse_args(arguments)
    except UsageError as error:
        sys.stderr.write(f"{PROGRAM}: {error}\nTry 'python3 -m {PROGRAM} --help'.\n")
        return 2
    files = options.files or ["-"]
    client = cluster = None
    try:
        try:
            client, cluster = _client(options)
        except (OSError, TimeoutError) as error:
            where = options.scheduler or "a local cluster"
            sys.stderr.write(f"{PROGRAM}: cannot reach {where}: {error}\n")
            return 1
        return _Run(client, options.mode, files, options.keep_going).run()
    except _WriteError as error:
        # Nothing more can reach the output, not even what the interpreter flushes at exit.
        os.dup2(os.open(os.devnull, os.O_WRONLY), sys.stdout.fileno())
        # Reported as the tool reports it, like every other message about the run's data.
        program = _tessarin._tool_program(options.mode)
        sys.stderr.write(f"{program}: write error: {error}\n")
        return 1
    except _ClusterError as error:
        # The answers before the failed chunk are written; none after it.
        sys.stderr.write(f"{PROGRAM}: the cluster failed: {error}\n")
        return 1
    except KeyboardInterrupt:
        return 130
    finally:
        _close(client, cluster)


def _close(client, cluster):
    if cluster is not None:
        # A worker that died is being replaced; closing the cluster while the new one starts
        # makes it report a fault of its own.
        try:
            client.wait_for_workers(len(cluster.workers), timeout=CLOSE_WAIT_SECONDS)
        except (OSError, TimeoutError):
            pass
    if client is not None:
        client.close()
    if cluster is not None:
        cluster.close()
