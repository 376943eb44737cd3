// The ladder of techniques in order, and the solve loop that climbs it.
#include "rater/ladder.h"

#include <algorithm>
#include <array>

#include "engine/engine.h"
#include "rater/branch_path.h"
#include "rater/canonical.h"
#include "rater/ladder_table.h"

namespace tessarin::rater {

namespace {

// A forcing chain's branch path, told on the copy.
BranchPath path_on_copy(const BranchPath& path, const Transform& transform) {
    const auto digit_on_copy = [&](int digit) {
        return digit == 0 ? 0 : lowest_digit(source_digits(transform, digit_bit(digit)));
    };
    BranchPath copy = path;
    copy.cell = source_cell(transform, path.cell);
    copy.digit = digit_on_copy(path.digit);
    if (path.end_cell >= 0) copy.end_cell = source_cell(transform, path.end_cell);
    copy.end_digit = digit_on_copy(path.end_digit);
    copy.end_unit = source_unit(transform, path.end_unit);
    for (ChainLink& link : copy.links) {
        link.cell = source_cell(transform, link.cell);
        link.digit = digit_on_copy(link.digit);
        link.unit = source_unit(transform, link.unit);
        for (BranchPath& inner : link.inner) inner = path_on_copy(inner, transform);
    }
    return copy;
}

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
    for (BranchEnd& end : copy.branch_ends) {
        end.cell = source_cell(transform, end.cell);
        end.digit = lowest_digit(source_digits(transform, digit_bit(end.digit)));
        if (end.cause_cell >= 0) {
            end.cause_cell = source_cell(transform, end.cause_cell);
            end.cause_digit = lowest_digit(source_digits(transform, digit_bit(end.cause_digit)));
        }
    }
    for (BranchPath& path : copy.branch_paths) path = path_on_copy(path, transform);
    // Told in the copy's order of cells and digits, as a reader scans the grid.
    std::sort(copy.branch_paths.begin(), copy.branch_paths.end(),
              [](const BranchPath& a, const BranchPath& b) {
                  return a.cell != b.cell ? a.cell < b.cell : a.digit < b.digit;
              });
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
        const bool shorter = any && rung.shorter_finder != nullptr;
        if (!(shorter
                  ? rung.shorter_finder(board, most_links_below(rung.technique, cheapest), found)
                  : rung.finder(board, found))) {
            continue;
        }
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

constexpr std::size_t kLevels = static_cast<std::size_t>(Level::kUnrated);

// The dearest step the techniques of each level and below can make.
constexpr std::array<int, kLevels> most_within_levels() {
    std::array<int, kLevels> most{};
    for (const Rung& rung : kLadder) {
        const int dearest =
            rung.rating_tenths + rung.line_extra_tenths + rung.lengthening.most_extra_tenths;
        for (auto level = static_cast<std::size_t>(rung.level); level < kLevels; ++level) {
            most[level] = std::max(most[level], dearest);
        }
    }
    return most;
}
constexpr std::array<int, kLevels> kMostWithin = most_within_levels();

}  // namespace

bool next_step(const Board& board, Step& step) {
    if (!cheapest_step(board, step, Level::kExtreme)) return false;
    add_branch_paths(board, step);
    return true;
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
    // Climbing the representative makes every choice among steps that apply the same for
    // every equivalent copy of the puzzle. A puzzle with candidates is climbed as written: its
    // candidates are part of it, and no copy of them is sought.
    const Transform transform =
        candidates != nullptr ? identity_transform() : canonical_transform(puzzle);
    Board board = candidates != nullptr ? board_from_grid(puzzle, *candidates)
                                        : board_from_grid(transformed(puzzle, transform));
    board.one_solution = true;
    Step step;
    Level level = Level::kEasy;
    // Per level, the rating of the first step of a higher level (0 while there is none) and the
    // board it was taken on.
    std::array<int, kLevels> first_above{};
    std::array<Board, kLevels> before_above{};
    while (!board.broken && !is_solved(board) && cheapest_step(board, step, Level::kExtreme)) {
        // The branches' paths are only told, never rated: they are traced only for a trace.
        if (trace != nullptr) add_branch_paths(board, step);
        const int tenths = rating_tenths(step);
        for (std::size_t lower = 0; lower < static_cast<std::size_t>(level_of(step.technique));
             ++lower) {
            if (first_above[lower] != 0) continue;
            first_above[lower] = tenths;
            before_above[lower] = board;
        }
        apply_step(board, step);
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
    // Up to the first step above a level, a climb kept to that level takes the same steps, so
    // it goes on from the board of that step; when that step is dearer than anything the level
    // can make, nothing of the level was on offer there, and the level cannot finish the puzzle.
    if (is_solved(board)) {
        rating.level = level;
        for (int lower = 0; lower < static_cast<int>(level); ++lower) {
            const auto index = static_cast<std::size_t>(lower);
            if (first_above[index] > kMostWithin[index]) continue;
            if (finished_within(before_above[index], static_cast<Level>(lower))) {
                rating.level = static_cast<Level>(lower);
                break;
            }
        }
    }
    rating.reached = source_grid(grid_of(board), transform);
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
