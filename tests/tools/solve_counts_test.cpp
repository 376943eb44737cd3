// tessarin-solve --count=N and --minimal run as a process: counts against a count made with the
// literal search, the minimality of every 17-given puzzle and of puzzles with a given added,
// and the answers for puzzles without exactly one completion.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/run_program.h"
#include "engine/engine.h"
#include "reference/literal_solver.h"
#include "solver/grid_factory.h"
#include "support/collections.h"

namespace tessarin {
namespace {

e2e::RunResult solve(const std::vector<std::string>& arguments, const std::string& input) {
    e2e::TempDir folder;
    return e2e::run_program({.program = TESSARIN_SOLVE_PATH,
                             .arguments = arguments,
                             .directory = folder.path,
                             .input = input},
                            120);
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in{text};
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The cell of a grid at a place 0 to 80 in reading order.
auto& cell_of(auto& grid, int cell) {
    return grid[static_cast<std::size_t>(cell / kSide)][static_cast<std::size_t>(cell % kSide)];
}

// The completions of the grid up to limit, counted by splitting on the first empty cell and
// asking the literal search whether each digit that fits there still leads to a completion.
int literal_count(Grid grid, int limit) {
    Grid attempt = grid;
    std::ostringstream ignored;
    if (reference::literal_solver(attempt, ignored, 1'000'000'000) != 0) return 0;
    for (int cell = 0; cell < kCells; ++cell) {
        int& value = cell_of(grid, cell);
        if (value != 0) continue;
        int count = 0;
        for (int digit = 1; digit <= kMaxDigit && count < limit; ++digit) {
            if (!testing::can_hold(grid, cell / kSide, cell % kSide, digit)) continue;
            value = digit;
            count += literal_count(grid, limit - count);
        }
        value = 0;
        return count;
    }
    return 1;
}

TEST(SolveCounts, CountUpToNAgreesWithTheLiteralSearch) {
    std::mt19937 rng(404);
    std::vector<Grid> puzzles;
    for (const int kept : {81, 60, 34, 30, 28, 26, 25}) {
        puzzles.push_back(testing::keep_cells(testing::full_grid(rng), kept, rng));
    }
    Grid clash = puzzles.front();
    clash[0][0] = clash[0][1];
    puzzles.push_back(clash);
    std::string input;
    std::vector<int> counts;  // up to one past the largest limit asked
    constexpr int kLargestLimit = 150;
    for (const Grid& puzzle : puzzles) {
        input += digits_of(puzzle) + "\n";
        counts.push_back(literal_count(puzzle, kLargestLimit + 1));
    }
    // The sparsest has more completions than the largest limit, so the limit is what stops it.
    EXPECT_GT(*std::max_element(counts.begin(), counts.end()), kLargestLimit);

    for (const int limit : {1, 2, 3, 10, kLargestLimit}) {
        const e2e::RunResult outcome = solve({"--count=" + std::to_string(limit)}, input);
        ASSERT_EQ(outcome.exit_status, 0) << outcome.err;
        const std::vector<std::string> answers = lines_of(outcome.out);
        ASSERT_EQ(answers.size(), puzzles.size());
        for (std::size_t i = 0; i < puzzles.size(); ++i) {
            EXPECT_EQ(answers[i], std::to_string(std::min(counts[i], limit)))
                << limit << " " << digits_of(puzzles[i]);
        }
    }
    EXPECT_EQ(solve({"--count"}, input).out, solve({"--count=2"}, input).out);
}

// The collection in Release builds; under the sanitizers of a Debug build, one puzzle in 25.
#ifdef NDEBUG
constexpr std::size_t kEveryClue17 = 1;
#else
constexpr std::size_t kEveryClue17 = 25;
#endif

TEST(SolveCounts, EveryPuzzleOfSeventeenGivensIsMinimal) {
    // No puzzle of 16 givens has one completion, so every one of clue17 is minimal.
    const std::vector<std::string> puzzles =
        testing::collection_lines("clue17.txt", 0, kEveryClue17);
    std::string input;
    for (const std::string& line : puzzles) input += line + "\n";
    const e2e::RunResult outcome = solve({"--minimal"}, input);
    ASSERT_EQ(outcome.exit_status, 0) << outcome.err;
    const std::vector<std::string> answers = lines_of(outcome.out);
    ASSERT_EQ(answers.size(), puzzles.size());
    for (std::size_t i = 0; i < puzzles.size(); ++i) {
        EXPECT_EQ(answers[i], "minimal") << puzzles[i];
    }
}

// A given of its completion added to a minimal puzzle can go again, and is named; the givens
// named are those the engine finds can go on their own (the literal search is too slow for
// puzzles this sparse).
TEST(SolveCounts, AGivenAddedToAMinimalPuzzleIsNamed) {
    std::mt19937 rng(17);
    std::vector<Grid> puzzles;
    std::vector<std::string> added;
    std::string input;
    for (const Grid& puzzle : testing::collection_puzzles("clue17.txt", 40, 1200)) {
        const Grid completion = *smallest_completion(puzzle);
        Grid more = puzzle;
        int cell = testing::below(rng, kCells);
        while (cell_of(more, cell) != 0) cell = (cell + 1) % kCells;
        cell_of(more, cell) = cell_of(completion, cell);
        puzzles.push_back(more);
        added.push_back("r" + std::to_string(cell / kSide + 1) + "c" +
                        std::to_string(cell % kSide + 1));
        input += digits_of(more) + "\n";
    }
    const e2e::RunResult outcome = solve({"--minimal", "-j", "3"}, input);
    ASSERT_EQ(outcome.exit_status, 0) << outcome.err;
    const std::vector<std::string> answers = lines_of(outcome.out);
    ASSERT_EQ(answers.size(), puzzles.size());
    for (std::size_t i = 0; i < puzzles.size(); ++i) {
        ASSERT_TRUE(answers[i].starts_with("not minimal ")) << answers[i];
        const std::string named = answers[i].substr(std::string("not minimal").size()) + " ";
        EXPECT_NE(named.find(" " + added[i] + " "), std::string::npos) << answers[i];
        std::string expected = "not minimal";
        for (int cell = 0; cell < kCells; ++cell) {
            if (cell_of(puzzles[i], cell) == 0) continue;
            Grid fewer = puzzles[i];
            cell_of(fewer, cell) = 0;
            if (count_solutions(fewer, 2, nullptr) == 1) {
                expected += " r" + std::to_string(cell / kSide + 1) + "c" +
                            std::to_string(cell % kSide + 1);
            }
        }
        EXPECT_EQ(answers[i], expected);
    }
}

TEST(SolveCounts, MinimalNamesPuzzlesWithoutOneCompletion) {
    std::mt19937 rng(8);
    const Grid full = testing::full_grid(rng);
    Grid clash{};
    clash[0][0] = clash[8][0] = 3;
    Grid several = testing::keep_cells(full, 20, rng);
    ASSERT_EQ(count_solutions(several, 2, nullptr), 2);
    struct Case {
        Grid puzzle;
        std::string answer;
    };
    const Case cases[] = {
        {Grid{}, "several solutions"},
        {several, "several solutions"},
        {clash, "no solution"},
    };
    std::string input;
    std::string expected;
    for (const Case& c : cases) {
        input += digits_of(c.puzzle) + "\n";
        expected += c.answer + "\n";
    }
    EXPECT_EQ(solve({"--minimal"}, input).out, expected);
    // The full grid: any one given can go and the grid still has one completion.
    std::string every_given = "not minimal";
    for (int row = 1; row <= kSide; ++row) {
        for (int column = 1; column <= kSide; ++column) {
            every_given += " r" + std::to_string(row) + "c" + std::to_string(column);
        }
    }
    EXPECT_EQ(solve({"--minimal"}, digits_of(full) + "\n").out, every_given + "\n");

    // The same answers as JSON lines, read back.
    const e2e::RunResult json =
        solve({"--minimal", "--format", "json"}, input + digits_of(full) + "\n");
    ASSERT_EQ(json.exit_status, 0) << json.err;
    const std::vector<std::string> objects = lines_of(json.out);
    ASSERT_EQ(objects.size(), 4U);
    EXPECT_EQ(nlohmann::json::parse(objects[0]).at("count"), 2);
    EXPECT_EQ(nlohmann::json::parse(objects[2]).at("count"), 0);
    const nlohmann::json last = nlohmann::json::parse(objects[3]);
    EXPECT_EQ(last.at("minimal"), false);
    EXPECT_EQ(last.at("removable").size(), static_cast<std::size_t>(kCells));
    EXPECT_EQ(last.at("removable")[10], "r2c2");

    // --minimal reads the givens alone, so a puzzle that restricts candidates is refused.
    std::string candidates;
    for (int cell = 0; cell < kCells; ++cell) candidates += cell == 0 ? "12......." : "123456789";
    const e2e::RunResult restricted = solve({"--minimal"}, candidates + "\n");
    EXPECT_EQ(restricted.exit_status, 2);
    EXPECT_EQ(restricted.err,
              "tessarin-solve: <stdin>:1: candidates given, which --minimal does not read\n");
}

}  // namespace
}  // namespace tessarin
