// Patterns that rest on the puzzle having one solution, tried only on a board that the engine
// has shown to have one. Four empty cells at the corners of a rectangle across two boxes that
// could all hold only the same two digits a and b would let the two digits swap, a second
// solution; so some corner must hold another digit.
// Type 1: three corners hold just {a, b}; the fourth loses a and b.
// Type 2: two corners hold just {a, b}, the other two just {a, b, x}; one of those two is x, so
// a cell seeing both loses x.
// Type 4: two corners hold just {a, b}; the other two share a unit in which a has no other
// place, so one of them is a; were the other b, the four would hold only a and b, so neither
// is b.
// Bivalue grave plus one: every empty cell but one holds two digits, and the one holds three;
// with its extra digit gone each digit would have two places in every unit, a pattern with two
// solutions, so the cell holds that extra digit.
#include <array>

#include "rater/rectangles.h"
#include "rater/techniques.h"

namespace tessarin::rater {

namespace {

using rectangles::exact_corners;
using rectangles::for_each_floor;
using rectangles::for_each_shared_unit;
using rectangles::only_places;
using rectangles::record_corners;
using rectangles::roof_of;

}  // namespace

bool find_unique_rectangle_1(const Board& board, Step& step) {
    step.technique = Technique::kUniqueRectangle1;
    if (!board.one_solution) return false;
    return for_each_floor(board, [&](const std::array<int, 4>& corners, Mask pair) {
        if (exact_corners(board, corners, pair) != 3) return false;
        for (const int cell : corners) {
            if (board.candidates[static_cast<std::size_t>(cell)] != pair)
                step.removals.push_back({cell, pair});
        }
        record_corners(corners, board, step);
        return true;
    });
}

bool find_unique_rectangle_2(const Board& board, Step& step) {
    step.technique = Technique::kUniqueRectangle2;
    if (!board.one_solution) return false;
    return for_each_floor(board, [&](const std::array<int, 4>& corners, Mask pair) {
        if (exact_corners(board, corners, pair) != 2) return false;
        const std::array<int, 2> roof = roof_of(board, corners, pair);
        const Mask extra =
            board.candidates[static_cast<std::size_t>(roof[0])] & static_cast<Mask>(~pair);
        if (count_digits(extra) != 1 || board.candidates[static_cast<std::size_t>(roof[1])] !=
                                            board.candidates[static_cast<std::size_t>(roof[0])]) {
            return false;
        }
        for (int other = 0; other < kCells; ++other) {
            if ((board.candidates[static_cast<std::size_t>(other)] & extra) != 0 &&
                sees(other, roof[0]) && sees(other, roof[1])) {
                step.removals.push_back({other, extra});
            }
        }
        if (step.removals.empty()) return false;
        record_corners(corners, board, step);
        return true;
    });
}

bool find_unique_rectangle_4(const Board& board, Step& step) {
    step.technique = Technique::kUniqueRectangle4;
    if (!board.one_solution) return false;
    return for_each_floor(board, [&](const std::array<int, 4>& corners, Mask pair) {
        if (exact_corners(board, corners, pair) != 2) return false;
        const std::array<int, 2> roof = roof_of(board, corners, pair);
        bool found = false;
        for (Mask rest = pair; rest != 0 && !found; rest &= static_cast<Mask>(rest - 1)) {
            const Mask locked = digit_bit(lowest_digit(rest));
            const auto other = static_cast<Mask>(pair & ~locked);
            for_each_shared_unit(roof[0], roof[1], [&](int unit) {
                if (found || !only_places(board, unit, locked, roof[0], roof[1])) return;
                step.removals = {{roof[0], other}, {roof[1], other}};
                found = true;
            });
        }
        if (!found) return false;
        record_corners(corners, board, step);
        return true;
    });
}

bool find_bug_plus_one(const Board& board, Step& step) {
    step.technique = Technique::kBugPlusOne;
    if (!board.one_solution) return false;
    int triple = -1;
    for (int cell = 0; cell < kCells; ++cell) {
        if (board.value[static_cast<std::size_t>(cell)] != 0) continue;
        const int count = count_digits(board.candidates[static_cast<std::size_t>(cell)]);
        if (count == 2) continue;
        if (count != 3 || triple >= 0) return false;
        triple = cell;
    }
    if (triple < 0) return false;
    for (Mask rest = board.candidates[static_cast<std::size_t>(triple)]; rest != 0;
         rest &= static_cast<Mask>(rest - 1)) {
        const Mask extra = digit_bit(lowest_digit(rest));
        // Without the extra digit in the cell, every digit has two places or none in each unit.
        bool grave = true;
        for (int unit = 0; unit < kUnits && grave; ++unit) {
            for (int digit = 1; digit <= kMaxDigit && grave; ++digit) {
                int places = 0;
                for (const std::uint8_t cell : kTables.cells[static_cast<std::size_t>(unit)]) {
                    Mask candidates = board.candidates[static_cast<std::size_t>(cell)];
                    if (cell == triple) candidates &= static_cast<Mask>(~extra);
                    places += (candidates & digit_bit(digit)) != 0 ? 1 : 0;
                }
                grave = places == 0 || places == 2;
            }
        }
        if (!grave) continue;
        step.cell = triple;
        step.digit = lowest_digit(extra);
        step.uses.push_back({triple, board.candidates[static_cast<std::size_t>(triple)]});
        return true;
    }
    return false;
}

}  // namespace tessarin::rater
