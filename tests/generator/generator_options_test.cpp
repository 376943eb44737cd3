// The generator's options, checked by property on what it makes: the givens keep the symmetry
// asked for and no orbit of them can go; with --minimal no single given can go (asked of the
// engine, given by given); with a rating band every puzzle rates inside it; and a level spreads
// its puzzles over more than one hardest technique.
#include <array>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "generator/generator.h"
#include "rater/ladder.h"

namespace tessarin::generator {

void PrintTo(Symmetry symmetry, std::ostream* out) {
    *out << symmetry_name(symmetry);
}

namespace {

int& at(Grid& grid, int cell) {
    return grid[static_cast<std::size_t>(cell / kSide)][static_cast<std::size_t>(cell % kSide)];
}

// The symmetries written out again, independently of the generator's orbits.
int mapped(Symmetry symmetry, int row, int column) {
    constexpr int kLast = kSide - 1;
    switch (symmetry) {
        case Symmetry::kNone:
            return row * kSide + column;
        case Symmetry::kRot180:
            return (kLast - row) * kSide + (kLast - column);
        case Symmetry::kRot90:
            return column * kSide + (kLast - row);
        case Symmetry::kMirror:
            return row * kSide + (kLast - column);
        case Symmetry::kDiagonal:
            return column * kSide + row;
    }
    return row * kSide + column;
}

class SymmetryOption : public ::testing::TestWithParam<Symmetry> {};

TEST_P(SymmetryOption, GivensKeepItAndNoOrbitCanGo) {
    const Symmetry symmetry = GetParam();
    const Aim aim{.level = rater::Level::kMedium, .symmetry = symmetry};
    for (Grid puzzle : generate_puzzles(aim, 2, 31)) {
        ASSERT_EQ(count_solutions(puzzle, 2, nullptr), 1);
        EXPECT_EQ(rater::rate(puzzle).level, rater::Level::kMedium);
        for (int cell = 0; cell < kCells; ++cell) {
            const int image = mapped(symmetry, cell / kSide, cell % kSide);
            EXPECT_EQ(at(puzzle, cell) == 0, at(puzzle, image) == 0) << "cell " << cell;
        }
        // Emptying any orbit of givens (a cell and its images) gives a second solution.
        for (int cell = 0; cell < kCells; ++cell) {
            if (at(puzzle, cell) == 0) continue;
            Grid fewer = puzzle;
            for (int step = 0, at_cell = cell; step < 4; ++step) {
                at(fewer, at_cell) = 0;
                at_cell = mapped(symmetry, at_cell / kSide, at_cell % kSide);
            }
            EXPECT_GT(count_solutions(fewer, 2, nullptr), 1) << "the orbit of " << cell;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Symmetries, SymmetryOption,
                         ::testing::Values(Symmetry::kNone, Symmetry::kRot180, Symmetry::kRot90,
                                           Symmetry::kMirror, Symmetry::kDiagonal),
                         [](const auto& name_info) {
                             return std::string(symmetry_name(name_info.param));
                         });

TEST(SymmetryNames, ReadBackAndRejectOthers) {
    for (const std::string_view name : kSymmetryNames) {
        const auto symmetry = symmetry_named(name);
        ASSERT_TRUE(symmetry.has_value()) << name;
        EXPECT_EQ(symmetry_name(*symmetry), name);
    }
    EXPECT_FALSE(symmetry_named("rot45").has_value());
    EXPECT_FALSE(symmetry_named("").has_value());
}

// The half turn is the generator's default and thins a grid exactly as the pair removal does,
// so the puzzles of a seed stay what they were.
TEST(HalfTurn, ThinsAsThePairRemovalDoes) {
    for (const std::uint64_t seed : {1ULL, 2ULL, 3ULL}) {
        Random grids{seed};
        const Grid full = random_full_grid(grids);
        Random pairs{seed * 7};
        Random orbits{seed * 7};
        EXPECT_EQ(remove_orbits(full, Symmetry::kRot180, orbits),
                  remove_symmetric_pairs(full, pairs));
    }
}

TEST(MinimalOption, NoSingleGivenCanGo) {
    const Aim aim{.level = rater::Level::kEasy, .minimal = true};
    for (Grid puzzle : generate_puzzles(aim, 1, 5)) {
        ASSERT_EQ(count_solutions(puzzle, 2, nullptr), 1);
        EXPECT_TRUE(is_minimal(puzzle));
        for (int cell = 0; cell < kCells; ++cell) {
            const int given = at(puzzle, cell);
            if (given == 0) continue;
            at(puzzle, cell) = 0;
            EXPECT_GT(count_solutions(puzzle, 2, nullptr), 1) << "cell " << cell << " could go";
            at(puzzle, cell) = given;
        }
    }
}

TEST(MinimalOption, IsMinimalSeesAGivenThatCanGo) {
    Random random{9};
    Grid puzzle = random_full_grid(random);
    EXPECT_FALSE(is_minimal(puzzle));  // a full grid loses any one digit and stays unique
}

TEST(RatingOption, EveryPuzzleRatesInsideTheBand) {
    constexpr int kLow = 30;
    constexpr int kHigh = 45;
    const Aim aim{.lowest_tenths = kLow, .highest_tenths = kHigh};
    for (const Grid& puzzle : generate_puzzles(aim, 3, 17)) {
        const rater::Rating rating = rater::rate(puzzle);
        EXPECT_GE(rating.tenths, kLow);
        EXPECT_LE(rating.tenths, kHigh);
    }
}

// The hard puzzles of one seed have more than one hardest technique.
TEST(Spread, ALevelsPuzzlesAimAtItsTechniquesInTurn) {
    std::set<rater::Technique> hardest;
    for (const Grid& puzzle : generate_puzzles(rater::Level::kHard, 6, 3)) {
        const rater::Rating rating = rater::rate(puzzle);
        EXPECT_EQ(rating.level, rater::Level::kHard);
        ASSERT_TRUE(rating.hardest.has_value());
        hardest.insert(*rating.hardest);
    }
    EXPECT_GE(hardest.size(), std::size_t{3});
}

}  // namespace
}  // namespace tessarin::generator
