// The smallest completion from the fast search, in up to three steps.
// 1. A walk in row-major order, smaller digits first, meets the smallest completion first. On a
//    grid with many completions it nearly always gets there straight, in fewer placements than
//    a count to two needs nodes; on a hard grid with one completion it soon meets dead ends, so
//    it gives up after a few and the count takes over, having lost only those placements.
// 2. A count to two in which the second completion must be smaller than the first: once one
//    completion is found, the search cuts every board that cannot hold a smaller one, which
//    proves a first completion the smallest in fewer nodes than proving it the only one.
// 3. With a smaller one, the walk again, past its dead ends but within a bounded number of
//    placements, in which it nearly always meets the smallest. Otherwise the open cells are
//    settled in row-major order: at each one the search is asked for a completion agreeing
//    with the cells settled so far that puts there a digit smaller than the best completion
//    known has; each one found becomes the best, until there is none (settling.h).
// The walk after the count, and the settling's questions before they count, also refute a
// board with a crowded unit (crowded_units.h), the commonest trap of a row-major search: a
// digit placed early in an empty top row that leaves three digits two cells far below. The
// counts themselves leave that to the band filling of a stalled count.
#include "engine/engine.h"

#include <algorithm>
#include <limits>

#include "engine/board.h"
#include "engine/count.h"
#include "engine/propagate.h"
#include "engine/settling.h"
#include "engine/walk.h"

namespace tessarin {

namespace {

using engine::BandBoard;

// The smallest completion of the board into best; false when it has none.
bool find_smallest(BandBoard& board, const engine::SearchPolicy& policy, BandBoard& best,
                   std::uint64_t& nodes) {
    // Propagated once for the walks and the count, each of which would otherwise propagate its
    // own copy from the givens: the most costly propagation of all.
    if (!engine::propagate(board)) return false;
    if (policy.remedies.first_walk) {
        const engine::Walk first =
            engine::smallest_by_walk(board, engine::first_walk_budget(policy), best, nodes);
        if (first != engine::Walk::kGaveUp) return first == engine::Walk::kFound;
        // The walk took from the board the first cell's digits it refuted.
        if (!engine::propagate(board)) return false;
    }
    engine::FailureWeights weights(policy);
    const int found = engine::count_to_smaller(board, best, nodes, weights, policy);
    if (found == 0) return false;
    // Sparse grids, the ones with many completions, nearly always finish in the walk once it
    // may pass its dead ends (it never meets more than it makes placements).
    if (found > 1) {
        // Without the settling, the walk alone, unbounded: exact, but trapped where a
        // contradiction lies deep below an early cell.
        const engine::WalkBudget walk{
            .placements = policy.remedies.settling
                              ? std::min(policy.walk_placements, policy.second_walk_placements)
                              : std::numeric_limits<int>::max(),
            .dead_ends = std::numeric_limits<int>::max(),
            .crowded_units = policy.remedies.crowded_units,
        };
        if (engine::smallest_by_walk(board, walk, best, nodes) != engine::Walk::kFound) {
            engine::settle(board, best, nodes, weights, policy);
        }
    }
    return true;
}

// The smallest completion of a loaded board.
std::optional<Grid> smallest_of(BandBoard& board, const engine::SearchPolicy& policy,
                                SearchEffort* effort) {
    BandBoard best;
    std::uint64_t nodes = 0;
    const bool completes = find_smallest(board, policy, best, nodes);
    if (effort != nullptr) effort->nodes += nodes;
    if (!completes) return std::nullopt;
    Grid completion{};
    engine::write_grid(best, completion);
    return completion;
}

engine::SearchPolicy walking(int walk_nodes) {
    engine::SearchPolicy policy;
    policy.walk_placements = walk_nodes;
    return policy;
}

}  // namespace

std::optional<Grid> smallest_completion(const Grid& puzzle, int walk_nodes, SearchEffort* effort) {
    return smallest_completion(puzzle, walking(walk_nodes), effort);
}

std::optional<Grid> smallest_completion(const Grid& puzzle, const engine::SearchPolicy& policy,
                                        SearchEffort* effort) {
    BandBoard board;
    if (!engine::load_givens(puzzle, board)) return std::nullopt;
    return smallest_of(board, policy, effort);
}

std::optional<Grid> smallest_completion(const Grid& puzzle, const Candidates& candidates,
                                        int walk_nodes, SearchEffort* effort) {
    BandBoard board;
    if (!engine::load_givens(puzzle, candidates, board)) return std::nullopt;
    return smallest_of(board, walking(walk_nodes), effort);
}

}  // namespace tessarin
