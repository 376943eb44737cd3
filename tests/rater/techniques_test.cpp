// Each technique on a hand-made candidate state where it is the simplest step there is, with
// the exact placement or removals it must find, and on a near miss where it must not fire.
#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "fixtures.h"
#include "rater/ladder.h"
#include "rater/techniques.h"
#include "support/collections.h"

namespace tessarin::rater {
namespace {

using testing::cell_named;
using testing::changes_named;
using testing::changes_of;
using testing::changes_text;
using testing::confine_in_column;
using testing::confine_in_row;
using testing::head_of;
using testing::keep_only;
using testing::open_board;

using Finder = bool (*)(const Board&, Step&);

struct TechniqueCase {
    const char* name;
    Technique technique;
    Finder finder;
    std::function<void(Board&)> pattern;  // applied to an open board
    const char* expected;                 // "r1c4=5" for a placement, else the removals
    std::function<void(Board&)> near_miss;
};

void drop_digit(Board& board, const char* cell, int digit) {
    remove_candidates(board, cell_named(cell), digit_bit(digit));
}

// The floor of a rectangle over boxes 1 and 2: r1c1 and r2c1 hold just {1, 2}, with the naked
// pair's removals from column 1 and box 1 made, on a board known to have one solution.
void rectangle_floor(Board& board) {
    board.one_solution = true;
    keep_only(board, "r1c1", "12");
    keep_only(board, "r2c1", "12");
    for (const int digit : {1, 2}) {
        confine_in_column(board, 1, digit, "12");
        for (const char* cell : {"r2c2", "r2c3", "r3c2", "r3c3", "r1c2", "r1c3"}) {
            drop_digit(board, cell, digit);
        }
    }
}

// Each cell holds the pattern grid's digit and the next (9 then 1): two solutions, so each
// digit has two places in every unit; known to have one solution only for the test's sake.
void grave(Board& board) {
    board.one_solution = true;
    const Grid pattern = testing::pattern_grid();
    for (int cell = 0; cell < kCells; ++cell) {
        const int digit = pattern[row_of(cell)][column_of(cell)];
        board.candidates[cell] = static_cast<Mask>(digit_bit(digit) | digit_bit(digit % kSide + 1));
    }
}

// Boards met in solving calibration puzzles (data/calibration/rated.txt, lines 561, 575, 645
// and 589), each where the ladder takes a unique loop: of type 1 on 36, type 2 on 27, type 3
// on 12 and type 4 on 59.
constexpr std::string_view kLoopOfType1 = R"(
    36 79  36 258 25  1   29 78 4
    5  479 47 28  3   6   29 1  78
    1  2   8  9   7   4   3  6  5
    36 36  2  7   48  89  5  49 1
    4  1   9  3   6   5   8  27 27
    8  57  57 24  1   29  6  49 3
    9  34  1  6   248 238 7  5  28
    2  8   45 45  9   7   1  3  6
    7  356 36 1   258 238 4  28 9
)";
constexpr std::string_view kLoopOfType2 = R"(
    9  8 3   7  26  1  24 5   46
    27 4 27  5  36  9  8  1   36
    5  6 1   24 8   34 9  23  7
    8  1 247 24 27  6  3  9   5
    27 9 5   1  237 34 6  247 8
    6  3 247 9  5   8  24 247 1
    1  2 8   6  9   5  7  34  34
    3  5 9   8  4   7  1  6   2
    4  7 6   3  1   2  5  8   9
)";
constexpr std::string_view kLoopOfType3 = R"(
    7   8  12  6     9  4  12  3   5
    12  9  4   35    12 35 6   8   7
    3   6  5   78    12 78 12  4   9
    245 24 269 17    8  17 359 569 23
    68  3  7   9     5  2  4   1   68
    258 1  29  34    46 36 59  7   28
    146 5  3   14    7  9  8   2   46
    124 7  126 12458 46 18 359 569 34
    9   24 8   24    3  56 7   56  1
)";
constexpr std::string_view kLoopOfType4 = R"(
    68 68  5  9  1 7  4  3   2
    9  1   34 38 2 48 5  67  67
    34 2   7  35 6 45 9  1   8
    1  589 34 6  7 58 2  48  359
    34 578 2  58 9 1  6  478 35
    78 59  6  2  4 3  78 59  1
    5  34  9  1  8 6  37 2   47
    67 67  8  4  3 2  1  59  59
    2  34  1  7  5 9  38 68  46
)";

// The board of the marks, known to have one solution, with the candidates of the cells added.
std::function<void(Board&)> marked(std::string_view marks,
                                   std::vector<std::pair<const char*, int>> added = {}) {
    return [marks, added = std::move(added)](Board& board) {
        board = testing::board_from_marks(marks);
        board.one_solution = true;
        for (const auto& [cell, digit] : added) {
            if (cell != nullptr) {
                board.candidates[static_cast<std::size_t>(cell_named(cell))] |= digit_bit(digit);
            }
        }
    };
}

// Blanks cells out of the full pattern grid: a real position for the singles.
std::function<void(Board&)> blanks(std::vector<const char*> cells) {
    return [cells = std::move(cells)](Board& board) {
        Grid grid = testing::pattern_grid();
        for (const char* cell : cells) {
            const int index = cell_named(cell);
            grid[row_of(index)][column_of(index)] = 0;
        }
        board = board_from_grid(grid);
    };
}

// "r1c2-5 r1c3-5 ..." for every cell of the columns outside the rows, one digit.
std::string column_removals(std::string_view columns, std::string_view rows, int digit) {
    std::string text;
    for (const char column : columns) {
        for (char row = '1'; row <= '9'; ++row) {
            if (rows.find(row) != std::string_view::npos) continue;
            text += std::string("r") + row + "c" + column + "-" + std::to_string(digit) + " ";
        }
    }
    return text;
}

// The same along rows: "r2c1-5 ..." for every cell of the rows outside the columns.
std::string row_removals(std::string_view rows, std::string_view columns, int digit) {
    std::string text;
    for (const char row : rows) {
        for (char column = '1'; column <= '9'; ++column) {
            if (columns.find(column) != std::string_view::npos) continue;
            text += std::string("r") + row + "c" + column + "-" + std::to_string(digit) + " ";
        }
    }
    return text;
}

// The value the pattern grid holds at a cell, for the expected full house.
std::string pattern_placement(const char* cell) {
    const int index = cell_named(cell);
    return std::string(cell) + "=" +
           std::to_string(testing::pattern_grid()[row_of(index)][column_of(index)]);
}

const std::string kXWingRemovals = column_removals("27", "15", 5);
const std::string kSwordfishRemovals = column_removals("258", "159", 5);
const std::string kJellyfishRemovals = column_removals("1478", "1247", 5);
const std::string kRoofRemovals =
    column_removals("4", "12", 3) + "r1c5-3 r1c6-3 r2c5-3 r2c6-3 r3c5-3 r3c6-3";
const std::string kColumnXWingRemovals = row_removals("38", "49", 6);
const std::string kFullHouse = pattern_placement("r1c1");

