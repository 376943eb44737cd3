// The tools' one reader of whole numbers: the whole text in decimal digits within the range,
// nothing that only starts like a number, no sign or space or base prefix; and --jobs.
#include "cli/numbers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

namespace tessarin::cli {
namespace {

TEST(WholeNumber, TakesOnlyTheWholeTextWithinTheRange) {
    struct Case {
        const char* text;
        std::optional<long long> expected;
    };
    const Case cases[] = {
        {"0", 0},
        {"7", 7},
        {"100", 100},
        {"101", std::nullopt},
        {"", std::nullopt},
        {"-1", std::nullopt},
        {"+1", std::nullopt},
        {" 1", std::nullopt},
        {"1 ", std::nullopt},
        {"1x", std::nullopt},
        {"0x10", std::nullopt},
        {"99999999999999999999999", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(whole_number(c.text, 0, 100), c.expected) << c.text;
    EXPECT_EQ(whole_number("-5", -10, 10), -5);
}

TEST(WholeNumber, ReadsSeedsUpToTheLargestUnsigned) {
    EXPECT_EQ(whole_number("18446744073709551615"), UINT64_MAX);
    EXPECT_EQ(whole_number("18446744073709551616"), std::nullopt);
    EXPECT_EQ(whole_number("-1"), std::nullopt);
    EXPECT_EQ(whole_number("0"), 0U);
}

TEST(ReadJobs, NamesTheRangeAndTheValueWhenBad) {
    int jobs = 0;
    EXPECT_EQ(read_jobs("4", jobs), std::nullopt);
    EXPECT_EQ(jobs, 4);
    for (const char* bad : {"0", "1025", "two", "-3", ""}) {
        const std::optional<std::string> problem = read_jobs(bad, jobs);
        ASSERT_TRUE(problem.has_value()) << bad;
        EXPECT_EQ(*problem,
                  "--jobs needs a whole number from 1 to 1024, not '" + std::string(bad) + "'");
        EXPECT_EQ(jobs, 4) << bad;
    }
}

}  // namespace
}  // namespace tessarin::cli
