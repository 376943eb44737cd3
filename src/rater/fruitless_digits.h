// A one-digit finder's memory of the searches that found nothing. A one-digit pattern's steps
// for a digit follow from that digit's places alone, and from one visit of the ladder to the
// next most digits keep their places, so a finder skips every digit whose places it last
// searched in vain.
#pragma once

#include <array>
#include <cstdint>

#include "rater/board.h"

namespace tessarin::rater {

// By digit - 1, the empty cells that may still hold the digit, in one pass over the cells.
std::array<CellBits, kSide> places_of_digits(const Board& board);
// Nine sets of nine bits as 81, the first set lowest: one digit's places from its places in
// each row (as sets of columns), or a unit's candidates cell by cell.
CellBits packed_nines(const std::array<Mask, kSide>& sets);

// Per digit, the last places searched without a step and how far that search looked: a search
// bounded by a length (a chain's links, a count of placements) finds nothing within any
// shorter bound either. Cell 80 is bit 16 of the second word, so a finder whose search also
// reads something else of the digit's may keep it in the bits above (kFirstSpareBit on).
class FruitlessDigits {
  public:
    static constexpr int kFirstSpareBit = kCells - 64;

    // Whether a search of these places as far as reach is known to find nothing.
    [[nodiscard]] bool known(int digit, const CellBits& places, int reach = 0) const {
        const Entry& entry = entries_[static_cast<std::size_t>(digit - 1)];
        return reach <= entry.reach && places == entry.places;
    }
    void note(int digit, const CellBits& places, int reach = 0) {
        entries_[static_cast<std::size_t>(digit - 1)] = {places, reach};
    }

  private:
    struct Entry {
        CellBits places{};
        int reach = -1;  // below every bound: nothing known yet
    };
    std::array<Entry, kSide> entries_{};
};

}  // namespace tessarin::rater
