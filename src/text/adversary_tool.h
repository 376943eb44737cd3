// The fixed texts of tessarin-adversary.
#pragma once

#include <string_view>

namespace tessarin::text {

// The help below spells this name out in its own literal, so a new name has to be written in both.
inline constexpr std::string_view kAdversaryProgram = "tessarin-adversary";

// The compiler joins the pieces into one string, so a line of help ends only where its piece has a
// newline. Descriptions start after 19 characters, which leaves three spaces after the longest
// option, --fail-above N. The defaults (seed 1, 60 seconds, 400 steps, 8-32 givens, 10 grids) are
// plain text: change them together with the values the program uses.
inline constexpr std::string_view kAdversaryHelp =
    "Usage: tessarin-adversary [OPTION...]\n"
    "Hill-climbs over sparse grids for the ones the engine needs the most search nodes for,\n"
    "and reports the worst found with their nodes and median times.\n"
    "Climb i starts from a seed drawn from --seed and i, so a run of --restarts climbs is\n"
    "the same every time; --seconds stops the run (and the climbs going) at a time instead.\n"
    "\n"
    "  --seed N         the run's seed (default 1)\n"
    "  --seconds S      stop after S seconds of wall time (default 60)\n"
    "  --restarts N     stop after N climbs\n"
    "  --threads N      climbs at once (default 1)\n"
    "  --steps N        mutations tried in each climb (default 400)\n"
    "  --target T       count (to two), smallest (completion) or both, by turns (default both)\n"
    "  --givens A-B     givens of the starting grids and their mutants (default 8-32)\n"
    "  --top N          worst grids reported (default 10)\n"
    "  --fail-above N   exit 1 when a grid needs more than N nodes, printing the worst\n"
    "                   100 such grids and counting the rest\n"
    "  --progress       report each new worst grid of a target on standard error as the\n"
    "                   climbs finish, in the order of their numbers\n"
    "  --measure FILE   score the puzzles of FILE for both targets instead of climbing\n"
    "  --without NAME   search without the remedy NAME, for --measure and the climbs\n"
    "                   (repeatable)\n"
    "  --remedies       list the remedies' names, one a line\n"
    "  -h, --help       show this text\n";

}  // namespace tessarin::text
