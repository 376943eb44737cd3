// The engine's depth-first search: propagation at every node, branching on a two-candidate
// cell with the most open peers (else a cell with the fewest candidates); a count that runs
// past its budget restarts, branching where its refutations happened (failure_weights.h). A
// count that stalls also asks at each node whether every band and stack can still be filled
// (band_filling.h).
#pragma once

#include "engine/board.h"
#include "engine/failure_weights.h"

namespace tessarin::engine {

// Counts the completions of the board, stopping at limit (at least 1). When one is found and
// first is not null, the first one found is stored there as a solved board. Adds the search
// nodes visited (boards propagated after a guessed placement) to nodes.
int count_completions(const BandBoard& board, int limit, BandBoard* first, std::uint64_t& nodes);

// The same, learning into and from weights that the caller keeps across its counts.
int count_completions(const BandBoard& board, int limit, BandBoard* first, std::uint64_t& nodes,
                      FailureWeights& weights);

// A count to two that, once it has found a completion, cuts every open board that cannot hold
// a smaller one (cells in row-major order read as one number): a board solved on the way is
// still counted. 0 when the board has no completion; 1 when the completion stored in first is
// the smallest; 2 when there are several (first holds one of them). Adds the search nodes
// visited to nodes.
int count_to_smaller(const BandBoard& board, BandBoard& first, std::uint64_t& nodes,
                     FailureWeights& weights);

enum class Walk { kFound, kNone, kGaveUp };

// Looks for the smallest completion (cells in row-major order read as one number) by always
// branching on the first open cell in row-major order, smaller digits first: the first
// completion met is the smallest. Such a walk can be trapped below an early cell that has no
// completion but takes long to refute, so it gives up after node_limit placements. Adds its
// placements to nodes.
Walk smallest_by_walk(const BandBoard& board, int node_limit, BandBoard& smallest,
                      std::uint64_t& nodes);

}  // namespace tessarin::engine
