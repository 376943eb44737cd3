"""What the Python tests share: the built tools, samples of the collections, runs of a tool."""

import os
import pathlib
import subprocess

SOLVE = os.environ.get("TESSARIN_SOLVE", "")
GENERATE = os.environ.get("TESSARIN_GENERATE", "")
CANON = os.environ.get("TESSARIN_CANON", "")
COLLECTIONS = pathlib.Path(os.environ.get("TESSARIN_COLLECTIONS", ""))

NAMES = ("clue17", "top1465", "hardest375", "hardest11plus")


def collection(name):
    path = COLLECTIONS / f"{name}.txt"
    if not path.is_file():
        raise FileNotFoundError(f"the collection {path} is missing")
    return [line for line in path.read_text().splitlines() if line and not line.startswith("#")]


def sample(name, size):
    """size puzzles spread evenly over the collection."""
    puzzles = collection(name)
    step = max(1, len(puzzles) // size)
    return puzzles[::step][:size]


def tool_lines(command, puzzles):
    """What a tool writes for the puzzle lines, as a list of lines."""
    text = "".join(puzzle + "\n" for puzzle in puzzles)
    done = subprocess.run(command, input=text, capture_output=True, text=True, check=True)
    return done.stdout.splitlines()


def run(command, **keywords):
    """A run of a program: (exit status, standard output bytes, standard error bytes)."""
    if "input" not in keywords:
        keywords["stdin"] = subprocess.DEVNULL
    done = subprocess.run(command, capture_output=True, **keywords)
    return done.returncode, done.stdout, done.stderr
