// Where a search's refutations happened, counted so that the search can branch there after a
// restart: the weighted-degree rule. A count keeps its weights across its restarts, and the
// smallest completion across all of its counts.
#pragma once

#include <cstdint>

#include "engine/board.h"
#include "engine/propagate.h"

namespace tessarin::engine {

struct FailureWeights {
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

    void note(int branched, const Conflict& conflict) {
        ++cell[branched];
        if (conflict.cell >= 0) {
            const int row = conflict.cell / kSide;
            const int column = conflict.cell % kSide;
            ++unit[row];
            ++unit[kSide + column];
            ++unit[2 * kSide + box_of(row, column)];
        } else if (conflict.band >= 0) {
            for (int i = 0; i < kBoxSide; ++i) {
                ++unit[kBoxSide * conflict.band + i];
                ++unit[2 * kSide + kBoxSide * conflict.band + i];
            }
        } else if (conflict.stack >= 0) {
            for (int i = 0; i < kBoxSide; ++i) {
                ++unit[kSide + kBoxSide * conflict.stack + i];
                ++unit[2 * kSide + kBoxSide * i + conflict.stack];
            }
        }
    }

    // The weight of a cell: its own failures and those of its row, column and box.
    std::uint64_t score(int at) const {
        const int row = at / kSide;
        const int column = at % kSide;
        return cell[at] + unit[row] + unit[kSide + column] + unit[2 * kSide + box_of(row, column)];
    }
};

}  // namespace tessarin::engine
