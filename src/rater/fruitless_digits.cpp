// The digits' places as sets of cells, the keys of a one-digit finder's memory.
#include "rater/fruitless_digits.h"

#include <bit>

namespace tessarin::rater {

std::array<CellBits, kSide> places_of_digits(const Board& board) {
    std::array<CellBits, kSide> places{};
    for (int cell = 0; cell < kCells; ++cell) {
        for (Mask rest = board.candidates[static_cast<std::size_t>(cell)]; rest != 0;
             rest &= static_cast<Mask>(rest - 1)) {
            add_cell(places[static_cast<std::size_t>(std::countr_zero(rest))], cell);
        }
    }
    return places;
}

CellBits places_of_rows(const std::array<Mask, kSide>& rows) {
    CellBits places{};
    for (int row = 0; row < kSide; ++row) {
        const std::uint64_t columns = rows[static_cast<std::size_t>(row)];
        const int first = row * kSide;
        if (first >= 64) {
            places[1] |= columns << (first - 64);
            continue;
        }
        places[0] |= columns << first;
        if (first + kSide > 64) places[1] |= columns >> (64 - first);
    }
    return places;
}

}  // namespace tessarin::rater
