// tessarin-generate as a process: its arguments, exit statuses, messages, and what it prints
// for generation and rating, checked against the libraries it is built from; and how it
// streams its puzzles, reports a fresh seed and shows progress on a terminal only.
#include <algorithm>
#include <functional>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/run_program.h"
#include "e2e/terminal.h"
#include "engine/engine.h"
#include "generator/generator.h"
#include "grid/puzzle_line.h"
#include "rater/fixtures.h"
#include "rater/ladder.h"
#include "rater/ladder_table.h"
#include "support/collections.h"

namespace tessarin::tools {
namespace {

using e2e::RunResult;

// The full pattern grid of the rater's fixtures, with r1c1 (which holds 1) blanked when asked.
std::string pattern_line(bool blank_first) {
    std::string line = digits_of(rater::testing::pattern_grid());
    if (blank_first) line[0] = '.';
    return line;
}

std::string generated(rater::Level level, int count, std::uint64_t seed) {
    std::string lines;
    for (const Grid& puzzle : generator::generate_puzzles(level, count, seed)) {
        lines += digits_of(puzzle) + "\n";
    }
    return lines;
}

// What only a few cases need.
struct Extra {
    std::map<std::string, std::string> files{};  // more files in the working directory
    std::string input_path{};                    // standard input from this path instead
    std::string output_path{};                   // standard output to this path instead
    std::string out_start{};                     // what standard output must start with
};

struct CliCase {
    const char* name;
    std::vector<std::string> arguments;
    std::string input;  // standard input, also written as input.txt in the working directory
    int status;
    // The whole standard output expected, when set; given the input the run had.
    std::function<std::string(const std::string& input)> out;
    std::string err_part;  // a piece standard error must contain
    Extra extra{};
};

const std::string kOneBlank = pattern_line(true);
const std::string kEmpty(kCells, '0');
const std::string kClash = "55" + std::string(kCells - 2, '.');
const std::string kNoRoom = "tessarin-generate: write error: No space left on device\n";

std::function<std::string(const std::string&)> exactly(std::string text) {
    return [text = std::move(text)](const std::string&) { return text; };
}

const CliCase kCases[] = {
    {"help", {"--help"}, "", 0, nullptr, "", {.out_start = "Usage: tessarin-generate --level"}},
    {"help_letter", {"-h"}, "", 0, nullptr, "", {.out_start = "Usage: tessarin-generate --level"}},
    {"version",
     {"--version"},
     "",
     0,
     exactly("tessarin-generate (Tessarin) " TESSARIN_VERSION "\n"),
     ""},
    {"no_mode", {}, "", 2, nullptr, "--level"},
    {"unknown_level",
     {"--level", "unrated"},
     "",
     2,
     nullptr,
     "unknown level 'unrated' (easy, medium, hard, expert, extreme)"},
    {"count_not_a_number", {"--level", "easy", "--count", "3x"}, "", 2, nullptr, "--count"},
    {"negative_count", {"--level", "easy", "--count", "-1"}, "", 2, nullptr, "--count"},
    {"seed_out_of_range",
     {"--level", "easy", "--seed", "18446744073709551616"},
     "",
     2,
     nullptr,
     "--seed"},
    {"missing_value", {"--level"}, "", 2, nullptr, "option '--level' needs a value"},
    {"unknown_option", {"--level", "easy", "--fast"}, "", 2, nullptr, "unknown option '--fast'"},
    {"value_for_a_flag", {"--rate=yes"}, "", 2, nullptr, "option '--rate' takes no value"},
    {"steps_without_rate",
     {"--level", "easy", "--steps"},
     "",
     2,
     nullptr,
     "--steps goes with --rate"},
    {"explain_without_rate",
     {"--level", "easy", "--explain"},
     "",
     2,
     nullptr,
     "--explain goes with --rate"},
    {"rate_with_seed", {"--rate", "--seed", "3"}, "", 2, nullptr, "--rate takes no"},
    {"rate_with_symmetry",
     {"--rate", "--symmetry", "none"},
     "",
     2,
     nullptr,
     "go with making puzzles"},
    {"unknown_symmetry",
     {"--level", "easy", "--symmetry", "spiral"},
     "",
     2,
     nullptr,
     "unknown symmetry 'spiral'"},
    {"band_upside_down", {"--rating", "9.0-7.5"}, "", 2, nullptr, "not '9.0-7.5'"},
    {"band_off_the_scale", {"--rating", "0.5-13.0"}, "", 2, nullptr, "not '0.5-13.0'"},
    {"band_not_a_band", {"--rating", "7.25"}, "", 2, nullptr, "not '7.25'"},
    {"nested_band_without_seeds",
     {"--rating", "9.4-12", "--symmetry", "mirror"},
     "",
     2,
     nullptr,
     "--symmetry mirror cannot reach"},
    {"band_outside_the_level",
     {"--level", "easy", "--rating", "3.0-4.0"},
     "",
     2,
     nullptr,
     "--rating outside the level: easy puzzles rate from 1.0 to 2.3"},
    {"jobs_without_rate",
     {"--level", "easy", "-j", "2"},
     "",
     2,
     nullptr,
     "--jobs goes with --rate"},
    {"no_jobs", {"--rate", "--jobs=0"}, "", 2, nullptr, "--jobs needs a whole number"},
    {"file_without_rate", {"--level", "easy", "puzzles.txt"}, "", 2, nullptr, "only with --rate"},
    {"generate",
     {"--level", "medium", "--count", "3", "--seed", "9"},
     "",
     0,
     [](const std::string&) { return generated(rater::Level::kMedium, 3, 9); },
     ""},
    {"generate_with_equals",
     {"--level=medium", "--count=3", "--seed=9"},
     "",
     0,
     [](const std::string&) { return generated(rater::Level::kMedium, 3, 9); },
     ""},
    {"generate_none", {"--level", "hard", "--count", "0", "--seed", "1"}, "", 0, exactly(""), ""},
    {"rate_full_grid", {"--rate"}, pattern_line(false) + "\n", 0, exactly("easy 0.0 none\n"), ""},
    {"rate_skips_comments_blanks_and_carriage_returns",
     {"--rate"},
     "# a comment\n\n" + kOneBlank + "\r\n" + kEmpty + "\n" + kClash + "\n",
     0,
     exactly("easy 1.0 full-house\ninvalid\ninvalid\n"),
     ""},
    {"rate_from_file_and_dash",
     {"--rate", "input.txt", "-"},
     kOneBlank + "\n",
     0,
     exactly("easy 1.0 full-house\neasy 1.0 full-house\n"),
     ""},
    {"rate_after_double_dash",
     {"--rate", "--", "--steps"},
     "",
     0,
     exactly("easy 1.0 full-house\n"),
     "",
     {.files = {{"--steps", kOneBlank + "\n"}}}},
    {"steps",
     {"--rate", "--steps"},
     kOneBlank + "\n",
     0,
     exactly("easy 1.0 full-house\n  1.0 full-house r1c1=1 in box 1\n"),
     ""},
    {"malformed_line", {"--rate"}, "# ok\n" + kOneBlank.substr(1) + "\n", 2, nullptr, "<stdin>:2:"},
    {"bad_character",
     {"--rate"},
     kOneBlank.substr(1) + "x\n",
     2,
     nullptr,
     "<stdin>:1: bad character 'x' at column 81"},
    {"endless_line",
     {"--rate"},
     std::string(1 << 20, '0'),
     2,
     exactly(""),
     "<stdin>:1: wrong length: more than 4096 cells"},
    // Files that cannot be read are reported; the others are still rated.
    {"missing_file_and_directory",
     {"--rate", "input.txt", "no-such-file.txt", ".", "input.txt"},
     kOneBlank + "\n",
     1,
     exactly("easy 1.0 full-house\neasy 1.0 full-house\n"),
     "tessarin-generate: no-such-file.txt: No such file or directory\n"
     "tessarin-generate: .: Is a directory\n"},
    {"directory_as_standard_input",
     {"--rate", "-"},
     "",
     1,
     exactly(""),
     "tessarin-generate: <stdin>: Is a directory\n",
     {.input_path = "."}},
    // Output that cannot be written is an error, in every mode.
    {"generate_to_full_device",
     {"--level", "easy", "--seed", "1"},
     "",
     1,
     exactly(""),
     kNoRoom,
     {.output_path = "/dev/full"}},
    {"rate_to_full_device",
     {"--rate"},
     kOneBlank + "\n",
     1,
     exactly(""),
     kNoRoom,
     {.output_path = "/dev/full"}},
    {"help_to_full_device", {"--help"}, "", 1, exactly(""), kNoRoom, {.output_path = "/dev/full"}},
};

void PrintTo(const CliCase& test_case, std::ostream* out) {
    *out << test_case.name;
}

class GenerateCli : public ::testing::TestWithParam<CliCase> {};

TEST_P(GenerateCli, ExitStatusOutputAndMessage) {
    const CliCase& test_case = GetParam();
    const std::string& input = test_case.input;
    e2e::TempDir folder;
    std::map<std::string, std::string> files = test_case.extra.files;
    files["input.txt"] = input;
    e2e::write_files(folder.path, files);
    const RunResult outcome = e2e::run_program({.program = TESSARIN_GENERATE_TOOL,
                                                .arguments = test_case.arguments,
                                                .directory = folder.path,
                                                .input = input,
                                                .input_path = test_case.extra.input_path,
                                                .output_path = test_case.extra.output_path});
    EXPECT_EQ(outcome.exit_status, test_case.status) << outcome.err;
    if (test_case.out) {
        EXPECT_EQ(outcome.out, test_case.out(input));
    }
    EXPECT_TRUE(outcome.out.starts_with(test_case.extra.out_start)) << outcome.out;
    if (!test_case.err_part.empty()) {
        EXPECT_NE(outcome.err.find(test_case.err_part), std::string::npos) << outcome.err;
    }
    // A usage error is one line naming the problem, then where to look.
    const bool rating =
        std::ranges::find(test_case.arguments, "--rate") != test_case.arguments.end();
    if (test_case.status == 2 && !rating) {
        EXPECT_EQ(std::ranges::count(outcome.err, '\n'), 2) << outcome.err;
        EXPECT_TRUE(outcome.err.starts_with("tessarin-generate: ")) << outcome.err;
        EXPECT_TRUE(outcome.err.ends_with("\nTry 'tessarin-generate --help'.\n")) << outcome.err;
    }
    if (test_case.status == 0) {
        EXPECT_EQ(outcome.err, "");
    }
}

INSTANTIATE_TEST_SUITE_P(Table, GenerateCli, ::testing::ValuesIn(kCases),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// Rating on any number of threads writes what one thread writes: many batches, one line a
// puzzle or, with --steps, many.
TEST(GenerateCli, RatingOnAnyNumberOfThreadsWritesWhatOneWrites) {
    std::string input;
    for (const std::string& line : tessarin::testing::collection_lines("clue17.txt", 2500)) {
        input += line + "\n";
    }
    // From a file, which never makes the tool wait, so that many batches are in flight.
    e2e::TempDir folder;
    e2e::write_files(folder.path, {{"input.txt", input}});
    const auto rate_file = [&](std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), "--rate");
        arguments.emplace_back("input.txt");
        return e2e::run_program(
            {.program = TESSARIN_GENERATE_TOOL, .arguments = arguments, .directory = folder.path});
    };
    for (const bool steps : {false, true}) {
        const std::vector<std::string> mode =
            steps ? std::vector<std::string>{"--steps"} : std::vector<std::string>{};
        std::vector<std::string> arguments = mode;
        arguments.insert(arguments.end(), {"-j", "1"});
        const RunResult one = rate_file(arguments);
        ASSERT_EQ(one.exit_status, 0) << one.err;
        if (!steps) {
            EXPECT_EQ(std::ranges::count(one.out, '\n'), 2500);
        }
        for (const char* threads : {"2", "7"}) {
            arguments.back() = threads;
            const RunResult many = rate_file(arguments);
            EXPECT_EQ(many.exit_status, 0) << threads;
            EXPECT_EQ(e2e::first_difference(one.out, many.out), "")
                << threads << (steps ? " --steps" : "");
        }
    }
}

// Puzzles of every level: the 17-given ones are mostly easy to hard, the others harder.
// Puzzles of every level: the 17-given ones mostly easy to hard, the others expert and
// extreme.
std::string bench_lines() {
    std::string lines;
    for (const auto& [file, count] : {std::pair{"clue17.txt", 6}, std::pair{"top1465.txt", 6},
                                      std::pair{"hardest375.txt", 2}}) {
        for (const std::string& line : tessarin::testing::collection_lines(file, count)) {
            lines += line + "\n";
        }
    }
    return lines;
}

RunResult rate(const std::string& input, std::vector<std::string> arguments) {
    e2e::TempDir folder;
    return e2e::run_program({.program = TESSARIN_GENERATE_TOOL,
                             .arguments = std::move(arguments),
                             .directory = folder.path,
                             .input = input});
}

// The lines under one rating, split into the level, the rating, the technique named and the
// steps.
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
    if (point + 2 != rating.size()) return -1;
    return std::stoi(rating.substr(0, point)) * 10 + (rating[point + 1] - '0');
}

