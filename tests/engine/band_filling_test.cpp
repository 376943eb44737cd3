// Whether a band or a stack can still be filled: hand-made words whose answer is known, random
// words against a plain cell-by-cell search, fillings mended from an earlier board, stacks
// turned into the band layout, and whole boards; and the quick cover against a plain one that
// visits its nodes in the same order, on random words and on the bands and stacks of boards met
// along searches of the regression grids: the same answer, filling and budget left, since the
// engine's credit and so its nodes depend on them.
#include "engine/band_filling.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/board.h"
#include "engine/propagate.h"
#include "grid/puzzle_line.h"
#include "solver/grid_factory.h"

namespace tessarin::engine {
namespace {

using tessarin::testing::below;
using tessarin::testing::full_grid;
using tessarin::testing::grid_of;

constexpr std::uint32_t kAllCells = kBandBits;

// The cells of one row of the band (0 to 2) inside one box (0 to 2).
constexpr std::uint32_t minirow(int row, int box) {
    return kMinirowBits << (kSide * row + kBoxSide * box);
}

// The first band of a full grid, as words: each digit holds exactly its three cells.
void band_of(const Grid& grid, BandWords& words) {
    for (std::uint32_t& word : words) word = 0;
    for (int bit = 0; bit < kBandCells; ++bit) {
        words[grid[bit / kSide][bit % kSide] - 1] |= 1U << bit;
    }
}

// A filling the words allow: each digit one cell in each row and each box of the band, inside
// its word, and no cell taken twice.
bool is_filling_of(const BandWords& filling, const BandWords& words) {
    std::uint32_t taken = 0;
    for (int d = 0; d < kSide; ++d) {
        if ((filling[d] & ~words[d]) != 0 || (filling[d] & taken) != 0) return false;
        taken |= filling[d];
        for (int i = 0; i < kBoxSide; ++i) {
            const std::uint32_t row = minirow(i, 0) | minirow(i, 1) | minirow(i, 2);
            const std::uint32_t box = minirow(0, i) | minirow(1, i) | minirow(2, i);
            if (std::popcount(filling[d] & row) != 1 || std::popcount(filling[d] & box) != 1) {
                return false;
            }
        }
    }
    return taken == kAllCells;
}

// The plain search the cover is checked against: the cells in order, each given a digit its
// word allows and its row and box of the band do not hold yet. Gives up (returns -1) after
// `budget` placements.
int fill_cell_by_cell(const BandWords& words, int bit, std::uint32_t (&row_used)[kBoxSide],
                      std::uint32_t (&box_used)[kBoxSide], long& budget) {
    if (bit == kBandCells) return 1;
    const int row = bit / kSide;
    const int box = bit % kSide / kBoxSide;
    for (int d = 0; d < kSide; ++d) {
        const std::uint32_t digit = 1U << d;
        if ((words[d] >> bit & 1U) == 0 || ((row_used[row] | box_used[box]) & digit) != 0) {
            continue;
        }
        if (--budget < 0) return -1;
        row_used[row] |= digit;
        box_used[box] |= digit;
        const int found = fill_cell_by_cell(words, bit + 1, row_used, box_used, budget);
        row_used[row] &= ~digit;
        box_used[box] &= ~digit;
        if (found != 0) return found;
    }
    return 0;
}

TEST(BandFilling, AnswersBandsMadeByHand) {
    std::mt19937 rng(5);
    BandWords solved;
    band_of(full_grid(rng), solved);
    struct Case {
        std::string name;
        BandWords words;
        bool fillable;
    };
    Case cases[] = {
        {"every digit everywhere", {}, true},
        {"a solved band", {}, true},
        {"two digits left the same single way", {}, false},
        {"three digits left two ways", {}, false},
        {"a solved band with two cells of one row and box swapped", {}, true},
        {"a solved band with a digit that may also move", {}, true},
    };
    for (std::uint32_t& word : cases[0].words) word = kAllCells;
    for (int d = 0; d < kSide; ++d) cases[1].words[d] = solved[d];
    // Digits 0 and 1 keep one way each, the same one (a cell of each row, one in each box);
    // each alone still has its way through the band, the two together have none.
    const std::uint32_t way = 1U << 0 | 1U << (kSide + 4) | 1U << (2 * kSide + 8);
    for (int d = 0; d < kSide; ++d) cases[2].words[d] = d < 2 ? way : kAllCells & ~way;
    // Digits 0 to 2 share two ways that have no cell in common and allow no third way
    // between them: each digit alone has a way, three digits cannot all have one.
    const std::uint32_t other_way = 1U << 3 | 1U << (kSide + 7) | 1U << (2 * kSide + 2);
    for (int d = 0; d < kSide; ++d) {
        cases[3].words[d] = d < 3 ? way | other_way : kAllCells & ~(way | other_way);
    }
    // The digits of the first row's first two cells (one row, one box) trade them: still a
    // filling, though not the solved band.
    for (int d = 0; d < kSide; ++d) cases[4].words[d] = solved[d];
    int a = -1;
    int b = -1;
    for (int d = 0; d < kSide; ++d) {
        if ((solved[d] & 1U) != 0) a = d;
        if ((solved[d] & 2U) != 0) b = d;
    }
    cases[4].words[a] = (solved[a] & ~1U) | 2U;
    cases[4].words[b] = (solved[b] & ~2U) | 1U;
    // Digits a and b may each also take the other's cell: they can swap back.
    for (int d = 0; d < kSide; ++d) cases[5].words[d] = solved[d];
    cases[5].words[a] |= 2U;
    cases[5].words[b] |= 1U;
    for (const Case& c : cases) {
        BandWords filling = {};
        EXPECT_EQ(band_can_be_filled(c.words, &filling), c.fillable) << c.name;
        if (c.fillable) {
            EXPECT_TRUE(is_filling_of(filling, c.words)) << c.name;
        }
    }
}

TEST(BandFilling, AgreesWithACellByCellSearchOnRandomWords) {
    std::mt19937 rng(17);
    int fillable = 0;
    int unfillable = 0;
    for (int round = 0; round < 400; ++round) {
        // A solved band's cells always kept, so that about half the rounds have a filling,
        // and each other cell kept for a digit with a chance that varies by round.
        BandWords words;
        band_of(full_grid(rng), words);
        const int keep_in_16 = 1 + round % 6;
        for (std::uint32_t& word : words) {
            for (int bit = 0; bit < kBandCells; ++bit) {
                if (below(rng, 16) < keep_in_16) word |= 1U << bit;
            }
        }
        // Half the rounds lose a few cells of their solved band, so that some cannot be filled.
        if (round % 2 == 1) {
            for (int i = 0; i < 3; ++i) words[below(rng, kSide)] &= ~(1U << below(rng, kBandCells));
        }
        std::uint32_t row_used[kBoxSide] = {};
        std::uint32_t box_used[kBoxSide] = {};
        long budget = 5'000'000;
        const int expected = fill_cell_by_cell(words, 0, row_used, box_used, budget);
        ASSERT_GE(expected, 0) << "the plain search gave up in round " << round;
        BandWords filling = {};
        const bool answer = band_can_be_filled(words, &filling);
        const bool gave_up = answer && filling[0] == 0;
        if (gave_up) continue;  // allowed: it answers true without a proof of either
        EXPECT_EQ(answer, expected == 1) << "round " << round;
        if (answer) {
            ++fillable;
            EXPECT_TRUE(is_filling_of(filling, words)) << "round " << round;
        } else {
            ++unfillable;
        }
    }
    EXPECT_GT(fillable, 20);
    EXPECT_GT(unfillable, 20);
}

TEST(BandFilling, MendsAFillingTheWordsNoLongerHold) {
    std::mt19937 rng(23);
    for (int round = 0; round < 100; ++round) {
        BandWords old;
        band_of(full_grid(rng), old);
        BandWords other;
        band_of(full_grid(rng), other);
        // The words hold a second filling and part of the first: the first must be mended.
        BandWords words;
        for (int d = 0; d < kSide; ++d) words[d] = other[d] | (old[d] & ~(1U << below(rng, 27)));
        BandWords filling = {};
        ASSERT_TRUE(band_can_be_filled(words, &filling, &old));
        EXPECT_TRUE(is_filling_of(filling, words)) << "round " << round;
    }
}

TEST(BandFilling, StackWordsTurnTheStackOnItsSide) {
    std::mt19937 rng(29);
    const Grid grid = full_grid(rng);
    BandBoard board;
    ASSERT_TRUE(load_givens(grid, board));
    for (int stack = 0; stack < kBands; ++stack) {
        BandWords words;
        stack_words(board, stack, words);
        // Column c of the stack becomes row c of the layout, grid row r its column r.
        for (int row = 0; row < kSide; ++row) {
            for (int c = 0; c < kBoxSide; ++c) {
                const int digit = grid[row][kBoxSide * stack + c] - 1;
                EXPECT_NE(words[digit] >> (kSide * c + row) & 1U, 0U)
                    << "stack " << stack << " row " << row << " column " << c;
            }
        }
        BandWords filling = {};
        EXPECT_TRUE(band_can_be_filled(words, &filling));
        EXPECT_TRUE(is_filling_of(filling, words));
    }
}

// A grid whose bottom band propagation leaves open though no filling of it exists.
constexpr const char* kBandTrap =
    "000000000038000000000000000000000608000000000000000000109050000004000030500091000";

TEST(BandFilling, FindsTheBandOrStackOfABoardThatCannotBeFilled) {
    // A grid whose bottom band propagation leaves open but no filling of it exists, the same
    // grid turned about its diagonal (the band becomes a stack), and the empty grid.
    const Grid band_trap = grid_of(kBandTrap);
    Grid stack_trap{};
    for (int r = 0; r < kSide; ++r) {
        for (int c = 0; c < kSide; ++c) stack_trap[c][r] = band_trap[r][c];
    }
    struct Case {
        const char* name;
        Grid grid;
        int unfillable;
    };
    const Case cases[] = {
        {"empty", {}, -1}, {"band", band_trap, 2}, {"stack", stack_trap, kBands + 2}};
    // Fillings carried from one board to the next, as along a search: what an earlier board
    // left must not answer for a later one that its candidates no longer hold.
    Fillings carried;
    for (const Case& c : cases) {
        BandBoard board;
        ASSERT_TRUE(load_givens(c.grid, board));
        ASSERT_TRUE(propagate(board)) << c.name;
        Fillings fresh;
        EXPECT_EQ(unfillable_band_or_stack(board, fresh), c.unfillable) << c.name;
        EXPECT_EQ(unfillable_band_or_stack(board, carried), c.unfillable) << c.name;
        // Asked again with what the question left: the same answer.
        EXPECT_EQ(unfillable_band_or_stack(board, carried), c.unfillable) << c.name;
    }
}

// The board of that grid as propagation leaves it.
void propagated_band_trap(BandBoard& board) {
    ASSERT_TRUE(load_givens(grid_of(kBandTrap), board));
    ASSERT_TRUE(propagate(board));
}

// Its bottom band, which no filling exists for.
void trapped_band(BandWords& words) {
    BandBoard board;
    propagated_band_trap(board);
    for (int d = 0; d < kSide; ++d) words[d] = board.candidates[2][d];
}

TEST(BandFilling, ProvesNothingPastItsBudget) {
    BandWords words;
    trapped_band(words);
    int budget = 1000;
    ASSERT_FALSE(band_can_be_filled(words, nullptr, nullptr, budget));
    const int needed = 1000 - budget;
    ASSERT_GT(needed, 1);
    // One node short of what the proof takes: no proof, so the band may be filled.
    budget = needed - 1;
    EXPECT_TRUE(band_can_be_filled(words, nullptr, nullptr, budget));
    budget = needed;
    EXPECT_FALSE(band_can_be_filled(words, nullptr, nullptr, budget));
    EXPECT_EQ(budget, 0);
}

TEST(BandFilling, AsksOnlyWhatItsCreditPaysFor) {
    BandBoard board;
    propagated_band_trap(board);
    Fillings broke;
    broke.credit = 0;
    EXPECT_EQ(unfillable_band_or_stack(board, broke), -1);
    // Each question earns a little: enough of them pay for a search, which then finds the band.
    int asked = 1;
    while (unfillable_band_or_stack(board, broke) == -1 && asked < 1000) ++asked;
    EXPECT_GT(asked, 2);
    EXPECT_LT(asked, 1000);
}

// The cover written plainly: each digit's ways summed over the six orders of boxes from the
// minirows' cells, the orders tried in a loop with their masks shifted into place. The quick
// one must take the same digit, the same ways in the same order and the same nodes.
namespace plain {

constexpr int kOrders[6][kBoxSide] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2},
                                      {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};

int ways_of(std::uint32_t word) {
    int ways = 0;
    for (const auto& order : kOrders) {  // cppcheck-suppress constVariable
        int product = 1;
        for (int row = 0; row < kBoxSide; ++row)
            product *= std::popcount(word & minirow(row, order[row]));
        ways += product;
    }
    return ways;
}

struct Search {
    const BandWords& words;
    std::uint32_t* chosen;
    int budget;
    bool gave_up = false;
};

bool cover(Search& search, std::uint32_t digits, std::uint32_t used) {
    if (digits == 0) return true;
    if (--search.budget < 0) {
        search.gave_up = true;
        return true;
    }
    int best = -1;
    int best_ways = 0;
    for (int d = 0; d < kSide; ++d) {
        if ((digits >> d & 1U) == 0) continue;
        const int ways = ways_of(search.words[d] & ~used);
        if (ways == 0) return false;
        if (best < 0 || ways < best_ways) {
            best = d;
            best_ways = ways;
        }
    }
    const std::uint32_t open = search.words[best] & ~used;
    for (const auto& order : kOrders) {  // cppcheck-suppress constVariable
        for (int a = 0; a < kBandCells; ++a) {
            if ((open & minirow(0, order[0]) & 1U << a) == 0) continue;
            for (int b = 0; b < kBandCells; ++b) {
                if ((open & minirow(1, order[1]) & 1U << b) == 0) continue;
                for (int c = 0; c < kBandCells; ++c) {
                    if ((open & minirow(2, order[2]) & 1U << c) == 0) continue;
                    const std::uint32_t way = 1U << a | 1U << b | 1U << c;
                    if (cover(search, digits & ~(1U << best), used | way)) {
                        if (search.chosen != nullptr) search.chosen[best] = way;
                        return true;
                    }
                    if (search.gave_up) return true;
                }
            }
        }
    }
    return false;
}

// band_can_be_filled with `budget`: the old filling's digits that the words still hold kept
// and the rest searched for first, then a whole search.
bool can_be_filled(const BandWords& words, BandWords* filling, const BandWords* old, int& budget) {
    if (old != nullptr && filling != nullptr) {
        std::uint32_t used = 0;
        std::uint32_t broken = 0;
        for (int d = 0; d < kSide; ++d) {
            if (((*old)[d] & ~words[d]) == 0) {
                used |= (*old)[d];
                (*filling)[d] = (*old)[d];
            } else {
                broken |= 1U << d;
            }
        }
        Search mending{words, *filling, budget};
        const bool mended = cover(mending, broken, used) && !mending.gave_up;
        budget = mending.budget;
        if (mended) return true;
    }
    Search search{words, filling != nullptr ? *filling : nullptr, budget};
    const bool filled = cover(search, kNineDigits, 0);
    budget = std::max(search.budget, 0);
    if (search.gave_up && filling != nullptr) {
        for (std::uint32_t& word : *filling) word = 0;
    }
    return filled;
}

// A stack's words cell by cell: column c of the stack is row c of the layout, grid row r its
// column r.
void stack_words(const BandBoard& board, int stack, BandWords& words) {
    for (int d = 0; d < kSide; ++d) {
        words[d] = 0;
        for (int row = 0; row < kSide; ++row) {
            for (int c = 0; c < kBoxSide; ++c) {
                const int bit = kSide * (row % kBoxSide) + kBoxSide * stack + c;
                if ((board.candidates[row / kBoxSide][d] >> bit & 1U) != 0) {
                    words[d] |= 1U << (kSide * c + row);
                }
            }
        }
    }
}

}  // namespace plain

// Band words with their earlier filling, as a search asks about them.
struct Question {
    BandWords words;
    BandWords old;
    bool has_old;
};

// The bands and stacks of the boards met along a random descent from each regression grid: a
// cell of fewest candidates given a random one of them, then propagation, until it fails or
// the grid is full. Each unit's question carries the filling the plain search found for it
// on the board before; every third board is asked about. With the boards themselves, for the
// questions about whole boards.
struct Met {
    std::vector<Question> questions;
    std::vector<BandBoard> boards;
};

void meet_regression_boards(Met& met) {
    std::vector<Question>& questions = met.questions;
    std::vector<BandBoard>& boards = met.boards;
    const std::string path = std::string(TESSARIN_REGRESSIONS_DIR) + "/worst_grids.txt";
    std::ifstream in(path);
    ASSERT_TRUE(in) << "cannot read " << path;
    std::mt19937 rng(31);
    std::string line;
    while (std::getline(in, line)) {
        Grid grid{};
        if (parse_puzzle_line(line, grid).kind != LineKind::kPuzzle) continue;
        {
            BandBoard board;
            ASSERT_TRUE(load_givens(grid, board));
            BandWords last[2 * kBands] = {};
            bool has_last[2 * kBands] = {};
            for (int depth = 0; propagate(board) && !is_complete(board); ++depth) {
                boards.push_back(board);
                for (int unit = 0; unit < 2 * kBands; ++unit) {
                    Question question{};
                    if (unit < kBands) {
                        for (int d = 0; d < kSide; ++d)
                            question.words[d] = board.candidates[unit][d];
                    } else {
                        plain::stack_words(board, unit - kBands, question.words);
                    }
                    question.has_old = has_last[unit];
                    std::copy(std::begin(last[unit]), std::end(last[unit]), question.old);
                    if (depth % 3 == 0) questions.push_back(question);
                    int budget = 256;
                    BandWords filling = {};
                    has_last[unit] =
                        plain::can_be_filled(question.words, &filling, nullptr, budget) &&
                        filling[0] != 0;
                    if (has_last[unit])
                        std::copy(std::begin(filling), std::end(filling), last[unit]);
                }
                int cell = -1;
                int fewest = kSide + 1;
                for (int c = 0; c < kCells; ++c) {
                    if ((board.unsolved[c / kBandCells] >> (c % kBandCells) & 1U) == 0) continue;
                    const int open = std::popcount(open_digits(board, c));
                    if (open < fewest) {
                        cell = c;
                        fewest = open;
                    }
                }
                if (fewest == 0) break;
                std::uint32_t digits = open_digits(board, cell);
                for (int skip = below(rng, fewest); skip > 0; --skip) digits &= digits - 1;
                place(board, cell, std::countr_zero(digits));
            }
        }
    }
}

// Those walked once for the tests that need them.
const Met& regression_boards() {
    static const Met met = [] {
        Met walked;
        meet_regression_boards(walked);
        return walked;
    }();
    return met;
}

// Random words: every density from nearly empty to nearly full, half of them over a solved
// band so that fillings exist, with an earlier filling of other words to mend from.
void random_questions(std::vector<Question>& questions) {
    std::mt19937 rng(37);
    for (int round = 0; round < 2000; ++round) {
        Question question{};
        const int keep_in_32 = 2 + round % 24;
        if (round % 2 == 0) band_of(full_grid(rng), question.words);
        for (std::uint32_t& word : question.words) {
            for (int bit = 0; bit < kBandCells; ++bit) {
                if (below(rng, 32) < keep_in_32) word |= 1U << bit;
            }
        }
        band_of(full_grid(rng), question.old);
        question.has_old = round % 3 != 0;
        if (round % 5 == 0) {
            // An old filling most of which the words still hold.
            for (int d = 0; d < kSide; ++d) question.words[d] |= question.old[d];
            question.words[below(rng, kSide)] &= ~(1U << below(rng, kBandCells));
        }
        questions.push_back(question);
    }
}

TEST(BandFilling, TheCoverAnswersAsThePlainCoverWithTheSameFillingAndBudget) {
    const std::vector<Question>& found = regression_boards().questions;
    std::vector<Question> random;
    random_questions(random);
    struct Source {
        const char* name;
        const std::vector<Question>& questions;
    };
    const Source sources[] = {{"regression boards", found}, {"random words", random}};
    // The engine's budget, and smaller ones so that searches give up at every depth.
    const int budgets[] = {256, 40, 6, 0};
    for (const Source& source : sources) {
        ASSERT_GT(source.questions.size(), 1000U) << source.name;
        int unfillable = 0;
        int gave_up = 0;
        int kept_whole = 0;
        for (std::size_t i = 0; i < source.questions.size(); ++i) {
            const Question& q = source.questions[i];
            for (const int start : budgets) {
                for (int way = 0; way < 3; ++way) {
                    // With the old filling (when there is one), with a filling, and bare.
                    if (way == 0 && !q.has_old) continue;
                    const BandWords* old = way == 0 ? &q.old : nullptr;
                    BandWords expected_filling = {};
                    BandWords filling = {};
                    int expected_budget = start;
                    int budget = start;
                    const bool expected = plain::can_be_filled(
                        q.words, way < 2 ? &expected_filling : nullptr, old, expected_budget);
                    const bool answer =
                        band_can_be_filled(q.words, way < 2 ? &filling : nullptr, old, budget);
                    const std::string where = std::string(source.name) + " " + std::to_string(i) +
                                              ", budget " + std::to_string(start) + ", way " +
                                              std::to_string(way);
                    ASSERT_EQ(answer, expected) << where;
                    ASSERT_EQ(budget, expected_budget) << where;
                    for (int d = 0; d < kSide; ++d) {
                        ASSERT_EQ(filling[d], expected_filling[d]) << where << ", digit " << d;
                    }
                    if (!expected) ++unfillable;
                    if (expected && way < 2 && expected_filling[0] == 0) ++gave_up;
                    if (way == 0 && expected && expected_budget == start) ++kept_whole;
                }
            }
        }
        // Each way out of the search met: refutations, searches given up, old fillings
        // the words still hold whole.
        EXPECT_GT(unfillable, 100) << source.name;
        EXPECT_GT(gave_up, 100) << source.name;
        EXPECT_GT(kept_whole, 100) << source.name;
    }
}

TEST(BandFilling, StacksTurnAndTurnBackCellForCell) {
    const std::vector<BandBoard>& boards = regression_boards().boards;
    ASSERT_GT(boards.size(), 1000U);
    // Carried from board to board as along a search, so that kept fillings are mended.
    Fillings fillings;
    int known_stacks = 0;
    for (std::size_t i = 0; i < boards.size(); ++i) {
        const BandBoard& board = boards[i];
        for (int stack = 0; stack < kBands; ++stack) {
            BandWords expected;
            plain::stack_words(board, stack, expected);
            BandWords words;
            stack_words(board, stack, words);
            for (int d = 0; d < kSide; ++d) {
                ASSERT_EQ(words[d], expected[d]) << "board " << i << ", stack " << stack;
            }
        }
        unfillable_band_or_stack(board, fillings);
        // A stack found fillable keeps its filling in both layouts: in the board's, each cell
        // where the stack layout has it.
        for (int stack = 0; stack < kBands; ++stack) {
            if ((fillings.known >> (kBands + stack) & 1U) == 0) continue;
            ++known_stacks;
            const BandWords& ways = fillings.stack_ways[stack];
            for (int d = 0; d < kSide; ++d) {
                for (int row = 0; row < kSide; ++row) {
                    for (int c = 0; c < kBoxSide; ++c) {
                        const int bit = kSide * (row % kBoxSide) + kBoxSide * stack + c;
                        ASSERT_EQ(fillings.stack[row / kBoxSide][d] >> bit & 1U,
                                  ways[d] >> (kSide * c + row) & 1U)
                            << "board " << i << ", stack " << stack << ", digit " << d;
                    }
                }
            }
        }
    }
    EXPECT_GT(known_stacks, 1000);
}

TEST(BandFilling, KeepsOnlyFillingsTheBoardStillHolds) {
    // Along the descents, the fillings a question leaves known are fillings of that board's
    // bands and stacks: a cell a kept filling lost must make its unit asked again.
    const std::vector<BandBoard>& boards = regression_boards().boards;
    Fillings fillings;
    int known = 0;
    for (std::size_t i = 0; i < boards.size(); ++i) {
        const BandBoard& board = boards[i];
        if (unfillable_band_or_stack(board, fillings) >= 0) continue;
        for (int unit = 0; unit < 2 * kBands; ++unit) {
            if ((fillings.known >> unit & 1U) == 0) continue;
            ++known;
            BandWords words;
            if (unit < kBands) {
                for (int d = 0; d < kSide; ++d) words[d] = board.candidates[unit][d];
            } else {
                plain::stack_words(board, unit - kBands, words);
            }
            const BandWords& kept =
                unit < kBands ? fillings.band[unit] : fillings.stack_ways[unit - kBands];
            ASSERT_TRUE(is_filling_of(kept, words)) << "board " << i << ", unit " << unit;
        }
    }
    EXPECT_GT(known, 1000);
}

}  // namespace
}  // namespace tessarin::engine
