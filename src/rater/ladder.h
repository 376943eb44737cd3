// The rater: solves a puzzle as a person does, always trying the simplest technique first and
// going back to the simplest after every step, and rates the puzzle by the hardest technique
// the solve needed.
#pragma once

#include <optional>
#include <vector>

#include "grid/grid.h"
#include "rater/board.h"
#include "rater/step.h"

namespace tessarin::rater {

struct Rating {
    Level level = Level::kUnrated;
    // The hardest technique any step used; empty when the puzzle had no empty cell or the ladder
    // found no step at all.
    std::optional<Technique> hardest;
    // The digits when the ladder stopped: the solution when rated, otherwise the givens and the
    // placements made before it got stuck.
    Grid reached{};
    // The candidates ran out somewhere: the puzzle has no solution.
    bool contradiction = false;
};

// Finds the step the ladder takes next: the first technique, in ladder order, that changes
// something. False when none does.
bool next_step(const Board& board, Step& step);

// Rates the puzzle. Every step taken is appended to trace when it is not null, including the
// steps before the ladder got stuck on an unrated puzzle.
Rating rate(const Grid& puzzle, std::vector<Step>* trace = nullptr);

// Whether the rated puzzle has exactly one solution. A finished ladder proves it, since each of
// its steps holds in every solution and the grid it reached is one; a contradiction rules it
// out. Otherwise the engine counts the completions of the grid reached, which are the puzzle's
// own because each placement was forced, and which has more givens, so the count is quicker.
bool has_one_solution(const Rating& rating);

}  // namespace tessarin::rater
