// Whether a band or a stack can still be filled: hand-made words whose answer is known, random
// words against a plain cell-by-cell search, fillings mended from an earlier board, stacks
// turned into the band layout, and whole boards.
#include "engine/band_filling.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "engine/board.h"
#include "engine/propagate.h"
#include "solver/grid_factory.h"

namespace tessarin::engine {
namespace {

using tessarin::testing::below;
using tessarin::testing::full_grid;
using tessarin::testing::grid_of;

constexpr std::uint32_t kAllCells = kBandBits;

// The cells of one row of the band (0 to 2) inside one box (0 to 2).
constexpr std::uint32_t minirow(int row, int box) {
    return kMinirowBits << (kSide * row + kBoxSide * box);
}

// The first band of a full grid, as words: each digit holds exactly its three cells.
void band_of(const Grid& grid, BandWords& words) {
    for (std::uint32_t& word : words) word = 0;
    for (int bit = 0; bit < kBandCells; ++bit) {
        words[grid[bit / kSide][bit % kSide] - 1] |= 1U << bit;
    }
}

// A filling the words allow: each digit one cell in each row and each box of the band, inside
// its word, and no cell taken twice.
bool is_filling_of(const BandWords& filling, const BandWords& words) {
    std::uint32_t taken = 0;
    for (int d = 0; d < kSide; ++d) {
        if ((filling[d] & ~words[d]) != 0 || (filling[d] & taken) != 0) return false;
        taken |= filling[d];
        for (int i = 0; i < kBoxSide; ++i) {
            const std::uint32_t row = minirow(i, 0) | minirow(i, 1) | minirow(i, 2);
            const std::uint32_t box = minirow(0, i) | minirow(1, i) | minirow(2, i);
            if (std::popcount(filling[d] & row) != 1 || std::popcount(filling[d] & box) != 1) {
                return false;
            }
        }
    }
    return taken == kAllCells;
}

// The plain search the cover is checked against: the cells in order, each given a digit its
// word allows and its row and box of the band do not hold yet. Gives up (returns -1) after
// `budget` placements.
int fill_cell_by_cell(const BandWords& words, int bit, std::uint32_t (&row_used)[kBoxSide],
                      std::uint32_t (&box_used)[kBoxSide], long& budget) {
    if (bit == kBandCells) return 1;
    const int row = bit / kSide;
    const int box = bit % kSide / kBoxSide;
    for (int d = 0; d < kSide; ++d) {
        const std::uint32_t digit = 1U << d;
        if ((words[d] >> bit & 1U) == 0 || ((row_used[row] | box_used[box]) & digit) != 0) {
            continue;
        }
        if (--budget < 0) return -1;
        row_used[row] |= digit;
        box_used[box] |= digit;
        const int found = fill_cell_by_cell(words, bit + 1, row_used, box_used, budget);
        row_used[row] &= ~digit;
        box_used[box] &= ~digit;
        if (found != 0) return found;
    }
    return 0;
}

TEST(BandFilling, AnswersBandsMadeByHand) {
    std::mt19937 rng(5);
    BandWords solved;
    band_of(full_grid(rng), solved);
    struct Case {
        std::string name;
        BandWords words;
        bool fillable;
    };
    Case cases[] = {
        {"every digit everywhere", {}, true},
        {"a solved band", {}, true},
        {"two digits left the same single way", {}, false},
        {"three digits left two ways", {}, false},
        {"a solved band with two cells of one row and box swapped", {}, true},
        {"a solved band with a digit that may also move", {}, true},
    };
    for (std::uint32_t& word : cases[0].words) word = kAllCells;
    for (int d = 0; d < kSide; ++d) cases[1].words[d] = solved[d];
    // Digits 0 and 1 keep one way each, the same one (a cell of each row, one in each box);
    // each alone still has its way through the band, the two together have none.
    const std::uint32_t way = 1U << 0 | 1U << (kSide + 4) | 1U << (2 * kSide + 8);
    for (int d = 0; d < kSide; ++d) cases[2].words[d] = d < 2 ? way : kAllCells & ~way;
    // Digits 0 to 2 share two ways that have no cell in common and allow no third way
    // between them: each digit alone has a way, three digits cannot all have one.
    const std::uint32_t other_way = 1U << 3 | 1U << (kSide + 7) | 1U << (2 * kSide + 2);
    for (int d = 0; d < kSide; ++d) {
        cases[3].words[d] = d < 3 ? way | other_way : kAllCells & ~(way | other_way);
    }
    // The digits of the first row's first two cells (one row, one box) trade them: still a
    // filling, though not the solved band.
    for (int d = 0; d < kSide; ++d) cases[4].words[d] = solved[d];
    int a = -1;
    int b = -1;
    for (int d = 0; d < kSide; ++d) {
        if ((solved[d] & 1U) != 0) a = d;
        if ((solved[d] & 2U) != 0) b = d;
    }
    cases[4].words[a] = (solved[a] & ~1U) | 2U;
    cases[4].words[b] = (solved[b] & ~2U) | 1U;
    // Digits a and b may each also take the other's cell: they can swap back.
    for (int d = 0; d < kSide; ++d) cases[5].words[d] = solved[d];
    cases[5].words[a] |= 2U;
    cases[5].words[b] |= 1U;
    for (const Case& c : cases) {
        BandWords filling = {};
        EXPECT_EQ(band_can_be_filled(c.words, &filling), c.fillable) << c.name;
        if (c.fillable) {
            EXPECT_TRUE(is_filling_of(filling, c.words)) << c.name;
        }
    }
}

TEST(BandFilling, AgreesWithACellByCellSearchOnRandomWords) {
    std::mt19937 rng(17);
    int fillable = 0;
    int unfillable = 0;
    for (int round = 0; round < 400; ++round) {
        // A solved band's cells always kept, so that about half the rounds have a filling,
        // and each other cell kept for a digit with a chance that varies by round.
        BandWords words;
        band_of(full_grid(rng), words);
        const int keep_in_16 = 1 + round % 6;
        for (std::uint32_t& word : words) {
            for (int bit = 0; bit < kBandCells; ++bit) {
                if (below(rng, 16) < keep_in_16) word |= 1U << bit;
            }
        }
        // Half the rounds lose a few cells of their solved band, so that some cannot be filled.
        if (round % 2 == 1) {
            for (int i = 0; i < 3; ++i) words[below(rng, kSide)] &= ~(1U << below(rng, kBandCells));
        }
        std::uint32_t row_used[kBoxSide] = {};
        std::uint32_t box_used[kBoxSide] = {};
        long budget = 5'000'000;
        const int expected = fill_cell_by_cell(words, 0, row_used, box_used, budget);
        ASSERT_GE(expected, 0) << "the plain search gave up in round " << round;
        BandWords filling = {};
        const bool answer = band_can_be_filled(words, &filling);
        const bool gave_up = answer && filling[0] == 0;
        if (gave_up) continue;  // allowed: it answers true without a proof of either
        EXPECT_EQ(answer, expected == 1) << "round " << round;
        if (answer) {
            ++fillable;
            EXPECT_TRUE(is_filling_of(filling, words)) << "round " << round;
        } else {
            ++unfillable;
        }
    }
    EXPECT_GT(fillable, 20);
    EXPECT_GT(unfillable, 20);
}

TEST(BandFilling, MendsAFillingTheWordsNoLongerHold) {
    std::mt19937 rng(23);
    for (int round = 0; round < 100; ++round) {
        BandWords old;
        band_of(full_grid(rng), old);
        BandWords other;
        band_of(full_grid(rng), other);
        // The words hold a second filling and part of the first: the first must be mended.
        BandWords words;
        for (int d = 0; d < kSide; ++d) words[d] = other[d] | (old[d] & ~(1U << below(rng, 27)));
        BandWords filling = {};
        ASSERT_TRUE(band_can_be_filled(words, &filling, &old));
        EXPECT_TRUE(is_filling_of(filling, words)) << "round " << round;
    }
}

TEST(BandFilling, StackWordsTurnTheStackOnItsSide) {
    std::mt19937 rng(29);
    const Grid grid = full_grid(rng);
    BandBoard board;
    ASSERT_TRUE(load_givens(grid, board));
    for (int stack = 0; stack < kBands; ++stack) {
        BandWords words;
        stack_words(board, stack, words);
        // Column c of the stack becomes row c of the layout, grid row r its column r.
        for (int row = 0; row < kSide; ++row) {
            for (int c = 0; c < kBoxSide; ++c) {
                const int digit = grid[row][kBoxSide * stack + c] - 1;
                EXPECT_NE(words[digit] >> (kSide * c + row) & 1U, 0U)
                    << "stack " << stack << " row " << row << " column " << c;
            }
        }
        BandWords filling = {};
        EXPECT_TRUE(band_can_be_filled(words, &filling));
        EXPECT_TRUE(is_filling_of(filling, words));
    }
}

// A grid whose bottom band propagation leaves open though no filling of it exists.
constexpr const char* kBandTrap =
    "000000000038000000000000000000000608000000000000000000109050000004000030500091000";

TEST(BandFilling, FindsTheBandOrStackOfABoardThatCannotBeFilled) {
    // A grid whose bottom band propagation leaves open but no filling of it exists, the same
    // grid turned about its diagonal (the band becomes a stack), and the empty grid.
    const Grid band_trap = grid_of(kBandTrap);
    Grid stack_trap{};
    for (int r = 0; r < kSide; ++r) {
        for (int c = 0; c < kSide; ++c) stack_trap[c][r] = band_trap[r][c];
    }
    struct Case {
        const char* name;
        Grid grid;
        int unfillable;
    };
    const Case cases[] = {
        {"empty", {}, -1}, {"band", band_trap, 2}, {"stack", stack_trap, kBands + 2}};
    // Fillings carried from one board to the next, as along a search: what an earlier board
    // left must not answer for a later one that its candidates no longer hold.
    Fillings carried;
    for (const Case& c : cases) {
        BandBoard board;
        ASSERT_TRUE(load_givens(c.grid, board));
        ASSERT_TRUE(propagate(board)) << c.name;
        Fillings fresh;
        EXPECT_EQ(unfillable_band_or_stack(board, fresh), c.unfillable) << c.name;
        EXPECT_EQ(unfillable_band_or_stack(board, carried), c.unfillable) << c.name;
        // Asked again with what the question left: the same answer.
        EXPECT_EQ(unfillable_band_or_stack(board, carried), c.unfillable) << c.name;
    }
}

// The board of that grid as propagation leaves it.
void propagated_band_trap(BandBoard& board) {
    ASSERT_TRUE(load_givens(grid_of(kBandTrap), board));
    ASSERT_TRUE(propagate(board));
}

// Its bottom band, which no filling exists for.
void trapped_band(BandWords& words) {
    BandBoard board;
    propagated_band_trap(board);
    for (int d = 0; d < kSide; ++d) words[d] = board.candidates[2][d];
}

TEST(BandFilling, ProvesNothingPastItsBudget) {
    BandWords words;
    trapped_band(words);
    int budget = 1000;
    ASSERT_FALSE(band_can_be_filled(words, nullptr, nullptr, budget));
    const int needed = 1000 - budget;
    ASSERT_GT(needed, 1);
    // One node short of what the proof takes: no proof, so the band may be filled.
    budget = needed - 1;
    EXPECT_TRUE(band_can_be_filled(words, nullptr, nullptr, budget));
    budget = needed;
    EXPECT_FALSE(band_can_be_filled(words, nullptr, nullptr, budget));
    EXPECT_EQ(budget, 0);
}

TEST(BandFilling, AsksOnlyWhatItsCreditPaysFor) {
    BandBoard board;
    propagated_band_trap(board);
    Fillings broke;
    broke.credit = 0;
    EXPECT_EQ(unfillable_band_or_stack(board, broke), -1);
    // Each question earns a little: enough of them pay for a search, which then finds the band.
    int asked = 1;
    while (unfillable_band_or_stack(board, broke) == -1 && asked < 1000) ++asked;
    EXPECT_GT(asked, 2);
    EXPECT_LT(asked, 1000);
}

}  // namespace
}  // namespace tessarin::engine
