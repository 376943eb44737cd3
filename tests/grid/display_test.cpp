// The display's layout, byte for byte: headers, rules, two characters a cell, the given marker.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "grid/display.h"
#include "grid/grid.h"

namespace tessarin {
namespace {

const std::string kHeader =
    "\n"
    "              cols\n"
    "       1 2 3   4 5 6   7 8 9\n"
    "       | | |   | | |   | | |\n"
    "rows\n";
const std::string kRule = "      ---------------------\n";

// Each cell takes two characters, the digit and then a marker or a space, so an empty cell is two
// spaces.
std::string shown(const Grid& grid) {
    std::ostringstream out;
    output(grid, out);
    return out.str();
}

TEST(Display, EmptyGridHasHeadersRulesAndBlankRows) {
    // USER is state shared between the tests, so each one clears it before drawing; a flag left by
    // another test would otherwise add a marker.
    clear_given_mask();
    std::string expected = kHeader;
    for (int row = 1; row <= kSide; ++row) {
        // The rule stands above rows 4 and 7 only, between the bands.
        if (row == 4 || row == 7) expected += kRule;
        expected += " " + std::to_string(row) + "--         |       |       \n";
    }
    expected += "\n";
    EXPECT_EQ(shown(Grid{}), expected);
}

TEST(Display, GivenMarkerOnlyOnFlaggedNonEmptyCells) {
    clear_given_mask();
    Grid grid{};
    grid[0][0] = 5;  // given
    grid[0][1] = 3;  // the player's
    USER[0][0] = 1;
    USER[0][2] = 1;  // flagged but empty: still two spaces
    grid[8][8] = 7;
    USER[8][8] = 1;
    const std::string text = shown(grid);
    EXPECT_NE(text.find(" 1--   5`3   |       |       \n"), std::string::npos) << text;
    EXPECT_NE(text.find(" 9--         |       |     7`\n"), std::string::npos) << text;
    // In the last column the marker replaces the trailing space; the row's newline and one empty
    // line then end the output.
    EXPECT_TRUE(text.ends_with("     7`\n\n")) << text;
}

TEST(Display, FullRowKeepsItsTrailingCharacter) {
    clear_given_mask();
    Grid grid{};
    for (int column = 0; column < kSide; ++column) grid[3][column] = column + 1;
    USER[3][4] = 1;
    // Putting the rule in front of row 4 also checks that nothing comes between them.
    EXPECT_NE(shown(grid).find(kRule + " 4--   1 2 3 | 4 5`6 | 7 8 9 \n"), std::string::npos);
}

}  // namespace
}  // namespace tessarin
