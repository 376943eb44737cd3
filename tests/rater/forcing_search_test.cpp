// The forcing chain search follows its branches a round at a time and stops at the first round
// that gives a conclusion. It must take exactly the step the rule names when every branch is
// followed to its end: the contradiction reached in the fewest rounds; else, over the cells and
// then the units, the set whose holding branches all remove a candidate soonest (a contradicted
// branch adding its rounds), its removals of that length; the earliest of equally short ones.
#include <algorithm>
#include <bit>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "rater/ladder.h"
#include "rater/propagation.h"
#include "rater/techniques.h"
#include "support/collections.h"
#include "trace_walk.h"

namespace tessarin::rater {
namespace {

struct Expected {
    std::vector<Removal> removals;
    std::vector<Removal> uses;
    int length = 0;
};

// Every branch followed to its end, indexed by cell * 9 + digit - 1.
std::vector<std::optional<Branch>> every_branch(const Board& board) {
    std::vector<std::optional<Branch>> branches(static_cast<std::size_t>(kCells * kSide));
    const Probe start = start_from(board);
    for (int cell = 0; cell < kCells; ++cell) {
        for (int digit = 1; digit <= kMaxDigit; ++digit) {
            if ((board.candidates[cell] & digit_bit(digit)) == 0) continue;
            Branch branch = assume(start, cell, digit);
            follow_singles(branch);
            branches[static_cast<std::size_t>(cell * kSide + digit - 1)] = branch;
        }
    }
    return branches;
}

// The conclusion of one set of assumptions, as the rule has it; nothing when its holding
// branches share no removal.
std::optional<Expected> forced_by_rule(const Board& board,
                                       const std::vector<std::optional<Branch>>& branches,
                                       const std::vector<int>& candidates) {
    std::vector<const Branch*> live;
    int dead_rounds = 0;
    for (const int candidate : candidates) {
        const Branch& branch = *branches[static_cast<std::size_t>(candidate)];
        if (branch.contradiction) {
            dead_rounds = std::max(dead_rounds, branch.rounds);
        } else {
            live.push_back(&branch);
        }
    }
    if (live.size() < 2) return std::nullopt;
    std::vector<std::pair<int, int>> lengths;  // candidate, length
    for (int cell = 0; cell < kCells; ++cell) {
        for (int digit = 1; digit <= kMaxDigit; ++digit) {
            if ((board.candidates[cell] & digit_bit(digit)) == 0) continue;
            const auto candidate = static_cast<std::size_t>(cell * kSide + digit - 1);
            int length = dead_rounds;
            bool everywhere = true;
            for (const Branch* branch : live) {
                everywhere = everywhere && branch->removed_in[candidate] != kStillThere;
                length = std::max<int>(length, branch->removed_in[candidate]);
            }
            if (everywhere) lengths.emplace_back(static_cast<int>(candidate), length);
        }
    }
    if (lengths.empty()) return std::nullopt;
    Expected expected;
    expected.length = kCells * kSide;
    for (const auto& [candidate, length] : lengths)
        expected.length = std::min(expected.length, length);
    for (const auto& [candidate, length] : lengths) {
        if (length != expected.length) continue;
        const int cell = candidate / kSide;
        const Mask bit = digit_bit(candidate % kSide + 1);
        if (!expected.removals.empty() && expected.removals.back().cell == cell) {
            expected.removals.back().digits |= bit;
        } else {
            expected.removals.push_back({cell, bit});
        }
    }
    return expected;
}

std::optional<Expected> step_by_rule(const Board& board) {
    const std::vector<std::optional<Branch>> branches = every_branch(board);
    std::optional<Expected> best;
    const auto offer = [&](std::optional<Expected> found, std::vector<Removal> uses) {
        if (!found || (best && found->length >= best->length)) return;
        found->uses = std::move(uses);
        best = std::move(found);
    };
    for (int candidate = 0; candidate < kCells * kSide; ++candidate) {
        const auto& branch = branches[static_cast<std::size_t>(candidate)];
        if (!branch || !branch->contradiction) continue;
        const Removal removal{candidate / kSide, digit_bit(candidate % kSide + 1)};
        offer(Expected{{removal}, {}, branch->rounds}, {removal});
    }
    for (int cell = 0; cell < kCells; ++cell) {
        if (std::popcount(board.candidates[cell]) < 2) continue;
        std::vector<int> candidates;
        for (int digit = 1; digit <= kMaxDigit; ++digit) {
            if ((board.candidates[cell] & digit_bit(digit)) != 0) {
                candidates.push_back(cell * kSide + digit - 1);
            }
        }
        offer(forced_by_rule(board, branches, candidates), {{cell, board.candidates[cell]}});
    }
    for (int unit = 0; unit < kUnits; ++unit) {
        for (int digit = 1; digit <= kMaxDigit; ++digit) {
            std::vector<int> candidates;
            std::vector<Removal> uses;
            for (const std::uint8_t cell : kTables.cells[static_cast<std::size_t>(unit)]) {
                if ((board.candidates[cell] & digit_bit(digit)) == 0) continue;
                candidates.push_back(cell * kSide + digit - 1);
                uses.push_back({cell, digit_bit(digit)});
            }
            if (candidates.size() >= 2) offer(forced_by_rule(board, branches, candidates), uses);
        }
    }
    return best;
}

std::string text_of(const std::vector<Removal>& removals) {
    std::string text;
    for (const Removal& removal : removals) {
        text += " r" + std::to_string(row_of(removal.cell) + 1) + "c" +
                std::to_string(column_of(removal.cell) + 1) + ":";
        for (int digit = 1; digit <= kMaxDigit; ++digit) {
            if ((removal.digits & digit_bit(digit)) != 0) text += std::to_string(digit);
        }
    }
    return text;
}

// Every board on which the ladder asks for a forcing chain while rating the puzzles: where it
// takes one, and where none is on offer and it goes on to nested chains.
std::vector<Board> boards_asking_for_forcing(const std::vector<Grid>& puzzles) {
    std::vector<Board> boards;
    for (const Grid& puzzle : puzzles) {
        testing::walk_trace(puzzle, [&](const Board& board, const Step& step) {
            if (step.technique == Technique::kForcingChain ||
                step.technique == Technique::kNestedForcingChain) {
                boards.push_back(board);
            }
        });
    }
    return boards;
}

TEST(ForcingChainSearch, TakesTheStepOfTheRuleOverBranchesFollowedToTheirEnd) {
    std::vector<Grid> puzzles = tessarin::testing::collection_puzzles("top1465.txt", 20, 73);
    const std::vector<Grid> hardest =
        tessarin::testing::collection_puzzles("hardest375.txt", 6, 60);
    puzzles.insert(puzzles.end(), hardest.begin(), hardest.end());
    const std::vector<Board> boards = boards_asking_for_forcing(puzzles);
    int taken = 0;
    int none = 0;
    for (std::size_t which = 0; which < boards.size(); ++which) {
        SCOPED_TRACE("board " + std::to_string(which));
        const Board& board = boards[which];
        const std::optional<Expected> expected = step_by_rule(board);
        Step step;
        ASSERT_EQ(find_forcing_chain(board, step), expected.has_value());
        if (!expected) {
            ++none;
            continue;
        }
        ++taken;
        EXPECT_EQ(text_of(step.removals), text_of(expected->removals));
        EXPECT_EQ(text_of(step.uses), text_of(expected->uses));
        EXPECT_EQ(step.length, std::max(expected->length, 1));
    }
    // Both kinds of board are met: with a forcing chain on offer and without.
    EXPECT_GT(taken, 0);
    EXPECT_GT(none, 0);
}

// On the givens of the first puzzle of top1465 an assumption contradicts after one round,
// while the 3s of row 7, both in box 9, take 3 from the rest of the box with no round at all:
// the shorter conclusion is the step, though contradictions come first among equally short ones.
TEST(ForcingChainSearch, AConclusionWithoutRoundsBeatsAContradictionAfterOne) {
    const Board board =
        board_from_grid(tessarin::testing::collection_puzzles("top1465.txt", 1).front());
    int soonest = kCells * kSide;
    for (const std::optional<Branch>& branch : every_branch(board)) {
        if (branch && branch->contradiction) soonest = std::min(soonest, branch->rounds);
    }
    ASSERT_EQ(soonest, 1);
    Step step;
    ASSERT_TRUE(find_forcing_chain(board, step));
    EXPECT_EQ(text_of(step.removals), " r9c7:3 r9c8:3 r9c9:3");
    EXPECT_EQ(text_of(step.uses), " r7c8:3 r7c9:3");
    EXPECT_EQ(step.length, 1) << "a step counts at least one link";
}

}  // namespace
}  // namespace tessarin::rater
