// The fixed texts of tessarin-generate.
#pragma once

#include <string_view>

namespace tessarin::text {

// Holds the text tessarin-generate prints: the two halves of its help and the pieces of its
// messages. The constants are views of string literals, which live as long as the program, so they
// can be passed about without copying. A message about something the user typed is split around
// it, and Start, Middle and End in a name mark where the piece goes. Level names, symmetry names
// and rating limits are written out by hand in several of these texts, so a change to one needs
// the same change in the others.
inline constexpr std::string_view kGenerateProgram = "tessarin-generate";

// The help comes in two parts; between them the tool puts the paragraph on the levels, written
// from the rater's ladder.
inline constexpr std::string_view kGenerateHelpStart =
    "Usage: tessarin-generate --level easy|medium|hard|expert|extreme [--count N] [--seed S]\n"
    "         [--symmetry none|rot180|rot90|mirror|diagonal] [--minimal] [--rating MIN-MAX]\n"
    "       tessarin-generate --rate [--steps] [--explain] [-j N] [--keep-going]\n"
    "                         [--format text|json] [FILE...]   (- or none: standard input)\n"
    "\n"
    "Generate: prints N puzzles of the level (default 1), one a line, 81 digits row by row with\n"
    "0 for an empty cell, each as soon as it is made. The same seed gives the same puzzles on\n"
    "every machine; without --seed a new seed is taken and reported as \"seed: S\" on standard\n"
    "error, so that the run can be repeated. The givens keep the symmetry (default rot180, a\n"
    "half turn; rot90 a quarter turn, mirror left to right, diagonal across the main diagonal,\n"
    "none); --minimal keeps only puzzles from which no single given can go; --rating MIN-MAX\n"
    "keeps only puzzles rated from MIN to MAX (as 7.5-9.0), with or without a level. After\n"
    "the first, puzzles aim in turn at the techniques of the level (of any level without one)\n"
    "that can rate inside the band as their hardest step; a puzzle drawn for one is kept for\n"
    "another's turn, and one that a turn's draws miss and the run never gave is drawn for no\n"
    "more, so a rare technique (quads at hard) comes only now and then.\n"
    "Nested forcing chains (rated 10.6 and up) practically never come from thinning random\n"
    "grids; for them, and for a band above the forcing chains' 9.3, the generator starts from\n"
    "one of the puzzles it keeps that need one (taken from a collection rated above 11), in a\n"
    "random equivalent copy that keeps the symmetry, and moves orbits of givens until the rater\n"
    "finds a nested chain in a puzzle that is no copy of a kept one or of an earlier one; it is\n"
    "thinned when it still needs one then, so it may hold an orbit of givens that could go. It\n"
    "keeps such puzzles for none, rot180, rot90 (two only, so a long run may find no more) and\n"
    "diagonal, not for mirror: an extreme run with --symmetry mirror makes forcing chains where\n"
    "it would aim at nested ones, and a band above 9.3 is refused.\n"
    "\n"
    "Rate: reads puzzles from the files, or standard input when none is named: one a line, 81\n"
    "cells, 1-9 for a given, 0 or . for an empty cell, in the forms tessarin-solve reads\n"
    "(fields after the puzzle, candidates, grids of nine rows); empty lines and lines starting\n"
    "with # are skipped. Prints for each puzzle its level, its rating and the technique of\n"
    "its hardest step (\"medium 3.4 hidden-pair\", or \"easy 0.0 none\" when no cell is\n"
    "empty), \"unrated\" when the techniques cannot finish it, or \"invalid\" when it does not\n"
    "have exactly one solution. --steps also prints every step, indented: its rating, the\n"
    "technique, then r<row>c<column>=<digit> for a placement or r<row>c<column>-<digits> for\n"
    "removed candidates, and for the later techniques \"using\" and r<row>c<column>:<digits>\n"
    "for the candidates the pattern rests on; rows and columns count from 1.\n"
    "--explain prints every step, indented, as its rating and one sentence a learner can check\n"
    "on the grid (with --steps, under each step's line).\n"
    "Without --steps or --explain that is exactly one line for each puzzle line, in the order\n"
    "read.\n"
    "-j N or --jobs N rates on N threads (default: one for each processor it may use), with\n"
    "the same output for every N.\n"
    "--keep-going writes \"error: FILE:LINE: PROBLEM\" for a malformed puzzle and goes on (exit\n"
    "status 1); --format json writes one JSON object a line: puzzle, level, rating,\n"
    "technique, and with --steps the steps.\n"
    "\n"
    "Ratings: on the community's 1.0-12.0 difficulty scale, the one puzzle collectors rate on\n"
    "(a full house 1.0, pointing 2.6, a naked pair 3.0, an X-Wing 3.2, a Swordfish 3.8, an\n"
    "XY-Wing 4.2, a Jellyfish 5.2, forcing chains from 8.2, nested ones from 10.6); a chain\n"
    "rates higher the more links it takes. The rater always takes the cheapest step on offer\n"
    "and a puzzle rates as its hardest step, the same for every equivalent copy of it (digits\n"
    "relabelled, rows, columns, bands or stacks swapped, transposed). Its level is the least\n"
    "whose techniques finish it.\n"
    "\n";

// Opens a quote that kUnknownLevelEnd closes, with the refused word between them: for "hrad" the
// two give "unknown level 'hrad' (easy, medium, hard, expert, extreme)".
inline constexpr std::string_view kUnknownLevelStart = "unknown level '";
// The names stand in the order of the --level list in the help; a level added there belongs here
// and in kLevelNeeded too.
inline constexpr std::string_view kUnknownLevelEnd = "' (easy, medium, hard, expert, extreme)";
// A whole message, with nothing to insert. A band is named beside the level because the help lets
// --rating stand with or without one.
inline constexpr std::string_view kLevelNeeded =
    "--level easy|medium|hard|expert|extreme, --rating MIN-MAX or --rate is needed";
// Closes the quote around a refused symmetry, so the text before it has to end with an open quote,
// as kUnknownLevelStart does.
inline constexpr std::string_view kUnknownSymmetryEnd = "' (none, rot180, rot90, mirror, diagonal)";
// Ends inside an open quote: the refused word and a closing quote have to follow, as in "not
// '9.0-7.5'". By this wording a band of a single rating, such as 7.5-7.5, is allowed.
inline constexpr std::string_view kRatingBandNeeded =
    "--rating needs MIN-MAX, two ratings from 1.0 to 12.0 with MIN no more than MAX, not '";
// The 9.3 is the top of the forcing chains in the help. A band above it starts from kept puzzles,
// and none are kept for mirror, so the band is refused, while an extreme run with mirror makes
// forcing chains instead.
inline constexpr std::string_view kNoNestedSeeds =
    "--rating above 9.3 needs nested forcing chains, which --symmetry mirror cannot reach";
// "--rating outside the level: hard puzzles rate from 3.2 to 5.4"
inline constexpr std::string_view kBandOutsideLevelStart = "--rating outside the level: ";
// The spaces at both ends part it from the level's name before it and the lowest rating after it.
inline constexpr std::string_view kBandOutsideLevelMiddle = " puzzles rate from ";
// Complete as it stands. These options shape a puzzle being made, while --rate reads puzzles that
// already exist.
inline constexpr std::string_view kMakingOnly =
    "--symmetry, --minimal and --rating go with making puzzles, not with --rate";

// Begins with a newline that makes the blank line after the paragraph on the levels, so that
// paragraph has to end its own last line. kGenerateHelpStart already ends with a blank line, so
// the paragraph needs none in front.
inline constexpr std::string_view kGenerateHelpEnd =
    "\n"
    "Options take their value as --count N or --count=N; -- ends the options; -h or --help\n"
    "shows this text and --version the version.\n"
    "\n"
    "A file that cannot be read is reported and the other files are still rated. A malformed\n"
    "line is reported as FILE:LINE: PROBLEM and ends the run, so the ratings written are those\n"
    "of the puzzle lines before it, in order.\n"
    "\n"
    "Exit status: 0 on success, 1 when a file could not be read or the output could not be\n"
    "written, 2 for a usage error or a malformed line.\n";

}  // namespace tessarin::text
