// Hidden pairs in boxes: the two cells of two digits left with the same two places in a box
// lose every other digit and nothing else changes; no digit of a completion is ever removed.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "engine/board.h"
#include "engine/hidden_pairs.h"
#include "engine/propagate.h"
#include "engine/search_boards.h"
#include "solver/grid_factory.h"

namespace tessarin::engine {
namespace {

using tessarin::testing::below;
using tessarin::testing::full_grid;
using tessarin::testing::grid_of;
using tessarin::testing::keep_cells;

// The open cells of a box where the digit may go, as band bits.
std::uint32_t places_in_box(const BandBoard& board, int box, int digit) {
    constexpr std::uint32_t kBox = 07U | 07U << kSide | 07U << (2 * kSide);
    const int band = box / kBoxSide;
    return board.candidates[band][digit] & board.unsolved[band] & kBox << (kBoxSide * (box % 3));
}

TEST(HiddenPairs, TwoDigitsWithTheSameTwoPlacesInABoxTakeThem) {
    struct Case {
        const char* why;
        const char* grid;
        bool removes;
        int cells[2];  // the pair's cells, each left with digits 1 and 2 alone
    };
    const Case cases[] = {
        // Column 3 and rows 2 and 3 shut 1 and 2 out of box 1's other cells.
        {"1 and 2 left r1c1 and r1c2",
         "000000000000012000000000012001000000002000000000000000000000000000000000000000000",
         true,
         {0, 1}},
        // The same in the last box, its cells of two rows: row 7 and columns 7 and 8 shut them
        // out of the rest.
        {"1 and 2 left r8c9 and r9c9 of the last box",
         "000000120000000000000000000000000210000000000000000000120000000000000000000000000",
         true,
         {71, 80}},
        // The same pair, with r1c2 left 1 and 2 alone by row 1 and column 2: r1c1 still
        // loses its 9.
        {"1 and 2 left r1c1 and r1c2, one of them already holding no other digit",
         "000345678000012000000000012001000000002000000000000000000000000000000000090000000",
         true,
         {0, 1}},
        // Only 1 is shut out of the rest of the box: 2 keeps its places, so no pair.
        {"one digit with two places is no pair",
         "000000000000010000000000010001000000000000000000000000000000000000000000000000000",
         false,
         {-1, -1}},
    };
    for (const Case& c : cases) {
        BandBoard board;
        ASSERT_TRUE(load_givens(grid_of(c.grid), board)) << c.why;
        board.changed = 0;
        const BandBoard before = board;
        EXPECT_EQ(apply_hidden_pairs(board), c.removes) << c.why;
        if (!c.removes) {
            EXPECT_EQ(std::memcmp(&board, &before, sizeof board), 0) << c.why;
            continue;
        }
        for (int cell = 0; cell < kCells; ++cell) {
            const bool in_pair = cell == c.cells[0] || cell == c.cells[1];
            const std::uint32_t expected =
                in_pair ? 0b11U : open_digits(before, cell);  // digit indexes 0 and 1
            EXPECT_EQ(open_digits(board, cell), expected) << c.why << ", cell " << cell;
        }
        // Every digit the two cells lost is marked for propagation, and only those.
        EXPECT_EQ(board.changed,
                  (open_digits(before, c.cells[0]) | open_digits(before, c.cells[1])) & ~0b11U)
            << c.why;
        // Applied again, nothing is left to do.
        EXPECT_FALSE(apply_hidden_pairs(board)) << c.why;
    }
}

// On propagated boards of puzzles cut from full grids: every hidden pair the slow way finds is
// applied, nothing else is removed, and the full grid's digits all stay.
TEST(HiddenPairs, RemoveWhatThePairsRemoveAndKeepEveryCompletion) {
    std::mt19937 rng(20261227);
    int boards_with_pairs = 0;
    for (int round = 0; round < 2'000; ++round) {
        const Grid solution = full_grid(rng);
        const Grid puzzle = keep_cells(solution, 14 + below(rng, 16), rng);
        BandBoard board;
        ASSERT_TRUE(load_givens(puzzle, board));
        ASSERT_TRUE(propagate(board));
        // The digits each cell keeps, the slow way: box by box, digit pairs by their places.
        std::uint32_t expected[kCells];
        for (int cell = 0; cell < kCells; ++cell) expected[cell] = open_digits(board, cell);
        bool any = false;
        bool three_in_two = false;
        for (int box = 0; box < kSide; ++box) {
            for (int d = 0; d < kSide; ++d) {
                const std::uint32_t places = places_in_box(board, box, d);
                if (std::popcount(places) != 2) continue;
                for (int e = d + 1; e < kSide; ++e) {
                    if (places_in_box(board, box, e) != places) continue;
                    for (int f = e + 1; f < kSide; ++f) {
                        three_in_two = three_in_two || places_in_box(board, box, f) == places;
                    }
                    for (std::uint32_t rest = places; rest != 0; rest &= rest - 1) {
                        const int cell = kBandCells * (box / kBoxSide) + std::countr_zero(rest);
                        any = any || expected[cell] != (1U << d | 1U << e);
                        expected[cell] &= 1U << d | 1U << e;
                    }
                }
            }
        }
        if (three_in_two) continue;  // no completion; which pair goes first decides the rest
        boards_with_pairs += any ? 1 : 0;
        const std::string line = digits_of(puzzle);
        EXPECT_EQ(apply_hidden_pairs(board), any) << line;
        for (int cell = 0; cell < kCells; ++cell) {
            EXPECT_EQ(open_digits(board, cell), expected[cell]) << line << ", cell " << cell;
            const int digit = solution[cell / kSide][cell % kSide] - 1;
            EXPECT_NE(open_digits(board, cell) >> digit & 1U, 0U) << line << ", cell " << cell;
        }
    }
    EXPECT_GE(boards_with_pairs, 100);
}

// Hidden pairs the plain way, box by box in order and cell by cell: the digits with two places
// in the box are taken as the box begins; each two of them, the smaller first, that still have
// the same places leave those cells with the two digits alone, each digit taken away marked as
// changed.
bool plain_hidden_pairs(BandBoard& board) {
    bool removed = false;
    for (int box = 0; box < kSide; ++box) {
        std::uint32_t two_places = 0;
        for (int d = 0; d < kSide; ++d) {
            if (std::popcount(places_in_box(board, box, d)) == 2) two_places |= 1U << d;
        }
        for (int d = 0; d < kSide; ++d) {
            for (int e = d + 1; e < kSide; ++e) {
                if ((two_places >> d & 1U) == 0 || (two_places >> e & 1U) == 0) continue;
                const std::uint32_t places = places_in_box(board, box, d);
                if (places_in_box(board, box, e) != places) continue;
                for (std::uint32_t rest = places; rest != 0; rest &= rest - 1) {
                    const int cell = kBandCells * (box / kBoxSide) + std::countr_zero(rest);
                    const std::uint32_t others = open_digits(board, cell) & ~(1U << d | 1U << e);
                    exclude_digits(board, cell, others);
                    removed = removed || others != 0;
                }
            }
        }
    }
    return removed;
}

// Every board of the searches, a board with three digits on the same two places too, ends as
// the plain way leaves it: candidates, open cells and the digits marked changed.
TEST(HiddenPairs, LeaveEveryBoardOfSearchesAsThePlainWayDoes) {
    const std::vector<BandBoard> boards = tessarin::testing::search_boards(20261231, 8);
    ASSERT_GE(boards.size(), 10'000U);
    int removing = 0;
    for (const BandBoard& board : boards) {
        BandBoard fast = board;
        BandBoard plain = board;
        const bool expected = plain_hidden_pairs(plain);
        removing += expected ? 1 : 0;
        ASSERT_EQ(apply_hidden_pairs(fast), expected) << "board " << &board - boards.data();
        ASSERT_EQ(std::memcmp(&fast, &plain, sizeof fast), 0) << "board " << &board - boards.data();
    }
    EXPECT_GE(removing, 500);
    EXPECT_GE(static_cast<int>(boards.size()) - removing, 500);
}

}  // namespace
}  // namespace tessarin::engine
