// The puzzle line parser: accepted forms, skipped lines, and what it says about bad ones.
#include "grid/puzzle_line.h"

#include <gtest/gtest.h>

#include <string>

namespace tessarin {
namespace {

// Parentheses matter here: braces would build a string from a list of two characters instead of
// repeating the dot.
const std::string kDots(kCells, '.');

TEST(PuzzleLine, ReadsDigitsDotsAndZeros) {
    std::string line = kDots;
    line[0] = '5';
    line[1] = '0';
    line[kCells - 1] = '9';
    // One carriage return at the end is accepted, so lines with Windows endings read the same.
    for (const std::string& text : {line, line + "\r"}) {
        Grid grid;
        grid.fill({});
        // The text has a dot in this cell, so the 7 must become 0 for the grids to match.
        grid[4][4] = 7;  // overwritten: every cell is set
        ASSERT_EQ(parse_puzzle_line(text, grid).kind, LineKind::kPuzzle);
        Grid expected{};
        expected[0][0] = 5;
        expected[kSide - 1][kSide - 1] = 9;
        EXPECT_EQ(grid, expected);
    }
}

TEST(PuzzleLine, SkipsEmptyAndCommentLines) {
    // The last text has 82 characters, yet it is skipped: a leading # decides before the length
    // does.
    for (const std::string& text : {std::string(), std::string("\r"), std::string("#"),
                                    std::string("# a comment"), "#" + kDots}) {
        Grid grid{};
        EXPECT_EQ(parse_puzzle_line(text, grid).kind, LineKind::kSkipped) << text;
    }
}

TEST(PuzzleLine, NamesWhatIsWrong) {
    struct Case {
        std::string line;
        std::string problem;
    };
    // Columns count from 1, and control characters are shown in hex. Only one final carriage
    // return is dropped: of two, the first stays as column 82 and is reported as a bad character,
    // not as a wrong length. A # after a space starts no comment.
    const Case cases[] = {
        {kDots.substr(1), "wrong length: 80 cells, 81 expected"},
        {kDots + ".", "wrong length: 82 cells, 81 expected"},
        {kDots + "\r\r", "bad character 0x0D at column 82"},
        {std::string(1, 'x') + kDots.substr(1), "bad character 'x' at column 1"},
        {kDots.substr(1) + " ", "bad character ' ' at column 81"},
        {std::string(" #") + kDots.substr(2), "bad character ' ' at column 1"},
        {kDots.substr(0, 40) + "\t" + kDots.substr(41), "bad character 0x09 at column 41"},
    };
    for (const Case& c : cases) {
        Grid grid{};
        const ParsedLine parsed = parse_puzzle_line(c.line, grid);
        EXPECT_EQ(parsed.kind, LineKind::kMalformed) << c.line;
        EXPECT_EQ(parsed.problem, c.problem) << c.line;
    }
}

}  // namespace
}  // namespace tessarin
