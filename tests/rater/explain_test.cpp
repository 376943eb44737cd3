// Steps told so that a learner can follow them: the short line names the pattern's candidates
// after "using" (and a single's unit), the sentence names the unit, the lines, the pivot and
// pincers or the chain's links, and the staged hint gives where to look, the pattern, the move.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fixtures.h"
#include "rater/explain.h"
#include "rater/ladder.h"
#include "rater/ladder_table.h"
#include "rater/techniques.h"
#include "support/collections.h"

namespace tessarin::rater {
namespace {

using testing::cell_named;
using testing::confine_in_column;
using testing::confine_in_row;
using testing::keep_only;
using testing::open_board;

// Checks the wording of solving steps against exact strings. The table-driven cases shape an open
// board, let one finder fill a Step, and compare both texts made from that Step; the board must be
// shaped before the finder runs. Other tests fill a Step by hand, which fixes the text without any
// finder, or collect steps by rating real puzzles and check how their branch ends fit the
// assumptions and the removal. The last tests do the same for the staged hints.
struct TextCase {
    const char* name;
    Finder finder;
    // Changes the board in place and only takes candidates away or sets flags, so cells it leaves
    // alone stay open and turn up among the expected removals.
    std::function<void(Board&)> pattern;  // applied to an open board
    const char* line;                     // describe_step
    const char* sentence;                 // explain_step
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TextCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const TextCase& test_case, std::ostream* out) {
    *out << test_case.name;
}

// The expected strings are compared whole, so the order of the removals and of the cells after
// "using" counts too. A new entry needs a name that stays unique once spaces and hyphens become
// underscores.
const TextCase kTextCases[] = {
    {"hidden single in a box", find_hidden_single,
     [](Board& b) {
         // Eight of the nine cells of box 1 lose 5, which leaves r3c3. That cell keeps its other
         // candidates, so the single shows only from the box, not from the cell.
         for (const char* cell : {"r1c1", "r1c2", "r1c3", "r2c1", "r2c2", "r2c3", "r3c1", "r3c2"})
             remove_candidates(b, cell_named(cell), digit_bit(5));
     },
     "hidden-single r3c3=5 in box 1", "5 has one place left in box 1, r3c3, so r3c3 is 5."},
    {"pointing", find_pointing,
     [](Board& b) {
         // Rows 2 and 3 of box 1 lose 4, so the box's 4 must be in r1c1, r1c2 or r1c3, and the six
         // cells of row 1 outside the box lose it.
         for (const char* cell : {"r2c1", "r2c2", "r2c3", "r3c1", "r3c2", "r3c3"})
             remove_candidates(b, cell_named(cell), digit_bit(4));
     },
     "pointing r1c4-4 r1c5-4 r1c6-4 r1c7-4 r1c8-4 r1c9-4 using r1c1:4 r1c2:4 r1c3:4",
     "In box 1 the 4s lie only in r1c1, r1c2 and r1c3, all in row 1 (pointing), so the rest of "
     "row 1 loses it: r1c4 loses 4, r1c5 loses 4, r1c6 loses 4, r1c7 loses 4, r1c8 loses 4 and "
     "r1c9 loses 4."},
    {"claiming", find_claiming, [](Board& b) { confine_in_column(b, 2, 4, "123"); },
     "claiming r1c1-4 r1c3-4 r2c1-4 r2c3-4 r3c1-4 r3c3-4 using r1c2:4 r2c2:4 r3c2:4",
     "In column 2 the 4s lie only in r1c2, r2c2 and r3c2, all in box 1 (claiming), so the rest "
     "of box 1 loses it: r1c1 loses 4, r1c3 loses 4, r2c1 loses 4, r2c3 loses 4, r3c1 loses 4 "
     "and r3c3 loses 4."},
    {"naked pair", find_naked_pair,
     [](Board& b) {
         // The two cells lie in boxes 1 and 2, so row 1 is the only unit they share, and just its
         // seven other cells lose 4 and 7.
         keep_only(b, "r1c1", "47");
         keep_only(b, "r1c6", "47");
     },
     "naked-pair r1c2-47 r1c3-47 r1c4-47 r1c5-47 r1c7-47 r1c8-47 r1c9-47 using r1c1:47 r1c6:47",
     "r1c1 and r1c6 of row 1 hold only 47 between them (naked-pair), so the cells that see them "
     "all lose those digits: r1c2 loses 47, r1c3 loses 47, r1c4 loses 47, r1c5 loses 47, r1c7 "
     "loses 47, r1c8 loses 47 and r1c9 loses 47."},
    {"hidden pair", find_hidden_pair,
     [](Board& b) {
         // The arguments are the row, the digit and the columns left to it. With 4 and 7 both held
         // to columns 1 and 6, those two cells lose the other seven digits, 1235689.
         confine_in_row(b, 1, 4, "16");
         confine_in_row(b, 1, 7, "16");
     },
     "hidden-pair r1c1-1235689 r1c6-1235689 using r1c1:47 r1c6:47",
     "In row 1 the digits 47 can go only in r1c1 and r1c6 (hidden-pair), so those cells lose "
     "their other candidates: r1c1 loses 1235689 and r1c6 loses 1235689."},
    {"x-wing", find_x_wing,
     [](Board& b) {
         // Here the second argument is the digit: 5 keeps columns 2 and 7 in row 1 and then in row
         // 5. The seven other rows each lose it in both columns, which makes the fourteen
         // removals.
         confine_in_row(b, 1, 5, "27");
         confine_in_row(b, 5, 5, "27");
     },
     "x-wing r2c2-5 r2c7-5 r3c2-5 r3c7-5 r4c2-5 r4c7-5 r6c2-5 r6c7-5 r7c2-5 r7c7-5 r8c2-5 "
     "r8c7-5 r9c2-5 r9c7-5 using r1c2:5 r1c7:5 r5c2:5 r5c7:5",
     "The 5s of rows 1 and 5 lie only in columns 2 and 7 (x-wing: r1c2:5 r1c7:5 r5c2:5 "
     "r5c7:5), so columns 2 and 7 outside rows 1 and 5 lose 5: r2c2 loses 5, r2c7 loses 5, r3c2 "
     "loses 5, r3c7 loses 5, r4c2 loses 5, r4c7 loses 5, r6c2 loses 5, r6c7 loses 5, r7c2 loses "
     "5, r7c7 loses 5, r8c2 loses 5, r8c7 loses 5, r9c2 loses 5 and r9c7 loses 5."},
    {"xy-wing", find_xy_wing,
     [](Board& b) {
         // If r1c1 is 1, r1c5 must be 3; if it is 2, r5c1 must be 3. Besides the pivot, r5c5 is
         // the one cell that sees both pincers.
         keep_only(b, "r1c1", "12");
         keep_only(b, "r1c5", "13");
         keep_only(b, "r5c1", "23");
     },
     "xy-wing r5c5-3 using r1c1:12 r1c5:13 r5c1:23",
     "Pivot r1c1:12 sees pincers r1c5:13 and r5c1:23 (xy-wing): whichever digit the pivot "
     "holds, one of them holds the digit they share, so a cell that sees them all loses it: "
     "r5c5 loses 3."},
    {"unique rectangle type 3", find_unique_rectangle_3,
     [](Board& b) {
         // The pattern's argument holds only for a puzzle with a single solution, so the board is
         // marked as such before the finder runs.
         b.one_solution = true;
         // The corners sit in rows 1 and 2, columns 1 and 4. The two in column 4 carry the extras
         // 3 and 4, which act together as one cell holding 34 and pair up with r5c4. The six cells
         // of column 4 left over lose both digits.
         keep_only(b, "r1c1", "12");
         keep_only(b, "r2c1", "12");
         keep_only(b, "r1c4", "123");
         keep_only(b, "r2c4", "124");
         keep_only(b, "r5c4", "34");
     },
     "unique-rectangle-3 r3c4-34 r4c4-34 r6c4-34 r7c4-34 r8c4-34 r9c4-34 using r1c1:12 "
     "r1c4:123 r2c1:12 r2c4:124 r5c4:34",
     "Were r1c1, r1c4, r2c1 and r2c4 (unique-rectangle-3: r1c1:12 r1c4:123 r2c1:12 r2c4:124) "
     "only 12, two to a unit, the two digits could swap for a second solution; so r1c4 or r2c4 "
     "holds one of 34; with r5c4 that makes a naked subset of 34 in column 4, whose other cells "
     "lose them: r3c4 loses 34, r4c4 loses 34, r6c4 loses 34, r7c4 loses 34, r8c4 loses 34 and "
     "r9c4 loses 34."},
    // Every cell holds its digit of the pattern grid and the next, but r1c1 and r1c2 hold 4 too.
    {"bivalue grave type 2", find_bug_type_2,
     [](Board& b) {
         b.one_solution = true;
         const Grid pattern = testing::pattern_grid();
         for (int cell = 0; cell < kCells; ++cell) {
             const int digit = pattern[row_of(cell)][column_of(cell)];
             // The modulo wraps 9 round to 1. Each digit thus has two places in a unit: the cell
             // where the pattern grid has it, and the one where the grid has the digit before it.
             b.candidates[cell] =
                 static_cast<Mask>(digit_bit(digit) | digit_bit(digit % kSide + 1));
         }
         // These replace the pairs 12 and 23 set by the loop, so they must come after it. The
         // extra 4 in each is all that breaks the two-per-cell pattern.
         keep_only(b, "r1c1", "124");
         keep_only(b, "r1c2", "234");
     },
     "bug-type-2 r1c3-4 r1c4-4 r2c1-4 using r1c1:4 r1c2:4",
     "Without r1c1:4 r1c2:4 every empty cell would hold two digits and every digit two places in "
     "each unit, a pattern with two solutions (bug-type-2); so r1c1 or r1c2 is 4, and a cell "
     "that sees them all loses it: r1c3 loses 4, r1c4 loses 4 and r2c1 loses 4."},
};

// Its cases run under the suite name Techniques/StepText, apart from the plain StepText tests
// further down.
class StepText : public ::testing::TestWithParam<TextCase> {};

TEST_P(StepText, NamesThePatternInTheLineAndTheSentence) {
    const TextCase& test_case = GetParam();
    Board board = open_board();
    test_case.pattern(board);
    Step step;
    // An assertion, not an expectation: if the finder fails, the step holds no pattern and
    // comparing its texts would only add noise.
    ASSERT_TRUE(test_case.finder(board, step));
    EXPECT_EQ(describe_step(step), test_case.line);
    EXPECT_EQ(explain_step(step), test_case.sentence);
}

// GoogleTest allows only letters, digits and underscores in a parameter's name, so "x-wing"
// becomes "x_wing" and can be used in a test filter.
INSTANTIATE_TEST_SUITE_P(Techniques, StepText, ::testing::ValuesIn(kTextCases),
                         [](const auto& name_info) {
                             std::string name = name_info.param.name;
                             for (char& letter : name) {
                                 if (letter == ' ' || letter == '-') letter = '_';
                             }
                             return name;
                         });

// A chain names its links, strong and weak in turn; a forcing chain its assumption.
TEST(StepText, NamesAChainsLinksAndAForcingChainsAssumption) {
    Step chain;
    chain.technique = Technique::kXYChain;
    chain.removals = {{cell_named("r5c5"), digit_bit(3)}};
    // The order matters, as the links are told in pairs: a strong link joins two digits of one
    // cell, a weak one the same digit in two cells. If r1c5 is not 3 it is 1, so r1c1 is 2 and
    // r5c1 is 3; either way an end holds 3.
    chain.uses = {{cell_named("r1c5"), digit_bit(3)}, {cell_named("r1c5"), digit_bit(1)},
                  {cell_named("r1c1"), digit_bit(1)}, {cell_named("r1c1"), digit_bit(2)},
                  {cell_named("r5c1"), digit_bit(2)}, {cell_named("r5c1"), digit_bit(3)}};
    // Six candidates are joined by five links.
    chain.length = 5;
    EXPECT_EQ(explain_step(chain),
              "The chain r1c5:3 = r1c5:1 - r1c1:1 = r1c1:2 - r5c1:2 = r5c1:3 (xy-chain, = strong, "
              "- weak) makes one of its ends true, so what sees both is false: r5c5 loses 3.");
    Step forcing;
    forcing.technique = Technique::kForcingChain;
    forcing.removals = {{cell_named("r2c2"), digit_bit(7)}};
    // The candidate assumed is the very one removed, since the contradiction disproves it.
    forcing.uses = forcing.removals;
    forcing.length = 3;
    EXPECT_EQ(explain_step(forcing),
              "Assuming r2c2 is 7, the singles lead to a contradiction within 3 rounds "
              "(forcing-chain), so r2c2 loses 7.");
}

// Each branch of a forcing chain over several assumptions ends in a placement that takes the
// first removed candidate away (the cell filled otherwise, or a peer with the digit), in a
// chain inside the branch, or in a contradiction; and there is one end for every assumption.
TEST(StepText, ForcingChainsTellEachBranchsEnd) {
    // Counts the ends whose placement was really checked, so that the test cannot pass by meeting
    // none.
    int told = 0;
    for (const Grid& puzzle : tessarin::testing::collection_puzzles("hardest375.txt", 3)) {
        std::vector<Step> trace;
        rate(puzzle, &trace);
        for (const Step& step : trace) {
            // Steps without branch ends have nothing to compare here.
            if (step.branch_ends.empty()) continue;
            SCOPED_TRACE(describe_step(step));
            std::size_t assumptions = 0;
            for (const Removal& use : step.uses) {
                // One assumption per digit, not per cell: r4c3 with 1 and 2 counts two, and so do
                // r5c5 and r5c9 with a 9 each.
                assumptions += static_cast<std::size_t>(count_digits(use.digits));
            }
            EXPECT_EQ(step.branch_ends.size(), assumptions);
            const Removal& first = step.removals.front();
            // Only one candidate is followed, the lowest digit of the first removal: from a
            // removal of 34 it is 3.
            const int digit = lowest_digit(first.digits);
            for (const BranchEnd& end : step.branch_ends) {
                const bool assumed =
                    std::any_of(step.uses.begin(), step.uses.end(), [&](const Removal& use) {
                        return use.cell == end.cell && (use.digits & digit_bit(end.digit)) != 0;
                    });
                EXPECT_TRUE(assumed) << cell_name(end.cell) << "=" << end.digit;
                // Such a branch names no placement to hold against the removed candidate.
                if (end.contradiction || end.cause_cell < 0) continue;
                // Say the removed candidate is 9 in r7c4. Then r7c4=2 fills the cell otherwise and
                // r7c8=9 is a peer with the digit, but r7c8=2 would not take it away.
                const bool takes_it =
                    end.cause_cell == first.cell
                        ? end.cause_digit != digit
                        : end.cause_digit == digit && sees(end.cause_cell, first.cell);
                EXPECT_TRUE(takes_it) << cell_name(end.cause_cell) << "=" << end.cause_digit;
                ++told;
            }
            // Only the opening of the first branch is looked for, since the full wording differs
            // from step to step.
            EXPECT_NE(
                explain_step(step).find("if " + cell_name(step.branch_ends.front().cell) + " is "),
                std::string::npos);
        }
    }
    EXPECT_GT(told, 0);
}

// The hint comes in three stages: the technique and where to look, the pattern, the move.
TEST(StagedHint, GoesFromWhereToLookToTheMove) {
    Board board = open_board();
    keep_only(board, "r1c1", "12");
    keep_only(board, "r1c5", "13");
    keep_only(board, "r5c1", "23");
    Step step;
    ASSERT_TRUE(find_xy_wing(board, step));
    const StagedHint hint = staged_hint(step);
    // The first stage gives away no cell or digit; box 1 is where the pivot r1c1 lies.
    EXPECT_EQ(hint.look, "Look for an XY-Wing around box 1.");
    EXPECT_EQ(hint.pattern, "The pattern: r1c1:12 r1c5:13 r5c1:23.");
    EXPECT_EQ(hint.move, "So r5c5 loses 3.");
    // Built by hand, as a placement fills cell, digit and unit where the wing has removals and
    // uses.
    Step single;
    single.technique = Technique::kHiddenSingle;
    single.cell = cell_named("r3c3");
    single.digit = 5;
    single.unit = kFirstBoxUnit;
    const StagedHint placement = staged_hint(single);
    EXPECT_EQ(placement.look, "Look for a hidden single in box 1.");
    // For a single the second stage shows the cell but holds back the digit, which comes only with
    // the move.
    EXPECT_EQ(placement.pattern, "The cell: r3c3.");
    EXPECT_EQ(placement.move, "So r3c3 is 5.");
}

// A forcing chain's hint says where its assumptions come from: a cell's candidates, or a digit's
// places in a unit; a digit forcing chain's, its digit and the cell it starts from.
TEST(StagedHint, TellsWhereAForcingChainStarts) {
    struct Case {
        Technique technique;
        std::vector<Removal> uses;
        const char* look;
    };
    // The second case gives two cells with one digit; they lie in different columns and boxes, so
    // row 5 is the only unit that can be named.
    const Case cases[] = {
        {Technique::kForcingChain,
         {{cell_named("r4c3"), static_cast<Mask>(digit_bit(1) | digit_bit(2))}},
         "Look for a forcing chain from r4c3."},
        {Technique::kForcingChain,
         {{cell_named("r5c5"), digit_bit(9)}, {cell_named("r5c9"), digit_bit(9)}},
         "Look for a forcing chain from the 9s of row 5."},
        {Technique::kNestedForcingChain,
         {{cell_named("r4c5"), digit_bit(5)}},
         "Look for a nested forcing chain from r4c5."},
        // A digit forcing chain follows one digit from the candidate it removes.
        {Technique::kDigitForcingChain,
         {{cell_named("r7c4"), digit_bit(9)}, {cell_named("r2c9"), digit_bit(9)}},
         "Look for a digit forcing chain on 9 from r7c4."},
    };
    for (const Case& test : cases) {
        Step step;
        step.technique = test.technique;
        step.uses = test.uses;
        // The same removal serves every case. Only the digit forcing chain's text names r7c4, so
        // for the others a hint drawn from the removal instead of the uses would fail.
        step.removals = {{cell_named("r7c4"), digit_bit(9)}};
        EXPECT_EQ(staged_hint(step).look, test.look);
    }
}

}  // namespace
}  // namespace tessarin::rater