const TechniqueCase kCases[] = {
    {"full house", Technique::kFullHouse, find_full_house, blanks({"r1c1"}), kFullHouse.c_str(),
     // Two blanks in each row, column and box of the square: no unit lacks only one digit.
     blanks({"r1c1", "r1c2", "r2c1", "r2c2"})},
    {"hidden single", Technique::kHiddenSingle, find_hidden_single,
     [](Board& b) { confine_in_row(b, 1, 5, "4"); }, "r1c4=5",
     [](Board& b) { confine_in_row(b, 1, 5, "48"); }},
    {"naked single", Technique::kNakedSingle, find_naked_single,
     [](Board& b) { keep_only(b, "r1c1", "5"); }, "r1c1=5",
     [](Board& b) { keep_only(b, "r1c1", "56"); }},
    {"pointing", Technique::kPointing, find_pointing,
     [](Board& b) {
         confine_in_row(b, 2, 5, "456789");
         confine_in_row(b, 3, 5, "456789");
     },
     "r1c4-5 r1c5-5 r1c6-5 r1c7-5 r1c8-5 r1c9-5",
     [](Board& b) {
         confine_in_row(b, 2, 5, "1456789");
         confine_in_row(b, 3, 5, "456789");
     }},
    {"claiming", Technique::kClaiming, find_claiming,
     [](Board& b) { confine_in_row(b, 1, 5, "123"); }, "r2c1-5 r2c2-5 r2c3-5 r3c1-5 r3c2-5 r3c3-5",
     [](Board& b) { confine_in_row(b, 1, 5, "1239"); }},
    {"pointing along a column", Technique::kPointing, find_pointing,
     [](Board& b) {
         confine_in_column(b, 8, 6, "123456");
         confine_in_column(b, 9, 6, "123456");
     },
     "r1c7-6 r2c7-6 r3c7-6 r4c7-6 r5c7-6 r6c7-6",
     [](Board& b) {
         confine_in_column(b, 8, 6, "123456");
         confine_in_column(b, 9, 6, "1234569");
     }},
    {"claiming in a column", Technique::kClaiming, find_claiming,
     [](Board& b) { confine_in_column(b, 5, 2, "456"); },
     "r4c4-2 r4c6-2 r5c4-2 r5c6-2 r6c4-2 r6c6-2",
     [](Board& b) { confine_in_column(b, 5, 2, "3456"); }},
    {"naked pair", Technique::kNakedPair, find_naked_pair,
     [](Board& b) {
         keep_only(b, "r1c1", "47");
         keep_only(b, "r1c6", "47");
     },
     "r1c2-47 r1c3-47 r1c4-47 r1c5-47 r1c7-47 r1c8-47 r1c9-47",
     [](Board& b) {
         keep_only(b, "r1c1", "47");
         keep_only(b, "r1c6", "48");
     }},
    // The pair shares a row and a box: every cell seeing both loses the digits, once each.
    {"naked pair in a row and a box", Technique::kNakedPair, find_naked_pair,
     [](Board& b) {
         keep_only(b, "r1c1", "47");
         keep_only(b, "r1c2", "47");
     },
     "r1c3-47 r1c4-47 r1c5-47 r1c6-47 r1c7-47 r1c8-47 r1c9-47 r2c1-47 r2c2-47 r2c3-47 r3c1-47 "
     "r3c2-47 r3c3-47",
     [](Board& b) {
         keep_only(b, "r1c1", "47");
         keep_only(b, "r2c4", "47");
     }},
    {"hidden pair", Technique::kHiddenPair, find_hidden_pair,
     [](Board& b) {
         confine_in_row(b, 1, 4, "16");
         confine_in_row(b, 1, 7, "16");
     },
     "r1c1-1235689 r1c6-1235689",
     [](Board& b) {
         confine_in_row(b, 1, 4, "16");
         confine_in_row(b, 1, 7, "168");
     }},
    {"naked triple", Technique::kNakedTriple, find_naked_triple,
     [](Board& b) {
         keep_only(b, "r1c1", "12");
         keep_only(b, "r1c4", "23");
         keep_only(b, "r1c7", "13");
     },
     "r1c2-123 r1c3-123 r1c5-123 r1c6-123 r1c8-123 r1c9-123",
     [](Board& b) {
         keep_only(b, "r1c1", "12");
         keep_only(b, "r1c4", "23");
         keep_only(b, "r1c7", "14");
     }},
    {"hidden triple", Technique::kHiddenTriple, find_hidden_triple,
     [](Board& b) {
         for (const int digit : {1, 2, 3}) confine_in_row(b, 1, digit, "147");
     },
     "r1c1-456789 r1c4-456789 r1c7-456789",
     [](Board& b) {
         for (const int digit : {1, 2}) confine_in_row(b, 1, digit, "147");
         confine_in_row(b, 1, 3, "1479");
     }},
    {"x-wing", Technique::kXWing, find_x_wing,
     [](Board& b) {
         confine_in_row(b, 1, 5, "27");
         confine_in_row(b, 5, 5, "27");
     },
     kXWingRemovals.c_str(),
     [](Board& b) {
         confine_in_row(b, 1, 5, "27");
         confine_in_row(b, 5, 5, "279");
     }},
    {"x-wing on columns", Technique::kXWing, find_x_wing,
     [](Board& b) {
         confine_in_column(b, 4, 6, "38");
         confine_in_column(b, 9, 6, "38");
     },
     kColumnXWingRemovals.c_str(),
     [](Board& b) {
         confine_in_column(b, 4, 6, "38");
         confine_in_column(b, 9, 6, "348");
     }},
    {"swordfish", Technique::kSwordfish, find_swordfish,
     [](Board& b) {
         confine_in_row(b, 1, 5, "25");
         confine_in_row(b, 5, 5, "58");
         confine_in_row(b, 9, 5, "28");
     },
     kSwordfishRemovals.c_str(),
     [](Board& b) {
         confine_in_row(b, 1, 5, "25");
         confine_in_row(b, 5, 5, "58");
         confine_in_row(b, 9, 5, "289");
     }},
    {"xy-wing", Technique::kXYWing, find_xy_wing,
     [](Board& b) {
         keep_only(b, "r1c1", "12");
         keep_only(b, "r1c5", "13");
         keep_only(b, "r5c1", "23");
     },
     "r5c5-3",
     [](Board& b) {
         keep_only(b, "r1c1", "12");
         keep_only(b, "r1c5", "13");
         keep_only(b, "r5c1", "24");
     }},
    {"xyz-wing", Technique::kXYZWing, find_xyz_wing,
     [](Board& b) {
         keep_only(b, "r1c1", "123");
         keep_only(b, "r1c5", "13");
         keep_only(b, "r2c2", "23");
     },
     "r1c2-3 r1c3-3",
     // The pivot lacks the digit the pincers share, so neither pincer need hold it.
     [](Board& b) {
         keep_only(b, "r1c1", "124");
         keep_only(b, "r1c5", "13");
         keep_only(b, "r2c2", "23");
     }},
    {"naked quad", Technique::kNakedQuad, find_naked_quad,
     [](Board& b) {
         keep_only(b, "r1c1", "12");
         keep_only(b, "r1c3", "23");
         keep_only(b, "r1c5", "34");
         keep_only(b, "r1c7", "14");
     },
     "r1c2-1234 r1c4-1234 r1c6-1234 r1c8-1234 r1c9-1234",
     [](Board& b) {
         keep_only(b, "r1c1", "12");
         keep_only(b, "r1c3", "23");
         keep_only(b, "r1c5", "34");
         keep_only(b, "r1c7", "15");
     }},
    {"hidden quad", Technique::kHiddenQuad, find_hidden_quad,
     [](Board& b) {
         for (const int digit : {1, 2, 3, 4}) confine_in_row(b, 1, digit, "1357");
     },
     "r1c1-56789 r1c3-56789 r1c5-56789 r1c7-56789",
     [](Board& b) {
         for (const int digit : {1, 2, 3}) confine_in_row(b, 1, digit, "1357");
         confine_in_row(b, 1, 4, "13579");
     }},
    // Rows 1 and 5 hold 5 twice each, both in column 1: one of r1c5 and r5c6 holds it.
    {"skyscraper", Technique::kSkyscraper, find_skyscraper,
     [](Board& b) {
         confine_in_row(b, 1, 5, "15");
         confine_in_row(b, 5, 5, "16");
     },
     "r2c6-5 r3c6-5 r4c5-5 r6c5-5",
     [](Board& b) {
         confine_in_row(b, 1, 5, "15");
         confine_in_row(b, 5, 5, "26");
     }},
    // Row 1's 4 at c2 or c7, column 1's at r3 or r8; r1c2 and r3c1 share box 1.
    {"two-string kite", Technique::kTwoStringKite, find_two_string_kite,
     [](Board& b) {
         confine_in_row(b, 1, 4, "27");
         confine_in_column(b, 1, 4, "38");
     },
     "r8c7-4",
     [](Board& b) {
         confine_in_row(b, 1, 4, "27");
         confine_in_column(b, 1, 4, "48");
     }},
    // Box 1's 7 lies on row 2 and column 2 only; row 6 holds it at c2 or c8.
    {"empty rectangle", Technique::kEmptyRectangle, find_empty_rectangle,
     [](Board& b) {
         for (const char* cell : {"r1c1", "r1c3", "r3c1", "r3c3"}) drop_digit(b, cell, 7);
         confine_in_row(b, 6, 7, "28");
     },
     "r2c8-7",
     [](Board& b) {
         for (const char* cell : {"r1c3", "r3c1", "r3c3"}) drop_digit(b, cell, 7);
         confine_in_row(b, 6, 7, "28");
     }},
    // The pairs of 3 chain r1c1 r1c4 r4c4 r4c8 r8c8 r8c2 r2c2; r1c1 and r2c2, of one colour,
    // share box 1, so that colour is false.
    {"simple colouring", Technique::kSimpleColouring, find_simple_colouring,
     [](Board& b) {
         confine_in_row(b, 1, 3, "14");
         confine_in_column(b, 4, 3, "14");
         confine_in_row(b, 4, 3, "48");
         confine_in_column(b, 8, 3, "48");
         confine_in_row(b, 8, 3, "28");
         confine_in_column(b, 2, 3, "28");
     },
     "r1c1-3 r4c4-3 r8c8-3 r2c2-3",
     // The first three pairs alone: no two cells of a colour meet, no cell sees both colours.
     [](Board& b) {
         confine_in_row(b, 1, 3, "14");
         confine_in_column(b, 4, 3, "14");
         confine_in_row(b, 4, 3, "48");
     }},
    // Rows 1, 2, 4 and 7 hold 5 only in columns 1, 4, 7 and 8, three places each.
    {"jellyfish", Technique::kJellyfish, find_jellyfish,
     [](Board& b) {
         confine_in_row(b, 1, 5, "147");
         confine_in_row(b, 2, 5, "148");
         confine_in_row(b, 4, 5, "147");
         confine_in_row(b, 7, 5, "148");
     },
     kJellyfishRemovals.c_str(),
     [](Board& b) {
         confine_in_row(b, 1, 5, "147");
         confine_in_row(b, 2, 5, "148");
         confine_in_row(b, 4, 5, "147");
         confine_in_row(b, 7, 5, "1489");
     }},
    // Rows 1 and 5 hold 5 in columns 2 and 7 but for r5c8, the fin: r4c7 and r6c7 see both the
    // fin and column 7's place in the X-Wing.
    {"finned x-wing", Technique::kFinnedXWing, find_finned_x_wing,
     [](Board& b) {
         confine_in_row(b, 1, 5, "27");
         confine_in_row(b, 5, 5, "278");
     },
     "r4c7-5 r6c7-5",
     // A fin in box 5, which no cover column crosses.
     [](Board& b) {
         confine_in_row(b, 1, 5, "27");
         confine_in_row(b, 5, 5, "247");
     }},
    // Sashimi: row 5 keeps only column 2 of the X-Wing, and its fins r5c8 and r5c9 share box 6.
    {"sashimi x-wing", Technique::kFinnedXWing, find_finned_x_wing,
     [](Board& b) {
         confine_in_row(b, 1, 5, "27");
         confine_in_row(b, 5, 5, "289");
     },
     "r4c7-5 r6c7-5",
     [](Board& b) {
         confine_in_row(b, 1, 5, "27");
         confine_in_row(b, 5, 5, "249");
     }},
    // r1c1 and r9c9 are both {1, 2}; row 5's 1 is at r5c1 or r5c9, one seen by each, so one of
    // the two is 2.
    {"w-wing", Technique::kWWing, find_w_wing,
     [](Board& b) {
         keep_only(b, "r1c1", "12");
         keep_only(b, "r9c9", "12");
         confine_in_row(b, 5, 1, "19");
     },
     "r1c9-2 r9c1-2",
     [](Board& b) {
         keep_only(b, "r1c1", "12");
         keep_only(b, "r9c9", "12");
         confine_in_row(b, 5, 1, "18");
     }},
    // Rows 1, 5 and 9 hold 6 in columns 2, 5 and 8 but for r9c7, in box 9 with r7c8 and r8c8.
    {"finned swordfish", Technique::kFinnedSwordfish, find_finned_swordfish,
     [](Board& b) {
         confine_in_row(b, 1, 6, "258");
         confine_in_row(b, 5, 6, "258");
         confine_in_row(b, 9, 6, "2578");
     },
     "r7c8-6 r8c8-6",
     [](Board& b) {
         confine_in_row(b, 1, 6, "258");
         confine_in_row(b, 5, 6, "258");
         confine_in_row(b, 9, 6, "2478");
     }},
    // r1c1, r1c4 and r2c1 hold just {1, 2}, across boxes 1 and 2: r2c4 must hold its 3, or 1
    // and 2 could swap round the rectangle. The naked pairs are already taken.
    {"unique rectangle type 1", Technique::kUniqueRectangle1, find_unique_rectangle_1,
     [](Board& b) {
         rectangle_floor(b);
         keep_only(b, "r1c4", "12");
         keep_only(b, "r2c4", "123");
         for (const int digit : {1, 2}) confine_in_row(b, 1, digit, "14");
     },
     "r2c4-12",
     [](Board& b) {
         rectangle_floor(b);
         keep_only(b, "r1c4", "12");
         keep_only(b, "r2c4", "13");
         for (const int digit : {1, 2}) confine_in_row(b, 1, digit, "14");
     }},
    // r1c4 and r2c4 hold just {1, 2, 3}: one of them is 3, so the rest of column 4 and box 2
    // is not.
    {"unique rectangle type 2", Technique::kUniqueRectangle2, find_unique_rectangle_2,
     [](Board& b) {
         rectangle_floor(b);
         keep_only(b, "r1c4", "123");
         keep_only(b, "r2c4", "123");
     },
     kRoofRemovals.c_str(),
     [](Board& b) {
         rectangle_floor(b);
         keep_only(b, "r1c4", "123");
         keep_only(b, "r2c4", "124");
     }},
    // Column 4's 1 is in r1c4 or r2c4, so the other of the two is not 2.
    {"unique rectangle type 4", Technique::kUniqueRectangle4, find_unique_rectangle_4,
     [](Board& b) {
         rectangle_floor(b);
         keep_only(b, "r1c4", "123");
         keep_only(b, "r2c4", "124");
         for (const int row : {1, 2}) confine_in_row(b, row, 1, "14");
         confine_in_column(b, 4, 1, "12");
         for (const char* cell : {"r3c5", "r3c6"}) drop_digit(b, cell, 1);
     },
     "r1c4-2 r2c4-2",
     [](Board& b) {
         rectangle_floor(b);
         keep_only(b, "r1c4", "123");
         keep_only(b, "r2c4", "124");
         for (const int row : {1, 2}) confine_in_row(b, row, 1, "14");
     }},
    // r1c4 or r2c4 holds 3 or 4, so with r5c4 they hold 3 and 4 in column 4.
    {"unique rectangle type 3", Technique::kUniqueRectangle3, find_unique_rectangle_3,
     [](Board& b) {
         rectangle_floor(b);
         keep_only(b, "r1c4", "123");
         keep_only(b, "r2c4", "124");
         keep_only(b, "r5c4", "34");
     },
     "r3c4-34 r4c4-34 r6c4-34 r7c4-34 r8c4-34 r9c4-34",
     [](Board& b) {
         rectangle_floor(b);
         keep_only(b, "r1c4", "123");
         keep_only(b, "r2c4", "124");
         keep_only(b, "r5c4", "35");
     }},
    // r4c1 r4c2 r9c2 r9c3 r1c3 r1c1 on 36: only r9c2 holds more, so it is not 3 or 6. With r1c1
    // holding 7 as well there are two cells holding more.
    {"unique loop type 1", Technique::kUniqueLoop1, find_unique_loop_1, marked(kLoopOfType1),
     "r9c2-36", marked(kLoopOfType1, {{"r1c1", 7}})},
    // r5c8 r6c8 r6c3 hold 4 besides 27: one of them is 4. With a 5 in r6c3 as well they no
    // longer hold the same one digit more.
    {"unique loop type 2", Technique::kUniqueLoop2, find_unique_loop_2, marked(kLoopOfType2),
     "r6c7-4", marked(kLoopOfType2, {{"r6c3", 5}})},
    // r8c1 or r8c3 holds 4 or 6, a naked pair with r8c5 in row 8. With a 5 in r8c5 there is no
    // subset.
    {"unique loop type 3", Technique::kUniqueLoop3, find_unique_loop_3, marked(kLoopOfType3),
     "r8c4-4 r8c8-6 r8c9-4", marked(kLoopOfType3, {{"r8c5", 5}})},
    // Row 4's 9 is in r4c2 or r4c9, so neither is 5. With a 9 in r4c3 as well it is not.
    {"unique loop type 4", Technique::kUniqueLoop4, find_unique_loop_4, marked(kLoopOfType4),
     "r4c2-5 r4c9-5", marked(kLoopOfType4, {{"r4c3", 9}})},
    // Every cell holds its digit in the pattern grid and the next one, a pattern with two
    // solutions, but r1c1 holds 4 as well: it must be 4.
    {"bivalue grave plus one", Technique::kBugPlusOne, find_bug_plus_one,
     [](Board& b) {
         grave(b);
         keep_only(b, "r1c1", "124");
     },
     "r1c1=4",
     [](Board& b) {
         grave(b);
         keep_only(b, "r1c1", "124");
         keep_only(b, "r9c9", "459");
     }},
    // r1c1 and r1c2 hold 4 besides the grave: one of them is 4, so what sees both is not. Were
    // r9c9 8 and 7, the rest would be no grave.
    {"bivalue grave type 2", Technique::kBugType2, find_bug_type_2,
     [](Board& b) {
         grave(b);
         keep_only(b, "r1c1", "124");
         keep_only(b, "r1c2", "234");
     },
     "r1c3-4 r1c4-4 r2c1-4",
     [](Board& b) {
         grave(b);
         keep_only(b, "r1c1", "124");
         keep_only(b, "r1c2", "234");
         keep_only(b, "r9c9", "78");
     }},
    // r1c1 holds 7 besides the grave and r1c4 6: one of them holds its extra digit, a naked
    // pair of 67 with r1c6 in row 1. With the 6 in r5c5 instead, the two share no unit.
    {"bivalue grave type 3", Technique::kBugType3, find_bug_type_3,
     [](Board& b) {
         grave(b);
         keep_only(b, "r1c1", "127");
         keep_only(b, "r1c4", "456");
     },
     "r1c5-6 r1c7-7",
     [](Board& b) {
         grave(b);
         keep_only(b, "r1c1", "127");
         keep_only(b, "r5c5", "169");
     }},
    // r1c1 holds 7 besides the grave and r1c2 4; row 1's 2 lies only in the two, so one of
    // them is 2 and the other holds its extra digit: r1c1 is not 1, r1c2 not 3. With the 6 in
    // r1c4 instead, the two share no digit.
    {"bivalue grave type 4", Technique::kBugType4, find_bug_type_4,
     [](Board& b) {
         grave(b);
         keep_only(b, "r1c1", "127");
         keep_only(b, "r1c2", "234");
     },
     "r1c1-1 r1c2-3",
     [](Board& b) {
         grave(b);
         keep_only(b, "r1c1", "127");
         keep_only(b, "r1c4", "456");
     }},
    // Column 5's 7 is at r2c5 or r8c5, row 1's at r1c1 or r1c4, row 9's at r9c2 or r9c6; r1c4
    // sees r2c5 and r8c5 sees r9c6, so r1c1 or r9c2 holds 7. The three-link parts of the chain
    // would remove only r8c1 and r2c2, which have no 7 here.
    {"x-chain", Technique::kXChain, find_x_chain,
     [](Board& b) {
         confine_in_row(b, 1, 7, "14");
         confine_in_column(b, 5, 7, "28");
         confine_in_row(b, 9, 7, "26");
         drop_digit(b, "r8c1", 7);
         drop_digit(b, "r2c2", 7);
     },
     "r3c2-7 r7c1-7",
     // Row 1's second place r1c7 sees neither end of column 5's pair: the chain breaks.
     [](Board& b) {
         confine_in_row(b, 1, 7, "17");
         confine_in_column(b, 5, 7, "28");
         confine_in_row(b, 9, 7, "26");
         drop_digit(b, "r8c1", 7);
         drop_digit(b, "r2c2", 7);
     }},
    // r1c1 is 1 or 2: 1 makes r1c5 3 and r5c5 4; 2 makes r9c1 4. Either way r5c1 and r9c5,
    // which see both ends of the chain, lose 4. No pivot sees two pincers sharing a digit.
    {"xy-chain", Technique::kXYChain, find_xy_chain,
     [](Board& b) {
         keep_only(b, "r1c1", "12");
         keep_only(b, "r1c5", "13");
         keep_only(b, "r5c5", "34");
         keep_only(b, "r9c1", "24");
     },
     "r5c1-4 r9c5-4",
     // With 5 in place of 4 at the end, the ends hold different digits in cells apart.
     [](Board& b) {
         keep_only(b, "r1c1", "12");
         keep_only(b, "r1c5", "13");
         keep_only(b, "r5c5", "34");
         keep_only(b, "r9c1", "25");
     }},
    // Row 1's r1c1 {1, 2}, r1c2 {2, 3, 4} and r1c3 {2, 4} hold four digits, r5c1 {1, 3} two;
    // the only 1 of the three sees r5c1, so one of r1c2 and r5c1 is 3.
    {"als-xz", Technique::kAlsXZ, find_als_xz,
     [](Board& b) {
         keep_only(b, "r1c1", "12");
         keep_only(b, "r1c2", "234");
         keep_only(b, "r1c3", "24");
         keep_only(b, "r5c1", "13");
     },
     "r2c1-3 r3c1-3 r4c2-3 r5c2-3 r6c2-3",
     [](Board& b) {
         keep_only(b, "r1c1", "12");
         keep_only(b, "r1c2", "234");
         keep_only(b, "r1c3", "24");
         keep_only(b, "r5c1", "15");
     }},
    // If r5c1 were 1, r1c1 would be 2, column 5's 2 would be r5c5, and row 5's 3 would have to
    // be r5c1: the chain mixes a cell of two digits with two units' pairs.
    {"alternating chain", Technique::kAlternatingChain, find_alternating_chain,
     [](Board& b) {
         keep_only(b, "r1c1", "12");
         confine_in_column(b, 5, 2, "15");
         confine_in_row(b, 5, 3, "15");
     },
     "r5c1-1",
     // Row 5's 3 at r5c9 instead: the chain ends in a cell that does not see r1c1.
     [](Board& b) {
         keep_only(b, "r1c1", "12");
         confine_in_column(b, 5, 2, "15");
         confine_in_row(b, 5, 3, "59");
     }},
    // r1c1 is 1, 2 or 3, and each leads to a 4 that r5c5 sees: 1 makes r1c5 4; 2 makes r5c1 4;
    // 3 makes r2c2 6 and r2c5 4. No chain of two-way links joins them.
    {"forcing chain on a cell", Technique::kForcingChain, find_forcing_chain,
     [](Board& b) {
         keep_only(b, "r1c1", "123");
         keep_only(b, "r1c5", "14");
         keep_only(b, "r5c1", "24");
         keep_only(b, "r2c2", "36");
         keep_only(b, "r2c5", "46");
     },
     "r5c5-4",
     // r2c5 without 4: the third branch leaves r5c5 its 4.
     [](Board& b) {
         keep_only(b, "r1c1", "123");
         keep_only(b, "r1c5", "14");
         keep_only(b, "r5c1", "24");
         keep_only(b, "r2c2", "36");
         keep_only(b, "r2c5", "67");
     }},
};

