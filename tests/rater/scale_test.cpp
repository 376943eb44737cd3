// The ratings read on the community's scale: on calibration puzzles the scale was not tuned on
// (the odd lines of data/calibration/rated.txt) they follow the published ratings, and puzzles
// the community rates above 11 read 11.0 or more here, spread over the top of the scale.
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calibration.h"
#include "rater/ladder.h"
#include "support/collections.h"

namespace tessarin::rater {
namespace {

struct Agreement {
    double pearson = 0;
    double mean_absolute_difference = 0;
    double share_within_half = 0;
};

Agreement agreement(const std::vector<double>& published, const std::vector<double>& ours) {
    const auto count = static_cast<double>(published.size());
    double mean_published = 0;
    double mean_ours = 0;
    for (std::size_t index = 0; index < published.size(); ++index) {
        mean_published += published[index] / count;
        mean_ours += ours[index] / count;
    }
    double covariance = 0;
    double spread_published = 0;
    double spread_ours = 0;
    Agreement result;
    for (std::size_t index = 0; index < published.size(); ++index) {
        const double a = published[index] - mean_published;
        const double b = ours[index] - mean_ours;
        covariance += a * b;
        spread_published += a * a;
        spread_ours += b * b;
        const double difference = std::abs(published[index] - ours[index]);
        result.mean_absolute_difference += difference / count;
        constexpr double kHalf = 0.5 + 1e-9;
        if (difference <= kHalf) result.share_within_half += 1 / count;
    }
    result.pearson = covariance / std::sqrt(spread_published * spread_ours);
    return result;
}

// Every fourth of the puzzles held out from tuning. The bounds are what the ladder reaches
// today; a technique rated off its place on the scale, or a chain length rule gone wrong,
// falls below them.
TEST(CommunityScale, FollowsThePublishedRatingsOnPuzzlesItWasNotTunedOn) {
    constexpr std::size_t kFirstHeldOut = 1;
    constexpr std::size_t kEvery = 8;
    std::vector<double> published;
    std::vector<double> ours;
    for (const RatedPuzzle& rated : rated_puzzles(kFirstHeldOut, kEvery)) {
        const Rating rating = rate(rated.puzzle);
        ASSERT_NE(rating.level, Level::kUnrated);
        constexpr double kTenths = 10;
        published.push_back(rated.tenths / kTenths);
        ours.push_back(rating.tenths / kTenths);
    }
    ASSERT_GT(published.size(), std::size_t{200});
    const Agreement found = agreement(published, ours);
    EXPECT_GE(found.pearson, 0.975);
    EXPECT_LE(found.mean_absolute_difference, 0.21);
    EXPECT_GE(found.share_within_half, 0.91);
}

// Calibration puzzles whose hardest step is a technique whose rating was fitted on the scale;
// the rating of the technique shows in the puzzle's, so a rule off by a tenth is seen here.
struct FittedTechnique {
    std::size_t line;  // in data/calibration/rated.txt, from 0
    const char* rating;
};

constexpr FittedTechnique kFittedTechniques[] = {
    {320, "4.2 skyscraper"},
    {360, "4.2 two-string-kite"},
    {404, "4.2 empty-rectangle"},
    {455, "4.2 finned-x-wing"},
    // A unique rectangle of type 3 rates higher with a larger subset; a unique loop, with a
    // longer loop; a bivalue grave of type 3 with a larger subset.
    {570, "4.6 unique-rectangle-3"},
    {604, "4.7 unique-rectangle-3"},
    {640, "4.8 unique-rectangle-3"},
    {560, "4.6 unique-loop-1"},
    {610, "4.7 unique-loop-1"},
    {574, "4.6 unique-loop-2"},
    {600, "4.7 unique-loop-2"},
    {588, "4.6 unique-loop-4"},
    {636, "4.7 unique-loop-4"},
    {644, "4.8 unique-loop-3"},
    {856, "5.7 bug-type-2"},
    {890, "5.8 bug-type-3"},
    {932, "5.9 bug-type-3"},
    {942, "6.0 bug-type-3"},
    // Chains by their kind and length.
    {1068, "6.6 w-wing"},
    {1112, "6.7 alternating-chain"},
    {1348, "7.3 alternating-chain"},
    {1120, "6.7 xy-chain"},
    {1150, "6.8 xy-chain"},
    {1520, "7.8 digit-forcing-chain"},
    {1548, "7.9 digit-forcing-chain"},
    {1592, "8.0 digit-forcing-chain"},
    {1674, "8.3 forcing-chain"},
    {1836, "8.7 forcing-chain"},
    {1980, "9.1 forcing-chain"},
};

TEST(CommunityScale, RatesEachFittedTechniqueByItsRule) {
    constexpr std::size_t kOnlyOne = 1000000;
    for (const FittedTechnique& fitted : kFittedTechniques) {
        SCOPED_TRACE("line " + std::to_string(fitted.line + 1));
        const std::vector<RatedPuzzle> rated = rated_puzzles(fitted.line, kOnlyOne);
        ASSERT_EQ(rated.size(), std::size_t{1});
        const Rating rating = rate(rated.front().puzzle);
        ASSERT_TRUE(rating.hardest.has_value());
        EXPECT_EQ(rating_text(rating.tenths) + " " + std::string(technique_name(*rating.hardest)),
                  fitted.rating);
    }
}

TEST(CommunityScale, RatesTheHardestPuzzlesAboveElevenAndSpreadsThem) {
    constexpr std::size_t kCount = 50;
    constexpr std::size_t kEvery = 971;
    std::map<int, int> by_rating;
    int above_eleven = 0;
    for (const Grid& puzzle :
         tessarin::testing::collection_puzzles("hardest11plus.txt", kCount, kEvery)) {
        const Rating rating = rate(puzzle);
        constexpr int kEleven = 110;
        if (rating.tenths >= kEleven) ++above_eleven;
        ++by_rating[rating.tenths];
    }
    EXPECT_GE(above_eleven * 10, static_cast<int>(kCount) * 9);
    for (const auto& [tenths, puzzles] : by_rating) {
        EXPECT_LE(puzzles * 4, static_cast<int>(kCount)) << rating_text(tenths);
    }
}

}  // namespace
}  // namespace tessarin::rater
