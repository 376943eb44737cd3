// The solver's results: completions, clashes with their partial marks, no completion, several
// completions, and values outside 0 to 9.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "grid/grid.h"
#include "reference/literal_solver.h"
#include "solver/grid_factory.h"
#include "solver/solver.h"

namespace tessarin {
namespace {

using testing::grid_of;

const std::string kRejectedText = "\nIncorrect Grid!!!\n\n";

std::string marks_of() {
    std::string marks;
    for (const auto& row : USER) {
        for (const auto flag : row) marks += flag != 0 ? 'G' : '.';
    }
    return marks;
}

// The cells of the grid with 'G' where the cell is non-zero.
std::string marks_for(const std::string& cells) {
    std::string marks;
    for (const char c : cells) marks += c >= '1' && c <= '9' ? 'G' : '.';
    return marks;
}

const std::string kEmptyCompletion =
    "123456789456789123789123456214365897365897214897214365531642978642978531978531642";

TEST(Solver, CompletesInPlaceSilentlyAndMarksExactlyTheGivens) {
    struct Case {
        const char* name;
        std::string cells;
        std::string completion;
    };
    const Case cases[] = {
        {"empty grid", std::string(kCells, '0'), kEmptyCompletion},
        {"complete valid grid", kEmptyCompletion, kEmptyCompletion},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Grid grid = grid_of(c.cells);
        std::ostringstream out;
        EXPECT_EQ(solver(grid, out), kSolved);
        EXPECT_EQ(digits_of(grid), c.completion);
        EXPECT_EQ(marks_of(), marks_for(c.cells));
        EXPECT_EQ(out.str(), "");
    }
}

TEST(Solver, ClashesLeaveTheGridUntouchedAndMarkOnlyEarlierGivens) {
    struct Case {
        const char* name;
        int clash_cell;  // the cell at which the scan meets the clash
        std::string cells;
        // A value outside 0 to 9, which no puzzle line can hold, written into one cell.
        int out_of_range_cell = -1;
        int out_of_range_value = 0;
    };
    const std::string blank(kCells, '0');
    auto with = [&](std::initializer_list<std::pair<int, char>> givens) {
        std::string cells = blank;
        for (const auto& [cell, digit] : givens) cells[static_cast<std::size_t>(cell)] = digit;
        return cells;
    };
    const Case cases[] = {
        {"row", 8, with({{0, '4'}, {3, '7'}, {8, '4'}, {40, '2'}})},
        {"column", 72, with({{2, '1'}, {9, '3'}, {72, '3'}, {80, '9'}})},
        {"box", 20, with({{0, '6'}, {1, '2'}, {20, '6'}, {60, '5'}})},
        {"above 9", 10, with({{0, '5'}, {50, '1'}}), 10, kMaxDigit + 1},
        {"negative", 40, with({{3, '8'}}), 40, -3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Grid grid = grid_of(c.cells);
        if (c.out_of_range_cell >= 0) {
            grid[c.out_of_range_cell / kSide][c.out_of_range_cell % kSide] = c.out_of_range_value;
        }
        const Grid before = grid;
        std::ostringstream out;
        EXPECT_EQ(solver(grid, out), kRejected);
        EXPECT_EQ(out.str(), kRejectedText);
        EXPECT_EQ(grid, before);
        std::string expected_marks =
            marks_for(c.cells.substr(0, static_cast<std::size_t>(c.clash_cell)));
        expected_marks.resize(kCells, '.');
        EXPECT_EQ(marks_of(), expected_marks);
    }
}

TEST(Solver, NoCompletionRestoresTheGivens) {
    // The first row holds 1 to 8; its missing 9 is a given lower down in the empty cell's
    // column, and the first cells are all givens, so the search must not wrap around.
    const std::string cells =
        "123456780"
        "000000000"
        "000000009"
        "000000000"
        "000000000"
        "000000000"
        "000000000"
        "000000000"
        "000000000";
    Grid grid = grid_of(cells);
    std::ostringstream out;
    EXPECT_EQ(solver(grid, out), kRejected);
    EXPECT_EQ(out.str(), kRejectedText);
    EXPECT_EQ(digits_of(grid), cells);
    EXPECT_EQ(marks_of(), marks_for(cells));
}

TEST(Solver, SeveralCompletionsGiveTheSmallestEveryTime) {
    // Givens that leave many completions; the literal row-major search finds the smallest one
    // quickly here, so it is the judge. The answer must not depend on earlier calls.
    const std::string cells =
        "000000000"
        "000000000"
        "000000000"
        "000000000"
        "000050000"
        "000000000"
        "000000000"
        "000000000"
        "000000001";
    Grid expected = grid_of(cells);
    std::ostringstream oracle_out;
    ASSERT_EQ(reference::literal_solver(expected, oracle_out, 10'000'000), kSolved);
    for (int run = 0; run < 2; ++run) {
        Grid grid = grid_of(cells);
        std::ostringstream out;
        ASSERT_EQ(solver(grid, out), kSolved);
        EXPECT_EQ(digits_of(grid), digits_of(expected));
        EXPECT_EQ(marks_of(), marks_for(cells));
    }
}

}  // namespace
}  // namespace tessarin
