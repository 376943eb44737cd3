// Propagation: the deductions the engine makes before it has to guess.
#pragma once

#include "solver/board.h"

namespace tessarin::engine {

// Applies, until none of them changes anything: locked candidates of each digit inside each
// band (rows against boxes), hidden singles in rows and boxes, naked singles, hidden singles
// in columns. Returns false as soon as the board is shown to have no completion.
bool propagate(Board& board);

}  // namespace tessarin::engine
