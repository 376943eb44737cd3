// Any completion, by the quickest route: the walk that the smallest completion starts with, and
// the count to one where the walk gives up.
#include "engine/engine.h"

#include "engine/board.h"
#include "engine/count.h"
#include "engine/propagate.h"
#include "engine/walk.h"

namespace tessarin {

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
                ? engine::smallest_by_walk(board, engine::first_walk_budget(policy), found, nodes)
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
