// The engine's depth-first search: propagation at every node, branching on a two-candidate
// cell with the most open peers (else a cell with the fewest candidates).
#pragma once

#include "solver/board.h"

namespace tessarin::engine {

// Counts the completions of the board, stopping at limit (at least 1). When one is found and
// first is not null, the first one found is stored there as a solved board.
int count_completions(const Board& board, int limit, Board* first);

}  // namespace tessarin::engine
