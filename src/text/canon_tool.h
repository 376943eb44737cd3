// The fixed texts of tessarin-canon.
#pragma once

#include <string_view>

namespace tessarin::text {

// Also spelled out in kCanonReadsNoCandidates and in the help, which do not pick up a change made
// here.
inline constexpr std::string_view kCanonProgram = "tessarin-canon";

// A form is that of the givens alone, so a puzzle that comes with candidates is malformed.
inline constexpr std::string_view kCanonReadsNoCandidates =
    "candidates given, which tessarin-canon does not read";

// Givens that share a unit: "givens clash: two 5s in row 1", or the start alone when the
// clash cannot be placed.
inline constexpr std::string_view kGivensClash = "givens clash";
// The digit goes straight between this and the next piece, then the unit's name: the spaces at the
// ends belong to the message.
inline constexpr std::string_view kGivensClashTwo = ": two ";
// The plural s is glued to the digit, so 5 reads as 5s.
inline constexpr std::string_view kGivensClashIn = "s in ";

// All forms have 81 digits, so the smallest string is also the smallest number. Rows have 6^4
// orders, columns 6^4, and the transposition doubles them: 3,359,232 arrangements before any digit
// is relabelled. The chance given for --dedup comes from about n*n/2 pairs, each sharing a 64-bit
// hash with chance 1/2^64: for 2^20 puzzles that is 2^40/2^65, about 1 in 33 million. A malformed
// puzzle gives status 2 when it ends the run but 1 under --keep-going, a difference scripts can
// depend on.
inline constexpr std::string_view kCanonHelp =
    "Usage: tessarin-canon [--dedup] [-j N] [--keep-going] [--format text|json] [FILE...]\n"
    "Writes the canonical form of each puzzle read from the files, or from standard input when\n"
    "no file is named or for \"-\". Puzzles are read as by tessarin-solve: a line of 81 cells,\n"
    "1-9 for a given, any of 0 . * _ - for an empty cell, then perhaps fields after white\n"
    "space or a comma; or a grid of nine rows, one a line, with | + - separators allowed.\n"
    "Empty lines and lines starting with # are skipped. Full grids are puzzles like any other;\n"
    "puzzles given with candidates are not read.\n"
    "\n"
    "The form of a puzzle is the smallest of the 81-digit strings (0 for an empty cell) of all\n"
    "the puzzles equivalent to it: digits relabelled, rows permuted within their bands, bands\n"
    "permuted, the same for columns and stacks, and the grid transposed. Two puzzles are\n"
    "copies of each other exactly when their forms are the same. One line is written for each\n"
    "puzzle, in the order read.\n"
    "\n"
    "  --dedup      write instead each puzzle whose form was not met before, as it was given\n"
    "               (its lines and fields), in the order read; a 64-bit hash of each form is\n"
    "               kept, so two inequivalent puzzles among n are taken for copies with a\n"
    "               chance of about n*n/2^65\n"
    "  -j, --jobs N work on N threads (default: one for each processor it may use); the\n"
    "               output is the same for every N\n"
    "  --keep-going write \"error: FILE:LINE: PROBLEM\" for a malformed puzzle and go on;\n"
    "               the exit status is then 1\n"
    "  --format F   text (the default) or json: one JSON object a line, with the puzzle and\n"
    "               its \"form\"\n"
    "  -h, --help   show this text\n"
    "  --version    show the version\n"
    "  --           end of the options: every word after it is a file\n"
    "Options take their value as -j 4, --jobs 4 or --jobs=4.\n"
    "\n"
    "A file that cannot be read is reported and the other files are still read. A malformed\n"
    "puzzle, or one whose givens clash, is reported as FILE:LINE: PROBLEM and ends the run\n"
    "(unless --keep-going): the lines written so far are those of the puzzles before it.\n"
    "\n"
    "Exit status: 0 when every puzzle was answered, 1 when a file could not be read, the\n"
    "output could not be written or --keep-going went past a malformed puzzle, 2 for a usage\n"
    "error or a malformed puzzle.\n";

}  // namespace tessarin::text
