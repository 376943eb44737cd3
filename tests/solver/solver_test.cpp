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

const std::string kRejectedText = "\nIncorrect Grid!!!\n\n";

Grid grid_of(const std::string& cells) {
    Grid grid{};
    for (int cell = 0; cell < kCells; ++cell) {
        const char c = cells[static_cast<std::size_t>(cell)];
        grid[cell / kSide][cell % kSide] = c >= '1' && c <= '9' ? c - '0' : 0;
    }
    return grid;
}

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

TEST(Solver, EmptyGridGetsTheSmallestCompletionAndNoMarks) {
    Grid grid{};
    std::ostringstream out;
    EXPECT_EQ(solver(grid, out), kSolved);
    EXPECT_EQ(digits_of(grid), kEmptyCompletion);
    EXPECT_EQ(marks_of(), std::string(kCells, '.'));
    EXPECT_EQ(out.str(), "");
}

TEST(Solver, CompleteValidGridIsUnchangedAndAllGiven) {
    Grid grid = grid_of(kEmptyCompletion);
    std::ostringstream out;
    EXPECT_EQ(solver(grid, out), kSolved);
    EXPECT_EQ(digits_of(grid), kEmptyCompletion);
    EXPECT_EQ(marks_of(), std::string(kCells, 'G'));
}

TEST(Solver, ClashesLeaveTheGridUntouchedAndMarkOnlyEarlierGivens) {
    struct Case {
        const char* name;
        int clash_cell;  // the cell at which the scan meets the clash
        std::string cells;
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
        {"out of range", 10, with({{0, '5'}, {10, ':'}, {50, '1'}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Grid grid = grid_of(c.cells);
        if (c.cells[10] == ':') grid[1][1] = 10;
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

TEST(Solver, NegativeValueIsRejectedUntouched) {
    Grid grid{};
    grid[4][4] = -3;
    const Grid before = grid;
    std::ostringstream out;
    EXPECT_EQ(solver(grid, out), kRejected);
    EXPECT_EQ(grid, before);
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
