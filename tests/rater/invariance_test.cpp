// A rating belongs to the puzzle, not to how it is written: random equivalent copies of puzzles
// from every collection (digits relabelled, rows swapped inside bands, bands swapped, the same
// for columns and stacks, transposed) rate at the same level, rating and hardest technique.
#include <algorithm>
#include <array>
#include <numeric>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "calibration.h"
#include "engine/engine.h"
#include "rater/canonical.h"
#include "rater/ladder.h"
#include "support/collections.h"

namespace tessarin::rater {
namespace {

using Order = std::array<int, kSide>;

// A random order of the nine lines that keeps each band (or stack) together.
Order line_order(std::mt19937& random) {
    std::array<int, kBoxSide> bands{0, 1, 2};
    std::shuffle(bands.begin(), bands.end(), random);
    Order order{};
    for (std::size_t band = 0; band < kBoxSide; ++band) {
        std::array<int, kBoxSide> inner{0, 1, 2};
        std::shuffle(inner.begin(), inner.end(), random);
        for (std::size_t index = 0; index < kBoxSide; ++index) {
            order[band * kBoxSide + index] = bands[band] * kBoxSide + inner[index];
        }
    }
    return order;
}

Grid random_copy(const Grid& puzzle, std::mt19937& random) {
    std::array<int, kSide + 1> digits{};
    std::iota(digits.begin(), digits.end(), 0);
    std::shuffle(digits.begin() + 1, digits.end(), random);
    const Order rows = line_order(random);
    const Order columns = line_order(random);
    const bool transpose = std::bernoulli_distribution{0.5}(random);
    Grid copy{};
    for (std::size_t row = 0; row < kSide; ++row) {
        for (std::size_t column = 0; column < kSide; ++column) {
            const auto from_row = static_cast<std::size_t>(rows[row]);
            const auto from_column = static_cast<std::size_t>(columns[column]);
            const int digit =
                transpose ? puzzle[from_column][from_row] : puzzle[from_row][from_column];
            copy[row][column] = digits[static_cast<std::size_t>(digit)];
        }
    }
    return copy;
}

std::string rating_line(const Rating& rating) {
    return std::string(level_name(rating.level)) + " " + rating_text(rating.tenths) + " " +
           std::string(rating.hardest ? technique_name(*rating.hardest) : "none");
}

struct Sample {
    const char* file;
    std::size_t count;
    std::size_t every;  // lines apart, so that the sample spans the collection
};

void PrintTo(const Sample& sample, std::ostream* out) {
    *out << sample.file;
}

// Read by its own reader: each line carries a rating after the puzzle.
constexpr const char* kCalibration = "calibration/rated.txt";

class EquivalentCopies : public ::testing::TestWithParam<Sample> {};

TEST_P(EquivalentCopies, RateAsThePuzzleDoes) {
    const Sample& sample = GetParam();
    std::vector<Grid> puzzles;
    if (sample.file == std::string_view{kCalibration}) {
        for (const RatedPuzzle& rated : rated_puzzles(0, sample.every)) {
            if (puzzles.size() < sample.count) puzzles.push_back(rated.puzzle);
        }
    } else {
        puzzles = tessarin::testing::collection_puzzles(sample.file, sample.count, sample.every);
    }
    std::mt19937 random{20261225};
    constexpr int kCopies = 2;
    for (const Grid& puzzle : puzzles) {
        const Rating rating = rate(puzzle);
        ASSERT_TRUE(rating.one_solution);
        for (int copy = 0; copy < kCopies; ++copy) {
            const Grid other = random_copy(puzzle, random);
            SCOPED_TRACE(digits_of(puzzle) + " as " + digits_of(other));
            EXPECT_EQ(canonical_transform(other).source.size(), std::size_t{kCells});
            EXPECT_EQ(transformed(other, canonical_transform(other)),
                      transformed(puzzle, canonical_transform(puzzle)));
            EXPECT_EQ(rating_line(rate(other)), rating_line(rating));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Collections, EquivalentCopies,
                         ::testing::Values(Sample{"top1465.txt", 20, 71},
                                           Sample{"hardest375.txt", 10, 37},
                                           Sample{"clue17.txt", 30, 1601},
                                           Sample{"hardest11plus.txt", 10, 4871},
                                           Sample{kCalibration, 40, 49}),
                         [](const auto& name_info) {
                             std::string file = name_info.param.file;
                             file = file.substr(file.rfind('/') + 1);
                             return file.substr(0, file.find('.'));
                         });

// The representative is a copy of the puzzle: mapped back it gives the puzzle again, and the
// solution the ladder reaches on it is told on the puzzle as given.
TEST(Representative, MapsBackToThePuzzle) {
    for (const Grid& puzzle : tessarin::testing::collection_puzzles("top1465.txt", 20, 71)) {
        const Transform transform = canonical_transform(puzzle);
        EXPECT_EQ(source_grid(transformed(puzzle, transform), transform), puzzle);
        Grid solution{};
        ASSERT_EQ(count_solutions(puzzle, 1, &solution), 1);
        EXPECT_EQ(rate(puzzle).reached, solution);
    }
}

}  // namespace
}  // namespace tessarin::rater