void expect_step(const Step& step, const TechniqueCase& test_case) {
    const std::string expected = test_case.expected;
    const std::size_t equals = expected.find('=');
    if (equals != std::string::npos) {
        EXPECT_EQ(step.cell, cell_named(expected.substr(0, equals))) << describe_step(step);
        EXPECT_EQ(step.digit, expected[equals + 1] - '0') << describe_step(step);
        return;
    }
    EXPECT_EQ(step.cell, -1);
    EXPECT_EQ(changes_text(changes_of(step)), changes_text(changes_named(expected)));
    // Each cell at most once, and only candidates it still had.
    EXPECT_EQ(step.removals.size(), changes_of(step).size()) << describe_step(step);
}

void PrintTo(const TechniqueCase& test_case, std::ostream* out) {
    *out << test_case.name;
}

class TechniqueTest : public ::testing::TestWithParam<TechniqueCase> {};

TEST_P(TechniqueTest, IsTheLaddersNextStepWithTheExpectedChanges) {
    const TechniqueCase& test_case = GetParam();
    Board board = open_board();
    test_case.pattern(board);
    Step step;
    ASSERT_TRUE(next_step(board, step));
    EXPECT_EQ(step.technique, test_case.technique) << describe_step(step);
    expect_step(step, test_case);
    for (const Removal& removal : step.removals) {
        EXPECT_EQ(board.candidates[removal.cell] & removal.digits, removal.digits)
            << describe_step(step);
    }
}

