// Hidden pairs in boxes: two digits left with the same two places in a box take those two
// cells, which lose every other digit. A deduction propagation does not make, for the searches
// that run long.
#pragma once

#include "engine/board.h"

namespace tessarin::engine {

// Applies every hidden pair of every box once, marking the digits that lose cells in
// board.changed for the propagation after it; true when any candidate went.
bool apply_hidden_pairs(BandBoard& board);

}  // namespace tessarin::engine
