// tessarin-generate as a process: its arguments, exit statuses, messages, and what it prints
// for generation and rating, checked against the libraries it is built from.
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "generator/generator.h"
#include "grid/puzzle_line.h"
#include "rater/fixtures.h"
#include "rater/ladder.h"
#include "rater/ladder_table.h"

namespace tessarin::tools {
namespace {

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

std::string read_file(const std::string& path) {
    std::ifstream in{path, std::ios::binary};
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs the tool with the arguments and the given standard input; files are named after tag so
// tests running side by side do not share them.
Outcome run_tool(const std::string& tag, const std::string& arguments, const std::string& input) {
    const std::string base = "cli_" + tag;
    std::ofstream{base + ".in", std::ios::binary} << input;
    const std::string command = std::string(TESSARIN_GENERATE_TOOL) + " " + arguments + " <" +
                                base + ".in >" + base + ".out 2>" + base + ".err";
    const int raw = std::system(command.c_str());
    Outcome outcome;
    outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    outcome.out = read_file(base + ".out");
    outcome.err = read_file(base + ".err");
    return outcome;
}

// The full pattern grid of the rater's fixtures, with r1c1 (which holds 1) blanked when asked.
std::string pattern_line(bool blank_first) {
    std::string line = digits_of(rater::testing::pattern_grid());
    if (blank_first) line[0] = '.';
    return line;
}

std::string bench_lines(const std::string& file, std::size_t count) {
    const std::string path = std::string(TESSARIN_COLLECTIONS_DIR) + "/" + file;
    std::ifstream in{path};
    std::string lines;
    std::string line;
    for (std::size_t read = 0; read < count && std::getline(in, line); ++read) lines += line + "\n";
    return lines;
}

std::string generated(rater::Level level, int count, std::uint64_t seed) {
    std::string lines;
    for (const Grid& puzzle : generator::generate_puzzles(level, count, seed)) {
        lines += digits_of(puzzle) + "\n";
    }
    return lines;
}

struct CliCase {
    const char* name;
    std::string arguments;
    std::string input;
    int status;
    std::function<std::string()> out;  // the whole standard output expected, when set
    std::string err_part;              // a piece standard error must contain
};

// Puzzles of every level: the 17-given ones are mostly easy to hard, the others harder.
const std::string kBench = bench_lines("clue17.txt", 8) + bench_lines("top1465.txt", 4);
const std::string kOneBlank = pattern_line(true);
const std::string kEmpty(kCells, '0');
const std::string kClash = "55" + std::string(kCells - 2, '.');

const CliCase kCases[] = {
    {"help", "--help", "", 0, nullptr, ""},
    {"no_mode", "", "", 2, nullptr, "--level"},
    {"unknown_level", "--level unrated", "", 2, nullptr,
     "unknown level 'unrated' (easy, medium, hard, expert, extreme)"},
    {"count_not_a_number", "--level easy --count 3x", "", 2, nullptr, "--count"},
    {"negative_count", "--level easy --count -1", "", 2, nullptr, "--count"},
    {"seed_out_of_range", "--level easy --seed 18446744073709551616", "", 2, nullptr, "--seed"},
    {"missing_value", "--level", "", 2, nullptr, "--level needs a value"},
    {"unknown_option", "--level easy --fast", "", 2, nullptr, "unknown option '--fast'"},
    {"steps_without_rate", "--level easy --steps", "", 2, nullptr, "--steps goes with --rate"},
    {"rate_with_seed", "--rate --seed 3", "", 2, nullptr, "--rate takes no"},
    {"file_without_rate", "--level easy puzzles.txt", "", 2, nullptr, "only with --rate"},
    {"generate", "--level medium --count 3 --seed 9", "", 0,
     [] { return generated(rater::Level::kMedium, 3, 9); }, ""},
    {"generate_none", "--level hard --count 0", "", 0, [] { return std::string(); }, ""},
    {"rate_full_grid", "--rate", pattern_line(false) + "\n", 0,
     [] { return std::string("easy 0.0 none\n"); }, ""},
    {"rate_skips_comments_blanks_and_carriage_returns", "--rate",
     "# a comment\n\n" + kOneBlank + "\r\n" + kEmpty + "\n" + kClash + "\n", 0,
     [] { return std::string("easy 1.0 full-house\ninvalid\ninvalid\n"); }, ""},
    {"rate_from_file_and_dash", "--rate cli_rate_from_file_and_dash.in -", kOneBlank + "\n", 0,
     [] { return std::string("easy 1.0 full-house\neasy 1.0 full-house\n"); }, ""},
    {"steps", "--rate --steps", kOneBlank + "\n", 0,
     [] { return std::string("easy 1.0 full-house\n  1.0 full-house r1c1=1\n"); }, ""},
    {"malformed_line", "--rate", "# ok\n" + kOneBlank.substr(1) + "\n", 2, nullptr, "<stdin>:2:"},
    {"bad_character", "--rate", kOneBlank.substr(1) + "x\n", 2, nullptr,
     "<stdin>:1: bad character 'x' at column 81"},
    {"missing_file", "--rate no-such-file.txt", "", 2, nullptr, "cannot open no-such-file.txt"},
};

void PrintTo(const CliCase& test_case, std::ostream* out) {
    *out << test_case.name;
}

class GenerateCli : public ::testing::TestWithParam<CliCase> {};

TEST_P(GenerateCli, ExitStatusOutputAndMessage) {
    const CliCase& test_case = GetParam();
    const Outcome outcome = run_tool(test_case.name, test_case.arguments, test_case.input);
    EXPECT_EQ(outcome.status, test_case.status) << outcome.err;
    if (test_case.out) {
        EXPECT_EQ(outcome.out, test_case.out());
    }
    if (!test_case.err_part.empty()) {
        EXPECT_NE(outcome.err.find(test_case.err_part), std::string::npos) << outcome.err;
    }
    // Usage errors print the usage after the message; success keeps standard error empty.
    if (test_case.status == 2 && test_case.arguments.find("--rate") == std::string::npos) {
        EXPECT_NE(outcome.err.find("Usage:"), std::string::npos);
    }
    if (test_case.status == 0) {
        EXPECT_EQ(outcome.err, "");
    }
}

TEST(GenerateCli, HelpPrintsTheUsageOnStandardOutput) {
    const Outcome outcome = run_tool("help_text", "--help", "");
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out.rfind("Usage: tessarin-generate --level", 0), 0u);
}

// The lines under one rating, split into the level, the technique named and the steps.
struct PrintedRating {
    std::string level;
    std::string rating;
    std::string hardest;
    std::vector<std::string> steps;
};

std::vector<PrintedRating> printed_ratings(const std::string& out) {
    std::vector<PrintedRating> ratings;
    std::istringstream in{out};
    std::string line;
    while (std::getline(in, line)) {
        if (line.starts_with("  ")) {
            EXPECT_FALSE(ratings.empty()) << "a step before any rating: " << line;
            if (!ratings.empty()) ratings.back().steps.push_back(line.substr(2));
            continue;
        }
        std::istringstream words{line};
        PrintedRating rating;
        words >> rating.level >> rating.rating >> rating.hardest;
        ratings.push_back(rating);
    }
    return ratings;
}

const rater::Rung* rung_named(const std::string& name) {
    for (const rater::Rung& rung : rater::kLadder) {
        if (rung.name == name) return &rung;
    }
    return nullptr;
}

// "7.6" as tenths.
int tenths_of(const std::string& rating) {
    const std::size_t point = rating.find('.');
    EXPECT_EQ(point + 2, rating.size()) << rating;
    return std::stoi(rating.substr(0, point)) * 10 + (rating[point + 1] - '0');
}

// Plays the printed steps on the puzzle: each placement must be the solution's digit and each
// removal must spare it; each step's rating lies in its technique's range; the puzzle's rating
// is the highest step's, the technique named is that step's (the later on the ladder of two
// rated the same), its level the level printed, and a rated puzzle must end solved.
void expect_steps_bear_out_the_rating(const Grid& puzzle, const PrintedRating& printed) {
    Grid solution{};
    ASSERT_EQ(count_solutions(puzzle, 2, &solution), 1);
    Grid reached = puzzle;
    const rater::Rung* hardest = nullptr;
    int highest = 0;
    for (const std::string& step : printed.steps) {
        SCOPED_TRACE(step);
        std::istringstream words{step};
        std::string rating;
        std::string name;
        words >> rating >> name;
        const rater::Rung* rung = rung_named(name);
        ASSERT_NE(rung, nullptr);
        const int tenths = tenths_of(rating);
        EXPECT_GE(tenths, rung->rating_tenths);
        EXPECT_LE(tenths, rung->rating_tenths + rung->most_extra_tenths);
        if (hardest == nullptr || tenths > highest ||
            (tenths == highest && hardest->technique < rung->technique)) {
            hardest = rung;
            highest = tenths;
        }
        std::string change;
        while (words >> change && change != "using") {
            ASSERT_GE(change.size(), 6U);
            const int row = change[1] - '1';
            const int column = change[3] - '1';
            ASSERT_TRUE(row >= 0 && row < kSide && column >= 0 && column < kSide);
            const std::string digits = change.substr(5);
            if (change[4] == '=') {
                ASSERT_EQ(reached[row][column], 0);
                ASSERT_EQ(std::stoi(digits), solution[row][column]);
                reached[row][column] = solution[row][column];
            } else {
                ASSERT_EQ(change[4], '-');
                ASSERT_EQ(digits.find(static_cast<char>('0' + solution[row][column])),
                          std::string::npos);
            }
        }
    }
    if (printed.level == "unrated") {
        EXPECT_NE(reached, solution);
        return;
    }
    EXPECT_EQ(reached, solution);
    ASSERT_NE(hardest, nullptr);
    EXPECT_EQ(printed.hardest, hardest->name);
    EXPECT_EQ(tenths_of(printed.rating), highest);
    EXPECT_EQ(printed.level, rater::level_name(hardest->level));
}

// Hard puzzles of a public collection: the steps printed bear out each rating, and --rate alone
// prints the same ratings without the steps.
TEST(GenerateCli, RatingsAgreeWithTheStepsPrinted) {
    const Outcome with_steps = run_tool("bench_steps", "--rate --steps", kBench);
    ASSERT_EQ(with_steps.status, 0) << with_steps.err;
    const std::vector<PrintedRating> ratings = printed_ratings(with_steps.out);
    std::istringstream lines{kBench};
    std::string line;
    std::string headers;
    for (const PrintedRating& rating : ratings) {
        ASSERT_TRUE(std::getline(lines, line));
        Grid puzzle{};
        ASSERT_EQ(parse_puzzle_line(line, puzzle).kind, LineKind::kPuzzle);
        expect_steps_bear_out_the_rating(puzzle, rating);
        headers += rating.level;
        if (!rating.rating.empty()) headers += " " + rating.rating + " " + rating.hardest;
        headers += "\n";
    }
    EXPECT_FALSE(std::getline(lines, line)) << "no rating for " << line;
    const Outcome alone = run_tool("bench_alone", "--rate", kBench);
    EXPECT_EQ(alone.status, 0);
    EXPECT_EQ(alone.out, headers);
}

INSTANTIATE_TEST_SUITE_P(Table, GenerateCli, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tessarin::tools
