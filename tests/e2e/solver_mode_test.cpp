// The main menu and the Solver mode through the built programs, transcripts compared whole.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "e2e/run_program.h"
#include "e2e/transcript.h"
#include "grid/grid.h"
#include "reference/literal_solver.h"
#include "solver/grid_factory.h"

namespace tessarin::e2e {
namespace {

// The smallest completion of the typed cells, as the literal search finds it; empty when the
// grid is rejected.
std::string completion_of(const std::string& cells) {
    Grid grid = testing::grid_of(cells);
    std::ostringstream ignored;
    // The solver's own printing goes to a stream nobody reads; only its return value and the grid
    // it leaves count.
    if (reference::literal_solver(grid, ignored, 100'000'000) != 0) return "";
    return digits_of(grid);
}

// One Solver mode pass whose echo shows the typed cells, up to its last line.
std::string solver_pass(const std::string& typed) {
    const std::string echo = kEnterGrid + kGivenInput + shown(typed) + kSolving;
    const std::string completion = completion_of(typed);
    // The verdict comes from the reference solver, so a case states only the cells typed and not
    // whether they can be solved.
    if (completion.empty()) return echo + kIncorrect;
    return echo + kSolutionHeading + shown(completion, givens_of(typed));
}

std::string row1(const std::string& first_row) {
    // Pads with empty cells to a whole grid: row1("55") is 55 followed by zeros. The text must not
    // be longer than kCells, because the subtraction is unsigned and would wrap.
    return first_row + std::string(static_cast<std::size_t>(kCells) - first_row.size(), '0');
}

const std::string kEightEmptyLines = "\n\n\n\n\n\n\n\n";
// Must stay below kEightEmptyLines, as these constants are initialised in the order they are
// defined.
const std::string kNineEmptyLines = "\n" + kEightEmptyLines;

struct Case {
    const char* name;
    std::string input;
    std::string expected;
};

TEST(SolverMode, TranscriptsMatchByteForByte) {
    const std::string first_row = row1("12345678");
    // Row 1 lacks only a 9 in its last cell, but the 9 at the end of row 2 stands in the same
    // column and box. No two givens clash, yet no completion exists.
    const std::string no_completion =
        "123456780" + std::string(8, '0') + "9" + std::string(63, '0');
    std::string typed_rows;  // each row typed in its own way
    const std::string rows[] = {"1 3",         ".........", "000000000", "4",         "abc5def",
                                "98765432199", "",          "\t",        "0000000007"};
    for (const std::string& row : rows) typed_rows += row + "\n";
    // The nine rows as the program should take them. A space, full stop or letter leaves its cell
    // empty, so "abc5def" becomes 000500000. Short rows are filled up with zeros, and anything
    // past the ninth character is dropped: "98765432199" becomes 987654321, and the 7 in
    // "0000000007" disappears.
    const std::string typed_cells = "103000000" + std::string(9, '0') + std::string(9, '0') +
                                    "400000000" + "000500000" + "987654321" + std::string(9, '0') +
                                    std::string(9, '0') + std::string(9, '0');
    // The input must supply nine rows for each grid. The first is usually typed and
    // kEightEmptyLines adds the rest; an entirely empty grid needs kNineEmptyLines. When input
    // ends inside a grid, the expected text has no echo or solution, just the menu again and the
    // farewell. In the last case substr(0, 72) keeps the first eight rows, and the ninth is
    // replaced by 900000000.
    const Case cases[] = {
        {"exit at once", "3\n", kMenu + kFarewell},
        {"digits 1 to 8 and a full stop, eight empty lines",
         "1\n12345678.\n" + kEightEmptyLines + "3\n",
         kMenu + solver_pass(first_row) + kMenu + kFarewell},
        {"CR LF line ends", "1\r\n12345678.\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n3\r\n",
         kMenu + solver_pass(first_row) + kMenu + kFarewell},
        {"menu tokens 4, x and 01 reprint the menu", "4\nx\n01\n3\n",
         kMenu + kMenu + kMenu + kMenu + kFarewell},
        {"1 5 on the menu line: the space is discarded, 5 is the first row",
         "1 5\n" + kEightEmptyLines + "3\n", kMenu + solver_pass(row1("5")) + kMenu + kFarewell},
        {"short, long, lettered and blank rows", "1\n" + typed_rows + "3\n",
         kMenu + solver_pass(typed_cells) + kMenu + kFarewell},
        {"clashing givens", "1\n55\n" + kEightEmptyLines + "3\n",
         kMenu + solver_pass(row1("55")) + kMenu + kFarewell},
        {"no completion",
         "1\n12345678\n00000000"
         "9\n" +
             std::string(7, '\n') + "3\n",
         kMenu + solver_pass(no_completion) + kMenu + kFarewell},
        {"two grids in one run: the second echo shows no given marker",
         "1\n12345678\n" + kEightEmptyLines + "1\n" + kNineEmptyLines + "3\n",
         kMenu + solver_pass(first_row) + kMenu + solver_pass(std::string(81, '0')) + kMenu +
             kFarewell},
        {"end of input at the menu", "", kMenu + kFarewell},
        {"end of input after a failed menu token", "4\n  \n", kMenu + kMenu + kFarewell},
        {"end of input at the discard", "1", kMenu + kEnterGrid + kMenu + kFarewell},
        {"end of input at the first row", "1\n", kMenu + kEnterGrid + kMenu + kFarewell},
        {"end of input at the ninth row", "1\n1\n2\n3\n4\n5\n6\n7\n8\n",
         kMenu + kEnterGrid + kMenu + kFarewell},
        {"last row without a line end", "1\n1\n\n\n\n\n\n\n\n9",
         kMenu + solver_pass(row1("1").substr(0, 72) + "900000000") + kMenu + kFarewell},
    };
    // Both programs are held to the same transcripts, and the trace names the program and case
    // behind a failure.
    for (const char* program : {CORVALA_PATH, BELLWICK_PATH}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(program) + ": " + c.name);
            // Made anew for each run, so files left by one cannot affect the next.
            TempDir directory;
            const RunResult run =
                run_program({.program = program, .directory = directory.path, .input = c.input});
            // EXPECT rather than ASSERT, so one mismatch hides neither the other results nor the
            // remaining cases.
            EXPECT_FALSE(run.timed_out);
            EXPECT_EQ(run.exit_status, 0);
            EXPECT_EQ(run.out, c.expected);
            EXPECT_EQ(run.err, "");
        }
    }
}

}  // namespace
}  // namespace tessarin::e2e
