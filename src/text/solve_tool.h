// The fixed texts of tessarin-solve.
#pragma once

#include <string_view>

namespace tessarin::text {

// Supplies the words tessarin-solve writes: the answers that stand in place of a completion, an
// error and the help. The answers are part of the output format, since each puzzle gets one line
// and the help quotes them word for word; a change to one changes what scripts read and has to be
// made in the help as well. None of the answers ends with a newline, so the end of the line has to
// be added when it is written.
inline constexpr std::string_view kSolveProgram = "tessarin-solve";

// The answer for a puzzle without a completion.
inline constexpr std::string_view kNoSolution = "no solution";

// The answers of --minimal besides kNoSolution; "not minimal" is followed by the givens that
// can go, each after a space.
inline constexpr std::string_view kSeveralSolutions = "several solutions";
// The whole line for a puzzle with exactly one completion that needs each of its givens; no list
// follows, because nothing can go.
inline constexpr std::string_view kMinimal = "minimal";
// No trailing space, because each given brings its own in front: with r1c3 and r5c7 the line is
// "not minimal r1c3 r5c7". The text contains kMinimal, so a reader of the output has to compare
// the start of the line and not search for the word.
inline constexpr std::string_view kNotMinimal = "not minimal";

// --minimal takes the givens alone, so a puzzle that comes with candidates is malformed.
inline constexpr std::string_view kMinimalReadsNoCandidates =
    "candidates given, which --minimal does not read";

// Plain --count stops at 2, which then means two or more; with --count=5 a puzzle with three
// completions gives 3 and one with nine gives 5. The givens that --minimal lists can each go
// alone, with the others kept, so taking out two of them at once may still leave several
// completions.
inline constexpr std::string_view kSolveHelp =
    "Usage: tessarin-solve [--count[=N] | --first | --minimal] [-j N] [--stats]\n"
    "                      [--keep-going] [--format text|json] [FILE...]\n"
    "Completes the puzzles read from the files, or from standard input when no file is named\n"
    "or for \"-\". One puzzle a line: 81 cells in row-major order, 1-9 for a given, any of\n"
    "0 . * _ - for an empty cell, then perhaps fields after white space or a comma; or a line\n"
    "of 729 candidates (nine places a cell, digit or . or 0); or a grid of nine rows, one a\n"
    "line, with | + - separators allowed, or of nine rows of groups of candidates. Empty lines\n"
    "and lines starting with # are skipped; a grid ends with its ninth row (see the manual).\n"
    "\n"
    "Writes exactly one line for each puzzle, in the order read, so the answers can be\n"
    "pasted beside the puzzles: the smallest completion as 81 digits, or \"no solution\".\n"
    "\n"
    "  --count      write the number of completions instead: 0, 1 or 2 (two or more)\n"
    "  --count=N    write the exact number of completions up to N, and N for N or more;\n"
    "               the time grows with N\n"
    "  --minimal    write \"minimal\" when the puzzle has one completion and none of its\n"
    "               givens can go without making it several; otherwise \"not minimal\" and\n"
    "               each given that could go on its own, the others kept, as rRcC in\n"
    "               reading order (\"not minimal r1c3 r5c7\"); \"no solution\" or\n"
    "               \"several solutions\" for a puzzle without exactly one completion;\n"
    "               puzzles with candidates are not read\n"
    "  --first      write the first completion found, which is quicker; on a puzzle with\n"
    "               several completions it may differ from the smallest\n"
    "  -j, --jobs N solve on N threads (default: one for each processor it may use); the\n"
    "               output is the same for every N\n"
    "  --stats      write the slowest puzzle, the puzzle that took the most search nodes,\n"
    "               then as the last line the puzzles, the seconds of wall time and of\n"
    "               solving, and puzzles per second, on standard error\n"
    "  --keep-going write \"error: FILE:LINE: PROBLEM\" for a malformed puzzle and go on;\n"
    "               the exit status is then 1\n"
    "  --format F   text (the default) or json: one JSON object a line, with the puzzle,\n"
    "               its solution or count (with --minimal, \"minimal\" and \"removable\"),\n"
    "               and its search nodes with --stats\n"
    "  -h, --help   show this text\n"
    "  --version    show the version\n"
    "  --           end of the options: every word after it is a file\n"
    "Options take their value as -j 4, --jobs 4 or --jobs=4.\n"
    "\n"
    "A file that cannot be read is reported and the other files are still solved. A malformed\n"
    "line is reported as FILE:LINE: PROBLEM and, without --keep-going, ends the run: the\n"
    "answers written so far are those of the puzzle lines before it, so the output never\n"
    "pairs an answer with the wrong puzzle.\n"
    "\n"
    "Exit status: 0 when every puzzle was answered, 1 when a file could not be read, the\n"
    "output could not be written or (with --keep-going) a puzzle was malformed, 2 for a usage\n"
    "error or a malformed line.\n";

}  // namespace tessarin::text
