// Propagation over the band bitmaps. The cheap band step runs on every word that changed; the
// naked singles, then the stack step, run only once no band step has anything left to do.
#include "solver/propagate.h"

#include <bit>

namespace tessarin::engine {

namespace {

// Places every cell of the band word `cells` (in band `band`) with the digit index, checking
// first that an earlier placement of the same round has not taken the candidate away.
bool place_all(Board& board, int band, int digit, std::uint32_t cells) {
    for (; cells != 0; cells &= cells - 1) {
        const int bit = std::countr_zero(cells);
        if ((board.candidates[band][digit] >> bit & 1U) == 0) return false;
        place(board, kBandCells * band + bit, digit);
    }
    return true;
}

std::uint32_t row_of(std::uint32_t word, int row) {
    return (word >> (kSide * row)) & kRowBits;
}

// Cells the band word's own digit has just taken, one in each row and box of theirs, with
// the word already holding no peer of them inside the band: the cells leave the other digits
// of the band, and their columns leave the digit's other bands.
void take_cells(Board& board, int band, int digit, std::uint32_t cells) {
    std::uint32_t* const words = board.candidates[band];
    const std::uint32_t own = words[digit];
    std::uint32_t losers = 0;  // digits of the band that lose a cell, one bit each
    for (int d = 0; d < kSide; ++d) {
        losers |= static_cast<std::uint32_t>((words[d] & cells) != 0) << d;
        words[d] &= ~cells;
    }
    words[digit] = own;
    std::uint32_t changed = (losers & ~(1U << digit)) << (kSide * band);
    const std::uint32_t columns = row_of(cells, 0) | row_of(cells, 1) | row_of(cells, 2);
    const std::uint32_t column_cells = columns * kColumnSpread;
    for (int b = 0; b < kBands; ++b) {
        if (b == band) continue;
        std::uint32_t& word = board.candidates[b][digit];
        const std::uint32_t kept = word & ~column_cells;
        changed |= static_cast<std::uint32_t>(kept != word) << (kSide * b + digit);
        word = kept;
    }
    board.changed |= changed;
    board.unsolved[band] &= ~cells;
}

// The digit must take one minirow of each row and of each box in the band: keeps only the
// minirows some such choice uses. A row then left with one cell is also the only cell of its
// box (the choice is forced there), so the digit takes it.
bool examine_word(Board& board, int band, int digit) {
    std::uint32_t word = board.candidates[band][digit];
    const unsigned used = kTables.boxes_of_row[row_of(word, 0)] |
                          kTables.boxes_of_row[row_of(word, 1)] << kBoxSide |
                          kTables.boxes_of_row[row_of(word, 2)] << (2 * kBoxSide);
    const unsigned allowed = kTables.minirows_allowed[used];
    if (allowed == 0) return false;
    word &= kTables.minirow_cells[allowed];
    board.candidates[band][digit] = word;
    std::uint32_t single_rows = 0;
    for (int row = 0; row < kBoxSide; ++row) {
        const std::uint32_t cells = word & (kRowBits << (kSide * row));
        if ((cells & (cells - 1)) == 0) single_rows |= cells;
    }
    const std::uint32_t taken = single_rows & board.unsolved[band];
    if (taken != 0) take_cells(board, band, digit, taken);
    return true;
}

enum class Step { kContradiction, kProgress, kNothing };

// Cells with one candidate left get it; a cell with none ends the search.
Step naked_singles(Board& board) {
    Step step = Step::kNothing;
    for (int band = 0; band < kBands; ++band) {
        std::uint32_t some = 0;
        std::uint32_t several = 0;
        for (const std::uint32_t word : board.candidates[band]) {
            several |= some & word;
            some |= word;
        }
        const std::uint32_t open = board.unsolved[band];
        if ((open & ~some) != 0) return Step::kContradiction;
        const std::uint32_t singles = open & ~several;
        if (singles == 0) continue;
        step = Step::kProgress;
        for (int digit = 0; digit < kSide; ++digit) {
            if (!place_all(board, band, digit, board.candidates[band][digit] & singles)) {
                return Step::kContradiction;
            }
        }
    }
    return step;
}

// The digit must take one column of each stack in each band and one band in each column: the
// band-by-column choices inside a stack follow the same table as rows by boxes inside a band.
// This also finds hidden singles in columns: a column with one cell left leaves its box one
// column, and the band step then sees the box, and so the row, down to that cell.
Step stack_locks(Board& board) {
    Step step = Step::kNothing;
    for (int digit = 0; digit < kSide; ++digit) {
        std::uint32_t columns[kBands];
        for (int band = 0; band < kBands; ++band) {
            const std::uint32_t word = board.candidates[band][digit];
            columns[band] = row_of(word, 0) | row_of(word, 1) | row_of(word, 2);
        }
        std::uint32_t keep[kBands] = {};
        for (int stack = 0; stack < kBands; ++stack) {
            const int shift = kBoxSide * stack;
            const unsigned used = (columns[0] >> shift & kMinirowBits) |
                                  (columns[1] >> shift & kMinirowBits) << kBoxSide |
                                  (columns[2] >> shift & kMinirowBits) << (2 * kBoxSide);
            const unsigned allowed = kTables.minirows_allowed[used];
            if (allowed == 0) return Step::kContradiction;
            for (int band = 0; band < kBands; ++band) {
                keep[band] |= (allowed >> (kBoxSide * band) & kMinirowBits) << shift;
            }
        }
        for (int band = 0; band < kBands; ++band) {
            if ((columns[band] & ~keep[band]) == 0) continue;
            board.candidates[band][digit] &= keep[band] * kColumnSpread;
            board.changed |= 1U << (kSide * band + digit);
            step = Step::kProgress;
        }
    }
    return step;
}

}  // namespace

bool propagate(Board& board) {
    for (;;) {
        while (board.changed != 0) {
            const int index = std::countr_zero(board.changed);
            board.changed &= board.changed - 1;
            if (!examine_word(board, index / kSide, index % kSide)) return false;
        }
        Step step = naked_singles(board);
        if (step == Step::kNothing) step = stack_locks(board);
        if (step == Step::kContradiction) return false;
        if (step == Step::kNothing) return true;
    }
}

}  // namespace tessarin::engine