// Plays the printed steps on the puzzle: each placement must be the solution's digit and each
// removal must spare it; each step's rating lies in its technique's range; the puzzle's rating
// is the highest step's, the technique named is that step's (the later on the ladder of two
// rated the same), the level printed no higher than the highest of its steps, and a rated
// puzzle must end solved.
void expect_steps_bear_out_the_rating(const Grid& puzzle, const PrintedRating& printed) {
    Grid solution{};
    ASSERT_EQ(count_solutions(puzzle, 2, &solution), 1);
    Grid reached = puzzle;
    const rater::Rung* hardest = nullptr;
    int highest = 0;
    rater::Level highest_level = rater::Level::kEasy;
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
        highest_level = std::max(highest_level, rung->level);
        EXPECT_LE(tenths, rung->rating_tenths + rung->line_extra_tenths +
                              rung->lengthening.most_extra_tenths);
        if (hardest == nullptr || tenths > highest ||
            (tenths == highest && hardest->technique < rung->technique)) {
            hardest = rung;
            highest = tenths;
        }
        std::string change;
        while (words >> change && change != "using" && change != "in") {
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
    // The level is the least that finishes the puzzle, never above the highest of the solve.
    const auto printed_level = rater::level_named(printed.level);
    ASSERT_TRUE(printed_level.has_value()) << printed.level;
    EXPECT_LE(*printed_level, highest_level);
}

// Hard puzzles of a public collection: the steps printed bear out each rating, and --rate alone
// prints the same ratings without the steps.
TEST(GenerateCli, RatingsAgreeWithTheStepsPrinted) {
    const std::string bench = bench_lines();
    const RunResult with_steps = rate(bench, {"--rate", "--steps"});
    ASSERT_EQ(with_steps.exit_status, 0) << with_steps.err;
    const std::vector<PrintedRating> ratings = printed_ratings(with_steps.out);
    std::istringstream lines{bench};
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
    const RunResult alone = rate(bench, {"--rate"});
    EXPECT_EQ(alone.exit_status, 0);
    EXPECT_EQ(alone.out, headers);
}

// --explain gives each step of --steps a sentence of its own, under the step's line, and alone
// the same sentences after each step's rating.
TEST(GenerateCli, ExplainsEveryStepInASentence) {
    const std::string bench = bench_lines();
    const RunResult with_steps = rate(bench, {"--rate", "--steps"});
    const RunResult both = rate(bench, {"--rate", "--steps", "--explain"});
    const RunResult alone = rate(bench, {"--rate", "--explain"});
    ASSERT_EQ(both.exit_status, 0) << both.err;
    ASSERT_EQ(alone.exit_status, 0) << alone.err;
    std::istringstream steps{with_steps.out};
    std::istringstream explained{both.out};
    std::istringstream sentences{alone.out};
    std::string step;
    std::string line;
    std::string sentence;
    int counted = 0;
    while (std::getline(steps, step)) {
        ASSERT_TRUE(std::getline(explained, line));
        EXPECT_EQ(line, step);
        ASSERT_TRUE(std::getline(sentences, sentence));
        if (step.rfind("  ", 0) != 0) {
            EXPECT_EQ(sentence, step);
            continue;
        }
        ASSERT_TRUE(std::getline(explained, line));
        ASSERT_EQ(line.rfind("    ", 0), 0U) << line;
        EXPECT_EQ(line.back(), '.') << line;
        // The sentence alone follows the step's rating.
        const std::string rating = step.substr(2, step.find(' ', 2) - 2);
        EXPECT_EQ(sentence, "  " + rating + " " + line.substr(4));
        ++counted;
    }
    EXPECT_GT(counted, 0);
    EXPECT_FALSE(std::getline(explained, line)) << line;
}

// The seed a run without --seed reports on standard error.
std::uint64_t reported_seed(const RunResult& run) {
    std::smatch match;
    EXPECT_TRUE(std::regex_match(run.err, match, std::regex("seed: ([0-9]+)\n"))) << run.err;
    return match.empty() ? 0 : std::stoull(match[1].str());
}

TEST(GenerateCli, WithoutASeedEachRunTakesANewOneAndReportsIt) {
    e2e::TempDir folder;
    const e2e::Command command{.program = TESSARIN_GENERATE_TOOL,
                               .arguments = {"--level", "easy", "--count", "2"},
                               .directory = folder.path};
    const RunResult first = e2e::run_program(command);
    const RunResult second = e2e::run_program(command);
    EXPECT_EQ(first.exit_status, 0);
    const std::uint64_t seed = reported_seed(first);
    EXPECT_NE(seed, reported_seed(second));
    // The seed reported repeats the run.
    EXPECT_EQ(first.out, generated(rater::Level::kEasy, 2, seed));
}

// Hard puzzles from the shipped seed, more than any test waits for.
const e2e::Command kEndlessHard{
    .program = TESSARIN_GENERATE_TOOL,
    .arguments = {"--level", "hard", "--count", "1000000", "--seed", "3"}};

TEST(GenerateCli, WritesEachPuzzleAsSoonAsItIsMade) {
    e2e::TempDir folder;
    e2e::Command command = kEndlessHard;
    command.directory = folder.path;
    e2e::RunningProgram program{command};
    ASSERT_TRUE(program.wait_for_output("\n", 20000)) << program.err;
    EXPECT_TRUE(program.running());
    // Far fewer puzzles than a block of output holds: they come one by one.
    EXPECT_LT(std::ranges::count(program.out, '\n'), 40);
    const std::string first = generated(rater::Level::kHard, 1, 3);
    EXPECT_EQ(program.out.substr(0, first.size()), first);
}

TEST(GenerateCli, ShowsProgressOnATerminal) {
    e2e::TempDir folder;
    e2e::Command command = kEndlessHard;
    command.directory = folder.path;
    e2e::Terminal terminal = e2e::start_on_terminal(command);
    EXPECT_TRUE(e2e::wait_for(terminal, 0, " of 1000000 puzzles, ", 20000)) << terminal.screen;
    EXPECT_EQ(e2e::finish(terminal, 0), -1);  // stopped, as it would go on for hours
}

TEST(GenerateCli, ShowsNoProgressThroughAPipe) {
    e2e::TempDir folder;
    e2e::Command command = kEndlessHard;
    command.directory = folder.path;
    e2e::RunningProgram program{command};
    program.keep_running_for(1500);
    EXPECT_TRUE(program.running());
    EXPECT_NE(program.out, "");
    EXPECT_EQ(program.err, "");
}

}  // namespace
}  // namespace tessarin::tools
