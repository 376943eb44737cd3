// The smallest completion from the fast search. A count to two in which the second completion
// must be smaller than the first settles most grids: once one completion is found, the search
// cuts every board that cannot hold a smaller one, which proves a first completion the
// smallest in fewer nodes than proving it the only one. With a smaller one, a walk in row-major
// order, smaller digits first, meets the smallest completion first; within a bounded number of
// placements it nearly always does. Otherwise the open cells are settled in row-major order: at
// each one the search is asked, for each digit smaller than the best completion known has there,
// smallest first, for a completion agreeing with the cells settled so far that puts that digit
// there; the first one found becomes the best. Every question is a whole search with propagation
// and restarts, so no order of cells can trap it the way a row-major walk can be trapped by a
// contradiction in the last rows; all the questions of one grid share what their searches learned
// about where refutations happen.
#include "engine/engine.h"

#include <bit>

#include "engine/board.h"
#include "engine/propagate.h"
#include "engine/search_tree.h"

namespace tessarin {

namespace {

using engine::BandBoard;

// The best completion becomes the smallest one agreeing with the settled board.
void settle(BandBoard settled, BandBoard& best, std::uint64_t& nodes,
            engine::FailureWeights& weights) {
    for (int cell = 0; cell < kCells; ++cell) {
        if (engine::digit_at(settled, cell) >= 0) continue;  // forced by the cells before it
        // The digits below the best one's, smallest first: the first that some completion
        // has there gives the new best. Each question places its digit, so propagation
        // narrows it before the search does.
        const int bound = engine::digit_at(best, cell);
        for (std::uint32_t open = engine::open_digits(settled, cell) & ((1U << bound) - 1);
             open != 0; open &= open - 1) {
            BandBoard trial = settled;
            engine::place(trial, cell, std::countr_zero(open));
            BandBoard found;
            if (engine::count_completions(trial, 1, &found, nodes, weights) > 0) {
                best = found;
                break;
            }
        }
        engine::place(settled, cell, engine::digit_at(best, cell));
        engine::propagate(settled);  // best agrees with it, so it stays consistent
    }
}

}  // namespace

std::optional<Grid> smallest_completion(const Grid& puzzle, int walk_nodes, SearchEffort* effort) {
    BandBoard board;
    if (!engine::load_givens(puzzle, board)) return std::nullopt;
    BandBoard best;
    std::uint64_t nodes = 0;
    engine::FailureWeights weights;
    // The count propagates its own copy of the board first: the board itself is propagated
    // only when the count leaves more to do.
    const int found = engine::count_to_smaller(board, best, nodes, weights);
    if (found == 0) {
        if (effort != nullptr) effort->nodes += nodes;
        return std::nullopt;
    }
    // Sparse grids, the ones with many completions, nearly always finish in the walk.
    if (found > 1) {
        engine::propagate(board);  // it has completions, so it stays consistent
        if (engine::smallest_by_walk(board, walk_nodes, best, nodes) != engine::Walk::kFound) {
            settle(board, best, nodes, weights);
        }
    }
    if (effort != nullptr) effort->nodes += nodes;
    Grid completion{};
    engine::write_grid(best, completion);
    return completion;
}

}  // namespace tessarin
