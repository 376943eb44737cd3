// The generator's options, checked by property on what it makes: the givens keep the symmetry
// asked for and no orbit of them can go; with --minimal no single given can go (asked of the
// engine, given by given); with a rating band every puzzle rates inside it and only techniques
// that can rate inside it are aimed at; and a level spreads its puzzles over more than one
// hardest technique without giving a puzzle twice.
#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "generator/generator.h"
#include "rater/ladder.h"
#include "symmetry_oracle.h"

namespace tessarin::generator {

void PrintTo(Symmetry symmetry, std::ostream* out) {
    *out << symmetry_name(symmetry);
}

namespace {

int& at(Grid& grid, int cell) {
    return grid[static_cast<std::size_t>(cell / kSide)][static_cast<std::size_t>(cell % kSide)];
}

class SymmetryOption : public ::testing::TestWithParam<Symmetry> {};

TEST_P(SymmetryOption, GivensKeepItAndNoOrbitCanGo) {
    const Symmetry symmetry = GetParam();
    const Aim aim{.level = rater::Level::kMedium, .symmetry = symmetry};
    for (Grid puzzle : generate_puzzles(aim, 2, 31)) {
        ASSERT_EQ(count_solutions(puzzle, 2, nullptr), 1);
        EXPECT_EQ(rater::rate(puzzle).level, rater::Level::kMedium);
        for (int cell = 0; cell < kCells; ++cell) {
            const int image = testing::symmetric_image(symmetry, cell / kSide, cell % kSide);
            EXPECT_EQ(at(puzzle, cell) == 0, at(puzzle, image) == 0) << "cell " << cell;
        }
        // Emptying any orbit of givens (a cell and its images) gives a second solution.
        for (int cell = 0; cell < kCells; ++cell) {
            if (at(puzzle, cell) == 0) continue;
            Grid fewer = puzzle;
            for (int step = 0, at_cell = cell; step < 4; ++step) {
                at(fewer, at_cell) = 0;
                at_cell = testing::symmetric_image(symmetry, at_cell / kSide, at_cell % kSide);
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

// With a level as well, a band keeps every puzzle of a spread run inside it and at the level.
TEST(RatingOption, ASpreadRunOfALevelKeepsToTheBand) {
    constexpr int kLow = 42;
    constexpr int kHigh = 44;
    const Aim aim{.level = rater::Level::kHard, .lowest_tenths = kLow, .highest_tenths = kHigh};
    for (const Grid& puzzle : generate_puzzles(aim, 4, 19)) {
        const rater::Rating rating = rater::rate(puzzle);
        EXPECT_EQ(rating.level, rater::Level::kHard);
        EXPECT_GE(rating.tenths, kLow);
        EXPECT_LE(rating.tenths, kHigh);
    }
}

// A band no puzzle of the level can rate inside is told apart from one it can, to the tenth:
// the tool refuses the first, which would make a run that never ends. The range is checked on
// puzzles the generator makes with the spread off, so on the ladder's own paths.
TEST(RatingOption, ALevelsRangeHoldsItsPuzzlesAndBoundsTheBandsItCanMeet) {
    constexpr std::array kLevels = {rater::Level::kEasy, rater::Level::kMedium, rater::Level::kHard,
                                    rater::Level::kExpert, rater::Level::kExtreme};
    for (const rater::Level level : kLevels) {
        SCOPED_TRACE(std::string(rater::level_name(level)));
        const RatingRange range = ratings_of(level);
        const auto meets_band = [&](int low, int high) {
            return can_meet(Aim{.level = level, .lowest_tenths = low, .highest_tenths = high});
        };
        EXPECT_TRUE(meets_band(range.lowest_tenths, range.lowest_tenths));
        EXPECT_TRUE(meets_band(range.highest_tenths, range.highest_tenths));
        EXPECT_TRUE(meets_band(0, kHighestTenths));
        EXPECT_FALSE(meets_band(0, range.lowest_tenths - 1));
        if (range.highest_tenths < kHighestTenths) {
            EXPECT_FALSE(meets_band(range.highest_tenths + 1, kHighestTenths));
        }
        const int count = level == rater::Level::kExtreme ? 1 : 4;
        for (const Grid& puzzle :
             generate_puzzles(Aim{.level = level, .spread = false}, count, 23)) {
            const rater::Rating rating = rater::rate(puzzle);
            EXPECT_GE(rating.tenths, range.lowest_tenths);
            EXPECT_LE(rating.tenths, range.highest_tenths);
        }
    }
    EXPECT_TRUE(can_meet(Aim{.lowest_tenths = kHighestTenths}));
    EXPECT_FALSE(can_meet(Aim{.level = rater::Level::kExpert, .lowest_tenths = 100}));
}

struct AimedCase {
    const char* what;
    Aim aim;
    std::vector<std::string_view> techniques;  // in ladder order
};

void PrintTo(const AimedCase& aimed, std::ostream* out) {
    *out << aimed.what;
}

class AimedTechniques : public ::testing::TestWithParam<AimedCase> {};

// A spread aims only at techniques of the level whose steps can rate inside the band, a chain's
// or a loop's longer steps included.
TEST_P(AimedTechniques, AreThoseOfTheLevelThatCanRateInsideTheBand) {
    std::vector<std::string_view> names;
    for (const rater::Technique technique : aimed_techniques(GetParam().aim))
        names.push_back(rater::technique_name(technique));
    EXPECT_EQ(names, GetParam().techniques);
}

using rater::Level;

INSTANTIATE_TEST_SUITE_P(
    Bands, AimedTechniques,
    ::testing::Values(
        AimedCase{"hard_whole_scale",
                  {.level = Level::kHard},
                  {"x-wing", "swordfish", "xy-wing", "xyz-wing", "naked-quad", "hidden-quad"}},
        AimedCase{"hard_quads_only",
                  {.level = Level::kHard, .lowest_tenths = 50, .highest_tenths = 54},
                  {"naked-quad", "hidden-quad"}},
        AimedCase{"hard_between_two_ratings",
                  {.level = Level::kHard, .lowest_tenths = 39, .highest_tenths = 43},
                  {"xy-wing"}},
        AimedCase{"hard_band_below_its_techniques",
                  {.level = Level::kHard, .lowest_tenths = 10, .highest_tenths = 31},
                  {}},
        AimedCase{"extreme_longer_one_digit_chains",
                  {.level = Level::kExtreme, .lowest_tenths = 80, .highest_tenths = 82},
                  {"digit-forcing-chain"}},
        AimedCase{"extreme_top",
                  {.level = Level::kExtreme, .lowest_tenths = 105, .highest_tenths = 120},
                  {"nested-forcing-chain"}},
        AimedCase{"any_level_longer_loops",
                  {.lowest_tenths = 50, .highest_tenths = 50},
                  {"unique-loop-3", "naked-quad"}},
        AimedCase{"no_spread", {.level = Level::kHard, .spread = false}, {}}),
    [](const auto& name_info) { return std::string(name_info.param.what); });

// The first puzzle of a run is the first drawn that meets the aim, as without a spread, so a
// single puzzle (a new game's) is what it was.
TEST(Spread, TheFirstPuzzleIsTheFirstDrawnOfTheLevel) {
    for (const Level level : {Level::kMedium, Level::kHard}) {
        const Aim spread{.level = level};
        const Aim plain{.level = level, .spread = false};
        EXPECT_EQ(generate_puzzles(spread, 1, 23), generate_puzzles(plain, 1, 23))
            << rater::level_name(level);
    }
}

// Puzzles kept for later turns are given once: a run never repeats a puzzle, and a shorter run
// is still the start of a longer one.
TEST(Spread, KeptPuzzlesAreGivenOnceAndInTheSameOrder) {
    const std::vector<Grid> puzzles = generate_puzzles(Level::kMedium, 14, 6);
    std::vector<Grid> sorted = puzzles;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
    EXPECT_EQ(generate_puzzles(Level::kMedium, 9, 6),
              std::vector<Grid>(puzzles.begin(), puzzles.begin() + 9));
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
