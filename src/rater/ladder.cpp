// The ladder of techniques in order, and the solve loop that climbs it.
#include "rater/ladder.h"

#include "engine/engine.h"
#include "rater/ladder_table.h"

namespace tessarin::rater {

bool next_step(const Board& board, Step& step) {
    for (const Rung& rung : kLadder) {
        step.clear();
        if (rung.finder(board, step)) return true;
    }
    return false;
}

namespace {

Rating climb(const Grid& puzzle, const Candidates* candidates, std::vector<Step>* trace) {
    Rating rating;
    rating.reached = puzzle;
    // The ladder climbs only a puzzle the engine has shown to have one solution: the uniqueness
    // patterns rest on it, and the forcing chains would spend long on a puzzle that has several.
    const int solutions = candidates != nullptr ? count_solutions(puzzle, *candidates, 2, nullptr)
                                                : count_solutions(puzzle, 2, nullptr);
    rating.contradiction = solutions == 0;
    rating.one_solution = solutions == 1;
    if (!rating.one_solution) return rating;
    Board board =
        candidates != nullptr ? board_from_grid(puzzle, *candidates) : board_from_grid(puzzle);
    board.one_solution = true;
    Step step;
    while (!board.broken && !is_solved(board) && next_step(board, step)) {
        apply_step(board, step);
        const int tenths = rating_tenths(step);
        if (!rating.hardest || tenths > rating.tenths ||
            (tenths == rating.tenths && *rating.hardest < step.technique)) {
            rating.hardest = step.technique;
            rating.tenths = tenths;
        }
        if (trace != nullptr) trace->push_back(step);
    }
    if (is_solved(board)) rating.level = rating.hardest ? level_of(*rating.hardest) : Level::kEasy;
    rating.reached = grid_of(board);
    return rating;
}

}  // namespace

Rating rate(const Grid& puzzle, std::vector<Step>* trace) {
    return climb(puzzle, nullptr, trace);
}

Rating rate(const Grid& puzzle, const Candidates& candidates, std::vector<Step>* trace) {
    return climb(puzzle, &candidates, trace);
}

}  // namespace tessarin::rater
