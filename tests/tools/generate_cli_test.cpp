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

#include "generator/generator.h"
#include "grid/puzzle_line.h"
#include "rater/fixtures.h"
#include "rater/ladder.h"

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

// What the rating of one puzzle line must read, from the rater library itself.
std::string expected_rating(const std::string& line) {
    Grid puzzle{};
    const ParsedLine parsed = parse_puzzle_line(line, puzzle);
    EXPECT_EQ(parsed.kind, LineKind::kPuzzle) << parsed.problem;
    const rater::Rating rating = rater::rate(puzzle);
    if (!rater::has_one_solution(rating)) return "invalid\n";
    if (rating.level == rater::Level::kUnrated) return "unrated\n";
    return std::string(rater::level_name(rating.level)) + " " +
           std::string(rating.hardest ? rater::technique_name(*rating.hardest) : "none") + "\n";
}

std::string bench_lines(std::size_t count) {
    const std::string path = std::string(TESSARIN_COLLECTIONS_DIR) + "/top1465.txt";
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

std::string each_expected(const std::string& lines) {
    std::istringstream in{lines};
    std::string line;
    std::string out;
    while (std::getline(in, line)) out += expected_rating(line);
    return out;
}

const std::string kBench = bench_lines(8);
const std::string kOneBlank = pattern_line(true);
const std::string kEmpty(kCells, '0');
const std::string kClash = "55" + std::string(kCells - 2, '.');

const CliCase kCases[] = {
    {"help", "--help", "", 0, nullptr, ""},
    {"no_mode", "", "", 2, nullptr, "--level"},
    {"unknown_level", "--level extreme", "", 2, nullptr, "unknown level 'extreme'"},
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
    {"rate_skips_comments_blanks_and_carriage_returns", "--rate",
     "# a comment\n\n" + kOneBlank + "\r\n" + kEmpty + "\n" + kClash + "\n", 0,
     [] { return std::string("easy full-house\ninvalid\ninvalid\n"); }, ""},
    {"rate_bench_lines", "--rate", kBench, 0, [] { return each_expected(kBench); }, ""},
    {"rate_from_file_and_dash", "--rate cli_rate_from_file_and_dash.in -", kOneBlank + "\n", 0,
     [] { return std::string("easy full-house\neasy full-house\n"); }, ""},
    {"steps", "--rate --steps", kOneBlank + "\n", 0,
     [] { return std::string("easy full-house\n  full-house r1c1=1\n"); }, ""},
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

INSTANTIATE_TEST_SUITE_P(Table, GenerateCli, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tessarin::tools
