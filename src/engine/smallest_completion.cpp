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
//    known has; each one found becomes the best, until there is none.
//    Every question is a whole search with propagation and restarts, so no order of cells can
//    trap it the way a row-major walk can be trapped by a contradiction in the last rows; all
//    the questions of one grid share what their searches learned about where refutations
//    happen.
// The walk after the count, and the settling's questions before they count, also refute a
// board with a crowded unit (crowded_units.h), the trap the adversary found most: a digit
// placed early in an empty top row that leaves three digits two cells far below. The counts
// themselves leave that to the band filling of a stalled count.
#include "engine/engine.h"

#include "engine/board.h"
#include "engine/crowded_units.h"
#include "engine/propagate.h"
#include "engine/search_tree.h"

namespace tessarin {

namespace {

using engine::BandBoard;

// When the first walk gives up: at a dead end once it has met more than four, or more than one
// for every four placements; a walk that goes straight to the smallest completion meets few
// and late. Measured in nodes against a count-first search over 10,000 grids with several
// completions (8 to 24 givens): giving up at the first dead end leaves 0.64 of its nodes, at
// the third 0.40, this rule 0.37. On the collections, puzzles with one completion, this rule
// costs clue17 3% more nodes (most of its puzzles need one or two), top1465 the same, and
// saves 1% on hardest11plus and half on hardest375.
constexpr engine::WalkBudget first_walk_budget(int walk_nodes) {
    return {.placements = walk_nodes, .dead_ends = 4, .placements_per_dead_end = 4};
}

// The best completion becomes the smallest one agreeing with the settled board.
void settle(BandBoard settled, BandBoard& best, std::uint64_t& nodes,
            engine::FailureWeights& weights) {
    for (int cell = 0; cell < kCells; ++cell) {
        if (engine::digit_at(settled, cell) >= 0) continue;  // forced by the cells before it
        // One question for every digit below the best one's at once: some completion has one
        // of them there, and the one found becomes the best, until none is left below. Most
        // cells need no proof, as the best already has the smallest digit that fits; at a cell
        // that does, one proof covers every digit left, where a question for each digit in
        // turn proved each on its own (over the worst grids, the settling's nodes fell by a
        // quarter, the worst one's from 8,819 to 3,126). The question leaves the cell only
        // those digits, so propagation narrows it before the search does.
        for (;;) {
            const std::uint32_t below =
                engine::open_digits(settled, cell) & ((1U << engine::digit_at(best, cell)) - 1);
            if (below == 0) break;
            BandBoard trial = settled;
            engine::exclude_digits(trial, cell, engine::open_digits(settled, cell) & ~below);
            if (!engine::propagate(trial) || engine::has_crowded_unit(trial)) break;
            BandBoard found;
            if (!engine::find_settling_completion(trial, found, nodes, weights)) break;
            best = found;
        }
        engine::place(settled, cell, engine::digit_at(best, cell));
        engine::propagate(settled);  // best agrees with it, so it stays consistent
    }
}

// The smallest completion of the board into best; false when it has none.
bool find_smallest(BandBoard& board, int walk_nodes, BandBoard& best, std::uint64_t& nodes) {
    // Propagated once for the walks and the count, each of which would otherwise propagate its
    // own copy from the givens: the most costly propagation of all.
    if (!engine::propagate(board)) return false;
    const engine::Walk first =
        engine::smallest_by_walk(board, first_walk_budget(walk_nodes), best, nodes);
    if (first != engine::Walk::kGaveUp) return first == engine::Walk::kFound;
    // The walk took from the board the first cell's digits it refuted.
    if (!engine::propagate(board)) return false;
    engine::FailureWeights weights;
    const int found = engine::count_to_smaller(board, best, nodes, weights);
    if (found == 0) return false;
    // Sparse grids, the ones with many completions, nearly always finish in the walk once it
    // may pass its dead ends (it never meets more than it makes placements).
    if (found > 1) {
        if (engine::smallest_by_walk(board, {.placements = walk_nodes, .crowded_units = true}, best,
                                     nodes) != engine::Walk::kFound) {
            settle(board, best, nodes, weights);
        }
    }
    return true;
}

// The smallest completion of a loaded board.
std::optional<Grid> smallest_of(BandBoard& board, int walk_nodes, SearchEffort* effort) {
    BandBoard best;
    std::uint64_t nodes = 0;
    const bool completes = find_smallest(board, walk_nodes, best, nodes);
    if (effort != nullptr) effort->nodes += nodes;
    if (!completes) return std::nullopt;
    Grid completion{};
    engine::write_grid(best, completion);
    return completion;
}

}  // namespace

std::optional<Grid> smallest_completion(const Grid& puzzle, int walk_nodes, SearchEffort* effort) {
    BandBoard board;
    if (!engine::load_givens(puzzle, board)) return std::nullopt;
    return smallest_of(board, walk_nodes, effort);
}

std::optional<Grid> smallest_completion(const Grid& puzzle, const Candidates& candidates,
                                        int walk_nodes, SearchEffort* effort) {
    BandBoard board;
    if (!engine::load_givens(puzzle, candidates, board)) return std::nullopt;
    return smallest_of(board, walk_nodes, effort);
}

}  // namespace tessarin
