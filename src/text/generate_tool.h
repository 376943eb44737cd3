// The fixed texts of tessarin-generate.
#pragma once

#include <string_view>

namespace tessarin::text {

inline constexpr std::string_view kGenerateProgram = "tessarin-generate";

inline constexpr std::string_view kGenerateHelp =
    "Usage: tessarin-generate --level easy|medium|hard [--count N] [--seed S]\n"
    "       tessarin-generate --rate [--steps] [-j N] [FILE...]   (- or no FILE: stdin)\n"
    "\n"
    "Generate: prints N puzzles of the level (default 1), one a line, 81 digits row by row with\n"
    "0 for an empty cell, each as soon as it is made. The same seed gives the same puzzles on\n"
    "every machine; without --seed a new seed is taken and reported as \"seed: S\" on standard\n"
    "error, so that the run can be repeated.\n"
    "\n"
    "Rate: reads puzzles from the files, or standard input when none is named: one a line, 81\n"
    "cells, 1-9 for a given, 0 or . for an empty cell; empty lines and lines starting with #\n"
    "are skipped. Prints for each puzzle its level and hardest technique (\"medium naked-pair\",\n"
    "or \"easy none\" when no cell is empty), \"unrated\" when the techniques cannot finish it,\n"
    "or \"invalid\" when it does not have exactly one solution. --steps also prints every\n"
    "step, indented: the technique, then r<row>c<column>=<digit> for a placement or\n"
    "r<row>c<column>-<digits> for removed candidates; rows and columns count from 1.\n"
    "Without --steps that is exactly one line for each puzzle line, in the order read.\n"
    "-j N or --jobs N rates on N threads (default: one for each processor it may use), with\n"
    "the same output for every N.\n"
    "\n"
    "Levels: easy needs singles only; medium also locked candidates and naked or hidden pairs\n"
    "and triples; hard also X-Wing, Swordfish, XY-Wing, XYZ-Wing and naked or hidden quads.\n"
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
