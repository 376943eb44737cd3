// Narrowing a board to the completions smaller than a count's first.
#include "engine/smaller_bound.h"

#include <bit>

namespace tessarin::engine {

// Scans the bands in order: one where no cell can go below the bound is pinned whole to the
// bound's digits, and the first with such a cell ends the scan. A refutation in a later band
// leaves the earlier drops in the board.
SmallerThan::Narrowing SmallerThan::narrow_to_smaller(BandBoard& board) const {
    bool narrowed = false;
    for (int band = 0; band < kBands; ++band) {
        std::uint32_t agrees = 0;
        std::uint32_t smaller = 0;
        for (int d = 0; d < kSide; ++d) {
            agrees |= board.candidates[band][d] & same[band][d];
            smaller |= board.candidates[band][d] & larger[band][d];
        }
        // With smaller at 0b101000, countr_zero gives 3 and before is 0b111, the three cells ahead
        // of the first that can go smaller.
        const std::uint32_t before =
            smaller == 0 ? kBandBits : (1U << std::countr_zero(smaller)) - 1;
        if ((before & ~agrees) != 0) return Narrowing::kRefuted;
        const std::uint32_t first_smaller = smaller & (0U - smaller);
        for (int d = 0; d < kSide; ++d) {
            const std::uint32_t drop =
                board.candidates[band][d] &
                ((before & ~same[band][d]) | (first_smaller & ~same[band][d] & ~larger[band][d]));
            if (drop == 0) continue;
            board.candidates[band][d] &= ~drop;
            board.changed |= 1U << d;
            narrowed = true;
        }
        // Once that cell goes smaller, the cells after it may hold any digit, so nothing past it
        // can be dropped.
        if (smaller != 0) return narrowed ? Narrowing::kNarrowed : Narrowing::kKept;
    }
    // At best the bound itself is left, which is not smaller.
    return Narrowing::kRefuted;
}

}  // namespace tessarin::engine
