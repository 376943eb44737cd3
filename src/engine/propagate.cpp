// Propagation digit by digit. A digit whose words changed has its bands narrowed (rows against
// boxes), then its stacks (columns against boxes), until neither changes it; the rows it is
// then left with one cell in are placements, which the other digits of the band lose. Naked
// singles run once no digit has anything left to do.
#include "engine/propagate.h"

#include <bit>

namespace tessarin::engine {

namespace {

// Settling a digit is a chain of steps each waiting on the one before, so the steps below
// spread and gather bits with shifts rather than multiplications: a shift and an OR finish
// sooner than a multiplication does.

// The band word narrowed to the minirows some way through the band uses: 0 when none.
std::uint32_t narrow_band(std::uint32_t word) {
    const unsigned used = kBoardTables.boxes_of_row[word & kRowBits] |
                          kBoardTables.boxes_of_row[word >> kSide & kRowBits] << kBoxSide |
                          kBoardTables.boxes_of_row[word >> (2 * kSide)] << (2 * kBoxSide);
    return word & kBoardTables.band_keep[used];
}

// In each row of a band word: bit 0, the low eight bits, bit 8.
constexpr std::uint32_t kRowLowBit = kColumnSpread;
constexpr std::uint32_t kRowLowEight = 0xFFU * kColumnSpread;
constexpr std::uint32_t kRowTopBit = kRowLowBit << (kSide - 1);

// The cells of a narrowed band word (every row has a cell) that are alone in their row, by
// arithmetic rather than three table lookups. Each row loses its lowest cell (no borrow
// crosses into the next row, since none is empty); adding 0xFF to the low eight bits of what
// is left carries into bit 8 of every row that still has a cell; the other rows, moved to bit
// 0, are spread over their nine bits by (row << 9) - row.
std::uint32_t single_rows(std::uint32_t word) {
    const std::uint32_t rest = word & (word - kRowLowBit);
    const std::uint32_t occupied = (((rest & kRowLowEight) + kRowLowEight) | rest) & kRowTopBit;
    const std::uint32_t lone_rows = (occupied ^ kRowTopBit) >> (kSide - 1);
    const std::uint32_t alone = (lone_rows << kSide) - lone_rows;
    return word & alone;
}

// The band words of a digit, narrowed to the stacks' column fold `keep`.
void narrow_to_columns(std::uint32_t (&word)[kBands], std::uint32_t keep) {
    for (int band = 0; band < kBands; ++band) {
        const std::uint32_t columns = keep >> (kSide * band) & kRowBits;
        word[band] &= columns | columns << kSide | columns << (2 * kSide);
    }
}

// Narrows the digit's bands and its stacks until neither changes anything, then places it in
// every row where one cell is left; the digits that lose a cell to those placements join
// `pending`. False when the digit has no way through some band or stack. Every round
// narrows all three bands and all three stacks, with no test of which changed: narrowing
// again changes nothing, and such tests are branches the processor mispredicts more often
// than not (measured: slower, though fewer instructions run).
bool settle_digit(BandBoard& board, int digit, std::uint32_t& pending, Conflict& conflict) {
    // Local copies the compiler can keep in registers: every loop below has a fixed count.
    std::uint32_t word[kBands] = {board.candidates[0][digit], board.candidates[1][digit],
                                  board.candidates[2][digit]};
    for (;;) {
        // A band left without a way loses all its columns, so every stack then finds the band
        // with no column to use.
        for (std::uint32_t& w : word) w = narrow_band(w);
        const std::uint32_t now = fold_columns(word[0]) | fold_columns(word[1]) << kSide |
                                  fold_columns(word[2]) << (2 * kSide);
        std::uint32_t keep[kBands] = {};
        for (int stack = 0; stack < kBands; ++stack) {
            // The stack's three columns in each band, side by side: bit 3 * band + column.
            const std::uint32_t columns = now >> (kBoxSide * stack);
            const std::uint32_t pattern =
                (columns & kMinirowBits) |
                (columns >> (kSide - kBoxSide) & kMinirowBits << kBoxSide) |
                (columns >> (2 * kSide - 2 * kBoxSide) & kMinirowBits << (2 * kBoxSide));
            keep[stack] = kBoardTables.stack_keep[pattern];
            if (keep[stack] == 0) {
                // A band narrowed to nothing is where the digit ran out, else the stack.
                for (int band = 0; band < kBands; ++band) {
                    if (word[band] == 0) conflict.band = band;
                }
                if (conflict.band < 0) conflict.stack = stack;
                return false;
            }
        }
        const std::uint32_t fold = keep[0] | keep[1] << kBoxSide | keep[2] << (2 * kBoxSide);
        if (fold == now) break;
        narrow_to_columns(word, fold);
    }
    std::uint32_t placed[kBands] = {};
    for (int band = 0; band < kBands; ++band) {
        placed[band] = single_rows(word[band]) & board.unsolved[band];
    }
    std::uint32_t changed = 0;
    if ((placed[0] | placed[1] | placed[2]) != 0) {
        // Every digit loses the placed cells, then the digit gets its words back. All three
        // bands: which bands have placements is too random a branch to pay for itself.
        for (int band = 0; band < kBands; ++band) {
            board.unsolved[band] &= ~placed[band];
            changed |= clear_from_band(board, band, placed[band]);
        }
    }
    for (int band = 0; band < kBands; ++band) board.candidates[band][digit] = word[band];
    pending |= changed & ~(1U << digit);
    return true;
}

// What one pass of naked singles did to the board.
enum class PassOutcome { kContradiction, kProgress, kNothing };

// Cells with one candidate left get it; a cell with none ends the search. While no cell has
// one, the cells with two are left in `pairs`: counting a third level of candidates here is
// cheaper than a second pass over the digits in the search.
PassOutcome naked_singles(BandBoard& board, std::uint32_t (&pairs)[kBands], Conflict& conflict) {
    PassOutcome outcome = PassOutcome::kNothing;
    for (int band = 0; band < kBands; ++band) {
        // Cells with a candidate in some, several (two or more) and many (three or more)
        // digits: first within each lane (lane i holds digits i, i + 4 and i + 8), then the
        // lanes merged pairwise.
        const DigitLanes first = load_lanes(board, band, 0);
        const DigitLanes second = load_lanes(board, band, 1);
        const DigitLanes third = load_lanes(board, band, 2);
        DigitLanes some = first | second | third;
        DigitLanes several = (first & second) | (third & (first | second));
        DigitLanes many = first & second & third;
        const auto merge = [&](DigitLanes other_some, DigitLanes other_several,
                               DigitLanes other_many) {
            many |= other_many | (several & other_some) | (some & other_several);
            several |= other_several | (some & other_some);
            some |= other_some;
        };
        merge(__builtin_shufflevector(some, some, 2, 3, 0, 1),
              __builtin_shufflevector(several, several, 2, 3, 0, 1),
              __builtin_shufflevector(many, many, 2, 3, 0, 1));
        merge(__builtin_shufflevector(some, some, 1, 0, 3, 2),
              __builtin_shufflevector(several, several, 1, 0, 3, 2),
              __builtin_shufflevector(many, many, 1, 0, 3, 2));
        const std::uint32_t open = board.unsolved[band];
        if ((open & ~some[0]) != 0) {
            conflict.band = band;
            conflict.cell = kBandCells * band + std::countr_zero(open & ~some[0]);
            return PassOutcome::kContradiction;
        }
        pairs[band] = open & several[0] & ~many[0];
        const std::uint32_t singles = open & ~several[0];
        if (singles == 0) continue;
        outcome = PassOutcome::kProgress;
        for (int digit = 0; digit < kSide; ++digit) {
            // Placing one of them may take another away from the digit: two singles of one
            // digit in a row, column or box.
            for (std::uint32_t cells = board.candidates[band][digit] & singles; cells != 0;
                 cells &= cells - 1) {
                const int bit = std::countr_zero(cells);
                if ((board.candidates[band][digit] >> bit & 1U) == 0) {
                    conflict.band = band;
                    conflict.cell = kBandCells * band + bit;
                    return PassOutcome::kContradiction;
                }
                place(board, kBandCells * band + bit, digit);
            }
        }
    }
    return outcome;
}

}  // namespace

// The digits waiting to be settled go in waves: each wave is taken whole and settled digit by
// digit, and what those settlings mark waits for the next wave. Within a wave the next digit
// does not wait on the previous one's marks, so the processor overlaps their work; the order
// does not change the fixpoint reached, only how fast it is reached.
bool propagate(BandBoard& board, std::uint32_t (&pairs)[kBands], Conflict& conflict) {
    for (;;) {
        std::uint32_t pending = board.changed;
        board.changed = 0;
        while (pending != 0) {
            std::uint32_t wave = pending;
            pending = 0;
            for (; wave != 0; wave &= wave - 1) {
                const int digit = std::countr_zero(wave);
                pending &= ~(1U << digit);  // settled now with whatever it has lost so far
                if (!settle_digit(board, digit, pending, conflict)) return false;
            }
        }
        const PassOutcome outcome = naked_singles(board, pairs, conflict);
        if (outcome == PassOutcome::kContradiction) return false;
        if (outcome == PassOutcome::kNothing) return true;
    }
}

bool propagate(BandBoard& board, std::uint32_t (&pairs)[kBands]) {
    Conflict conflict;
    return propagate(board, pairs, conflict);
}

bool propagate(BandBoard& board) {
    std::uint32_t pairs[kBands];
    return propagate(board, pairs);
}

}  // namespace tessarin::engine
