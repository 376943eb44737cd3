"""The Python module against the command-line tools: every function gives what the tools
write on samples of the collections, errors carry the tools' messages, and the batch forms
equal the single forms while their threads are shown busy at once."""

import ast
import pathlib
import re
import threading

import pytest

import tessarin
from tessarin import _tessarin
from tools import CANON, GENERATE, NAMES, SOLVE, run, sample, tool_lines

NO_SOLUTION = "no solution"
CLASHING = "11" + "0" * 79     # two 1s in a row: no completion
EMPTY = "0" * 81               # every completion: the smallest is the answer
DOTTED = "." * 40 + "1" + "." * 40


@pytest.fixture(scope="module")
def puzzles():
    """Puzzles from every collection, with one without completion and two with several."""
    chosen = [puzzle for name in NAMES for puzzle in sample(name, 40)]
    return chosen + [CLASHING, EMPTY, DOTTED]


@pytest.fixture(scope="module")
def rated_puzzles():
    """Puzzles from every collection, then a full grid, one without completion and one with
    several (the last two invalid)."""
    chosen = [puzzle for name in NAMES for puzzle in sample(name, 8)]
    return chosen + [tessarin.solve(chosen[0]), CLASHING, EMPTY]


# Each function, how its answer reads as the tool's line, and the tool's command.
ANSWERS = [
    ("solve", lambda p: tessarin.solve(p) or NO_SOLUTION, [SOLVE]),
    ("first", lambda p: tessarin.first(p) or NO_SOLUTION, [SOLVE, "--first"]),
    ("count", lambda p: str(tessarin.count(p)), [SOLVE, "--count"]),
]


@pytest.mark.parametrize("name,answer,command", ANSWERS, ids=[a[0] for a in ANSWERS])
def test_answers_are_the_tools(puzzles, name, answer, command):
    assert [answer(p) for p in puzzles] == tool_lines(command, puzzles)


def test_rating_is_the_tools(rated_puzzles):
    ratings = [tessarin.rate(p) for p in rated_puzzles]
    assert [r.line for r in ratings] == tool_lines([GENERATE, "--rate"], rated_puzzles)
    assert [str(r) for r in ratings] == [r.line for r in ratings]
    for rating in ratings:
        words = rating.line.split()
        assert rating.level == words[0]
        if len(words) == 3:
            assert f"{rating.rating:.1f}" == words[1]
            assert rating.technique == words[2]
        else:
            assert (rating.rating, rating.technique) == (0.0, "")
    full, invalid = ratings[-3], ratings[-2]
    assert (full.line, full.technique, full.steps) == ("easy 0.0 none", "none", [])
    assert invalid.level == "invalid" and invalid.steps == []


def test_steps_are_the_tools(rated_puzzles):
    """Every step's fields say what the tool's step line says."""
    lines = tool_lines([GENERATE, "--rate", "--steps"], rated_puzzles)
    expected = []
    for puzzle in rated_puzzles:
        rating = tessarin.rate(puzzle)
        expected.append(rating.line)
        for step in rating.steps:
            expected.append(f"  {step.rating:.1f} {step.text}")
            # A forcing chain's branch paths follow its pattern after " ; ".
            words = step.text.split(" ; ")[0].split()
            assert words[0] == step.technique
            placed = f"r{step.row}c{step.column}={step.digit}"
            removed = [f"r{c.row}c{c.column}-{''.join(map(str, c.digits))}"
                       for c in step.removals]
            used = [f"r{c.row}c{c.column}:{''.join(map(str, c.digits))}" for c in step.uses]
            if step.digit:
                assert placed in words
            assert removed == [w for w in words if re.fullmatch(r"r\dc\d-\d+", w)]
            assert used == [w for w in words if re.fullmatch(r"r\dc\d:\d+", w)]
    assert expected == lines


def test_count_stops_at_its_limit(puzzles):
    one = puzzles[0]
    assert [tessarin.count(one, limit) for limit in (1, 2, 5)] == [1, 1, 1]
    assert [tessarin.count(EMPTY, limit) for limit in (1, 2, 5)] == [1, 2, 5]
    assert tessarin.count(CLASHING, limit=3) == 0


@pytest.mark.parametrize("level,seed", [("easy", 1), ("medium", 7), ("hard", 20261225)])
def test_generate_is_the_tools(level, seed):
    status, out, _ = run([GENERATE, "--level", level, "--count", "1", "--seed", str(seed)])
    assert status == 0
    assert tessarin.generate(level, seed) + "\n" == out.decode()
    assert tessarin.generate(level, seed=seed) == tessarin.generate(level, seed)


