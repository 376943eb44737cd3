// The singles followed in a branch: a board that already holds a single or a unit without room
// is not settled, and a branch on it still finds that single in its first round.
#include <gtest/gtest.h>

#include "rater/propagation.h"

namespace tessarin::rater {
namespace {

// Row 1 holds 1 to 8, so r1c9 can only be 9: a naked single before any assumption.
Board board_with_a_single() {
    Grid puzzle{};
    for (int column = 0; column < kSide - 1; ++column) puzzle[0][column] = column + 1;
    return board_from_grid(puzzle);
}

TEST(Settled, OnlyWithoutSinglesOrUnitsOutOfRoom) {
    EXPECT_TRUE(settled(board_from_grid(Grid{})));
    EXPECT_FALSE(settled(board_with_a_single()));
    // Digit 5 gone from every cell of column 1 that is still empty: no room for it there.
    Board no_room = board_from_grid(Grid{});
    for (int row = 0; row < kSide; ++row) remove_candidates(no_room, cell_at(row, 0), digit_bit(5));
    EXPECT_FALSE(settled(no_room));
}

TEST(FollowSingles, FindsASingleTheAssumptionDidNotMake) {
    const Board board = board_with_a_single();
    // r9c9 = 1 changes nothing that row 1's single rests on.
    Branch branch = assume(start_from(board), cell_at(kSide - 1, kSide - 1), 1);
    follow_singles(branch);
    EXPECT_FALSE(branch.contradiction);
    EXPECT_EQ(branch.board.value[static_cast<std::size_t>(cell_at(0, kSide - 1))], 9);
    EXPECT_EQ(branch.removed_in[static_cast<std::size_t>(cell_at(1, kSide - 1) * kSide + 8)], 1)
        << "the single takes 9 from r2c9 in the first round";
}

}  // namespace
}  // namespace tessarin::rater
