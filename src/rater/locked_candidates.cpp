// Locked candidates. Pointing: when a box's candidates for a digit all lie on one row or
// column, the digit goes in that box, so the rest of the line loses it. Claiming: when a line's
// candidates for a digit all lie in one box, the rest of that box loses it.
#include <array>
#include <bit>

#include "rater/techniques.h"

namespace tessarin::rater {

namespace {

// Per digit - 1: the lines or boxes (as bits by number) where the unit's cells hold the digit.
// Gathered in one pass over the cells' candidates instead of a look at every cell for every
// digit.
using WhereByDigit = std::array<int, kSide>;

// Removes digit from every cell of target_unit that is not in keep_unit; true when any cell
// lost it and the step is one accept takes (any, when it is null). The pattern is the digit's
// places in keep_unit.
bool remove_outside(const Board& board, int target_unit, int keep_unit, int digit, Step& step,
                    Accept accept) {
    const Mask bit = digit_bit(digit);
    const CellBits& keep = kCellSets.units[static_cast<std::size_t>(keep_unit)];
    for (const std::uint8_t cell : kTables.cells[target_unit]) {
        if ((board.candidates[cell] & bit) == 0) continue;
        const bool kept = ((keep[cell / 64U] >> (cell % 64U)) & 1U) != 0;
        if (!kept) step.removals.push_back({cell, bit});
    }
    if (step.removals.empty()) return false;
    if (accept != nullptr && !accept(board, step)) {
        step.removals.clear();
        return false;
    }
    step.unit = keep_unit;
    for (const std::uint8_t cell : kTables.cells[keep_unit]) {
        if ((board.candidates[cell] & bit) != 0) step.uses.push_back({cell, bit});
    }
    return true;
}

bool pointing(const Board& board, Step& step, Technique technique, Accept accept) {
    step.technique = technique;
    for (int box = 0; box < kSide; ++box) {
        const int box_unit = kFirstBoxUnit + box;
        WhereByDigit rows_of{};
        WhereByDigit columns_of{};
        for (const std::uint8_t cell : kTables.cells[box_unit]) {
            for (Mask rest = board.candidates[cell]; rest != 0;
                 rest &= static_cast<Mask>(rest - 1)) {
                const auto index = static_cast<std::size_t>(std::countr_zero(rest));
                rows_of[index] |= 1 << row_of(cell);
                columns_of[index] |= 1 << column_of(cell);
            }
        }
        for (int digit = 1; digit <= kMaxDigit; ++digit) {
            const int rows = rows_of[static_cast<std::size_t>(digit - 1)];
            const int columns = columns_of[static_cast<std::size_t>(digit - 1)];
            if (rows == 0) continue;
            if (count_digits(static_cast<Mask>(rows)) == 1 &&
                remove_outside(board, std::countr_zero(static_cast<unsigned>(rows)), box_unit,
                               digit, step, accept)) {
                return true;
            }
            if (count_digits(static_cast<Mask>(columns)) == 1 &&
                remove_outside(board,
                               kFirstColumnUnit + std::countr_zero(static_cast<unsigned>(columns)),
                               box_unit, digit, step, accept)) {
                return true;
            }
        }
    }
    return false;
}

bool claiming(const Board& board, Step& step, Technique technique, Accept accept) {
    step.technique = technique;
    for (int line = 0; line < kFirstBoxUnit; ++line) {
        WhereByDigit boxes_of{};
        for (const std::uint8_t cell : kTables.cells[line]) {
            for (Mask rest = board.candidates[cell]; rest != 0;
                 rest &= static_cast<Mask>(rest - 1)) {
                boxes_of[static_cast<std::size_t>(std::countr_zero(rest))] |= 1
                                                                              << box_of_cell(cell);
            }
        }
        for (int digit = 1; digit <= kMaxDigit; ++digit) {
            const int boxes = boxes_of[static_cast<std::size_t>(digit - 1)];
            if (count_digits(static_cast<Mask>(boxes)) == 1 &&
                remove_outside(board,
                               kFirstBoxUnit + std::countr_zero(static_cast<unsigned>(boxes)), line,
                               digit, step, accept)) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

bool find_pointing(const Board& board, Step& step) {
    return pointing(board, step, Technique::kPointing, nullptr);
}
bool find_claiming(const Board& board, Step& step) {
    return claiming(board, step, Technique::kClaiming, nullptr);
}
bool find_direct_pointing(const Board& board, Step& step) {
    return pointing(board, step, Technique::kDirectPointing, leaves_hidden_single);
}
bool find_direct_claiming(const Board& board, Step& step) {
    return claiming(board, step, Technique::kDirectClaiming, leaves_hidden_single);
}

}  // namespace tessarin::rater
