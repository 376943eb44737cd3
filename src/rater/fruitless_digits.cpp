// The digits' places as sets of cells, the keys of a one-digit finder's memory.
#include "rater/fruitless_digits.h"

#include <bit>

namespace tessarin::rater {

// Turns the board's candidates per cell into cells per digit, dropping the lowest bit of each mask
// until none is left.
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

CellBits packed_nines(const std::array<Mask, kSide>& sets) {
    CellBits bits{};
    for (int index = 0; index < kSide; ++index) {
        const std::uint64_t set = sets[static_cast<std::size_t>(index)];
        const int first = index * kSide;
        // A shift by 64 or more is undefined, so the last set, from bit 72, goes straight into the
        // second word at bit 8.
        if (first >= 64) {
            bits[1] |= set << (first - 64);
            continue;
        }
        bits[0] |= set << first;
        // Only the set at index 7 straddles the words: from bit 63, one bit stays low and eight
        // move up.
        if (first + kSide > 64) bits[1] |= set >> (64 - first);
    }
    return bits;
}

}  // namespace tessarin::rater
