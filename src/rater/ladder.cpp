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

Rating rate(const Grid& puzzle, std::vector<Step>* trace) {
    Board board = board_from_grid(puzzle);
    Rating rating;
    Step step;
    while (!board.broken && !is_solved(board) && next_step(board, step)) {
        apply_step(board, step);
        if (!rating.hardest || *rating.hardest < step.technique) rating.hardest = step.technique;
        if (trace != nullptr) trace->push_back(step);
    }
    if (is_solved(board)) rating.level = rating.hardest ? level_of(*rating.hardest) : Level::kEasy;
    rating.reached = grid_of(board);
    rating.contradiction = board.broken;
    return rating;
}

bool has_one_solution(const Rating& rating) {
    if (rating.contradiction) return false;
    if (rating.level != Level::kUnrated) return true;
    return count_solutions(rating.reached, 2, nullptr) == 1;
}

}  // namespace tessarin::rater
