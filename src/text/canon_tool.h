// The fixed texts of tessarin-canon.
#pragma once

#include <string_view>

namespace tessarin::text {

inline constexpr std::string_view kCanonProgram = "tessarin-canon";

inline constexpr std::string_view kCanonHelp =
    "Usage: tessarin-canon [--dedup] [-j N] [FILE...]\n"
    "Writes the canonical form of each puzzle read from the files, or from standard input when\n"
    "no file is named or for \"-\". One puzzle a line: 81 cells in row-major order, 1-9 for a\n"
    "given, 0 or . for an empty cell; empty lines and lines starting with # are skipped. Full\n"
    "grids are puzzles like any other.\n"
    "\n"
    "The form of a puzzle is the smallest of the 81-digit strings (0 for an empty cell) of all\n"
    "the puzzles equivalent to it: digits relabelled, rows permuted within their bands, bands\n"
    "permuted, the same for columns and stacks, and the grid transposed. Two puzzles are\n"
    "copies of each other exactly when their forms are the same. One line is written for each\n"
    "puzzle line, in the order read.\n"
    "\n"
    "  --dedup      write instead each puzzle whose form was not met before, as 81 digits in\n"
    "               the arrangement given, in the order read; a 64-bit hash of each form is\n"
    "               kept, so two inequivalent puzzles among n are taken for copies with a\n"
    "               chance of about n*n/2^65\n"
    "  -j, --jobs N work on N threads (default: one for each processor it may use); the\n"
    "               output is the same for every N\n"
    "  -h, --help   show this text\n"
    "  --version    show the version\n"
    "  --           end of the options: every word after it is a file\n"
    "Options take their value as -j 4, --jobs 4 or --jobs=4.\n"
    "\n"
    "A file that cannot be read is reported and the other files are still read. A malformed\n"
    "line, or a puzzle whose givens clash, is reported as FILE:LINE: PROBLEM and ends the run:\n"
    "the lines written so far are those of the puzzle lines before it.\n"
    "\n"
    "Exit status: 0 when every puzzle was answered, 1 when a file could not be read or the\n"
    "output could not be written, 2 for a usage error or a malformed line.\n";

}  // namespace tessarin::text
