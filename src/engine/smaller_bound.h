// The bound of a count that looks only for a completion smaller than the first it found
// (cells in row-major order read as one number), and how it narrows a board.
#pragma once

#include <cstdint>

#include "engine/board.h"

namespace tessarin::engine {

// The first completion a count found, as a bound on the completions smaller than it (cells in
// row-major order read as one number): for each band and digit index, the cells where the
// completion has that digit and the cells where it has a larger one.
struct SmallerThan {
    std::uint32_t same[kBands][kSide];
    std::uint32_t larger[kBands][kSide];

    explicit SmallerThan(const BandBoard& completion) {
        for (int band = 0; band < kBands; ++band) {
            std::uint32_t above = 0;
            for (int d = kSide - 1; d >= 0; --d) {
                same[band][d] = completion.candidates[band][d];
                larger[band][d] = above;
                above |= completion.candidates[band][d];
            }
        }
    }

    // What narrow_to_smaller did to a board.
    enum class Narrowing { kKept, kNarrowed, kRefuted };

    // A completion smaller than the bound agrees with it up to the first cell where the two
    // differ, which can only be a cell that may still take a smaller digit: every cell before
    // the first such cell loses all but the bound's digit, and that cell loses the digits above
    // the bound's. Refuted when a cell before it cannot take the bound's digit, or no cell can
    // take a smaller one.
    Narrowing narrow_to_smaller(BandBoard& board) const;
};

}  // namespace tessarin::engine
