// The singles: a unit with one empty cell (full house), a digit with one place left in a unit
// (hidden single), and a cell with one candidate left (naked single).
#include "rater/techniques.h"

namespace tessarin::rater {

namespace {

bool set_placement(Step& step, Technique technique, int cell, int digit) {
    step.technique = technique;
    step.cell = cell;
    step.digit = digit;
    return true;
}

}  // namespace

bool find_full_house(const Board& board, Step& step) {
    for (const auto& unit : kTables.cells) {
        int empty_cell = -1;
        int empty_count = 0;
        Mask placed = 0;
        for (const std::uint8_t cell : unit) {
            if (board.value[cell] == 0) {
                empty_cell = cell;
                ++empty_count;
            } else {
                placed |= digit_bit(board.value[cell]);
            }
        }
        const Mask missing = static_cast<Mask>(kAllDigits & ~placed);
        // A missing digit that the cell no longer allows is a contradiction, not a placement.
        if (empty_count == 1 && count_digits(missing) == 1 &&
            (board.candidates[empty_cell] & missing) != 0) {
            return set_placement(step, Technique::kFullHouse, empty_cell, lowest_digit(missing));
        }
    }
    return false;
}

bool find_hidden_single(const Board& board, Step& step) {
    for (const auto& unit : kTables.cells) {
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
                return set_placement(step, Technique::kHiddenSingle, cell, digit);
            }
        }
    }
    return false;
}

bool find_naked_single(const Board& board, Step& step) {
    for (int cell = 0; cell < kCells; ++cell) {
        if (count_digits(board.candidates[cell]) == 1) {
            return set_placement(step, Technique::kNakedSingle, cell,
                                 lowest_digit(board.candidates[cell]));
        }
    }
    return false;
}

}  // namespace tessarin::rater
