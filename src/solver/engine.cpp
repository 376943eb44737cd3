// Candidate-bitmask search: each cell keeps a mask of the digits still allowed (bit d - 1 for
// digit d); placing a digit removes it from the cell's row, column and box; the search branches
// on the open cell with the fewest candidates.
#include "solver/engine.h"

#include <bit>
#include <cstdint>

namespace tessarin {

namespace {

using Mask = std::uint16_t;
inline constexpr Mask kAllDigits = (1U << kSide) - 1;

// A placed cell has a nonzero value and an empty mask; an open one has value 0. The search copies
// the whole state for each branch, so no placement has to be undone.
struct State {
    Mask candidates[kCells];
    std::uint8_t value[kCells];
};

struct Peers {
    // Twenty peers: 8 in the row, 8 in the column and the 4 of the box that are in neither.
    std::uint8_t cells[kCells][20];
    constexpr Peers() : cells{} {
        for (int cell = 0; cell < kCells; ++cell) {
            int count = 0;
            const int row = cell / kSide;
            const int column = cell % kSide;
            for (int other = 0; other < kCells; ++other) {
                const int other_row = other / kSide;
                const int other_column = other % kSide;
                if (other != cell && (other_row == row || other_column == column ||
                                      box_of(other_row, other_column) == box_of(row, column))) {
                    cells[cell][count++] = static_cast<std::uint8_t>(other);
                }
            }
        }
    }
};
constexpr Peers kPeers;

bool place(State& state, int cell, int digit) {
    const auto bit = static_cast<Mask>(1U << (digit - 1));
    // Also refuses a cell that is already filled, since its mask is 0.
    if ((state.candidates[cell] & bit) == 0) return false;
    state.value[cell] = static_cast<std::uint8_t>(digit);
    state.candidates[cell] = 0;
    for (const std::uint8_t peer : kPeers.cells[cell]) {
        // A filled peer's mask is 0 already and would be taken for a dead end below.
        if (state.value[peer] != 0) continue;
        state.candidates[peer] &= static_cast<Mask>(~bit);
        // Stops with the state half updated, so the caller must drop it, as both callers here do.
        if (state.candidates[peer] == 0) return false;
    }
    return true;
}

void count_from(const State& state, int limit, int& found, Grid* solution) {
    int best_cell = -1;
    // One more than any count, so the first open cell is taken; a tie keeps the earlier cell.
    int best_count = kSide + 1;
    for (int cell = 0; cell < kCells; ++cell) {
        if (state.value[cell] != 0) continue;
        const int count = std::popcount(state.candidates[cell]);
        if (count < best_count) {
            best_cell = cell;
            best_count = count;
        }
    }
    if (best_cell < 0) {
        // Later completions only raise the count, so the solution stays the first one found.
        if (found++ == 0 && solution != nullptr) {
            for (int cell = 0; cell < kCells; ++cell) {
                (*solution)[cell / kSide][cell % kSide] = state.value[cell];
            }
        }
        return;
    }
    // Testing the limit before each branch lets the whole recursion unwind once enough completions
    // are found.
    for (Mask rest = state.candidates[best_cell]; rest != 0 && found < limit; rest &= rest - 1) {
        State next = state;
        if (place(next, best_cell, std::countr_zero(rest) + 1)) {
            count_from(next, limit, found, solution);
        }
    }
}

}  // namespace

int count_solutions(const Grid& puzzle, int limit, Grid* solution) {
    State state{};
    for (Mask& candidates : state.candidates) candidates = kAllDigits;
    for (int cell = 0; cell < kCells; ++cell) {
        const int digit = puzzle[cell / kSide][cell % kSide];
        if (digit == 0) continue;
        // The range is tested before place(), which shifts by digit - 1 and must not get a
        // negative count.
        if (digit < 0 || digit > kMaxDigit || !place(state, cell, digit)) return 0;
    }
    int found = 0;
    // A limit of 0 or less gives 0 without a search.
    if (limit > 0) count_from(state, limit, found, solution);
    return found;
}

}  // namespace tessarin
