// The fixed texts of tessarin-print and of the pages it draws.
#pragma once

#include <string_view>

namespace tessarin::text {

// Gives tessarin-print its help, its font and the words it puts on the page. A caption is built
// from the puzzle's number, kCaptionSeparator and then the level and rating or one of the notes,
// so the notes carry no spaces or separators of their own. The defaults and limits named in the
// help are plain text and have to be changed by hand when an option changes.
inline constexpr std::string_view kPrintProgram = "tessarin-print";

// The font of every text on a page, found by family name through fontconfig.
inline constexpr const char* kPrintFontFamily = "DejaVu Sans";
// Repeats the family name from kPrintFontFamily, so the two have to change together. A missing
// font need not stop the run: fontconfig offers the nearest match instead.
inline constexpr std::string_view kFontMissing =
    "the font DejaVu Sans is not installed (Debian: fonts-dejavu-core); another is used";

// Caption parts: "7 · Hard 3.4", "7 · no solution"; a solution "7", "7 · one of several".
inline constexpr std::string_view kCaptionSeparator = " \u00b7 ";
// Named apart from kNoSolution in the solver's texts, although the words are the same: both are in
// this namespace, and one name defined twice would not compile where both headers are included.
inline constexpr std::string_view kNoSolutionNote = "no solution";
inline constexpr std::string_view kSeveralSolutionsNote = "several solutions";
// For the caption of a printed solution, where kSeveralSolutionsNote is for the puzzle: it tells
// the reader that the grid shown is not the only answer.
inline constexpr std::string_view kOneOfSeveralNote = "one of several solutions";
inline constexpr std::string_view kSolutionsHeading = "Solutions";

// Unlike the tools that write a line for each puzzle, this one promises no output at all after a
// malformed line, and it counts a run without puzzles as an error with status 2.
inline constexpr std::string_view kPrintHelp =
    "Usage: tessarin-print [--format pdf|svg|png] [-o FILE] [--per-page 1|2|4|6] [--solutions]\n"
    "                      [--page a4|letter] [--title TEXT] [--no-rating] [--dpi N] [-j N]\n"
    "                      [FILE...]\n"
    "Prints the puzzles read from the files, or from standard input when no file is named or\n"
    "for \"-\", as the pages of a puzzle book. One puzzle a line: 81 cells in row-major order,\n"
    "1-9 for a given, 0 or . for an empty cell; empty lines and lines starting with # are\n"
    "skipped. The puzzles are numbered from 1 in the order read; each caption gives the\n"
    "number, the level and the rating, or notes that the puzzle has no solution or several.\n"
    "\n"
    "  -f, --format F    pdf (default), svg or png; without it, taken from the --output\n"
    "                    name's ending when that is .pdf, .svg or .png\n"
    "  -o, --output FILE write to FILE (default: standard output). A PDF holds every page;\n"
    "                    SVG and PNG make one file a page, FILE-1.svg, FILE-2.svg, ..., or\n"
    "                    FILE itself when there is one page; standard output takes a PDF\n"
    "                    or one page of SVG or PNG (PDF and PNG not on a terminal)\n"
    "  --per-page N      puzzles on a page: 1, 2, 4 or 6 (default 4)\n"
    "  --solutions       add the solutions, smaller, on pages after the puzzles\n"
    "  --page P          paper size: a4 (default) or letter\n"
    "  --title TEXT      a heading on every page\n"
    "  --no-rating       leave the level and the rating out of the captions\n"
    "  --dpi N           the resolution of PNG pages, 30 to 600 (default 150)\n"
    "  -j, --jobs N      rate on N threads (default: one for each processor it may use)\n"
    "  -h, --help        show this text\n"
    "  --version         show the version\n"
    "  --                end of the options: every word after it is a file\n"
    "Options take their value as -o book.pdf, --output book.pdf or --output=book.pdf.\n"
    "\n"
    "A file that cannot be read is reported and the puzzles of the others are still printed.\n"
    "A malformed line is reported as FILE:LINE: PROBLEM and nothing is written.\n"
    "\n"
    "Exit status: 0 when every puzzle was printed, 1 when a file could not be read or the\n"
    "output could not be written, 2 for a usage error, a malformed line or no puzzle at all.\n";

}  // namespace tessarin::text
