// The puzzle line format: 81 cells in row-major order, a digit 1 to 9 for a given and '0' or
// '.' for an empty cell. Empty lines and lines starting with '#' hold no puzzle.
#pragma once

#include <string>
#include <string_view>

#include "grid/grid.h"

namespace tessarin {

enum class LineKind { kPuzzle, kSkipped, kMalformed };

struct ParsedLine {
    LineKind kind;
    std::string problem;  // what is wrong with a malformed line, empty otherwise
};

// Reads one line without its newline; a carriage return at its end is ignored. Fills the grid
// only for a puzzle line.
ParsedLine parse_puzzle_line(std::string_view line, Grid& grid);

}  // namespace tessarin
