// The settling of a smallest completion that the walk after the count does not find: the open
// cells in row-major order, each given the smallest digit some completion agreeing with the
// cells before it has there, found by asking the search whether a completion with a smaller
// digit exists. Every question is a whole search with propagation and restarts, so no order of
// cells can trap it the way a row-major walk can be trapped by a contradiction in the last
// rows; all the questions of one grid share what their searches learned about where
// refutations happen.
#pragma once

#include <cstdint>

#include "engine/board.h"
#include "engine/failure_weights.h"
#include "engine/policy.h"

namespace tessarin::engine {

// Makes best, a completion of the board, the smallest completion of the board. Adds the
// questions' nodes to nodes; the questions learn into and from weights.
void settle(const BandBoard& board, BandBoard& best, std::uint64_t& nodes, FailureWeights& weights,
            const SearchPolicy& policy);

// Whether the board has a completion, stored in found when it has: one question of the
// settling, asked after a count that stalled with weights kept from it. Unlike a count, it
// restarts early and from then on branches by the weights: most questions find a completion
// well within the first attempt, and one that does not has nearly always gone astray where
// the earlier counts learned where the refutations are. One still open after its long attempt
// is asked again as a count with weights of its own. Adds the search nodes visited to nodes.
bool find_settling_completion(const BandBoard& board, BandBoard& found, std::uint64_t& nodes,
                              FailureWeights& weights, const SearchPolicy& policy = {});

// The same, its first attempt searching first_budget nodes instead of the policy's
// question_first_budget; first_budget is left the budget of the attempt that answered.
bool find_settling_completion(const BandBoard& board, BandBoard& found, std::uint64_t& nodes,
                              FailureWeights& weights, const SearchPolicy& policy,
                              std::uint64_t& first_budget);

}  // namespace tessarin::engine
