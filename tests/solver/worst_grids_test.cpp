// The regression collection of grids that trapped the engine or came closest to it: each is
// answered within a bound on search nodes (a measure of effort that does not depend on the
// clock), and its answers agree with the literal row-major search wherever that search
// finishes, and otherwise with the smallest completion settled without the walk.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "grid/puzzle_line.h"
#include "reference/literal_solver.h"
#include "solver/solver.h"

namespace tessarin {
namespace {

// About twice the most any grid of the collection needs today (29,061 nodes for the count of a
// grid with no completion, 57,832 for a smallest completion): far below the hundreds of
// millions a trapped search took (W1 took 143 million), above what a change of branching order
// shifts.
constexpr std::uint64_t kCountNodes = 60'000;
constexpr std::uint64_t kSmallestNodes = 120'000;
constexpr long long kPassCap = 2'000'000;

std::vector<Grid> worst_grids() {
    const std::string path = std::string(TESSARIN_REGRESSIONS_DIR) + "/worst_grids.txt";
    std::ifstream in(path);
    EXPECT_TRUE(in) << "cannot read " << path;
    std::vector<Grid> grids;
    std::string line;
    while (std::getline(in, line)) {
        Grid grid{};
        if (parse_puzzle_line(line, grid).kind == LineKind::kPuzzle) grids.push_back(grid);
    }
    return grids;
}

TEST(WorstGrids, AreAnsweredWithinTheirNodeBounds) {
    const std::vector<Grid> grids = worst_grids();
    ASSERT_GE(grids.size(), 2U);
    for (const Grid& grid : grids) {
        const std::string line = digits_of(grid);
        SearchEffort counting;
        const int completions = count_solutions(grid, 2, nullptr, &counting);
        EXPECT_LE(counting.nodes, kCountNodes) << line;
        SearchEffort smallest;
        const std::optional<Grid> completion = smallest_completion(grid, kWalkNodes, &smallest);
        EXPECT_LE(smallest.nodes, kSmallestNodes) << line;
        EXPECT_EQ(completion.has_value(), completions > 0) << line;
    }
}

TEST(WorstGrids, AgreeWithTheLiteralSearchOrTheSettling) {
    int compared = 0;
    for (const Grid& grid : worst_grids()) {
        const std::string line = digits_of(grid);
        const std::optional<Grid> completion = smallest_completion(grid);
        Grid literal = grid;
        std::ostringstream out;
        const int result = reference::literal_solver(literal, out, kPassCap);
        if (result != reference::kGaveUp) {
            ++compared;
            EXPECT_EQ(completion.has_value(), result == kSolved) << line;
            if (completion) {
                EXPECT_EQ(*completion, literal) << line;
            }
            continue;
        }
        // Beyond the literal search: the walk and the settling alone must agree.
        EXPECT_EQ(completion, smallest_completion(grid, 0)) << line;
    }
    EXPECT_GT(compared, 0);
}

// The two grids the heavy tail was first seen on, with the answers known for them.
TEST(WorstGrids, KnownAnswersOfTheFirstTwo) {
    const Grid w1 = worst_grids().at(0);
    EXPECT_EQ(count_solutions(w1, 2, nullptr), 0);
    EXPECT_FALSE(smallest_completion(w1).has_value());
    const Grid w2 = worst_grids().at(1);
    EXPECT_EQ(count_solutions(w2, 2, nullptr), 2);
    const std::optional<Grid> smallest = smallest_completion(w2);
    ASSERT_TRUE(smallest.has_value());
    EXPECT_EQ(digits_of(*smallest),
              "234561879156798234798243516319425687627839451845176923482617395573984162961352748");
}

}  // namespace
}  // namespace tessarin
