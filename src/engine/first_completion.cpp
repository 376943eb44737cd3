// Any completion, by the quickest route: the walk that the smallest completion starts with, and
// the count to one where the walk gives up.
#include "engine/engine.h"

#include "engine/board.h"
#include "engine/count.h"
#include "engine/propagate.h"
#include "engine/walk.h"

namespace tessarin {

namespace {

// The smallest completion's first walk, more patient where the board has surely several
// completions: a completion of any kind is then near, past the dead ends.
engine::WalkBudget walk_budget(const engine::BandBoard& board, const engine::SearchPolicy& policy) {
    engine::WalkBudget budget = engine::first_walk_budget(policy);
    if (engine::open_cells(board) >= policy.many_open_cells) {
        budget.dead_ends = policy.many_open_dead_ends;
        budget.placements_per_dead_end = policy.many_open_placements_per_dead_end;
    }
    return budget;
}

}  // namespace

std::optional<Grid> find_completion(const Grid& puzzle, SearchEffort* effort,
                                    const engine::SearchPolicy& policy) {
    engine::BandBoard board;
    if (!engine::load_givens(puzzle, board)) return std::nullopt;
    engine::BandBoard found;
    std::uint64_t nodes = 0;
    bool completes = false;
    if (engine::propagate(board)) {
        const engine::Walk walk =
            policy.remedies.first_walk
                ? engine::smallest_by_walk(board, walk_budget(board, policy), found, nodes)
                : engine::Walk::kGaveUp;
        if (walk == engine::Walk::kGaveUp) {
            // The walk took from the board the first cell's digits it refuted.
            completes = engine::propagate(board) &&
                        engine::count_completions(board, 1, &found, nodes, policy) > 0;
        } else {
            completes = walk == engine::Walk::kFound;
        }
    }
    if (effort != nullptr) effort->nodes += nodes;
    if (!completes) return std::nullopt;
    Grid completion{};
    engine::write_grid(found, completion);
    return completion;
}

}  // namespace tessarin
