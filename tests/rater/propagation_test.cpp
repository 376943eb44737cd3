// The singles followed in a branch: a board that already holds a single or a unit without room
// is not settled, and a branch on it still finds that single in its first round. The branches
// keep what the singles need up to date as they go; on real puzzles they must end exactly where
// a plain look over the whole board every round ends, whether followed in one go or a round at a
// time.
#include <bit>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "rater/ladder.h"
#include "rater/propagation.h"
#include "support/collections.h"
#include "trace_walk.h"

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

// The plain way: each round looks at every cell and every unit of the board for singles and
// for room, then makes all the singles found.
struct Plain {
    Board board;
    RemovalRounds removed_in{};
    int rounds = 0;
    bool contradiction = false;
};

void plain_drop(Plain& plain, int cell, Mask digits, int round) {
    for (int digit = 1; digit <= kMaxDigit; ++digit) {
        if ((plain.board.candidates[cell] & digits & digit_bit(digit)) == 0) continue;
        plain.removed_in[static_cast<std::size_t>(cell * kSide + digit - 1)] =
            static_cast<std::uint8_t>(round);
    }
    plain.board.candidates[cell] &= static_cast<Mask>(~digits);
}

bool plain_place(Plain& plain, int cell, int digit, int round) {
    Board& board = plain.board;
    if (board.value[cell] == digit) return true;
    if (board.value[cell] != 0 || (board.candidates[cell] & digit_bit(digit)) == 0) return false;
    plain_drop(plain, cell, static_cast<Mask>(~digit_bit(digit)), round);
    board.candidates[cell] = 0;
    board.value[cell] = static_cast<std::uint8_t>(digit);
    for (const std::uint8_t peer : kTables.peers[cell]) {
        if (board.value[peer] == digit) return false;
        plain_drop(plain, peer, digit_bit(digit), round);
        if (board.value[peer] == 0 && board.candidates[peer] == 0) return false;
    }
    return true;
}

Plain plain_branch(const Board& board, int cell, int digit) {
    Plain plain{board, {}, 0, false};
    plain.removed_in.fill(kStillThere);
    plain.contradiction = !plain_place(plain, cell, digit, 0);
    while (!plain.contradiction) {
        std::vector<std::pair<int, int>> singles;
        bool room = true;
        for (int at = 0; at < kCells; ++at) {
            const Mask candidates = plain.board.candidates[at];
            if (plain.board.value[at] != 0) continue;
            if (candidates == 0) room = false;
            if (std::popcount(candidates) == 1) singles.emplace_back(at, lowest_digit(candidates));
        }
        for (const auto& unit : kTables.cells) {
            for (int wanted = 1; wanted <= kMaxDigit; ++wanted) {
                std::vector<int> places;
                bool placed = false;
                for (const std::uint8_t at : unit) {
                    placed = placed || plain.board.value[at] == wanted;
                    if ((plain.board.candidates[at] & digit_bit(wanted)) != 0) places.push_back(at);
                }
                if (places.empty() && !placed) room = false;
                if (places.size() == 1) singles.emplace_back(places.front(), wanted);
            }
        }
        if (room && singles.empty()) break;
        ++plain.rounds;
        if (!room) {
            plain.contradiction = true;
            break;
        }
        for (const auto& [at, wanted] : singles) {
            if (!plain_place(plain, at, wanted, plain.rounds)) {
                plain.contradiction = true;
                break;
            }
        }
    }
    return plain;
}

// The same outcome: both contradict after as many rounds, or both end on the same board with
// every candidate gone in the same round.
template <typename Followed>
void expect_same_end(const Followed& followed, const Plain& plain) {
    ASSERT_EQ(followed.contradiction, plain.contradiction);
    ASSERT_EQ(followed.rounds, plain.rounds);
    if (plain.contradiction) return;
    ASSERT_EQ(followed.board.value, plain.board.value);
    ASSERT_EQ(followed.board.candidates, plain.board.candidates);
    if constexpr (std::is_same_v<Followed, Branch>) {
        ASSERT_EQ(followed.removed_in, plain.removed_in);
        // The cells that lost each digit are those whose removal has a round.
        for (int cell = 0; cell < kCells; ++cell) {
            for (int digit = 1; digit <= kMaxDigit; ++digit) {
                const bool lost =
                    plain.removed_in[static_cast<std::size_t>(cell * kSide + digit - 1)] !=
                    kStillThere;
                const std::uint64_t word = followed.gone[digit_cells_word(digit - 1, cell)];
                ASSERT_EQ((word >> (cell % 64)) & 1U, lost ? 1U : 0U);
            }
        }
    }
    // What the branch kept as it went agrees with its board worked out afresh.
    const Probe afresh = start_from(followed.board);
    ASSERT_EQ(followed.places, afresh.places);
    ASSERT_EQ(followed.placed, afresh.placed);
    ASSERT_EQ(followed.cells_with, afresh.cells_with);
}

