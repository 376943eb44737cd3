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
//
// The first two bands of a digit travel together in one 64-bit word, band 0 in the low half
// and band 1 in the high half, so that every shift and mask below works on both at once: no
// step carries or shifts a bit from one half into the other's cells (each says why). The third
// band goes through the same steps in a 32-bit word. The steps are written once for both
// widths, with their masks repeated in each half.
using BandPair = std::uint64_t;
constexpr int kHalf = 32;

// A mask of one band, in a band word or in both halves of a band pair.
template <typename Word>
constexpr Word in_each_band(std::uint32_t mask) {
    if constexpr (sizeof(Word) == sizeof(BandPair)) {
        return mask | static_cast<BandPair>(mask) << kHalf;
    } else {
        return mask;
    }
}

// The first bit of each minirow of a band word.
constexpr std::uint32_t kMinirowLowBits = 01111111111U;

// The minirows of a band word where it has a cell, box by box: bit 3 * box + row. Each
// minirow's cells are gathered at its first bit, then the second and third rows' first bits,
// 8 and 16 places above where they go, are moved down onto them. Arithmetic rather than a
// lookup per row: three lookups and the one after them would wait on each other. In a pair,
// what the shifts bring down from the high half lands above the low half's nine bits and is
// masked away.
template <typename Word>
Word minirow_pattern(Word word) {
    const Word minirows = (word | word >> 1 | word >> 2) & in_each_band<Word>(kMinirowLowBits);
    return (minirows | minirows >> (kSide - 1) | minirows >> (2 * kSide - 2)) &
           in_each_band<Word>(kRowBits);
}

// The band word narrowed to the minirows some way through the band uses: 0 when none.
std::uint32_t narrow_band(std::uint32_t word) {
    return word & kBoardTables.band_keep[minirow_pattern(word)];
}

// The same for both bands of a pair.
BandPair narrow_bands(BandPair pair) {
    const BandPair pattern = minirow_pattern(pair);
    const BandPair keep = kBoardTables.band_keep[static_cast<std::uint32_t>(pattern)] |
                          static_cast<BandPair>(kBoardTables.band_keep[pattern >> kHalf]) << kHalf;
    return pair & keep;
}

// The column fold of a band word, or of each band of a pair in its own half (the high
// half's rows shifted down land above the low half's nine bits, masked away).
template <typename Word>
Word fold_band_columns(Word word) {
    return (word | word >> kSide | word >> (2 * kSide)) & in_each_band<Word>(kRowBits);
}

// The cells of a narrowed band word (every row has a cell) that are alone in their row, by
// arithmetic rather than three table lookups. Each row loses its lowest cell (no borrow
// crosses into the next row, since none is empty); adding 0xFF to the low eight bits of what
// is left carries into bit 8 of every row that still has a cell; the other rows, moved to bit
// 0, are spread over their nine bits by (row << 9) - row. Nothing crosses from a row to the
// next, so nothing crosses between the halves of a pair either.
template <typename Word>
Word single_rows(Word word) {
    const Word row_low_bit = in_each_band<Word>(kColumnSpread);
    const Word row_low_eight = in_each_band<Word>(0xFFU * kColumnSpread);
    const Word row_top_bit = row_low_bit << (kSide - 1);
    const Word rest = word & (word - row_low_bit);
    const Word occupied = (((rest & row_low_eight) + row_low_eight) | rest) & row_top_bit;
    const Word lone_rows = (occupied ^ row_top_bit) >> (kSide - 1);
    const Word alone = (lone_rows << kSide) - lone_rows;
    return word & alone;
}

// Nine column bits repeated in each row of a band word, or of each band of a pair.
template <typename Word>
Word spread_columns(Word columns) {
    return columns | columns << kSide | columns << (2 * kSide);
}

// A column fold's nine groups of three columns (bit 9 * band + 3 * stack + column) regrouped
// stack by stack: bit 9 * stack + 3 * band + column, so that each stack's pattern, as
// stack_keep is read, is nine bits in a row. The groups where band and stack are equal stay
// in place; each other group moves by 6 places for every step between its band and its stack.
// Thirteen operations for the three stacks, in place of gathering each stack's three groups.
constexpr std::uint32_t group(int band, int stack) {
    return kMinirowBits << (kSide * band + kBoxSide * stack);
}

