// The engine: an exact search over candidate bitmaps that counts the completions of a puzzle
// and finds its smallest completion. This header is all that the rest of Tessarin sees of it;
// the board, propagation and the search stay inside src/engine/.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/policy.h"
#include "grid/grid.h"

namespace tessarin {

// The effort of the engine, independent of the clock: its search nodes, each a board
// propagated after the search placed a digit by guessing. Calls add to it, so one effort can
// gather several calls.
struct SearchEffort {
    std::uint64_t nodes = 0;
};

// Counts the completions of the puzzle, stopping at limit, so a limit of 2 is the uniqueness
// test: the result is 0, 1, ... up to limit. When at least one is found and solution is not
// null, the first one found is stored there. Cells must hold 0 to 9; clashing givens give 0.
// When effort is not null, the nodes searched are added to it. Every entry point searches as
// the policy says (policy.h); the default is the engine as it ships.
int count_solutions(const Grid& puzzle, int limit, Grid* solution, SearchEffort* effort = nullptr,
                    const engine::SearchPolicy& policy = {});

// The same for a puzzle written with its candidates: a completion puts in each empty cell one
// of the candidates given for it (a given cell's candidates are not read).
int count_solutions(const Grid& puzzle, const Candidates& candidates, int limit, Grid* solution,
                    SearchEffort* effort = nullptr, const engine::SearchPolicy& policy = {});

// Placements that the row-major walk of smallest_completion may make before the settling takes
// over: the policy's default.
inline constexpr int kWalkNodes = engine::SearchPolicy{}.walk_placements;

// The smallest completion of the puzzle: its non-given cells read in row-major order as one
// number are the smallest of all completions, the answer of a row-major search that tries
// smaller digits first. Empty when the givens clash, a cell holds a value outside 0 to 9, or
// no completion exists.
//
// walk_nodes bounds the row-major walk that finds the answer for most grids with several
// completions; past it, the open cells are settled one by one by asking the search for a
// smaller completion. Either way the answer is the same, so the budget changes only the time
// taken; 0 settles every grid with several completions. Tests pass small budgets to check
// the walk and the settling against each other. When effort is not null, the nodes of the
// walk and of every search are added to it.
std::optional<Grid> smallest_completion(const Grid& puzzle, int walk_nodes = kWalkNodes,
                                        SearchEffort* effort = nullptr);

// The smallest of the completions that keep to the candidates given, as count_solutions with
// candidates has them.
std::optional<Grid> smallest_completion(const Grid& puzzle, const Candidates& candidates,
                                        int walk_nodes = kWalkNodes,
                                        SearchEffort* effort = nullptr);

// The same, searching as the policy says (walk_nodes is its walk_placements).
std::optional<Grid> smallest_completion(const Grid& puzzle, const engine::SearchPolicy& policy,
                                        SearchEffort* effort = nullptr);

// A completion of the puzzle, by the quickest route: the row-major walk of smallest_completion
// first, which meets a completion at once on most grids with several, then, when the walk gives
// up, a count that stops at the first completion it meets. Empty exactly when
// count_solutions finds none. When effort is not null, the nodes of the walk and of the count
// are added to it.
std::optional<Grid> find_completion(const Grid& puzzle, SearchEffort* effort = nullptr,
                                    const engine::SearchPolicy& policy = {});

}  // namespace tessarin
