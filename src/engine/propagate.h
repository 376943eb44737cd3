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

}  // namespace tessarin::engine
