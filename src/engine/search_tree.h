// The engine's depth-first search: propagation at every node, branching on a two-candidate
// cell with the most open peers (else a cell with the fewest candidates); a count that runs
// past its budget restarts, branching where its refutations happened (failure_weights.h), on a
// cell or on the places a digit has left in a unit, and soon probes every candidate of its root
// (probing.h). A count that stalls also asks at each node whether every band and stack can
// still be filled (band_filling.h), until it restarts.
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

// Whether the board has a completion, stored in found when it has: a question of the smallest
// completion's settling, asked after a count that stalled with weights kept from it. Unlike a
// count, it restarts early (after 64 nodes) and from then on branches by the weights: most
// questions find a completion well within the first attempt, and one that does not has nearly
// always gone astray where the earlier counts learned where the refutations are. One still
// open after its 1,024-node attempt is asked again as a count with weights of its own. Adds
// the search nodes visited to nodes.
bool find_settling_completion(const BandBoard& board, BandBoard& found, std::uint64_t& nodes,
                              FailureWeights& weights);

enum class Walk { kFound, kNone, kGaveUp };

// When a row-major walk gives up: after `placements` placements, or at a placement refuted by
// propagation (a dead end) once it has met more than `dead_ends` of them, or fewer than
// `placements_per_dead_end` placements for each dead end met.
struct WalkBudget {
    int placements = 0;
    int dead_ends = kCells * kSide;
    int placements_per_dead_end = 0;
    // Whether a board with a crowded unit (crowded_units.h) counts as a dead end: a check that
    // costs more than a walk straight to a completion gains from it, and that spares a walk
    // below an early cell whose digit crowds a unit far below.
    bool crowded_units = false;
};

// When the first walk gives up: at a dead end once it has met more than four, or more than one
// for every four placements; a walk that goes straight to the smallest completion meets few
// and late. Measured in nodes against a count-first search over 10,000 grids with several
// completions (8 to 24 givens): giving up at the first dead end leaves 0.64 of its nodes, at
// the third 0.40, this rule 0.37. On the collections, puzzles with one completion, this rule
// costs clue17 3% more nodes (most of its puzzles need one or two), top1465 the same, and
// saves 1% on hardest11plus and half on hardest375.
constexpr WalkBudget first_walk_budget(int walk_nodes) {
    return {.placements = walk_nodes, .dead_ends = 4, .placements_per_dead_end = 4};
}

// Looks for the smallest completion (cells in row-major order read as one number) by always
// branching on the first open cell in row-major order, smaller digits first: the first
// completion met is the smallest; the board must be propagated and not shown to be without
// completion. Such a walk can be trapped below an early cell that has no
// completion but takes long to refute, so it gives up as the budget says. Adds its placements
// to nodes. When it gives up, the digits of the board's first open cell whose subtrees it
// searched through without a completion are taken from the board (not propagated).
Walk smallest_by_walk(BandBoard& board, const WalkBudget& budget, BandBoard& smallest,
                      std::uint64_t& nodes);

}  // namespace tessarin::engine
