// The count: a depth-first search with propagation at every node, on an explicit stack of
// frames, one attempt of which gives up past a budget of nodes; restarts.cpp runs the attempts
// of a whole count, settling.cpp the smallest completion's questions.
#pragma once

#include <cstdint>

#include "engine/board.h"
#include "engine/failure_weights.h"
#include "engine/policy.h"

namespace tessarin::engine {

// Counts the completions of the board, stopping at limit (at least 1). When one is found and
// first is not null, the first one found is stored there as a solved board. Adds the search
// nodes visited (boards propagated after a guessed placement) to nodes.
int count_completions(const BandBoard& board, int limit, BandBoard* first, std::uint64_t& nodes,
                      const SearchPolicy& policy = {});

// The same, learning into and from weights that the caller keeps across its counts.
int count_completions(const BandBoard& board, int limit, BandBoard* first, std::uint64_t& nodes,
                      FailureWeights& weights, const SearchPolicy& policy = {});

// A count to two that, once it has found a completion, cuts every open board that cannot hold
// a smaller one (cells in row-major order read as one number): a board solved on the way is
// still counted. 0 when the board has no completion; 1 when the completion stored in first is
// the smallest; 2 when there are several (first holds one of them). Adds the search nodes
// visited to nodes.
int count_to_smaller(const BandBoard& board, BandBoard& first, std::uint64_t& nodes,
                     FailureWeights& weights, const SearchPolicy& policy = {});

// What an attempt counts.
enum class Counting {
    kEvery,             // every completion, the likelier digit of a cell first
    kSmallerThanFirst,  // after the first, only completions smaller than it, smaller digits first
};

struct AttemptRequest {
    int limit = 1;
    BandBoard* first = nullptr;  // where the first completion found goes, when not null
    Counting counting = Counting::kEvery;
    std::uint64_t budget = 0;   // nodes, past which the attempt gives up
    std::uint64_t earlier = 0;  // nodes searched before it that count towards its stall
    // Nodes searched below a branch deeper than stuck_depth without the search coming back to
    // it, past which the attempt gives up as it does past its budget; 0 for never.
    std::uint64_t stuck_nodes = 0;
    int stuck_depth = 0;
    // Whether the budget is SearchPolicy::open_first_budget's, lowered for the open cells of
    // the propagated root, when the root has at least open_cells_from.
    bool open_grids = false;
    // Whether its nodes also take hidden pairs in boxes, once the weights guide branching (as
    // the settling's questions do).
    bool hidden_pairs = false;
    // Nodes of an attempt unguided by the weights after which, when it has found no
    // completion by then, its nodes take hidden pairs in boxes too; 0 for never.
    std::uint64_t pairs_after = 0;
};

struct Attempt {
    int found = 0;
    bool gave_up = false;
};

// One attempt of a count. Adds its nodes to nodes and to the weights' nodes.
Attempt count_within(const BandBoard& board, const AttemptRequest& request, std::uint64_t& nodes,
                     FailureWeights& weights, const SearchPolicy& policy);

}  // namespace tessarin::engine
