// Walking a puzzle's trace as the ladder took it: each step with the board it was found on,
// for the tests that check a step against that board or collect the boards of some steps.
#pragma once

#include <utility>
#include <vector>

#include "rater/board.h"
#include "rater/ladder.h"
#include "rater/step.h"

namespace tessarin::rater::testing {

// Rates the puzzle and calls visit(board, step) for each step of its trace in order, the board
// as it stood before the step.
template <typename Visit>
void walk_trace(const Grid& puzzle, const Visit& visit) {
    std::vector<Step> trace;
    rate(puzzle, &trace);
    Board board = board_from_grid(puzzle);
    for (const Step& step : trace) {
        visit(std::as_const(board), step);
        apply_step(board, step);
    }
}

}  // namespace tessarin::rater::testing
