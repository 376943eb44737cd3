// The puzzles of one input, one a line, with the lines that hold none skipped.
#pragma once

#include <string>

#include "cli/line_reader.h"
#include "grid/grid.h"

namespace tessarin::cli {

enum class Next { kPuzzle, kMalformed, kEnd };

// Reads lines up to the next puzzle and fills the grid with it. kMalformed sets problem to what
// is wrong with the line (reader.number() is its number); kEnd comes at the end of the input
// and after a read error (reader.error()).
Next next_puzzle(LineReader& reader, Grid& grid, std::string& problem);

}  // namespace tessarin::cli
