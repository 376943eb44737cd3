// Propagation: the deductions the engine makes before it has to guess.
#pragma once

#include "engine/board.h"

namespace tessarin::engine {

// Applies, until none of them changes anything: locked candidates of each digit inside each
// band (rows against boxes) and inside each stack (columns against boxes), hidden singles in
// rows, boxes and columns, naked singles. Returns false as soon as the board is shown to have
// no completion.
bool propagate(BandBoard& board);

// The same, also giving for each band the open cells left with exactly two candidates when
// the board is not shown to be without completion: the cells the search branches on.
bool propagate(BandBoard& board, std::uint32_t (&pairs)[kBands]);

// Where propagation showed a board to have no completion: a digit left no way through a band
// or a stack, or a cell left no digit.
struct Conflict {
    int band = -1;   // the band, for a digit or a cell
    int stack = -1;  // the stack, for a digit
    int cell = -1;   // the cell left with no digit
};

// The same, also telling where the board was shown to have no completion when it is.
bool propagate(BandBoard& board, std::uint32_t (&pairs)[kBands], Conflict& conflict);

}  // namespace tessarin::engine
