// The engine's public count: the grid loaded onto a board, then the board search.
#include "engine/engine.h"

#include "engine/board.h"
#include "engine/count.h"

namespace tessarin {

int count_solutions(const Grid& puzzle, int limit, Grid* solution, SearchEffort* effort,
                    const engine::SearchPolicy& policy) {
    engine::BandBoard board;
    if (limit <= 0 || !engine::load_givens(puzzle, board)) return 0;
    engine::BandBoard first;
    std::uint64_t nodes = 0;
    const int found = engine::count_completions(
        board, limit, solution != nullptr ? &first : nullptr, nodes, policy);
    if (effort != nullptr) effort->nodes += nodes;
    if (found > 0 && solution != nullptr) engine::write_grid(first, *solution);
    return found;
}

}  // namespace tessarin
