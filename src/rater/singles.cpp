// The singles: a unit with one empty cell (full house), a digit with one place left in a unit
// (hidden single), and a cell with one candidate left (naked single). Units are looked at box
// first, then rows, then columns.
#include "rater/techniques.h"

namespace tessarin::rater {

namespace {

bool set_placement(Step& step, Technique technique, int cell, int digit, int unit) {
    step.technique = technique;
    step.cell = cell;
    step.digit = digit;
    step.unit = unit;
    return true;
}

// Boxes first: a hidden single rates lower there, so the cheapest single is the first found.
constexpr int unit_in_box_order(int index) {
    return (index + kFirstBoxUnit) % kUnits;
}

}  // namespace

bool find_full_house(const Board& board, Step& step) {
    for (int index = 0; index < kUnits; ++index) {
        const int unit_number = unit_in_box_order(index);
        const auto& unit = kTables.cells[static_cast<std::size_t>(unit_number)];
        int empty_cell = -1;
        int empty_count = 0;
        Mask placed = 0;
        for (const std::uint8_t cell : unit) {
            if (board.value[cell] == 0) {
                empty_cell = cell;
                // A second empty cell rules the unit out.
                if (++empty_count > 1) break;
            } else {
                placed |= digit_bit(board.value[cell]);
            }
        }
        const Mask missing = static_cast<Mask>(kAllDigits & ~placed);
        // A missing digit that the cell no longer allows is a contradiction, not a placement.
        if (empty_count == 1 && count_digits(missing) == 1 &&
            (board.candidates[empty_cell] & missing) != 0) {
            return set_placement(step, Technique::kFullHouse, empty_cell, lowest_digit(missing),
                                 unit_number);
        }
    }
    return false;
}

bool find_hidden_single(const Board& board, Step& step) {
    for (int index = 0; index < kUnits; ++index) {
        const int unit_number = unit_in_box_order(index);
        const auto& unit = kTables.cells[static_cast<std::size_t>(unit_number)];
        Mask once = 0;
        Mask twice = 0;
        for (const std::uint8_t cell : unit) {
            twice |= static_cast<Mask>(once & board.candidates[cell]);
            once |= board.candidates[cell];
        }
        const Mask single = static_cast<Mask>(once & ~twice);
        if (single == 0) continue;
        const int digit = lowest_digit(single);
        for (const std::uint8_t cell : unit) {
            if ((board.candidates[cell] & digit_bit(digit)) != 0) {
                return set_placement(step, Technique::kHiddenSingle, cell, digit, unit_number);
            }
        }
    }
    return false;
}

bool find_naked_single(const Board& board, Step& step) {
    for (int cell = 0; cell < kCells; ++cell) {
        if (count_digits(board.candidates[cell]) == 1) {
            return set_placement(step, Technique::kNakedSingle, cell,
                                 lowest_digit(board.candidates[cell]), -1);
        }
    }
    return false;
}

}  // namespace tessarin::rater
