// The ladder of techniques in order, and the solve loop that climbs it.
#include "rater/ladder.h"

#include <algorithm>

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
    copy.unit = source_unit(transform, step.unit);
    for (int& unit : copy.base_units) unit = source_unit(transform, unit);
    for (int& unit : copy.cover_units) unit = source_unit(transform, unit);
    // A transposed copy turns rows into columns: the lines keep their order of unit numbers.
    std::sort(copy.base_units.begin(), copy.base_units.end());
    std::sort(copy.cover_units.begin(), copy.cover_units.end());
    return copy;
}

// The cheapest step of the techniques at the level top or below.
bool cheapest_step(const Board& board, Step& step, Level top) {
    Step found;
    bool any = false;
    int cheapest = 0;
    for (const Rung& rung : kLadder) {
        // No later row can be cheaper than the step in hand: their ratings only climb.
        if (any && rung.rating_tenths >= cheapest) break;
        if (rung.level > top) continue;
        found.clear();
        if (!rung.finder(board, found)) continue;
        const int tenths = rating_tenths(found);
        if (!any || tenths < cheapest) {
            step = found;
            cheapest = tenths;
            any = true;
        }
    }
    return any;
}

// Whether the techniques of the level top and below finish the puzzle on their own.
bool finished_within(Board board, Level top) {
    Step step;
    while (!board.broken && !is_solved(board) && cheapest_step(board, step, top)) {
        apply_step(board, step);
    }
    return is_solved(board);
}

}  // namespace

bool next_step(const Board& board, Step& step) {
    return cheapest_step(board, step, Level::kExtreme);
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
    const Board start = board;
    Step step;
    Level level = Level::kEasy;
    while (!board.broken && !is_solved(board) && next_step(board, step)) {
        apply_step(board, step);
        const int tenths = rating_tenths(step);
        level = std::max(level, level_of(step.technique));
        if (!rating.hardest || tenths > rating.tenths ||
            (tenths == rating.tenths && *rating.hardest < step.technique)) {
            rating.hardest = step.technique;
            rating.tenths = tenths;
        }
        if (trace != nullptr) trace->push_back(step_on_copy(step, transform));
    }
    // The level is the least whose techniques finish the puzzle: the cheapest path may take a
    // step of a higher level that a longer way round at a lower level does without.
    if (is_solved(board)) {
        rating.level = level;
        for (int lower = 0; lower < static_cast<int>(level); ++lower) {
            if (finished_within(start, static_cast<Level>(lower))) {
                rating.level = static_cast<Level>(lower);
                break;
            }
        }
    }
    rating.reached = source_grid(grid_of(board), transform);
    return rating;
}

}  // namespace tessarin::rater