TEST_P(TechniqueTest, FinderAloneFindsTheSameStep) {
    const TechniqueCase& test_case = GetParam();
    Board board = open_board();
    test_case.pattern(board);
    Step step;
    ASSERT_TRUE(test_case.finder(board, step));
    EXPECT_EQ(step.technique, test_case.technique);
    expect_step(step, test_case);
}

TEST_P(TechniqueTest, DoesNotFireOnTheNearMiss) {
    const TechniqueCase& test_case = GetParam();
    Board board = open_board();
    test_case.near_miss(board);
    Step step;
    EXPECT_FALSE(test_case.finder(board, step)) << describe_step(step);
}

// Finders may remember the boards they searched in vain: a search of the near miss must not
// hide the step of the pattern searched next, nor the pattern's step show on the near miss
// after it.
TEST_P(TechniqueTest, FindsItsStepRightAfterASearchInVainOnTheNearMiss) {
    const TechniqueCase& test_case = GetParam();
    Board near_miss = open_board();
    test_case.near_miss(near_miss);
    Board board = open_board();
    test_case.pattern(board);
    for (int round = 0; round < 2; ++round) {
        Step step;
        EXPECT_FALSE(test_case.finder(near_miss, step)) << describe_step(step);
        step.clear();
        ASSERT_TRUE(test_case.finder(board, step));
        expect_step(step, test_case);
    }
}

