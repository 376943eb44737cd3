// Small helpers for building candidate states by hand and reading steps back, so a test can
// state a technique's pattern and the exact changes it must bring in rows and columns 1 to 9.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "grid/grid.h"
#include "rater/board.h"
#include "rater/step.h"

namespace tessarin::rater::testing {

// "r3c5" (rows and columns from 1) to a cell index.
int cell_named(std::string_view name);

// A board with every cell empty and every digit allowed: no technique fires on it, so a
// fixture only adds the pattern it is about.
Board open_board();

// The cell keeps only the digits listed, e.g. "47".
void keep_only(Board& board, std::string_view cell, std::string_view digits);

// The digit leaves every cell of the row (1 to 9) except the listed columns, e.g. "27".
void confine_in_row(Board& board, int row, int digit, std::string_view columns);

// The same down a column (1 to 9), except the listed rows.
void confine_in_column(Board& board, int column, int digit, std::string_view rows);

// The board a pencil-mark grid shows: 81 fields, row by row, apart by blanks or line ends; a
// field of one digit is a digit placed, a longer one the candidates of an empty cell. A state
// the ladder reaches has no empty cell left with one candidate, so nothing is lost.
Board board_from_marks(std::string_view marks);

// A valid full grid (shifted rows), to blank cells out of.
Grid pattern_grid();

// Removals keyed by cell, from a step or from text such as "r1c4-5 r2c2-47".
using Changes = std::map<int, Mask>;
Changes changes_of(const Step& step);
Changes changes_named(std::string_view text);

// The step's text without its branch paths (a forcing chain's), for checks of what it found
// rather than how its branches are told.
std::string head_of(const Step& step);

// Removals as text, cell by cell, for the messages of failed checks.
std::string changes_text(const Changes& changes);

}  // namespace tessarin::rater::testing
