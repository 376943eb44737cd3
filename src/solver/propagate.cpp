// Propagation over the band bitmaps. The cheap band step runs on every word that changed; the
// naked singles and the column scan run only once no band step has anything left to do.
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

// The digit must take one minirow of each row and of each box in the band: keeps only the
// minirows some such choice uses, then places the digit in every row left with one cell (a
// row with one cell after this is also the box's only cell).
bool examine_word(Board& board, int band, int digit) {
    std::uint32_t word = board.candidates[band][digit];
    const unsigned used = kTables.boxes_of_row[row_of(word, 0)] |
                          kTables.boxes_of_row[row_of(word, 1)] << kBoxSide |
                          kTables.boxes_of_row[row_of(word, 2)] << (2 * kBoxSide);
    const unsigned allowed = kTables.minirows_allowed[used];
    if (allowed == 0) return false;
    word &= kTables.minirow_cells[allowed];
    board.candidates[band][digit] = word;
    board.examined[band][digit] = word;
    std::uint32_t single_rows = 0;
    for (int row = 0; row < kBoxSide; ++row) {
        const std::uint32_t cells = word & (kRowBits << (kSide * row));
        if ((cells & (cells - 1)) == 0) single_rows |= cells;
    }
    return place_all(board, band, digit, single_rows & board.unsolved[band]);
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

// A digit with one cell left in a column goes there; a digit with none ends the search.
Step column_singles(Board& board) {
    Step step = Step::kNothing;
    for (int digit = 0; digit < kSide; ++digit) {
        std::uint32_t some = 0;
        std::uint32_t several = 0;
        for (const auto& band_words : board.candidates) {
            for (int row = 0; row < kBoxSide; ++row) {
                const std::uint32_t columns = row_of(band_words[digit], row);
                several |= some & columns;
                some |= columns;
            }
        }
        if (some != kRowBits) return Step::kContradiction;
        const std::uint32_t lone = kRowBits & ~several;
        const std::uint32_t lone_cells = lone | lone << kSide | lone << (2 * kSide);
        for (int band = 0; band < kBands; ++band) {
            const std::uint32_t cells =
                board.candidates[band][digit] & lone_cells & board.unsolved[band];
            if (cells == 0) continue;
            step = Step::kProgress;
            if (!place_all(board, band, digit, cells)) return Step::kContradiction;
        }
    }
    return step;
}

}  // namespace

bool propagate(Board& board) {
    for (;;) {
        bool changed = false;
        for (int band = 0; band < kBands; ++band) {
            for (int digit = 0; digit < kSide; ++digit) {
                if (board.candidates[band][digit] == board.examined[band][digit]) continue;
                changed = true;
                if (!examine_word(board, band, digit)) return false;
            }
        }
        if (changed) continue;
        Step step = naked_singles(board);
        if (step == Step::kNothing) step = column_singles(board);
        if (step == Step::kContradiction) return false;
        if (step == Step::kNothing) return true;
    }
}

}  // namespace tessarin::engine