def test_generate_without_a_seed_makes_a_puzzle_of_the_level():
    puzzle = tessarin.generate("medium")
    assert tessarin.count(puzzle) == 1
    assert tessarin.rate(puzzle).level == "medium"


# Lines the tools refuse, and the library's own refusals.
MALFORMED = [
    "12x",
    "1" * 80,
    "1" * 82,
    "\x01" + "0" * 80,
    "0" * 40 + " " + "0" * 40,
]


def tool_problem(line):
    """The problem tessarin-solve names for a line: the end of FILE:LINE: PROBLEM."""
    status, out, err = run([SOLVE], input=(line + "\n").encode())
    assert (status, out) == (2, b"")
    return err.decode().rstrip("\n").split(": ", 2)[2]


@pytest.mark.parametrize("line", MALFORMED, ids=range(len(MALFORMED)))
def test_errors_carry_the_tools_messages(line):
    problem = tool_problem(line)
    for function in (tessarin.solve, tessarin.first, tessarin.count, tessarin.rate,
                     tessarin.canon):
        with pytest.raises(tessarin.Error) as raised:
            function(line)
        assert str(raised.value) == problem
    for batch in (tessarin.solve_many, tessarin.rate_many, tessarin.canon_many):
        with pytest.raises(tessarin.Error) as raised:
            batch([DOTTED, line])
        assert str(raised.value) == problem


def test_other_errors():
    for text in ("", "# a comment", "\n"):
        with pytest.raises(tessarin.Error, match="no puzzle"):
            tessarin.solve(text)
    with pytest.raises(tessarin.Error, match="limit"):
        tessarin.count(DOTTED, 0)
    status, _, err = run([GENERATE, "--level", "nope"])
    assert status == 2
    with pytest.raises(tessarin.Error) as raised:
        tessarin.generate("nope", 1)
    assert "tessarin-generate: " + str(raised.value) == err.decode().splitlines()[0]
    assert issubclass(tessarin.Error, ValueError)


def test_puzzles_may_be_bytes_and_end_in_a_newline(puzzles):
    puzzle = puzzles[3]
    assert tessarin.solve(puzzle.encode()) == tessarin.solve(puzzle + "\n") == \
        tessarin.solve(puzzle + "\r\n")


@pytest.mark.parametrize("threads", [1, 3, None])
def test_batches_equal_single_calls(puzzles, rated_puzzles, threads):
    assert tessarin.solve_many(puzzles, threads=threads) == [tessarin.solve(p) for p in puzzles]
    lines = [r.line for r in tessarin.rate_many(rated_puzzles, threads)]
    assert lines == [tessarin.rate(p).line for p in rated_puzzles]
    assert tessarin.solve_many([], threads) == []


def test_a_batch_raises_the_first_error_by_position(puzzles):
    # With four threads the later error, at the end of its thread's share, comes last.
    batch = list(puzzles)
    batch[63] = "1" * 80
    batch[16] = "12x"
    for threads in (1, 4):
        with pytest.raises(tessarin.Error, match="bad character 'x' at column 3"):
            tessarin.solve_many(batch, threads=threads)


@pytest.fixture
def rendezvous():
    yield _tessarin._arm_rendezvous
    _tessarin._arm_rendezvous(0)


@pytest.mark.parametrize("batch", [tessarin.solve_many, tessarin.rate_many, tessarin.canon_many])
def test_batch_threads_are_busy_at_once(puzzles, rendezvous, batch):
    # Each of the four threads waits before its first puzzle until all four wait: the batch
    # ends with the meeting made only when they ran at the same time.
    rendezvous(4)
    batch(puzzles[:80], threads=4)
    assert _tessarin._rendezvous_met()
    # One thread never meets a second, which shows the hook can fail.
    rendezvous(2, 0.05)
    batch(puzzles[:20], threads=1)
    assert not _tessarin._rendezvous_met()


def test_calls_let_other_python_threads_run(puzzles, rendezvous):
    # Two Python threads, each with a batch of one thread: they meet in the native code only
    # when neither holds the interpreter's lock there.
    rendezvous(2)
    workers = [threading.Thread(target=tessarin.solve_many, args=(puzzles[:20], 1))
               for _ in range(2)]
    for worker in workers:
        worker.start()
    for worker in workers:
        worker.join()
    assert _tessarin._rendezvous_met()


def test_every_function_has_a_stub_and_a_docstring():
    stubs = pathlib.Path(tessarin.__file__).with_suffix(".pyi")
    tree = ast.parse(stubs.read_text())
    stubbed = {node.name for node in tree.body
               if isinstance(node, (ast.FunctionDef, ast.ClassDef))}
    public = set(tessarin.__all__) - {"__version__"}
    assert public == stubbed
    for name in public:
        assert getattr(tessarin, name).__doc__, name
    assert tessarin.__version__ == run([SOLVE, "--version"])[1].decode().split()[-1]


