# Type stubs of the tessarin package, whose functions live in the native core.
from typing import List, Optional, Sequence, Union

PuzzleText = Union[str, bytes]

__version__: str

class Error(ValueError):
    """A string that holds no puzzle, or an argument out of range."""

class Candidates:
    """The candidates of one cell that a step names."""

    @property
    def row(self) -> int: ...
    @property
    def column(self) -> int: ...
    @property
    def digits(self) -> List[int]: ...

class Step:
    """One step of the rater's solve: the simplest technique that changed something."""

    @property
    def technique(self) -> str: ...
    @property
    def rating(self) -> float: ...
    @property
    def row(self) -> int: ...
    @property
    def column(self) -> int: ...
    @property
    def digit(self) -> int: ...
    @property
    def removals(self) -> List[Candidates]: ...
    @property
    def uses(self) -> List[Candidates]: ...
    @property
    def length(self) -> int: ...
    @property
    def text(self) -> str: ...

class Rating:
    """A puzzle rated by the hardest step its solve needs."""

    @property
    def level(self) -> str:
        """'easy', 'medium', 'hard', 'expert', 'extreme', 'unrated' or 'invalid'."""
    @property
    def rating(self) -> float: ...
    @property
    def technique(self) -> str: ...
    @property
    def steps(self) -> List[Step]: ...
    @property
    def line(self) -> str:
        """What tessarin-generate --rate writes for the puzzle."""

def solve(puzzle: PuzzleText) -> str:
    """The smallest completion as 81 digits, '' when there is none."""

def count(puzzle: PuzzleText, limit: int = 2) -> int:
    """The number of completions, stopping at limit (2 tells whether it is unique)."""

def first(puzzle: PuzzleText) -> str:
    """The first completion the search finds (quicker than solve), '' when there is none."""

def rate(puzzle: PuzzleText) -> Rating:
    """The puzzle rated as a person solves it."""

def generate(level: str, seed: Optional[int] = None) -> str:
    """A puzzle of the level ('easy' ... 'extreme') from the seed; a fresh seed when None."""

def canon(puzzle: PuzzleText) -> str:
    """The canonical form as 81 digits, as tessarin-canon writes it: the smallest string of all
    the puzzles equivalent to this one, so copies share it. Error for a puzzle given with
    candidates or whose givens clash."""

def solve_many(puzzles: Sequence[PuzzleText], threads: Optional[int] = None) -> List[str]:
    """solve over a list on threads (default: one per processor)."""

def rate_many(puzzles: Sequence[PuzzleText], threads: Optional[int] = None) -> List[Rating]:
    """rate over a list on threads (default: one per processor)."""

def canon_many(puzzles: Sequence[PuzzleText], threads: Optional[int] = None) -> List[str]:
    """canon over a list on threads (default: one per processor)."""
