// The puzzle forms the tools read: one puzzle written in every form reads the same; near misses
// of each form are malformed with the line and the reason; grids end where the forms say.
#include "grid/formats.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tessarin {
namespace {

// One hard puzzle, as a puzzle line with dots.
const std::string kPuzzle =
    "4...3.......6..8..........1....5..9..8....6...7.2........1.27..5.3....4.9........";
// The same with its first row emptied.
const std::string kDashRow = "........." + kPuzzle.substr(9);

// What the reader made of an input: one entry a puzzle or problem, with its line.
struct Read {
    long long line;
    bool malformed;
    std::string problem;
    ReadPuzzle puzzle;
};

std::vector<Read> read_all(const std::string& text, bool keep_text = false) {
    PuzzleReader reader{keep_text};
    std::vector<Read> reads;
    const auto record = [&](PuzzleReader::Outcome outcome) {
        if (outcome.read == PuzzleReader::Read::kPuzzle)
            reads.push_back({reader.line(), false, {}, reader.puzzle()});
        if (outcome.read == PuzzleReader::Read::kMalformed)
            reads.push_back({reader.line(), true, reader.problem(), {}});
        return outcome.again;
    };
    long long number = 0;
    for (std::size_t begin = 0; begin < text.size();) {
        std::size_t end = text.find('\n', begin);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(begin, end - begin);
        ++number;
        while (record(reader.take(line, number))) {
        }
        begin = end + 1;
    }
    record(reader.finish());
    return reads;
}

Grid givens_of(const std::string& line) {
    Grid grid{};
    for (int cell = 0; cell < kCells; ++cell) {
        const char c = line[static_cast<std::size_t>(cell)];
        at_cell(grid, cell) = c >= '1' && c <= '9' ? c - '0' : 0;
    }
    return grid;
}

// The candidates a person writes in: every digit no given of a peer holds.
Candidates pencil_marks(const Grid& grid) {
    Candidates marks{};
    for (int cell = 0; cell < kCells; ++cell) {
        const int row = cell / kSide;
        const int column = cell % kSide;
        DigitSet open = kNineDigits;
        for (int other = 0; other < kCells; ++other) {
            const int r = other / kSide;
            const int c = other % kSide;
            const bool peer =
                other != cell && (r == row || c == column || box_of(r, c) == box_of(row, column));
            if (peer && at_cell(grid, other) != 0)
                open &= static_cast<DigitSet>(~digit_bit(at_cell(grid, other)));
        }
        marks[static_cast<std::size_t>(cell)] =
            at_cell(grid, cell) != 0 ? digit_bit(at_cell(grid, cell)) : open;
    }
    return marks;
}

std::string digits_text(DigitSet digits) {
    std::string text;
    for (int digit = 1; digit <= kSide; ++digit) {
        if ((digits & digit_bit(digit)) != 0) text += static_cast<char>('0' + digit);
    }
    return text;
}

// The 729-place line of the candidates, with `empty` where a digit is not one.
std::string candidate_line(const Candidates& marks, char empty) {
    std::string line;
    for (const DigitSet digits : marks) {
        for (int digit = 1; digit <= kSide; ++digit)
            line += (digits & digit_bit(digit)) != 0 ? static_cast<char>('0' + digit) : empty;
    }
    return line;
}

// Nine rows with a frame: "|4..|.3.|...|" between "+---+---+---+".
std::string framed_grid(const std::string& line) {
    std::string text = "+---+---+---+\n";
    for (int row = 0; row < kSide; ++row) {
        text += '|';
        for (int stack = 0; stack < kBoxSide; ++stack) {
            const int first = row * kSide + stack * kBoxSide;
            text += line.substr(static_cast<std::size_t>(first), 3) + "|";
        }
        text += "\n";
        if (row % kBoxSide == kBoxSide - 1) text += "+---+---+---+\n";
    }
    return text;
}

// Nine rows with spaces between the cells and a rule between the bands.
std::string spaced_grid(const std::string& line, char empty) {
    std::string text;
    for (int row = 0; row < kSide; ++row) {
        for (int column = 0; column < kSide; ++column) {
            const int cell = row * kSide + column;
            char c = line[static_cast<std::size_t>(cell)];
            if (c == '.') c = empty;
            text += c;
            text += column == kSide - 1 ? "\n" : column % kBoxSide == 2 ? " | " : " ";
        }
        if (row == 2 || row == 5) text += "------+-------+------\n";
    }
    return text;
}

// The candidates as nine lines of groups, framed as pencil-mark grids usually are.
std::string candidate_grid(const Candidates& marks) {
    std::string text = ".-------------.-------------.-------------.\n";
    for (int row = 0; row < kSide; ++row) {
        text += "|";
        for (int column = 0; column < kSide; ++column) {
            const int cell = row * kSide + column;
            text += " " + digits_text(marks[static_cast<std::size_t>(cell)]);
            if (column % kBoxSide == 2) text += " |";
        }
        text += "\n";
        if (row == 2 || row == 5) text += ":-------------+-------------+-------------:\n";
    }
    return text + "'-------------'-------------'-------------'\n";
}

TEST(Formats, OnePuzzleReadsTheSameInEveryForm) {
    const Grid givens = givens_of(kPuzzle);
    const Candidates marks = pencil_marks(givens);
    Candidates all = marks;  // every digit open in every empty cell
    for (int cell = 0; cell < kCells; ++cell) {
        if (at_cell(givens, cell) == 0) all[static_cast<std::size_t>(cell)] = kNineDigits;
    }
    std::string zeros = kPuzzle;
    for (char& c : zeros) c = c == '.' ? '0' : c;
    std::string others = kPuzzle;
    const char empties[] = {'*', '_', '-'};
    for (std::size_t i = 0, n = 0; i < others.size(); ++i) {
        if (others[i] == '.') others[i] = empties[n++ % 3];
    }
    struct Case {
        std::string name;
        std::string text;
        bool restricted;
        std::string fields;
    };
    const Case cases[] = {
        {"dots", kPuzzle + "\n", false, ""},
        {"zeros, no newline at the end", zeros, false, ""},
        {"* _ - for empty cells", others + "\r\n", false, ""},
        {"a comma field", kPuzzle + ",11.9\n", false, "11.9"},
        {"fields after white space", kPuzzle + " \t11.9 ER,x\r\n", false, "11.9 ER,x"},
        {"candidate line with dots", candidate_line(marks, '.') + "\n", true, ""},
        {"candidate line with zeros and a field", candidate_line(marks, '0') + ",x\n", true, "x"},
        {"candidate line of all nine", candidate_line(all, '.') + "\n", false, ""},
        {"nine rows in a frame", framed_grid(kPuzzle), false, ""},
        {"nine spaced rows, a comment inside", "# mine\n" + spaced_grid(kPuzzle, '0') + "\n", false,
         ""},
        {"nine spaced rows of - cells", spaced_grid(kPuzzle, '-'), false, ""},
        {"candidate grid", candidate_grid(marks), true, ""},
        {"candidate grid of all nine", candidate_grid(all), false, ""},
    };
    for (const Case& c : cases) {
        const std::vector<Read> reads = read_all(c.text);
        ASSERT_EQ(reads.size(), 1U) << c.name;
        const Read& read = reads.front();
        ASSERT_FALSE(read.malformed) << c.name << ": " << read.problem;
        EXPECT_EQ(read.puzzle.givens, givens) << c.name;
        EXPECT_EQ(read.puzzle.restricted, c.restricted) << c.name;
        if (c.restricted) {
            for (int cell = 0; cell < kCells; ++cell) {
                if (at_cell(givens, cell) != 0) continue;
                EXPECT_EQ(read.puzzle.candidates[static_cast<std::size_t>(cell)],
                          marks[static_cast<std::size_t>(cell)])
                    << c.name << " cell " << cell;
            }
        }
        EXPECT_EQ(read.puzzle.fields, c.fields) << c.name;
    }
}

TEST(Formats, NearMissesAreMalformedWithTheirLineAndReason) {
    const std::string marks = candidate_line(pencil_marks(givens_of(kPuzzle)), '.');
    std::string misplaced = marks;
    misplaced[1] = '1';  // place 2 of the first cell
    const std::string spaced = spaced_grid(kPuzzle, '.');
    const std::string eight_rows = spaced.substr(0, spaced.rfind('\n', spaced.size() - 2) + 1);
    std::string long_row = spaced;
    long_row.insert(long_row.find('\n'), " 1");
    std::string short_row = framed_grid(kPuzzle);
    short_row.erase(short_row.find("|.3.|"), 2);
    std::string zero_group = candidate_grid(pencil_marks(givens_of(kPuzzle)));
    zero_group.replace(zero_group.find(" 4 "), 3, " 40 ");
    std::string repeated_group = candidate_grid(pencil_marks(givens_of(kPuzzle)));
    repeated_group.replace(repeated_group.find(" 4 "), 3, " 44 ");
    struct Case {
        std::string name;
        std::string text;
        long long line;
        std::string problem;
    };
    const Case cases[] = {
        {"80 cells", kPuzzle.substr(1) + "\n", 1, "wrong length: 80 cells, 81 expected"},
        {"82 cells", kPuzzle + ".\n", 1, "wrong length: 82 cells, 81 expected"},
        {"80 cells and a field", kPuzzle.substr(1) + ",11.9\n", 1,
         "wrong length: 80 cells, 81 expected"},
        {"81 cells and a letter", "\n" + kPuzzle + "x\n", 2, "bad character 'x' at column 82"},
        {"a bad cell", "x" + kPuzzle.substr(1), 1, "bad character 'x' at column 1"},
        {"728 places", marks.substr(1) + "\n", 1, "wrong length: 728 cells, 729 expected"},
        {"a digit in the wrong place", misplaced + "\n", 1,
         "bad character '1' at column 2: place 2 of a cell holds 2, . or 0"},
        {"eight rows, then an empty line", eight_rows + "\n" + kPuzzle + "\n", 1,
         "grid cut short: 8 of 9 rows"},
        {"eight rows at the end", eight_rows, 1, "grid cut short: 8 of 9 rows"},
        {"a row of ten cells", long_row, 1, "grid row of 10 cells, 9 expected"},
        {"a row of eight cells", short_row, 2, "grid row of 8 cells, 9 expected"},
        {"a group with 0", zero_group, 2, "a group of candidates holds 0"},
        {"a group with a digit twice", repeated_group, 2,
         "a group of candidates holds a digit twice"},
        {"a lone separator line", "------+------+------\n" + kPuzzle + "\n", 1,
         "grid cut short: 0 of 9 rows"},
        {"a short row alone", "4 . . | . 3\n", 1, "grid row of 5 cells, 9 expected"},
        {"separator lines without end",
         std::string(100, '-') + "\n" +
             [] {
                 std::string lines;
                 for (int i = 0; i < 20; ++i) lines += "+---+---+---+\n";
                 return lines;
             }(),
         10, "more than 8 separator lines in a grid"},
    };
    for (const Case& c : cases) {
        const std::vector<Read> reads = read_all(c.text);
        ASSERT_FALSE(reads.empty()) << c.name;
        EXPECT_TRUE(reads.front().malformed) << c.name;
        EXPECT_EQ(reads.front().line, c.line) << c.name;
        EXPECT_EQ(reads.front().problem, c.problem) << c.name;
    }
}

// A malformed grid is one problem, however many of its lines are wrong, and what follows is
// read afresh: a puzzle line that cuts a grid short is a puzzle of its own.
TEST(Formats, GridsEndWhereTheFormsSayAndOneProblemStandsForOneGrid) {
    const std::string framed = framed_grid(kPuzzle);
    // Rows 2 and 3 bad (a bad first line could be anything, so it is no row of a grid).
    std::string two_bad_rows = spaced_grid(kPuzzle, '.');
    const std::size_t second = two_bad_rows.find('\n') + 1;
    two_bad_rows.replace(second, 1, "x");
    two_bad_rows.replace(two_bad_rows.find('\n', second) + 1, 1, "y");
    // The frame, three rows, the frame, three rows, the frame and two rows.
    std::string eight_rows;
    for (std::size_t at = 0, lines = 0; lines < 11; ++lines) {
        const std::size_t end = framed.find('\n', at) + 1;
        eight_rows += framed.substr(at, end - at);
        at = end;
    }
    struct Case {
        std::string name;
        std::string text;
        std::vector<std::string> reads;  // "LINE" for a puzzle, "LINE: PROBLEM" for a problem
    };
    const Case cases[] = {
        // A grid's line is its first, after a grid its first row: the frame between the two
        // closes the first.
        {"frames shared by grids in a row", framed + framed + kPuzzle + "\n", {"1", "15", "27"}},
        {"two bad rows in one grid",
         two_bad_rows + kPuzzle + "\n",
         {"2: bad character 'x' at column 1", "12"}},
        {"a grid cut short by a puzzle line",
         eight_rows + "\n" + kPuzzle + "\n",
         {"1: grid cut short: 8 of 9 rows", "13"}},
        {"a grid cut short with no line between",
         eight_rows + kPuzzle + "\n",
         {"1: grid cut short: 8 of 9 rows", "12"}},
        // Right after a grid, nine - cells are still a row, not the grid's frame.
        {"a row of nine - after a grid",
         spaced_grid(kPuzzle, '-') + spaced_grid(kDashRow, '-'),
         {"1", "12"}},
        {"a separator after a puzzle line starts a grid",
         kPuzzle + "\n+---+---+---+\n\n",
         {"1", "2: grid cut short: 0 of 9 rows"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> got;
        for (const Read& read : read_all(c.text)) {
            got.push_back(std::to_string(read.line) + (read.malformed ? ": " + read.problem : ""));
        }
        EXPECT_EQ(got, c.reads) << c.name;
    }
}

TEST(Formats, KeepsTheTextOfEachPuzzleWhenAsked) {
    const std::string framed = framed_grid(kPuzzle);
    const std::vector<Read> reads = read_all(kPuzzle + ",11.9\r\n" + framed, true);
    ASSERT_EQ(reads.size(), 2U);
    EXPECT_EQ(reads[0].puzzle.text, kPuzzle + ",11.9");
    // The frame below the last row belongs to the grid but comes after its puzzle is done.
    EXPECT_EQ(reads[1].puzzle.text + "\n+---+---+---+\n", framed);
    EXPECT_EQ(read_all(kPuzzle + "\n").front().puzzle.text, "");
}

}  // namespace
}  // namespace tessarin
