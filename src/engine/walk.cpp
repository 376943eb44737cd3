// The row-major walk on an explicit stack of frames, the last child of a frame reusing its
// board.
#include "engine/walk.h"

#include <bit>

#include "engine/branching.h"
#include "engine/crowded_units.h"
#include "engine/propagate.h"

namespace tessarin::engine {

namespace {

// The first open cell in row-major order: bits of a band run in row-major order.
int first_open_cell(const BandBoard& board) {
    for (int band = 0; band < kBands; ++band) {
        if (board.unsolved[band] != 0) {
            return kBandCells * band + std::countr_zero(board.unsolved[band]);
        }
    }
    return -1;
}

}  // namespace

Walk smallest_by_walk(BandBoard& board, const WalkBudget& budget, BandBoard& smallest,
                      std::uint64_t& nodes) {
    if (budget.crowded_units && has_crowded_unit(board)) return Walk::kNone;
    if (is_complete(board)) {
        smallest = board;
        return Walk::kFound;
    }
    Frame stack[kCells + 1];
    stack[0].board = board;
    stack[0].cell = first_open_cell(stack[0].board);
    stack[0].digits = open_digits(stack[0].board, stack[0].cell);
    const int first_cell = stack[0].cell;
    // The digits of the first cell whose subtrees were searched through: the board has no
    // completion with them. The digit whose subtree is being searched is `trying`. The first
    // cell is branched on only in stack[0], until its last digit is placed there.
    std::uint32_t refuted = 0;
    int trying = -1;
    const auto give_up = [&] {
        exclude_digits(board, first_cell, refuted);
        return Walk::kGaveUp;
    };
    int depth = 0;
    int placements = 0;
    int dead_ends = 0;
    while (depth >= 0) {
        Frame& frame = stack[depth];
        if (frame.digits == 0) {
            --depth;
            continue;
        }
        const int digit = std::countr_zero(frame.digits);
        const bool on_board = depth == 0 && frame.cell == first_cell;
        if (on_board) {
            // Back at the board: the subtree of the digit tried before held no completion.
            if (trying >= 0) refuted |= 1U << trying;
            trying = digit;
        }
        if (++placements > budget.placements) return give_up();
        ++nodes;
        frame.digits &= frame.digits - 1;
        const bool last = frame.digits == 0;
        Frame& next = last ? frame : stack[depth + 1];
        if (!last) next.board = frame.board;
        place(next.board, frame.cell, digit);
        if (!propagate(next.board) || (budget.crowded_units && has_crowded_unit(next.board))) {
            if (on_board) {
                refuted |= 1U << digit;
                trying = -1;
            }
            ++dead_ends;
            if (dead_ends > budget.dead_ends ||
                dead_ends * budget.placements_per_dead_end > placements) {
                return give_up();
            }
            continue;
        }
        if (is_complete(next.board)) {
            smallest = next.board;
            return Walk::kFound;
        }
        next.cell = first_open_cell(next.board);
        next.digits = open_digits(next.board, next.cell);
        if (!last) ++depth;
    }
    return Walk::kNone;
}

}  // namespace tessarin::engine
