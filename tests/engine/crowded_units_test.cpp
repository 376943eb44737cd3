// The crowded-unit test: a unit with five open cells or more where three digits have the same
// two open cells, or four have three open cells between them, each digit two or three of them.
// Built boards show each side of the rule; boards of searches hold the fast test to a plain
// enumeration of the digits' subsets, unit by unit and cell by cell.
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include "engine/board.h"
#include "engine/crowded_units.h"
#include "engine/search_boards.h"

namespace tessarin::engine {
namespace {

// The cells of unit u in reading order: rows 0 to 8, columns 9 to 17, boxes 18 to 26.
std::vector<int> unit_members(int unit) {
    std::vector<int> cells;
    for (int cell = 0; cell < kCells; ++cell) {
        const int row = cell / kSide;
        const int column = cell % kSide;
        const int box = box_of(row, column);
        if (row == unit || column == unit - kSide || box == unit - 2 * kSide) cells.push_back(cell);
    }
    return cells;
}

const std::vector<std::vector<int>>& all_units() {
    static const std::vector<std::vector<int>> units = [] {
        std::vector<std::vector<int>> all;
        all.reserve(std::size_t{3} * kSide);
        for (int unit = 0; unit < 3 * kSide; ++unit) all.push_back(unit_members(unit));
        return all;
    }();
    return units;
}

bool open_cell(const BandBoard& board, int cell) {
    return (board.unsolved[cell / kBandCells] >> (cell % kBandCells) & 1U) != 0;
}

bool candidate(const BandBoard& board, int cell, int digit) {
    return (board.candidates[cell / kBandCells][digit] >> (cell % kBandCells) & 1U) != 0;
}

// The rule read literally: every unit with five open cells or more, every three and every four
// of its digits with two or three open cells in it.
bool plain_crowded(const BandBoard& board) {
    for (const std::vector<int>& members : all_units()) {
        int open = 0;
        for (const int cell : members) open += open_cell(board, cell) ? 1 : 0;
        if (open < 5) continue;
        std::uint32_t tight[kSide];  // each tight digit's open cells, as positions
        std::size_t n = 0;
        for (int digit = 0; digit < kSide; ++digit) {
            std::uint32_t cells = 0;
            for (std::size_t at = 0; at < members.size(); ++at) {
                if (open_cell(board, members[at]) && candidate(board, members[at], digit)) {
                    cells |= 1U << at;
                }
            }
            if (std::popcount(cells) == 2 || std::popcount(cells) == 3) tight[n++] = cells;
        }
        for (std::size_t a = 0; a < n; ++a) {
            for (std::size_t b = a + 1; b < n; ++b) {
                for (std::size_t c = b + 1; c < n; ++c) {
                    const std::uint32_t three = tight[a] | tight[b] | tight[c];
                    if (std::popcount(three) <= 2) return true;
                    for (std::size_t d = c + 1; d < n; ++d) {
                        if (std::popcount(three | tight[d]) <= 3) return true;
                    }
                }
            }
        }
    }
    return false;
}

// An open board with the digits taken out of every cell of the unit but the kept ones.
struct Confinement {
    int unit;
    std::uint32_t digits;   // digit indexes
    std::vector<int> kept;  // positions in the unit (unit_members order)
};

TEST(CrowdedUnits, FindThreeDigitsInTwoCellsAndFourInThree) {
    struct Case {
        const char* why;
        std::vector<Confinement> confinements;
        std::vector<int> solved;  // cells marked solved afterwards (their digits left)
        bool crowded;
    };
    const Case cases[] = {
        {"three digits in two cells of a row", {{0, 0b111, {0, 1}}}, {}, true},
        {"three digits in two cells of a column", {{9 + 4, 0b111, {2, 7}}}, {}, true},
        {"three digits in two cells of a box", {{18 + 8, 0b111, {0, 8}}}, {}, true},
        {"two digits in two cells are a pair, not a crowd", {{0, 0b11, {0, 1}}}, {}, false},
        {"three digits in three cells fill them", {{9, 0b111, {0, 1, 2}}}, {}, false},
        {"four digits in three cells of a row", {{5, 0b1111, {3, 4, 5}}}, {}, true},
        {"four digits in three cells of a box", {{18 + 4, 0b1111, {0, 4, 8}}}, {}, true},
        {"four digits in three cells, one of them on two only",
         {{9 + 8, 0b1110, {3, 4, 5}}, {9 + 8, 0b1, {3, 4}}},
         {},
         true},
        {"four digits in four cells fill them", {{3, 0b1111, {0, 1, 2, 3}}}, {}, false},
        // Digit 4 keeps one cell of the two: a digit with one cell is not counted.
        {"a digit with one cell does not crowd two",
         {{0, 0b11, {0, 1}}, {0, 0b100, {0}}},
         {},
         false},
        // Row 0 with cells 4 to 8 solved keeps four open cells: propagation's to find.
        {"a unit of four open cells is left to propagation",
         {{0, 0b111, {0, 1}}},
         {4, 5, 6, 7, 8},
         false},
        {"five open cells are enough", {{0, 0b111, {0, 1}}}, {5, 6, 7, 8}, true},
    };
    for (const Case& c : cases) {
        BandBoard board;
        ASSERT_TRUE(load_givens(Grid{}, board)) << c.why;
        for (const Confinement& confinement : c.confinements) {
            const std::vector<int> members = unit_members(confinement.unit);
            for (std::size_t at = 0; at < members.size(); ++at) {
                bool kept = false;
                for (const int k : confinement.kept) kept = kept || static_cast<int>(at) == k;
                if (!kept) exclude_digits(board, members[at], confinement.digits);
            }
        }
        for (const int cell : c.solved) {
            board.unsolved[cell / kBandCells] &= ~(1U << (cell % kBandCells));
        }
        EXPECT_EQ(has_crowded_unit(board), c.crowded) << c.why;
        EXPECT_EQ(plain_crowded(board), c.crowded) << c.why;
    }
}

TEST(CrowdedUnits, AgreeWithThePlainEnumerationOnBoardsOfSearches) {
    const std::vector<BandBoard> boards = tessarin::testing::search_boards(20261230, 4);
    ASSERT_GE(boards.size(), 10'000U);
    int crowded = 0;
    for (const BandBoard& board : boards) {
        const bool expected = plain_crowded(board);
        crowded += expected ? 1 : 0;
        ASSERT_EQ(has_crowded_unit(board), expected) << "board " << &board - boards.data();
    }
    // Both answers, many times each.
    EXPECT_GE(crowded, 500);
    EXPECT_GE(static_cast<int>(boards.size()) - crowded, 500);
}

}  // namespace
}  // namespace tessarin::engine