// Once its removals are made, the pattern has nothing left to remove, so the finder no longer
// fires on it: a finder that reported a pattern without effect would stall the ladder.
class RemovalTest : public ::testing::TestWithParam<TechniqueCase> {};

TEST_P(RemovalTest, DoesNotFireAgainAfterItsStep) {
    const TechniqueCase& test_case = GetParam();
    Board board = open_board();
    test_case.pattern(board);
    Step step;
    ASSERT_TRUE(test_case.finder(board, step));
    apply_step(board, step);
    step.clear();
    EXPECT_FALSE(test_case.finder(board, step)) << describe_step(step);
}

std::string case_name(const ::testing::TestParamInfo<TechniqueCase>& info) {
    std::string name = info.param.name;
    for (char& letter : name) {
        if (letter == ' ' || letter == '-') letter = '_';
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Ladder, TechniqueTest, ::testing::ValuesIn(kCases), case_name);

std::vector<TechniqueCase> removal_cases() {
    std::vector<TechniqueCase> cases;
    for (const TechniqueCase& test_case : kCases) {
        // A forcing chain takes one of its conclusions at a time, the shortest, and leaves the
        // others for the steps after.
        if (test_case.technique == Technique::kForcingChain) continue;
        if (std::string_view(test_case.expected).find('=') == std::string_view::npos) {
            cases.push_back(test_case);
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Ladder, RemovalTest, ::testing::ValuesIn(removal_cases()), case_name);

// The first puzzle of hardest375 after its one hidden single, r2c9=2. Assuming r2c2=7 leads
// nowhere on singles alone, but inside that branch further candidates contradict it on their own
// singles, and with them dropped the branch runs out of room: r2c2 is not 7. Nothing simpler on
// the ladder, plain forcing chains included, finds any step here. The state has no near miss:
// it holds every candidate that no placed digit rules out, so there is none to add back, and
// taking candidates away only helps the singles of every branch. The next test has one.
constexpr std::string_view kFirstNestedStateOfHardest = R"(
    12567 2457  12467 134679  13459 34567  1379  1359  8
    15678 578   3     16789   1589  5678   4     159   2
    1578  9     147   13478   2     34578  137   6     157
    12358 23458 124   348     7     9      1368  13458 1456
    35789 34578 479   348     6     1      2     34589 459
    1389  6     149   5       348   2      1389  7     149
    23679 237   8     1234679 1349  3467   5     149   14679
    3679  1     679   346789  34589 345678 6789  2     4679
    4     27    5     126789  189   678    16789 189   3
)";

TEST(NestedForcingChain, FindsTheContradictionThatOnlyChainsInsideTheBranchShow) {
    // The marks are the puzzle's own state, not a copy with a slip in it.
    Board from_puzzle =
        board_from_grid(tessarin::testing::collection_puzzles("hardest375.txt", 1).front());
    place_digit(from_puzzle, cell_named("r2c9"), 2);
    Board board = testing::board_from_marks(kFirstNestedStateOfHardest);
    ASSERT_EQ(board.value, from_puzzle.value);
    ASSERT_EQ(board.candidates, from_puzzle.candidates);
    board.one_solution = true;

    // The ladder tries every simpler technique first, so this is also the check that none of
    // them, plain forcing chains the last, finds anything.
    Step step;
    ASSERT_TRUE(next_step(board, step));
    EXPECT_EQ(head_of(step), "nested-forcing-chain r2c2-7 using r2c2:7");
    // The rounds of the inner chains count in the length.
    EXPECT_EQ(rating_text(rating_tenths(step)), "11.2");
    step.clear();
    ASSERT_TRUE(find_nested_forcing_chain(board, step));
    EXPECT_EQ(head_of(step), "nested-forcing-chain r2c2-7 using r2c2:7");
}

// Puzzle 175 of hardest375 thirteen steps in, where the ladder next finds r3c5=9 false. On
// singles alone that branch goes nowhere; inside it, r8c3=9 leaves box 8 no place for 9 (r3c5
// takes column 5's, r8c3 row 8's, and r7c4 has none), and that drop opens the way to the rest.
// The near miss gives r7c4 back its 9 (its answer is 3): box 8 keeps a place, the inner drop and
// all that followed it never come, and the branch holds.
constexpr std::string_view kNestedStateOfHardest175 = R"(
    12589 2358 3589  4     359   6     12789 123789 379
    12459 2345 7     12359 8     12359 1249  12349  6
    6     2348 3489  7     39    12    12489 5      349
    245   7    1     259   6     2459  3     249    8
    3     9    458   1258  14    1245  24567 2467   457
    2458  2458 6     23589 7     2349  2459  249    1
    4589  6    34589 135   3459  7     14589 13489  2
    7     1    34589 359   2     3459  4689  3468   3459
    459   345  2     6     13459 8     14579 13479  34579
)";

TEST(NestedForcingChain, LosesItsContradictionWhenOneCandidateComesBack) {
    // The marks keep the puzzle's givens and every digit of its solution.
    const Grid puzzle = tessarin::testing::collection_puzzles("hardest375.txt", 176).back();
    Grid solution{};
    ASSERT_EQ(count_solutions(puzzle, 2, &solution), 1);
    Board board = testing::board_from_marks(kNestedStateOfHardest175);
    board.one_solution = true;
    for (int cell = 0; cell < kCells; ++cell) {
        const int given = puzzle[row_of(cell)][column_of(cell)];
        const int answer = solution[row_of(cell)][column_of(cell)];
        if (given != 0) {
            EXPECT_EQ(board.value[cell], given) << cell;
        }
        EXPECT_TRUE(board.value[cell] == answer ||
                    (board.candidates[cell] & digit_bit(answer)) != 0)
            << cell;
    }

    Step step;
    ASSERT_TRUE(next_step(board, step));
    EXPECT_EQ(head_of(step), "nested-forcing-chain r3c5-9 using r3c5:9");
    EXPECT_EQ(rating_text(rating_tenths(step)), "11.1");

    // With r7c4's 9 back both digits of r3c5 hold, so the finder gets as far as forcing over the
    // two of them, and what that removes is another cell's 9.
    board.candidates[static_cast<std::size_t>(cell_named("r7c4"))] |= digit_bit(9);
    step.clear();
    ASSERT_TRUE(find_nested_forcing_chain(board, step));
    EXPECT_EQ(describe_step(step), "nested-forcing-chain r7c8-9 using r3c5:39");
}

// Two lines whose pairs line up at both ends are an X-Wing, found earlier on the ladder and
// named as such: the single-digit patterns leave it alone.
TEST(SingleDigitPatterns, LeaveAnXWingToItsOwnName) {
    Board board = open_board();
    confine_in_row(board, 1, 5, "15");
    confine_in_row(board, 5, 5, "15");
    for (const Finder finder : {find_skyscraper, find_two_string_kite, find_empty_rectangle}) {
        Step step;
        EXPECT_FALSE(finder(board, step)) << describe_step(step);
    }
}

// The uniqueness patterns on their own fixtures, with the board no longer known to have one
// solution: none fires, and the ladder takes no uniqueness step there.
TEST(Uniqueness, NeverFiresOnABoardNotKnownToHaveOneSolution) {
    const Technique uniqueness[] = {
        Technique::kUniqueRectangle1, Technique::kUniqueRectangle2, Technique::kUniqueRectangle4,
        Technique::kUniqueRectangle3, Technique::kUniqueLoop1,      Technique::kUniqueLoop2,
        Technique::kUniqueLoop3,      Technique::kUniqueLoop4,      Technique::kBugPlusOne,
        Technique::kBugType2,         Technique::kBugType3,         Technique::kBugType4};
    int checked = 0;
    for (const TechniqueCase& test_case : kCases) {
        if (std::find(std::begin(uniqueness), std::end(uniqueness), test_case.technique) ==
            std::end(uniqueness)) {
            continue;
        }
        SCOPED_TRACE(test_case.name);
        Board board = open_board();
        test_case.pattern(board);
        board.one_solution = false;
        Step step;
        EXPECT_FALSE(test_case.finder(board, step)) << describe_step(step);
        step.clear();
        if (next_step(board, step)) {
            EXPECT_EQ(std::find(std::begin(uniqueness), std::end(uniqueness), step.technique),
                      std::end(uniqueness))
                << describe_step(step);
        }
        ++checked;
    }
    EXPECT_EQ(checked, 12);
}

TEST(DescribeStep, NamesTheTechniqueAndTheCellsFromOne) {
    Step placement{Technique::kHiddenSingle, cell_at(2, 4), 7, {}, {}, 0};
    EXPECT_EQ(describe_step(placement), "hidden-single r3c5=7");
    Step removal{Technique::kNakedPair,
                 -1,
                 0,
                 {{cell_at(3, 0), digit_bit(2) | digit_bit(7)}, {cell_at(8, 8), digit_bit(1)}},
                 {},
                 0};
    EXPECT_EQ(describe_step(removal), "naked-pair r4c1-27 r9c9-1");
    Step chain{Technique::kForcingChain,
               -1,
               0,
               {{cell_at(0, 0), digit_bit(5)}},
               {{cell_at(4, 4), digit_bit(3) | digit_bit(8)}},
               4};
    EXPECT_EQ(describe_step(chain), "forcing-chain r1c1-5 using r5c5:38");
}

// The digit leaves every cell of the box (1 to 9) but the one named.
void confine_in_box(Board& board, int box, int digit, std::string_view cell) {
    for (const std::uint8_t member :
         kTables.cells[static_cast<std::size_t>(kFirstBoxUnit + box - 1)]) {
        if (member != cell_named(cell)) remove_candidates(board, member, digit_bit(digit));
    }
}

// A hidden single rates lower in a box than in a line, so where both are on offer the box's is
// the one taken, however early the line comes in the board's order; a cell that is a single
// in its row and its box is told in the box.
TEST(HiddenSingle, TakesABoxsSingleBeforeALinesWhereBothAreOnOffer) {
    struct Case {
        const char* name;
        std::function<void(Board&)> setup;
        const char* step;
        const char* rating;
    };
    const Case cases[] = {
        {"a row's single and a box's",
         [](Board& b) {
             confine_in_row(b, 1, 5, "4");
             confine_in_box(b, 9, 3, "r9c9");
         },
         "hidden-single r9c9=3 in box 9", "1.2"},
        {"a column's single and a box's",
         [](Board& b) {
             confine_in_column(b, 1, 7, "2");
             confine_in_box(b, 5, 4, "r5c5");
         },
         "hidden-single r5c5=4 in box 5", "1.2"},
        {"one cell, single in its row and its box",
         [](Board& b) {
             confine_in_row(b, 1, 5, "1");
             confine_in_box(b, 1, 5, "r1c1");
         },
         "hidden-single r1c1=5 in box 1", "1.2"},
        {"a row's single alone", [](Board& b) { confine_in_row(b, 1, 5, "4"); },
         "hidden-single r1c4=5 in row 1", "1.5"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Board board = testing::open_board();
        test.setup(board);
        Step found;
        ASSERT_TRUE(find_hidden_single(board, found));
        EXPECT_EQ(describe_step(found), test.step);
        Step taken;
        ASSERT_TRUE(next_step(board, taken));
        EXPECT_EQ(describe_step(taken), test.step);
        EXPECT_EQ(rating_text(rating_tenths(taken)), test.rating);
    }
}

// Digit 1 on an otherwise open board: row 4 has its 1 at r4c1, r4c4 and r4c6, column 4 at
// r4c4, r5c4, r6c4 and r8c4, and box 7 at r7c1, r8c2 and r9c1. If r5c5 were 1, row 4's 1 would
// be r4c1 and column 4's r8c4, and together they leave box 7 no place: three placements, with
// no two-way link of 1 on the way. The near miss gives box 7 a place at r9c3 as well.
void digit_one_places(Board& board, bool third_place) {
    confine_in_row(board, 4, 1, "146");
    confine_in_column(board, 4, 1, "4568");
    for (const char* cell : {"r7c2", "r7c3", "r8c1", "r8c3", "r9c2"}) drop_digit(board, cell, 1);
    if (!third_place) drop_digit(board, "r9c3", 1);
}

TEST(DigitForcingChain, FollowsOneDigitToAUnitWithoutAPlaceForIt) {
    Board board = open_board();
    digit_one_places(board, false);
    Step step;
    ASSERT_TRUE(find_digit_forcing_chain(board, step));
    EXPECT_EQ(describe_step(step), "digit-forcing-chain r5c5-1 using r5c5:1 r4c1:1 r8c4:1");
    EXPECT_EQ(step.length, 3);
    // Asked for a chain of fewer placements, the finder has none to give.
    step.clear();
    EXPECT_FALSE(find_digit_forcing_chain_within(board, 2, step)) << describe_step(step);
    step.clear();
    EXPECT_TRUE(find_digit_forcing_chain_within(board, 3, step));

    Board near_miss = open_board();
    digit_one_places(near_miss, true);
    step.clear();
    EXPECT_FALSE(find_digit_forcing_chain(near_miss, step)) << describe_step(step);
}

// The chain finders asked for chains no longer than the shortest find it, and one link less
// finds nothing: the ladder asks so once it holds a step a longer chain could not beat.
TEST(ChainFinders, KeepToTheLengthTheyAreGiven) {
    using Within = bool (*)(const Board&, int, Step&);
    const std::pair<Technique, Within> within[] = {
        {Technique::kXChain, find_x_chain_within},
        {Technique::kXYChain, find_xy_chain_within},
        {Technique::kAlternatingChain, find_alternating_chain_within},
    };
    for (const auto& chain : within) {
        const Technique technique = chain.first;
        const Within finder = chain.second;
        const auto chain_case = std::find_if(
            std::begin(kCases), std::end(kCases),
            [&](const TechniqueCase& test_case) { return test_case.technique == technique; });
        ASSERT_NE(chain_case, std::end(kCases));
        SCOPED_TRACE(chain_case->name);
        Board board = open_board();
        chain_case->pattern(board);
        Step full;
        ASSERT_TRUE(chain_case->finder(board, full));
        Step step;
        ASSERT_TRUE(finder(board, full.length, step));
        EXPECT_EQ(describe_step(step), describe_step(full));
        step.clear();
        EXPECT_FALSE(finder(board, full.length - 1, step)) << describe_step(step);
        // Nothing within a shorter length says nothing of a longer one.
        step.clear();
        ASSERT_TRUE(finder(board, full.length, step));
        EXPECT_EQ(describe_step(step), describe_step(full));
    }
}

// The longest chain that still rates below a step in hand: what the ladder asks the chain
// finders for once it holds one.
TEST(StepRating, LongestChainBelowARating) {
    struct Case {
        Technique technique;
        int tenths;
        int most_links;
    };
    const Case cases[] = {
        // 5.5 and a tenth a link.
        {Technique::kXChain, 58, 2},
        {Technique::kXChain, 56, 0},
        // 6.5 up to 4 links, 6.6 up to 6, 6.7 up to 8.
        {Technique::kXYChain, 66, 4},
        {Technique::kXYChain, 67, 6},
        {Technique::kXYChain, 68, 8},
        // 6.7 up to 5 links, 7.3 for any longer.
        {Technique::kAlternatingChain, 68, 5},
        {Technique::kAlternatingChain, 73, 5},
        {Technique::kAlternatingChain, 74, kCells * kSide * 2},
        {Technique::kDigitForcingChain, 80, 6},
        // Past the longest chain's rating, any length.
        {Technique::kXYChain, 79, kCells * kSide * 2},
    };
    for (const Case& test_case : cases) {
        EXPECT_EQ(most_links_below(test_case.technique, test_case.tenths), test_case.most_links)
            << technique_name(test_case.technique) << " below " << test_case.tenths;
    }
}

// The community's scale: the techniques it names at the ratings it gives them, a hidden single
// dearer in a line than in a box, and chains dearer with their length up to the row's limit.
TEST(StepRating, ReadsOnTheCommunityScale) {
    struct Case {
        Technique technique;
        int length;
        int unit;
        const char* rating;
    };
    constexpr int kBox = kFirstBoxUnit + 4;
    const Case cases[] = {
        {Technique::kFullHouse, 0, kBox, "1.0"},
        {Technique::kHiddenSingle, 0, kBox, "1.2"},
        {Technique::kHiddenSingle, 0, 3, "1.5"},
        {Technique::kHiddenSingle, 0, kFirstColumnUnit, "1.5"},
        {Technique::kDirectPointing, 0, kBox, "1.7"},
        {Technique::kDirectClaiming, 0, 2, "1.9"},
        {Technique::kDirectHiddenPair, 0, 2, "2.0"},
        {Technique::kNakedSingle, 0, -1, "2.3"},
        {Technique::kDirectHiddenTriple, 0, 2, "2.5"},
        {Technique::kPointing, 0, kBox, "2.6"},
        {Technique::kClaiming, 0, 2, "2.8"},
        {Technique::kNakedPair, 0, 2, "3.0"},
        {Technique::kXWing, 0, -1, "3.2"},
        {Technique::kHiddenPair, 0, 2, "3.4"},
        {Technique::kNakedTriple, 0, 2, "3.6"},
        {Technique::kSwordfish, 0, -1, "3.8"},
        {Technique::kHiddenTriple, 0, 2, "4.0"},
        {Technique::kXYWing, 0, -1, "4.2"},
        {Technique::kXYZWing, 0, -1, "4.4"},
        {Technique::kUniqueRectangle1, 0, -1, "4.5"},
        {Technique::kUniqueRectangle3, 2, 2, "4.6"},
        {Technique::kUniqueRectangle3, 4, 2, "4.8"},
        {Technique::kUniqueLoop1, 6, -1, "4.6"},
        {Technique::kUniqueLoop2, 8, -1, "4.7"},
        {Technique::kUniqueLoop4, 10, -1, "4.8"},
        {Technique::kUniqueLoop3, 8, 2, "4.8"},
        {Technique::kUniqueLoop1, 12, -1, "4.9"},
        {Technique::kNakedQuad, 0, 2, "5.0"},
        {Technique::kJellyfish, 0, -1, "5.2"},
        {Technique::kHiddenQuad, 0, 2, "5.4"},
        {Technique::kBugPlusOne, 0, -1, "5.6"},
        {Technique::kBugType2, 0, -1, "5.7"},
        {Technique::kBugType4, 0, 2, "5.7"},
        {Technique::kBugType3, 2, 2, "5.8"},
        {Technique::kBugType3, 3, 2, "5.9"},
        // A tenth each time the length passes 4, 6, 8, 12, 16, 24, 32, ...
        {Technique::kXYChain, 3, -1, "6.5"},
        {Technique::kXYChain, 4, -1, "6.5"},
        {Technique::kXYChain, 5, -1, "6.6"},
        {Technique::kXYChain, 7, -1, "6.7"},
        {Technique::kXYChain, 9, -1, "6.8"},
        {Technique::kXYChain, 12, -1, "6.8"},
        {Technique::kXYChain, 13, -1, "6.9"},
        {Technique::kXYChain, 40, -1, "7.2"},
        {Technique::kXYChain, 5000, -1, "7.7"},
        // Six tenths once past 5 links, and no more however long.
        {Technique::kAlternatingChain, 1, -1, "6.7"},
        {Technique::kAlternatingChain, 5, -1, "6.7"},
        {Technique::kAlternatingChain, 6, -1, "7.3"},
        {Technique::kAlternatingChain, 7, -1, "7.3"},
        {Technique::kAlternatingChain, 100, -1, "7.3"},
        {Technique::kWWing, 0, -1, "6.6"},
        {Technique::kDigitForcingChain, 4, -1, "7.8"},
        {Technique::kDigitForcingChain, 5, -1, "7.9"},
        {Technique::kDigitForcingChain, 7, -1, "8.0"},
        {Technique::kDigitForcingChain, 9, -1, "8.1"},
        {Technique::kDigitForcingChain, 81, -1, "8.3"},
        {Technique::kForcingChain, 1, -1, "8.3"},
        {Technique::kForcingChain, 2, -1, "8.3"},
        {Technique::kForcingChain, 3, -1, "8.7"},
        {Technique::kForcingChain, 4, -1, "9.1"},
        {Technique::kForcingChain, 5, -1, "9.3"},
        {Technique::kForcingChain, 400, -1, "9.3"},
        {Technique::kNestedForcingChain, 3, -1, "10.6"},
        {Technique::kNestedForcingChain, 100, -1, "11.1"},
        {Technique::kNestedForcingChain, 159, -1, "11.3"},
        {Technique::kNestedForcingChain, 1000, -1, "12.0"},
    };
    for (const Case& test_case : cases) {
        Step step;
        step.technique = test_case.technique;
        step.length = test_case.length;
        step.unit = test_case.unit;
        EXPECT_EQ(rating_text(rating_tenths(step)), test_case.rating)
            << technique_name(test_case.technique) << " of length " << test_case.length;
    }
}

}  // namespace
}  // namespace tessarin::rater