def grid_of_rows(puzzle):
    """The puzzle as nine lines of cells with a bar between the stacks."""
    rows = [puzzle[r * 9:(r + 1) * 9] for r in range(9)]
    return "\n".join(" ".join(row[:3]) + " | " + " ".join(row[3:6]) + " | " + " ".join(row[6:])
                     for row in rows) + "\n"


# The empty grid with its first cell narrowed to 2 or 3: the smallest completion starts with 2.
NARROWED = ".23......" + "123456789" * 80


def test_every_form_the_tools_read(puzzles):
    puzzle = puzzles[0]
    forms = [grid_of_rows(puzzle), puzzle + ",11.9", NARROWED]
    for name, answer, command in ANSWERS:
        assert [answer(p) for p in forms] == tool_lines(command, forms), name
    assert tessarin.solve(grid_of_rows(puzzle)) == tessarin.solve(puzzle)
    assert tessarin.solve(NARROWED).startswith("2")
    assert tessarin.rate(grid_of_rows(puzzle)).line == tessarin.rate(puzzle).line
    with pytest.raises(tessarin.Error, match="more than one puzzle"):
        tessarin.solve(puzzle + "\n" + puzzle)


@pytest.fixture(scope="module")
def canon_puzzles(puzzles):
    """The puzzles that have a form: all but the clashing one, with a full grid and a grid of
    rows."""
    chosen = [p for p in puzzles if p != CLASHING]
    return chosen + [tessarin.solve(chosen[0]), grid_of_rows(chosen[1])]


def test_canon_is_the_tools(canon_puzzles):
    assert [tessarin.canon(p) for p in canon_puzzles] == tool_lines([CANON], canon_puzzles)


def copy_of(puzzle):
    """An equivalent puzzle: transposed, the bands and the rows of the first band permuted,
    the digits relabelled."""
    rows = [puzzle[r * 9:(r + 1) * 9] for r in range(9)]
    columns = ["".join(row[c] for row in rows) for c in range(9)]
    moved = columns[6:9] + columns[3:6] + [columns[1], columns[2], columns[0]]
    relabel = str.maketrans("123456789", "519372846")
    return "".join(moved).translate(relabel)


def givens(puzzle):
    return sum(cell in "123456789" for cell in puzzle)


def test_copies_share_their_form_and_others_do_not(canon_puzzles):
    chosen = canon_puzzles[:40]
    forms = tessarin.canon_many(chosen)
    assert tessarin.canon_many([copy_of(p) for p in chosen]) == forms
    assert all(copy_of(p) != p for p in chosen)
    assert len(set(forms)) == len(set(chosen))
    for puzzle, form in zip(chosen, forms):
        assert givens(form) == givens(puzzle)
        assert tessarin.count(form) == tessarin.count(puzzle)


@pytest.mark.parametrize("threads", [1, 3, None])
def test_canon_batches_equal_single_calls(canon_puzzles, threads):
    assert tessarin.canon_many(canon_puzzles, threads) == \
        [tessarin.canon(p) for p in canon_puzzles]
    assert tessarin.canon_many([], threads) == []


def placed(*givens):
    """The empty grid with the givens (row, column, digit) placed, rows and columns from 1."""
    cells = ["0"] * 81
    for row, column, digit in givens:
        cells[(row - 1) * 9 + column - 1] = str(digit)
    return "".join(cells)


# Puzzles without a form: clashes in a row, a column and a box, one in a row and a box (the
# row is named), two clashes (the first in reading order is named); candidates given.
REFUSED = [
    placed((1, 1, 5), (1, 9, 5)),
    placed((2, 3, 7), (8, 3, 7)),
    placed((4, 4, 3), (6, 6, 3)),
    placed((1, 1, 6), (1, 2, 6)),
    placed((2, 5, 4), (2, 6, 4), (1, 1, 2), (9, 1, 2)),
    NARROWED,
]


def canon_problem(line):
    """The problem tessarin-canon names for a line."""
    status, out, err = run([CANON], input=(line + "\n").encode())
    assert (status, out) == (2, b"")
    return err.decode().rstrip("\n").split(": ", 2)[2]


@pytest.mark.parametrize("line", REFUSED, ids=range(len(REFUSED)))
def test_canon_refuses_as_the_tool_does(line):
    problem = canon_problem(line)
    assert problem.startswith(("givens clash: two ", "candidates given"))
    with pytest.raises(tessarin.Error) as raised:
        tessarin.canon(line)
    assert str(raised.value) == problem
    with pytest.raises(tessarin.Error) as raised:
        tessarin.canon_many([DOTTED, line], threads=2)
    assert str(raised.value) == problem
