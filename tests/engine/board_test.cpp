// The conversions between a grid and the engine's board: loading refuses clashing givens and
// values outside 0 to 9, leaves each open cell exactly the digits its peers do not hold, and a
// solved board writes back the grid it was loaded from.
#include "engine/board.h"

#include <gtest/gtest.h>

#include <random>

#include "solver/grid_factory.h"

namespace tessarin::engine {
namespace {

// The digit indexes no peer of the cell holds, worked out from the grid directly.
std::uint32_t free_digits(const Grid& grid, int cell) {
    const int row = cell / kSide;
    const int column = cell % kSide;
    std::uint32_t digits = kNineDigits;
    for (int other = 0; other < kCells; ++other) {
        const int other_row = other / kSide;
        const int other_column = other % kSide;
        const bool peer = other != cell && (other_row == row || other_column == column ||
                                            box_of(other_row, other_column) == box_of(row, column));
        const int value = at_cell(grid, other);
        if (peer && value != 0) digits &= ~(1U << (value - 1));
    }
    return digits;
}

TEST(LoadGivens, RefusesClashesAndValuesOutOfRange) {
    struct Case {
        const char* what;
        int first_cell;
        int second_cell;  // -1: one given only
        int value;
    };
    const Case cases[] = {
        {"two 4s in a row", 10, 16, 4}, {"two 4s in a column", 5, 77, 4},
        {"two 4s in a box", 30, 50, 4}, {"two 9s, last cells of a box", 60, 80, 9},
        {"a 10", 40, -1, 10},           {"a -1", 80, -1, -1},
    };
    for (const Case& given : cases) {
        Grid grid{};
        at_cell(grid, 3) = 7;  // givens before and after the fault
        at_cell(grid, 78) = 2;
        at_cell(grid, given.first_cell) = given.value;
        if (given.second_cell >= 0) at_cell(grid, given.second_cell) = given.value;
        BandBoard board;
        EXPECT_FALSE(load_givens(grid, board)) << given.what;
    }
}

TEST(LoadGivens, LeavesEachOpenCellTheDigitsItsPeersDoNotHold) {
    std::mt19937 rng(20261225);
    for (int round = 0; round < 50; ++round) {
        const Grid puzzle = testing::keep_cells(testing::full_grid(rng), 8 + round, rng);
        BandBoard board;
        ASSERT_TRUE(load_givens(puzzle, board)) << digits_of(puzzle);
        for (int cell = 0; cell < kCells; ++cell) {
            const int value = at_cell(puzzle, cell);
            if (value != 0) {
                EXPECT_EQ(digit_at(board, cell), value - 1) << digits_of(puzzle) << " " << cell;
                EXPECT_EQ(open_digits(board, cell), 1U << (value - 1)) << digits_of(puzzle);
            } else {
                EXPECT_EQ(digit_at(board, cell), -1) << digits_of(puzzle) << " " << cell;
                EXPECT_EQ(open_digits(board, cell), free_digits(puzzle, cell))
                    << digits_of(puzzle) << " " << cell;
            }
        }
    }
}

TEST(WriteGrid, WritesBackTheFullGridASolvedBoardWasLoadedFrom) {
    std::mt19937 rng(20261226);
    for (int round = 0; round < 50; ++round) {
        const Grid full = testing::full_grid(rng);
        BandBoard board;
        ASSERT_TRUE(load_givens(full, board));
        Grid written{};
        write_grid(board, written);
        EXPECT_EQ(written, full) << digits_of(full);
    }
}

}  // namespace
}  // namespace tessarin::engine
