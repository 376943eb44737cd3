// Reading puzzles one a line, as the collections and the shipped files hold them.
#pragma once

#include <string>
#include <string_view>

#include "grid/grid.h"

namespace tessarin::tools {

enum class LineKind { kPuzzle, kSkip, kMalformed };

// A puzzle line is 81 cells, row by row: a digit 1-9 for a given, '0' or '.' for an empty cell.
// A carriage return before the line end is ignored; empty lines and lines starting with '#'
// are skipped. On kMalformed, problem says what is wrong.
LineKind read_puzzle_line(std::string_view line, Grid& puzzle, std::string& problem);

// The 81 cells as digits, 0 for an empty cell.
std::string puzzle_line(const Grid& puzzle);

}  // namespace tessarin::tools
