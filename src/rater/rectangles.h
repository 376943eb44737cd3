// What the uniqueness patterns share: the rectangles whose four corners could swap two digits,
// and the tests they make on a rectangle's corners.
#pragma once

#include <array>
#include <cstddef>
#include <utility>
#include <vector>

#include "rater/board.h"
#include "rater/step.h"

namespace tessarin::rater::rectangles {

// The rectangles whose four corners could swap two digits: two rows and two columns whose
// cells lie in exactly two boxes, with all four corners empty and holding exactly two digits in
// common. on_floor gets the corners, top left, top right, bottom left, bottom right, and the
// two digits; the rectangles come by top row, bottom row, left column, right column, and the
// search stops at the first on_floor takes. The digits both rows hold in each column are read
// once for the two rows, and a column where they share fewer than two is passed over.
template <typename OnFloor>
bool for_each_floor(const Board& board, OnFloor on_floor) {
    for (int top = 0; top < kSide; ++top) {
        for (int bottom = top + 1; bottom < kSide; ++bottom) {
            const bool same_band = top / kBoxSide == bottom / kBoxSide;
            std::array<Mask, kSide> both{};
            for (int column = 0; column < kSide; ++column) {
                const auto upper = static_cast<std::size_t>(cell_at(top, column));
                const auto lower = static_cast<std::size_t>(cell_at(bottom, column));
                if (board.value[upper] != 0 || board.value[lower] != 0) continue;
                const auto shared =
                    static_cast<Mask>(board.candidates[upper] & board.candidates[lower]);
                if (count_digits(shared) >= 2) both[static_cast<std::size_t>(column)] = shared;
            }
            for (int left = 0; left < kSide; ++left) {
                if (both[static_cast<std::size_t>(left)] == 0) continue;
                for (int right = left + 1; right < kSide; ++right) {
                    const bool same_stack = left / kBoxSide == right / kBoxSide;
                    if (same_band == same_stack) continue;
                    const auto pair = static_cast<Mask>(both[static_cast<std::size_t>(left)] &
                                                        both[static_cast<std::size_t>(right)]);
                    if (count_digits(pair) != 2) continue;
                    const std::array<int, 4> corners = {cell_at(top, left), cell_at(top, right),
                                                        cell_at(bottom, left),
                                                        cell_at(bottom, right)};
                    if (on_floor(corners, pair)) return true;
                }
            }
        }
    }
    return false;
}

inline int exact_corners(const Board& board, const std::array<int, 4>& corners, Mask pair) {
    int count = 0;
    for (const int cell : corners)
        count += board.candidates[static_cast<std::size_t>(cell)] == pair ? 1 : 0;
    return count;
}

// The two corners that hold more than the pair, on a rectangle with exactly two that hold only
// the pair.
inline std::array<int, 2> roof_of(const Board& board, const std::array<int, 4>& corners,
                                  Mask pair) {
    std::array<int, 2> roof{};
    std::size_t count = 0;
    for (const int cell : corners) {
        if (board.candidates[static_cast<std::size_t>(cell)] != pair && count < roof.size())
            roof[count++] = cell;
    }
    return roof;
}

inline void record_corners(const std::array<int, 4>& corners, const Board& board, Step& step) {
    for (const int cell : corners)
        step.uses.push_back({cell, board.candidates[static_cast<std::size_t>(cell)]});
}

// Puts the cells with their candidates before the uses the step already has.
template <typename Cells>
void record_first(const Board& board, const Cells& cells, Step& step) {
    std::vector<Removal> uses;
    uses.reserve(cells.size() + step.uses.size());
    for (const int cell : cells)
        uses.push_back({cell, board.candidates[static_cast<std::size_t>(cell)]});
    for (const Removal& use : step.uses) uses.push_back(use);
    step.uses = std::move(uses);
}

// Whether the unit's places for the digit are exactly the two cells.
inline bool only_places(const Board& board, int unit, Mask bit, int first, int second) {
    for (const std::uint8_t cell : kTables.cells[static_cast<std::size_t>(unit)]) {
        if ((board.candidates[static_cast<std::size_t>(cell)] & bit) != 0 && cell != first &&
            cell != second)
            return false;
    }
    return true;
}

// The units two cells share.
template <typename OnUnit>
void for_each_shared_unit(int first, int second, OnUnit on_unit) {
    if (row_of(first) == row_of(second)) on_unit(row_of(first));
    if (column_of(first) == column_of(second)) on_unit(kFirstColumnUnit + column_of(first));
    if (box_of_cell(first) == box_of_cell(second)) on_unit(kFirstBoxUnit + box_of_cell(first));
}

// A naked subset that a pattern's cells join as one cell that holds one of extra: the fewest
// (up to three) other cells of the unit with two or more candidates that with extra hold one digit
// more than their number, the pattern's cells left out. Fills the removals from the rest of the
// unit and the subset's cells as uses, and sets the step's length to the subset's size counting the
// pattern as one cell; false when no subset of size cells removes anything.
bool join_naked_subset(const Board& board, int unit, Mask extra, const std::vector<int>& pattern,
                       int size, Step& step);

}  // namespace tessarin::rater::rectangles
