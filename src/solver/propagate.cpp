// Propagation digit by digit. A digit whose words changed has its bands narrowed (rows against
// boxes), then its stacks (columns against boxes) when its column fold moved, until neither
// changes it; the rows it is then left with one cell in are placements, which the other
// digits of the band lose. Naked singles run once no digit has anything left to do.
#include "solver/propagate.h"

#include <bit>
#include <cstring>

namespace tessarin::engine {

namespace {

// Bits 0, 9 and 18 of a column fold and their neighbours: one stack's columns in each band.
constexpr std::uint32_t kStackOfFold =
    kMinirowBits | kMinirowBits << kSide | kMinirowBits << (2 * kSide);
// Multiplying a stack's bits of a column fold (at 0-2, 9-11, 18-20) by this puts them side by
// side at bits 12 to 20 with no carries: the stack's pattern for the minirow table.
constexpr std::uint32_t kGatherStack = 1U | 1U << 6 | 1U << 12;
constexpr int kGatherShift = 12;

// The band word narrowed to the minirows some way through the band uses: 0 when none.
std::uint32_t narrow_band(std::uint32_t word) {
    const unsigned used = kTables.boxes_of_row[word & kRowBits] |
                          kTables.boxes_of_row[word >> kSide & kRowBits] << kBoxSide |
                          kTables.boxes_of_row[word >> (2 * kSide)] << (2 * kBoxSide);
    return word & kTables.band_keep[used];
}

// For a row of nine bits, the row itself when it has exactly one bit, else 0.
struct SingleTable {
    std::uint16_t alone[kPatterns];

    constexpr SingleTable() : alone{} {
        for (int bit = 0; bit < kSide; ++bit)
            alone[1 << bit] = static_cast<std::uint16_t>(1U << bit);
    }
};

constexpr SingleTable kSingles{};

// The cells of the band word that are alone in their row.
std::uint32_t single_rows(std::uint32_t word) {
    return kSingles.alone[word & kRowBits] |
           static_cast<std::uint32_t>(kSingles.alone[word >> kSide & kRowBits]) << kSide |
           static_cast<std::uint32_t>(kSingles.alone[word >> (2 * kSide)]) << (2 * kSide);
}

// The band words of a digit, narrowed to the stacks' column fold `keep`.
void narrow_to_columns(std::uint32_t (&word)[kBands], std::uint32_t keep) {
    for (int band = 0; band < kBands; ++band) {
        word[band] &= (keep >> (kSide * band) & kRowBits) * kColumnSpread;
    }
}

// Narrows the digit's bands and its stacks until neither changes anything, then places it in
// every row where one cell is left. False when the digit has no way through some band or
// stack. All three bands are narrowed every round, with no test of which changed: narrowing
// a band again changes nothing, and a test per band is a branch the processor mispredicts
// more often than not.
bool settle_digit(Board& board, int digit) {
    std::uint32_t* const words = board.candidates[digit];
    // Local copies the compiler can keep in registers: every loop below has a fixed count.
    std::uint32_t word[kBands] = {words[0], words[1], words[2]};
    std::uint32_t fold = board.columns[digit];
    for (;;) {
        for (std::uint32_t& w : word) w = narrow_band(w);
        if (word[0] == 0 || word[1] == 0 || word[2] == 0) return false;
        const std::uint32_t now = fold_columns(word[0]) | fold_columns(word[1]) << kSide |
                                  fold_columns(word[2]) << (2 * kSide);
        if (now == fold) break;
        std::uint32_t keep[kBands] = {};
        for (int stack = 0; stack < kBands; ++stack) {
            const std::uint32_t pattern =
                ((now >> (kBoxSide * stack) & kStackOfFold) * kGatherStack >> kGatherShift) &
                kRowBits;
            keep[stack] = kTables.stack_keep[pattern];
        }
        if (keep[0] == 0 || keep[1] == 0 || keep[2] == 0) return false;
        fold = keep[0] | keep[1] << kBoxSide | keep[2] << (2 * kBoxSide);
        if (now == fold) break;
        narrow_to_columns(word, fold);
    }
    board.columns[digit] = fold;
    std::uint32_t placed[kBands] = {};
    for (int band = 0; band < kBands; ++band) {
        words[band] = word[band];
        placed[band] = single_rows(word[band]) & board.unsolved[band];
    }
    if ((placed[0] | placed[1] | placed[2]) == 0) return true;
    for (int band = 0; band < kBands; ++band) board.unsolved[band] &= ~placed[band];
    // Every digit loses the placed cells, then the digit gets its words back. All three bands
    // at once, the first two as one 64-bit word: which bands have placements is too random a
    // branch to pay for itself.
    std::uint64_t placed_low;
    std::memcpy(&placed_low, &placed[0], sizeof placed_low);  // the same layout as the words
    std::uint32_t changed = 0;
    for (int d = 0; d < kSide; ++d) {
        std::uint32_t(&other)[kBands] = board.candidates[d];
        std::uint64_t low;
        std::memcpy(&low, &other[0], sizeof low);
        const bool hit = ((low & placed_low) | (other[2] & placed[2])) != 0;
        low &= ~placed_low;
        std::memcpy(&other[0], &low, sizeof low);
        other[2] &= ~placed[2];
        changed |= static_cast<std::uint32_t>(hit) << d;
    }
    for (int band = 0; band < kBands; ++band) words[band] = word[band];
    board.changed |= changed & ~(1U << digit);
    return true;
}

enum class Step { kContradiction, kProgress, kNothing };

// Cells with one candidate left get it; a cell with none ends the search. While no cell has
// one, the cells with two are left in `pairs`: counting a third level of candidates here is
// cheaper than a second pass over the digits in the search.
Step naked_singles(Board& board, std::uint32_t (&pairs)[kBands]) {
    Step step = Step::kNothing;
    for (int band = 0; band < kBands; ++band) {
        std::uint32_t some = 0;
        std::uint32_t several = 0;
        std::uint32_t many = 0;
        for (const std::uint32_t(&words)[kBands] : board.candidates) {
            many |= several & words[band];
            several |= some & words[band];
            some |= words[band];
        }
        const std::uint32_t open = board.unsolved[band];
        if ((open & ~some) != 0) return Step::kContradiction;
        pairs[band] = open & several & ~many;
        const std::uint32_t singles = open & ~several;
        if (singles == 0) continue;
        step = Step::kProgress;
        for (int digit = 0; digit < kSide; ++digit) {
            // Placing one of them may take another away from the digit: two singles of one
            // digit in a row, column or box.
            for (std::uint32_t cells = board.candidates[digit][band] & singles; cells != 0;
                 cells &= cells - 1) {
                const int bit = std::countr_zero(cells);
                if ((board.candidates[digit][band] >> bit & 1U) == 0) return Step::kContradiction;
                place(board, kBandCells * band + bit, digit);
            }
        }
    }
    return step;
}

}  // namespace

bool propagate(Board& board, std::uint32_t (&pairs)[kBands]) {
    for (;;) {
        while (board.changed != 0) {
            const int digit = std::countr_zero(board.changed);
            board.changed &= board.changed - 1;
            if (!settle_digit(board, digit)) return false;
        }
        const Step step = naked_singles(board, pairs);
        if (step == Step::kContradiction) return false;
        if (step == Step::kNothing) return true;
    }
}

bool propagate(Board& board) {
    std::uint32_t pairs[kBands];
    return propagate(board, pairs);
}

}  // namespace tessarin::engine