// The board of a puzzle as the ladder leaves it where it first needs forcing chains: no single
// left on it. Empty when the ladder never gets there.
std::vector<Board> boards_before_forcing(const std::vector<Grid>& puzzles) {
    std::vector<Board> boards;
    for (const Grid& puzzle : puzzles) {
        bool reached = false;
        testing::walk_trace(puzzle, [&](const Board& board, const Step& step) {
            if (!reached && (step.technique == Technique::kForcingChain ||
                             step.technique == Technique::kNestedForcingChain)) {
                boards.push_back(board);
                reached = true;
            }
        });
    }
    return boards;
}

TEST(FollowSingles, EndsWhereAPlainLookEveryRoundEnds) {
    const std::vector<Grid> puzzles = tessarin::testing::collection_puzzles("hardest375.txt", 3);
    // The givens alone hold singles everywhere; the boards before forcing chains hold none.
    std::vector<Board> boards;
    boards.reserve(2 * puzzles.size());
    for (const Grid& puzzle : puzzles) boards.push_back(board_from_grid(puzzle));
    const std::vector<Board> settled_boards = boards_before_forcing(puzzles);
    ASSERT_EQ(settled_boards.size(), puzzles.size());
    boards.insert(boards.end(), settled_boards.begin(), settled_boards.end());
    int contradictions = 0;
    for (const Board& board : boards) {
        const Probe start = start_from(board);
        for (int cell = 0; cell < kCells; ++cell) {
            for (Mask rest = board.candidates[cell]; rest != 0;
                 rest &= static_cast<Mask>(rest - 1)) {
                const int digit = lowest_digit(rest);
                SCOPED_TRACE("r" + std::to_string(row_of(cell) + 1) + "c" +
                             std::to_string(column_of(cell) + 1) + "=" + std::to_string(digit));
                Branch branch = assume(start, cell, digit);
                follow_singles(branch);
                const Plain plain = plain_branch(board, cell, digit);
                expect_same_end(branch, plain);
                // Followed a round at a time, as the forcing chain search does.
                Branch stepped = assume(start, cell, digit);
                for (int round = 0; !stepped.contradiction && !stepped.ran_dry; ++round) {
                    follow_singles_through(stepped, round);
                    ASSERT_LE(stepped.rounds, round);
                }
                expect_same_end(stepped, plain);
                contradictions += plain.contradiction ? 1 : 0;
            }
        }
    }
    // Both ends are met: some assumptions contradict and some hold.
    EXPECT_GT(contradictions, 0);
}

TEST(FollowSingles, AProbeOnAFollowedBranchEndsWhereAPlainLookEnds) {
    const std::vector<Board> boards =
        boards_before_forcing(tessarin::testing::collection_puzzles("hardest375.txt", 2));
    ASSERT_FALSE(boards.empty());
    int probes = 0;
    for (const Board& board : boards) {
        const Probe start = start_from(board);
        // A few branches that hold, and on each a few candidates assumed in turn, as nested
        // forcing chains do.
        int branches = 0;
        for (int cell = 0; cell < kCells && branches < 4; ++cell) {
            if (board.candidates[cell] == 0) continue;
            Branch outer = assume(start, cell, lowest_digit(board.candidates[cell]));
            follow_singles(outer);
            if (outer.contradiction) continue;
            ++branches;
            int tried = 0;
            for (int inner_cell = 0; inner_cell < kCells && tried < 12; ++inner_cell) {
                const Mask candidates = outer.board.candidates[inner_cell];
                if (candidates == 0) continue;
                const int digit = lowest_digit(candidates);
                Probe inner = probe_assumption(outer, inner_cell, digit);
                follow_singles(inner);
                expect_same_end(inner, plain_branch(outer.board, inner_cell, digit));
                ++tried;
                ++probes;
            }
        }
    }
    EXPECT_GT(probes, 0);
}

}  // namespace
}  // namespace tessarin::rater
