"""The Python module's batch form as a whole process, for timing against tessarin-solve:
solves the puzzle lines of a file with solve_many and writes what the tool writes.

    python3 solve_many.py FILE THREADS >/dev/null
"""

import sys

import tessarin


def main():
    path, threads = sys.argv[1], int(sys.argv[2])
    with open(path, "rb") as file:
        puzzles = [line for line in file.read().splitlines()
                   if line and not line.startswith(b"#")]
    completions = tessarin.solve_many(puzzles, threads=threads)
    sys.stdout.write("".join((c or "no solution") + "\n" for c in completions))


if __name__ == "__main__":
    main()
