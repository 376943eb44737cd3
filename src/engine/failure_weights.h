// Where a search's refutations happened, counted so that the search can branch there after a
// restart: the weighted-degree rule, with older refutations counting less. A count keeps its
// weights across its restarts, and the smallest completion across all of its counts.
#pragma once

#include <cstdint>

#include "engine/board.h"
#include "engine/policy.h"
#include "engine/propagate.h"

namespace tessarin::engine {

struct FailureWeights {
    FailureWeights() = default;
    explicit FailureWeights(const SearchPolicy& policy)
        : notes_per_doubling(policy.notes_per_doubling) {}

    // How often a child of a branch on each cell was refuted at once.
    std::uint64_t cell[kCells] = {};
    // How often each row (0 to 8), column (9 to 17) and box (18 to 26) held the conflict that
    // refuted a child: the unit of a cell left with no digit, or the rows and boxes of a band
    // (the columns and boxes of a stack) that a digit had no way through.
    std::uint64_t unit[3 * kSide] = {};
    // Set at the first restart: from then on the weights choose the cells branched on.
    bool guides_branching = false;
    // The search nodes of every count that learned into these weights: once they are many,
    // the caller's searches have stalled, and a count asks more of each board from its first
    // node (count_within).
    std::uint64_t nodes = 0;

    // What a refutation adds to the weights it is charged to: doubled after every
    // notes_per_doubling refutations, so that a refutation counts half as much as one that many
    // refutations later, and the search goes where it fails now rather than where it failed
    // before a restart moved it. Doubling much more often forgets what the first attempt
    // learned; never doubling keeps the second attempt where the first one failed.
    std::uint32_t notes_per_doubling = SearchPolicy{}.notes_per_doubling;
    // Past this worth every weight is scaled down, so that no score (four weights, times nine
    // candidates in a comparison) overflows.
    static constexpr std::uint64_t kLargestWorth = std::uint64_t{1} << 40;
    static constexpr int kScaleDown = 32;
    std::uint64_t worth = 1;
    std::uint32_t notes = 0;

    void note(int branched, const Conflict& conflict) {
        if ((++notes & (notes_per_doubling - 1)) == 0) grow_worth();
        cell[branched] += worth;
        if (conflict.cell >= 0) {
            const int row = conflict.cell / kSide;
            const int column = conflict.cell % kSide;
            unit[row] += worth;
            unit[kSide + column] += worth;
            unit[2 * kSide + box_of(row, column)] += worth;
        } else if (conflict.band >= 0) {
            for (int i = 0; i < kBoxSide; ++i) {
                unit[kBoxSide * conflict.band + i] += worth;
                unit[2 * kSide + kBoxSide * conflict.band + i] += worth;
            }
        } else if (conflict.stack >= 0) {
            for (int i = 0; i < kBoxSide; ++i) {
                unit[kSide + kBoxSide * conflict.stack + i] += worth;
                unit[2 * kSide + kBoxSide * i + conflict.stack] += worth;
            }
        }
    }

    void grow_worth() {
        worth *= 2;
        if (worth < kLargestWorth) return;
        for (std::uint64_t& weight : cell) weight >>= kScaleDown;
        for (std::uint64_t& weight : unit) weight >>= kScaleDown;
        worth >>= kScaleDown;
    }

    // The weight of a cell: its own failures and those of its row, column and box.
    std::uint64_t score(int at) const {
        const int row = at / kSide;
        const int column = at % kSide;
        return cell[at] + unit[row] + unit[kSide + column] + unit[2 * kSide + box_of(row, column)];
    }
};

}  // namespace tessarin::engine
