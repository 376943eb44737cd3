// Probing in one pass over the open cells. A pass to a fixed point (again until one takes
// nothing away) was measured and dropped: over the regression grids the second attempt after
// a restart refutes what a further pass would, in fewer nodes (the slowest count 1,879 nodes
// with passes to a fixed point, 1,479 with one). Asking the band filling about each probe was
// dropped too: it refuted nearly nothing more and made the slowest count twice as slow.
#include "engine/probing.h"

#include "engine/propagate.h"

namespace tessarin::engine {

namespace {

bool is_open(const BandBoard& board, int cell) {
    return (board.unsolved[cell / kBandCells] >> (cell % kBandCells) & 1U) != 0;
}

}  // namespace

bool probe_candidates(BandBoard& board, std::uint64_t& nodes, FailureWeights& weights) {
    if (!propagate(board)) return false;
    for (int cell = 0; cell < kCells; ++cell) {
        // Read again after each digit: taking one away propagates, which may take others or
        // solve the cell.
        for (int digit = 0; digit < kSide && is_open(board, cell); ++digit) {
            if ((open_digits(board, cell) >> digit & 1U) == 0) continue;
            ++nodes;
            ++weights.nodes;
            BandBoard trial = board;
            place(trial, cell, digit);
            std::uint32_t pairs[kBands];
            Conflict conflict;
            if (propagate(trial, pairs, conflict)) continue;
            weights.note(cell, conflict);
            exclude_digits(board, cell, 1U << digit);
            if (!propagate(board)) return false;
        }
    }
    return true;
}

}  // namespace tessarin::engine
