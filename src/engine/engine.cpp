// The engine's public count: the grid loaded onto a board, then the board search.
#include "engine/engine.h"

#include "engine/board.h"
#include "engine/count.h"

namespace tessarin {

namespace {

// Both overloads end here once their board has loaded. The limit must be at least 1, as
// count_completions requires, and the callers' early returns see to that.
int count_board(const engine::BandBoard& board, int limit, Grid* solution, SearchEffort* effort,
                const engine::SearchPolicy& policy) {
    engine::BandBoard first;
    std::uint64_t nodes = 0;
    const int found = engine::count_completions(
        board, limit, solution != nullptr ? &first : nullptr, nodes, policy);
    // Added even when nothing was found, so a caller's total covers failed searches too.
    if (effort != nullptr) effort->nodes += nodes;
    // With no completion found, first was never filled, so the caller's grid is left as it was.
    if (found > 0 && solution != nullptr) engine::write_grid(first, *solution);
    return found;
}

}  // namespace

int count_solutions(const Grid& puzzle, int limit, Grid* solution, SearchEffort* effort,
                    const engine::SearchPolicy& policy) {
    engine::BandBoard board;
    // A limit of 0 or clashing givens return before any search, leaving solution and effort
    // untouched.
    if (limit <= 0 || !engine::load_givens(puzzle, board)) return 0;
    return count_board(board, limit, solution, effort, policy);
}

int count_solutions(const Grid& puzzle, const Candidates& candidates, int limit, Grid* solution,
                    SearchEffort* effort, const engine::SearchPolicy& policy) {
    engine::BandBoard board;
    if (limit <= 0 || !engine::load_givens(puzzle, candidates, board)) return 0;
    return count_board(board, limit, solution, effort, policy);
}

}  // namespace tessarin
