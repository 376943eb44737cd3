"""Tessarin: the engine, the rater, the generator and the canonical forms of the 9 by 9
number-placement puzzle.

A puzzle is a string of 81 cells in row-major order, a digit 1 to 9 for a given and 0 or . for
an empty cell. A string that holds no puzzle raises tessarin.Error (a ValueError) with the
problem the command-line tools report for such a line.

    >>> import tessarin
    >>> tessarin.rate(puzzle).level
    'medium'

The batch forms solve_many, rate_many and canon_many work on threads without the interpreter's
lock; python3 -m tessarin.dask runs the tools' work on a Dask cluster.
"""

from ._tessarin import (
    Candidates,
    Error,
    Rating,
    Step,
    __version__,
    canon,
    canon_many,
    count,
    first,
    generate,
    rate,
    rate_many,
    solve,
    solve_many,
)

__all__ = [
    "Candidates",
    "Error",
    "Rating",
    "Step",
    "__version__",
    "canon",
    "canon_many",
    "count",
    "first",
    "generate",
    "rate",
    "rate_many",
    "solve",
    "solve_many",
]
