// Picking n items out of up to nine bit masks so that the masks together have exactly n bits:
// the search shared by the subsets (cells or digits) and the fish (lines).
#pragma once

#include <array>

#include "rater/board.h"

namespace tessarin::rater {

// Tries every choice of size items out of masks[0..count) whose masks together have exactly
// size bits, in increasing index order; on_found(chosen, joined) gets the chosen indices as a
// bit set and the joined mask, and ends the search by returning true.
template <typename OnFound>
bool choose(const std::array<Mask, kSide>& masks, int count, int size, int start, int chosen,
            Mask joined, OnFound& on_found) {
    if (count_digits(static_cast<Mask>(chosen)) == size) {
        return count_digits(joined) == size && on_found(chosen, joined);
    }
    for (int index = start; index < count; ++index) {
        const auto next = static_cast<Mask>(joined | masks[index]);
        if (count_digits(next) > size) continue;
        if (choose(masks, count, size, index + 1, chosen | (1 << index), next, on_found)) {
            return true;
        }
    }
    return false;
}

}  // namespace tessarin::rater
