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

// Twice the most the adversary's latest 30-minute runs found (1,198 nodes), above the most any
// grid of the collection needs (2,005 nodes for a count, 2,032 for a smallest completion): far
// below the hundreds of millions a trapped search takes, above what a change of branching order
// shifts. CI's adversary fails above the smallest's bound.
constexpr std::uint64_t kCountNodes = 2'400;
constexpr std::uint64_t kSmallestNodes = 2'400;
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

// Grids that each trapped an earlier engine in its own way, with bounds of their own, tighter
// than the collection's: W1 and W2, which a stalled count's band filling settles; a smallest
// completion whose walk gives up and whose settling asks many questions; a grid with no
// completion found after the restarts; a settling question asked afresh; a cell whose first
// smaller digit is refuted at once and whose next one, asked with the long attempt from the
// start, went astray. (tests/engine/
// remedies_test.cpp switches each remedy off on a grid that needs it.)
TEST(WorstGrids, EarlierTrapsStayWithinTheirBounds) {
    struct Case {
        const char* name;
        const char* grid;
        std::uint64_t count_nodes;
        std::uint64_t smallest_nodes;
    };
    const Case cases[] = {
        {"W1", "000000000038000000000000000000000608000000000000000000109050000004000030500091000",
         1'000, 1'000},
        {"W2", "000001000000000000000000010000400000000000000000006900480000000003084000000002700",
         1'000, 1'000},
        {"settled",
         "000000010000000050009000607897100000000000000300000000000000700008000000500000908", 1'000,
         2'700},
        {"no completion",
         "000005004000416000700000003000000000000000009020000000000000510000000060000000000", 1'500,
         1'500},
        {"asked afresh",
         "000000000000400698000000000050000010000000804000000900008600000006850000004900000", 1'000,
         5'000},
        {"quick proof",
         "000000000000100000000009400000000000900200000000510000000007000000000380003000040", 1'000,
         1'000},
    };
    for (const Case& c : cases) {
        Grid grid{};
        ASSERT_EQ(parse_puzzle_line(c.grid, grid).kind, LineKind::kPuzzle) << c.name;
        SearchEffort counting;
        count_solutions(grid, 2, nullptr, &counting);
        EXPECT_LE(counting.nodes, c.count_nodes) << c.name;
        SearchEffort smallest;
        smallest_completion(grid, kWalkNodes, &smallest);
        EXPECT_LE(smallest.nodes, c.smallest_nodes) << c.name;
    }
}

}  // namespace
}  // namespace tessarin