std::uint32_t columns_by_stack(std::uint32_t fold) {
    constexpr int kStep = kSide - kBoxSide;
    return (fold & (group(0, 0) | group(1, 1) | group(2, 2))) |
           (fold & (group(0, 1) | group(1, 2))) << kStep | (fold & group(0, 2)) << (2 * kStep) |
           (fold >> kStep & (group(0, 1) | group(1, 2))) | (fold >> (2 * kStep) & group(0, 2));
}

// Narrows the digit's bands and its stacks until neither changes anything, then places it in
// every row where one cell is left; the digits that lose a cell to those placements join
// `pending`. False when the digit has no way through some band or stack. Every round
// narrows all three bands and all three stacks, with no test of which changed: narrowing
// again changes nothing, and such tests are branches the processor mispredicts more often
// than not, which costs more than the narrowing they would skip.
bool settle_digit(BandBoard& board, int digit, std::uint32_t& pending, Conflict& conflict) {
    // Local copies the compiler can keep in registers.
    BandPair pair = board.candidates[0][digit] | static_cast<BandPair>(board.candidates[1][digit])
                                                     << kHalf;
    std::uint32_t last = board.candidates[2][digit];
    for (;;) {
        // A band left without a way loses all its columns, so every stack then finds the band
        // with no column to use.
        pair = narrow_bands(pair);
        last = narrow_band(last);
        const BandPair pair_fold = fold_band_columns(pair);
        const std::uint32_t now = static_cast<std::uint32_t>(pair_fold) |
                                  static_cast<std::uint32_t>(pair_fold >> (kHalf - kSide)) |
                                  fold_band_columns(last) << (2 * kSide);
        const std::uint32_t by_stack = columns_by_stack(now);
        std::uint32_t keep[kBands] = {};
        for (int stack = 0; stack < kBands; ++stack) {
            keep[stack] = kBoardTables.stack_keep[by_stack >> (kSide * stack) & kRowBits];
            if (keep[stack] == 0) {
                // A band narrowed to nothing is where the digit ran out, else the stack.
                const std::uint32_t words[kBands] = {static_cast<std::uint32_t>(pair),
                                                     static_cast<std::uint32_t>(pair >> kHalf),
                                                     last};
                for (int band = 0; band < kBands; ++band) {
                    if (words[band] == 0) conflict.band = band;
                }
                if (conflict.band < 0) conflict.stack = stack;
                return false;
            }
        }
        const std::uint32_t fold = keep[0] | keep[1] << kBoxSide | keep[2] << (2 * kBoxSide);
        if (fold == now) break;
        const BandPair pair_columns =
            (fold & kRowBits) | static_cast<BandPair>(fold >> kSide & kRowBits) << kHalf;
        pair &= spread_columns(pair_columns);
        last &= spread_columns(fold >> (2 * kSide));
    }
    const BandPair pair_placed =
        single_rows(pair) & (board.unsolved[0] | static_cast<BandPair>(board.unsolved[1]) << kHalf);
    const std::uint32_t placed[kBands] = {static_cast<std::uint32_t>(pair_placed),
                                          static_cast<std::uint32_t>(pair_placed >> kHalf),
                                          single_rows(last) & board.unsolved[2]};
    std::uint32_t changed = 0;
    if ((placed[0] | placed[1] | placed[2]) != 0) {
        // Every digit loses the placed cells, then the digit gets its words back. All three
        // bands: which bands have placements is too random a branch to pay for itself.
        for (int band = 0; band < kBands; ++band) board.unsolved[band] &= ~placed[band];
        changed = clear_from_bands(board, placed);
    }
    board.candidates[0][digit] = static_cast<std::uint32_t>(pair);
    board.candidates[1][digit] = static_cast<std::uint32_t>(pair >> kHalf);
    board.candidates[2][digit] = last;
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
