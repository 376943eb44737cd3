// How far propagation alone goes: every puzzle a person solves with singles and locked
// candidates alone, it completes without a guess, and it keeps only candidates the
// completion allows. The puzzles come from the collections, picked by the rater's ladder.
#include "engine/propagate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/board.h"
#include "rater/ladder.h"
#include "rater/step.h"
#include "support/collections.h"

namespace tessarin::engine {
namespace {

using rater::Technique;

// The steps propagation takes itself: the singles of every unit, and a digit kept to the cells
// of a box where it must go in a row or column (and the other way round).
bool within_propagation(const std::vector<rater::Step>& trace) {
    return std::all_of(trace.begin(), trace.end(), [](const rater::Step& step) {
        switch (step.technique) {
            case Technique::kFullHouse:
            case Technique::kHiddenSingle:
            case Technique::kNakedSingle:
            case Technique::kPointing:
            case Technique::kClaiming:
                return true;
            default:
                return false;
        }
    });
}

// A sample of the collection of puzzles with 17 givens: most of them singles and locked
// candidates solve, the rest need more.
TEST(PropagationAlone, CompletesWhatSinglesAndLockedCandidatesSolve) {
    int within = 0;
    int beyond = 0;
    for (const Grid& puzzle : tessarin::testing::collection_puzzles("clue17.txt", 400, 120)) {
        std::vector<rater::Step> trace;
        const rater::Rating rating = rater::rate(puzzle, &trace);
        ASSERT_TRUE(rating.one_solution) << digits_of(puzzle);
        BandBoard board;
        ASSERT_TRUE(load_givens(puzzle, board)) << digits_of(puzzle);
        ASSERT_TRUE(propagate(board)) << digits_of(puzzle);
        if (rating.level == rater::Level::kUnrated) {  // the ladder got stuck: no completion
            ++beyond;
            continue;
        }
        // Whatever propagation leaves open, every candidate it removed is one the completion
        // does not use: the completion's digit stays open in every cell.
        for (int cell = 0; cell < kCells; ++cell) {
            const int digit = rating.reached[cell / kSide][cell % kSide] - 1;
            ASSERT_NE(open_digits(board, cell) & 1U << digit, 0U)
                << digits_of(puzzle) << " cell " << cell;
        }
        if (!within_propagation(trace)) {
            ++beyond;
            continue;
        }
        ++within;
        ASSERT_TRUE(is_complete(board)) << digits_of(puzzle);
        Grid completed{};
        write_grid(board, completed);
        EXPECT_EQ(completed, rating.reached) << digits_of(puzzle);
    }
    // Both kinds are in the sample, so neither half of the test runs on nothing.
    EXPECT_GT(within, 100);
    EXPECT_GT(beyond, 0);
}

}  // namespace
}  // namespace tessarin::engine
