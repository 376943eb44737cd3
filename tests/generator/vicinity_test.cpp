// The vicinity search for puzzles that need a nested forcing chain, checked by property: its seed
// bank, the equivalent copies it starts from (they keep the symmetry and stay copies), what it
// finds (a nested chain per the rater, the symmetry, one completion, no copy of its seed or of an
// earlier find, the same for the same seed), and when the generator turns to it.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "generator/generator.h"
#include "generator/vicinity.h"
#include "rater/ladder.h"
#include "symmetry_oracle.h"

namespace tessarin::generator {

void PrintTo(Symmetry symmetry, std::ostream* out) {
    *out << symmetry_name(symmetry);
}

namespace {

Grid grid_of(std::string_view text) {
    Grid grid{};
    for (int cell = 0; cell < kCells; ++cell) {
        const char mark = text[static_cast<std::size_t>(cell)];
        at_cell(grid, cell) = mark == '.' ? 0 : mark - '0';
    }
    return grid;
}

std::vector<Grid> seeds_of(Symmetry symmetry) {
    std::vector<Grid> seeds;
    for (const std::string_view text : nested_seeds()) {
        const Grid seed = grid_of(text);
        if (keeps_symmetry(seed, symmetry)) seeds.push_back(seed);
    }
    return seeds;
}

void expect_keeps(const Grid& puzzle, Symmetry symmetry) {
    for (int cell = 0; cell < kCells; ++cell) {
        const int other = testing::symmetric_image(symmetry, cell / kSide, cell % kSide);
        EXPECT_EQ(at_cell(puzzle, cell) == 0, at_cell(puzzle, other) == 0) << "cell " << cell;
    }
}

TEST(SeedBank, EveryPuzzleIsWellFormedWithOneCompletion) {
    ASSERT_FALSE(nested_seeds().empty());
    for (const std::string_view text : nested_seeds()) {
        ASSERT_EQ(text.size(), std::size_t{kCells}) << text;
        EXPECT_TRUE(std::all_of(text.begin(), text.end(), [](char mark) {
            return mark == '.' || (mark >= '1' && mark <= '9');
        })) << text;
        EXPECT_EQ(count_solutions(grid_of(text), 2, nullptr), 1) << text;
    }
}

// Rating costs tens of milliseconds a puzzle, so a spread sample of the bank stands for it.
TEST(SeedBank, ASampleNeedsANestedForcingChain) {
    const auto seeds = nested_seeds();
    constexpr std::size_t kEvery = 64;
    for (std::size_t index = 0; index < seeds.size(); index += kEvery) {
        const rater::Rating rating = rater::rate(grid_of(seeds[index]));
        ASSERT_TRUE(rating.hardest.has_value()) << seeds[index];
        EXPECT_EQ(*rating.hardest, rater::Technique::kNestedForcingChain) << seeds[index];
    }
}

// The help promises seeds for these symmetries and none for the mirror.
TEST(SeedBank, HoldsSeedsOfEverySymmetryButTheMirror) {
    for (const Symmetry symmetry :
         {Symmetry::kNone, Symmetry::kRot180, Symmetry::kRot90, Symmetry::kDiagonal}) {
        EXPECT_GT(seeds_keeping(symmetry), 0) << symmetry_name(symmetry);
        EXPECT_EQ(seeds_keeping(symmetry), static_cast<int>(seeds_of(symmetry).size()));
    }
    EXPECT_EQ(seeds_keeping(Symmetry::kMirror), 0);
    EXPECT_EQ(seeds_keeping(Symmetry::kNone), static_cast<int>(nested_seeds().size()));
}

class EquivalentCopy : public ::testing::TestWithParam<Symmetry> {};

// Copies of puzzles whose givens keep the symmetry: the bank's, or for the mirror, which the bank
// lacks, thinned random grids.
TEST_P(EquivalentCopy, KeepsTheSymmetryAndTheRepresentative) {
    const Symmetry symmetry = GetParam();
    std::vector<Grid> puzzles = seeds_of(symmetry);
    Random random{5};
    if (puzzles.empty()) {
        for (int count = 0; count < 3; ++count)
            puzzles.push_back(remove_orbits(random_full_grid(random), symmetry, random));
    }
    constexpr std::size_t kPuzzles = 6;
    constexpr int kCopies = 4;
    int changed = 0;
    for (std::size_t index = 0; index < std::min(kPuzzles, puzzles.size()); ++index) {
        const Grid& puzzle = puzzles[index];
        ASSERT_TRUE(keeps_symmetry(puzzle, symmetry));
        for (int copy_number = 0; copy_number < kCopies; ++copy_number) {
            const Grid copy = equivalent_copy(puzzle, symmetry, random);
            expect_keeps(copy, symmetry);
            EXPECT_EQ(canonical_form(copy), canonical_form(puzzle));
            EXPECT_EQ(count_solutions(copy, 2, nullptr), 1);
            changed += copy != puzzle ? 1 : 0;
        }
    }
    EXPECT_GT(changed, 0) << "every copy was the puzzle itself";
}

INSTANTIATE_TEST_SUITE_P(Symmetries, EquivalentCopy,
                         ::testing::Values(Symmetry::kNone, Symmetry::kRot180, Symmetry::kRot90,
                                           Symmetry::kMirror, Symmetry::kDiagonal),
                         [](const auto& name_info) {
                             return std::string(symmetry_name(name_info.param));
                         });

TEST(CanonicalForm, TellsAPuzzleFromAnother) {
    const auto seeds = nested_seeds();
    ASSERT_GE(seeds.size(), std::size_t{2});
    EXPECT_NE(canonical_form(grid_of(seeds[0])), canonical_form(grid_of(seeds[1])));
}

// What a search finds, one small case a symmetry: the brief's promise for every result.
struct SearchCase {
    Symmetry symmetry;
    std::uint64_t seed;
};

void PrintTo(const SearchCase& given, std::ostream* out) {
    *out << symmetry_name(given.symmetry) << " seed " << given.seed;
}

class Search : public ::testing::TestWithParam<SearchCase> {};

TEST_P(Search, FindsANestedChainThatIsNoCopyOfItsSeed) {
    const SearchCase given = GetParam();
    const Aim aim{.level = rater::Level::kExtreme, .symmetry = given.symmetry};
    Random random{given.seed};
    const std::optional<NearPuzzle> found = search_vicinity(aim, random);
    ASSERT_TRUE(found.has_value());
    const Grid& puzzle = found->puzzle;
    ASSERT_EQ(count_solutions(puzzle, 2, nullptr), 1);
    const rater::Rating rating = rater::rate(puzzle);
    ASSERT_TRUE(rating.hardest.has_value());
    EXPECT_EQ(*rating.hardest, rater::Technique::kNestedForcingChain);
    EXPECT_EQ(rating.level, rater::Level::kExtreme);
    expect_keeps(puzzle, given.symmetry);
    const std::vector<Grid> seeds = seeds_of(given.symmetry);
    EXPECT_NE(std::find(seeds.begin(), seeds.end(), found->seed), seeds.end())
        << "the seed is not one of the bank's of the symmetry";
    // No copy of its seed, nor of any other puzzle of the bank (a copy has as many givens).
    const auto givens = [](const Grid& grid) {
        return std::count_if(&grid[0][0], &grid[0][0] + kCells,
                             [](int digit) { return digit != 0; });
    };
    EXPECT_NE(canonical_form(puzzle), canonical_form(found->seed));
    for (const std::string_view text : nested_seeds()) {
        const Grid seed = grid_of(text);
        if (givens(seed) != givens(puzzle)) continue;
        EXPECT_NE(canonical_form(puzzle), canonical_form(seed)) << text;
    }
    // Deterministic for a seed.
    Random again{given.seed};
    const std::optional<NearPuzzle> repeated = search_vicinity(aim, again);
    ASSERT_TRUE(repeated.has_value());
    EXPECT_EQ(repeated->puzzle, puzzle);
}

// Within a run no find is a copy of an earlier one: the quarter turn, with two seeds only, would
// find the same puzzles again.
TEST(Search, ARunFindsNoCopyOfAnEarlierFind) {
    const Aim aim{.level = rater::Level::kExtreme, .symmetry = Symmetry::kRot90};
    VicinitySearch search{aim.symmetry};
    Random random{4};
    std::vector<Grid> forms;
    for (int count = 0; count < 3; ++count) {
        const std::optional<NearPuzzle> found = search.next(aim, random);
        ASSERT_TRUE(found.has_value());
        const Grid form = canonical_form(found->puzzle);
        EXPECT_EQ(std::count(forms.begin(), forms.end(), form), 0) << "find " << count;
        forms.push_back(form);
    }
}

INSTANTIATE_TEST_SUITE_P(Symmetries, Search,
                         ::testing::Values(SearchCase{Symmetry::kNone, 7},
                                           SearchCase{Symmetry::kRot180, 2}),
                         [](const auto& case_info) {
                             return std::string(symmetry_name(case_info.param.symmetry));
                         });

TEST(Search, GivesUpAtOnceWithoutASeedOfTheSymmetry) {
    Random random{1};
    EXPECT_FALSE(search_vicinity(Aim{.symmetry = Symmetry::kMirror}, random).has_value());
}

struct UseCase {
    const char* what;
    Aim aim;
    std::optional<rater::Technique> target;
    VicinityUse use;
};

void PrintTo(const UseCase& given, std::ostream* out) {
    *out << given.what;
}

class WhenUsed : public ::testing::TestWithParam<UseCase> {};

TEST_P(WhenUsed, OnlyWhereDrawingCannotReach) {
    const UseCase& given = GetParam();
    EXPECT_EQ(vicinity_use(given.aim, given.target), given.use);
}

constexpr Aim kExtreme{.level = rater::Level::kExtreme, .symmetry = Symmetry::kNone};

INSTANTIATE_TEST_SUITE_P(
    Cases, WhenUsed,
    ::testing::Values(
        UseCase{"nested_aimed", kExtreme, rater::Technique::kNestedForcingChain,
                VicinityUse::kFirst},
        UseCase{"forcing_aimed", kExtreme, rater::Technique::kForcingChain, VicinityUse::kNone},
        UseCase{"nothing_aimed", kExtreme, std::nullopt, VicinityUse::kNone},
        UseCase{"band_above_forcing_chains", Aim{.lowest_tenths = 94, .highest_tenths = 120},
                std::nullopt, VicinityUse::kOnly},
        UseCase{"band_reaching_forcing_chains", Aim{.lowest_tenths = 93, .highest_tenths = 120},
                std::nullopt, VicinityUse::kNone},
        UseCase{"band_below_nested_chains",
                Aim{.level = rater::Level::kExtreme, .lowest_tenths = 75, .highest_tenths = 105},
                rater::Technique::kNestedForcingChain, VicinityUse::kNone},
        UseCase{"mirror_has_no_seeds",
                Aim{.symmetry = Symmetry::kMirror, .lowest_tenths = 106, .highest_tenths = 120},
                std::nullopt, VicinityUse::kNone}),
    [](const auto& case_info) { return std::string(case_info.param.what); });

// Through the generator: a band only nested chains reach, with no level asked.
TEST(HighBand, EveryPuzzleRatesInsideIt) {
    constexpr int kLow = 108;
    const Aim aim{.symmetry = Symmetry::kNone, .lowest_tenths = kLow};
    for (const Grid& puzzle : generate_puzzles(aim, 2, 9)) {
        const rater::Rating rating = rater::rate(puzzle);
        EXPECT_GE(rating.tenths, kLow);
        EXPECT_EQ(rating.hardest, rater::Technique::kNestedForcingChain);
    }
}

// Through the generator: an extreme run's turn for the nested chain (its fourth puzzle, after
// the first and the turns of the one-digit and the plain forcing chain) gives one.
TEST(ExtremeSpread, ItsNestedChainTurnGivesOne) {
    const Aim aim{.level = rater::Level::kExtreme, .symmetry = Symmetry::kNone};
    const std::vector<Grid> puzzles = generate_puzzles(aim, 4, 3);
    ASSERT_EQ(puzzles.size(), std::size_t{4});
    const rater::Rating rating = rater::rate(puzzles[3]);
    EXPECT_EQ(rating.hardest, rater::Technique::kNestedForcingChain);
    EXPECT_EQ(rating.level, rater::Level::kExtreme);
}

}  // namespace
}  // namespace tessarin::generator
