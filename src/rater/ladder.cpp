// The ladder of techniques in order, and the solve loop that climbs it.
#include "rater/ladder.h"

#include "engine/engine.h"
#include "rater/canonical.h"
#include "rater/ladder_table.h"

namespace tessarin::rater {

namespace {

// A step taken on the representative, told on the copy it was made from.
Step step_on_copy(const Step& step, const Transform& transform) {
    Step copy = step;
    if (step.cell >= 0) {
        copy.cell = source_cell(transform, step.cell);
        copy.digit = lowest_digit(source_digits(transform, digit_bit(step.digit)));
    }
    for (Removal& removal : copy.removals) {
        removal.cell = source_cell(transform, removal.cell);
        removal.digits = source_digits(transform, removal.digits);
    }
    for (Removal& use : copy.uses) {
        use.cell = source_cell(transform, use.cell);
        use.digits = source_digits(transform, use.digits);
    }
    return copy;
}

}  // namespace

bool next_step(const Board& board, Step& step) {
    for (const Rung& rung : kLadder) {
        step.clear();
        if (rung.finder(board, step)) return true;
    }
    return false;
}

Rating rate(const Grid& puzzle, std::vector<Step>* trace) {
    Rating rating;
    rating.reached = puzzle;
    // The ladder climbs only a puzzle the engine has shown to have one solution: the uniqueness
    // patterns rest on it, and the forcing chains would spend long on a puzzle that has several.
    const int solutions = count_solutions(puzzle, 2, nullptr);
    rating.contradiction = solutions == 0;
    rating.one_solution = solutions == 1;
    if (!rating.one_solution) return rating;
    // Climbing the representative makes every choice among steps that apply the same for
    // every equivalent copy of the puzzle.
    const Transform transform = canonical_transform(puzzle);
    Board board = board_from_grid(transformed(puzzle, transform));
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
        if (trace != nullptr) trace->push_back(step_on_copy(step, transform));
    }
    if (is_solved(board)) rating.level = rating.hardest ? level_of(*rating.hardest) : Level::kEasy;
    rating.reached = source_grid(grid_of(board), transform);
    return rating;
}

}  // namespace tessarin::rater
