// The generator: its random draws, full grids, symmetric thinning, and the puzzles it yields
// for a seed (the same on every run, different for another seed, minimal, unique, on level).
#include <algorithm>
#include <array>
#include <cstdint>
#include <numeric>
#include <vector>

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "generator/generator.h"
#include "generator/random.h"
#include "rater/ladder.h"

namespace tessarin::rater {
// Checks the generator from its random numbers upwards: bounded draws and shuffles, full grids,
// thinning by pairs, then whole puzzles for each level. GoogleTest finds this printer through the
// namespace of Level and so names levels in its failures. The seeds are fixed, so a failure
// repeats on the next run. Puzzles are judged by the engine's solution count and the rater, and
// expect_symmetric_minimal holds the checks shared by thinned grids and generated puzzles.
void PrintTo(Level level, std::ostream* out) {
    *out << level_name(level);
}
}  // namespace tessarin::rater

namespace tessarin::generator {
namespace {

TEST(Random, BelowStaysUnderTheBoundAndReachesEveryValue) {
    Random random{7};
    for (const std::uint64_t bound : {1ULL, 2ULL, 3ULL, 9ULL, 41ULL, 81ULL}) {
        // One counter for each possible value. For bound 81 the 2000 draws average about 25 a
        // value, so a counter left at 0 points to a value that cannot be reached.
        std::vector<int> seen(bound, 0);
        for (int draw = 0; draw < 2000; ++draw) {
            const std::uint64_t value = random.below(bound);
            ASSERT_LT(value, bound);
            ++seen[value];
        }
        EXPECT_EQ(std::count(seen.begin(), seen.end(), 0), 0) << "bound " << bound;
    }
    // A bound past half the range rejects most of the upper draws yet still answers in range.
    const std::uint64_t huge = (1ULL << 63) + 5;
    for (int draw = 0; draw < 100; ++draw) EXPECT_LT(random.below(huge), huge);
}

TEST(Random, ShuffleIsAPermutationAndFollowsTheSeed) {
    std::array<int, kCells> first{};
    std::iota(first.begin(), first.end(), 0);
    // Copied before any shuffle, so all three start in the same order and only the seeds can make
    // them differ.
    std::array<int, kCells> again = first;
    std::array<int, kCells> other = first;
    Random a{42};
    Random b{42};
    Random c{43};
    a.shuffle(std::span<int>{first});
    b.shuffle(std::span<int>{again});
    c.shuffle(std::span<int>{other});
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other);
    // Sorting must give back 0 to 80 exactly, which shows that no value was lost or doubled.
    std::array<int, kCells> sorted = first;
    std::sort(sorted.begin(), sorted.end());
    for (int index = 0; index < kCells; ++index) EXPECT_EQ(sorted[index], index);
}

bool is_valid_full_grid(const Grid& grid) {
    for (int line = 0; line < kSide; ++line) {
        // One slot more than the digits, so that a digit is its own index; slot 0 stays unused.
        std::array<bool, kMaxDigit + 1> in_row{};
        std::array<bool, kMaxDigit + 1> in_column{};
        std::array<bool, kMaxDigit + 1> in_box{};
        for (int index = 0; index < kSide; ++index) {
            const int box_row = (line / kBoxSide) * kBoxSide + index / kBoxSide;
            const int box_column = (line % kBoxSide) * kBoxSide + index % kBoxSide;
            // The pairs are copies, so they carry pointers to the arrays for the marks to last
            // beyond this loop.
            for (const auto& [seen, value] :
                 {std::pair{&in_row, grid[line][index]}, std::pair{&in_column, grid[index][line]},
                  std::pair{&in_box, grid[box_row][box_column]}}) {
                // The range is tested first because the value is then used as an index. An empty
                // cell, 0, fails here too.
                if (value < 1 || value > kMaxDigit || (*seen)[value]) return false;
                (*seen)[value] = true;
            }
        }
    }
    return true;
}

TEST(RandomFullGrid, IsValidAndDiffersFromDrawToDraw) {
    Random random{1};
    std::vector<Grid> grids;
    for (int draw = 0; draw < 20; ++draw) {
        grids.push_back(random_full_grid(random));
        EXPECT_TRUE(is_valid_full_grid(grids.back()));
    }
    // std::unique compares neighbours only, so equal grids must be sorted together first.
    std::sort(grids.begin(), grids.end());
    EXPECT_EQ(std::unique(grids.begin(), grids.end()), grids.end());
}

int& at(Grid& grid, int cell) {
    // Cells are numbered row by row: cell 40 is row 4, column 4.
    return grid[cell / kSide][cell % kSide];
}
int at(const Grid& grid, int cell) {
    return grid[cell / kSide][cell % kSide];
}

// Symmetric, unique, taken from the full grid, and no pair of givens can go without losing
// uniqueness.
void expect_symmetric_minimal(const Grid& puzzle, const Grid* full) {
    // Two solutions are enough to tell unique from not. A failure here leaves this helper only,
    // and the caller's loop goes on.
    ASSERT_EQ(count_solutions(puzzle, 2, nullptr), 1);
    for (int cell = 0; cell < kCells; ++cell) {
        EXPECT_EQ(at(puzzle, cell) == 0, at(puzzle, mirror_cell(cell)) == 0) << "cell " << cell;
        // Generated puzzles come without the grid they were cut from, so their callers pass null
        // and skip this.
        if (full != nullptr && at(puzzle, cell) != 0) {
            EXPECT_EQ(at(puzzle, cell), at(*full, cell));
        }
    }
    // Under the half turn cell 0 pairs with 80 and 40 with itself, so stopping after 40 tries each
    // pair once.
    for (int cell = 0; cell <= mirror_cell(cell); ++cell) {
        if (at(puzzle, cell) == 0) continue;
        Grid fewer = puzzle;
        at(fewer, cell) = 0;
        at(fewer, mirror_cell(cell)) = 0;
        // Taking givens away never loses the old solution, so a count above 1 means the pair was
        // needed.
        EXPECT_GT(count_solutions(fewer, 2, nullptr), 1)
            << "the pair at cell " << cell << " could go";
    }
}

TEST(RemoveSymmetricPairs, LeavesASymmetricMinimalPuzzleOfTheGrid) {
    Random random{5};
    for (int draw = 0; draw < 5; ++draw) {
        const Grid full = random_full_grid(random);
        // The thinning draws from the same random source as the grids, so each round continues the
        // sequence.
        expect_symmetric_minimal(remove_symmetric_pairs(full, random), &full);
    }
}

class GeneratePuzzles : public ::testing::TestWithParam<rater::Level> {};

TEST_P(GeneratePuzzles, SameSeedSamePuzzlesOtherSeedOthers) {
    const rater::Level level = GetParam();
    const std::vector<Grid> first = generate_puzzles(level, 4, 11);
    EXPECT_EQ(generate_puzzles(level, 4, 11), first);
    // A shorter run is the start of the longer one.
    EXPECT_EQ(generate_puzzles(level, 2, 11), std::vector<Grid>(first.begin(), first.begin() + 2));
    const std::vector<Grid> other = generate_puzzles(level, 4, 12);
    // No puzzle of one seed may appear anywhere in the other's run, not merely at the same place.
    for (const Grid& puzzle : other) EXPECT_EQ(std::count(first.begin(), first.end(), puzzle), 0);
}

TEST_P(GeneratePuzzles, AreMinimalUniqueAndOfTheLevel) {
    for (const Grid& puzzle : generate_puzzles(GetParam(), 3, 2024)) {
        expect_symmetric_minimal(puzzle, nullptr);
        EXPECT_EQ(rater::rate(puzzle).level, GetParam());
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, GeneratePuzzles,
                         ::testing::Values(rater::Level::kEasy, rater::Level::kMedium,
                                           rater::Level::kHard, rater::Level::kExpert,
                                           rater::Level::kExtreme),
                         [](const auto& param_info) {
                             // GoogleTest puts this text into the test's name, so it must be
                             // unique and made of letters, digits and underscores.
                             return std::string(rater::level_name(param_info.param));
                         });

}  // namespace
}  // namespace tessarin::generator
