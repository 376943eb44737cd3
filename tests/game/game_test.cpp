// The game model: moves and their refusals, undo and redo across every kind of move, conflicts,
// the check against the solution, a solved grid, and the clock.
#include "game/game.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "game/timer.h"
#include "game_fixtures.h"

namespace tessarin::game {
namespace {

using testing::grid_of_line;
using testing::kEasyPuzzle;
using testing::new_game;

// The first empty cell of the puzzle, and one more.
int first_empty(const Game& game, int after = -1) {
    // The search starts just past `after`, so passing the last result steps to the next such cell.
    // It asks for givens, not digits: a cell the test has already filled still counts as empty
    // here.
    for (int cell = after + 1; cell < kCells; ++cell) {
        if (!game.is_given(cell)) return cell;
    }
    return -1;
}

// The digit of the solution the game was made with; where the puzzle has several, it is only one
// of the digits that could go there.
int answer(const Game& game, int cell) {
    return digit_in(game.solution(), cell);
}

int a_given(const Game& game) {
    for (int cell = 0; cell < kCells; ++cell) {
        if (game.is_given(cell)) return cell;
    }
    return -1;
}

TEST(GameMoves, RefusalsTable) {
    Game game = new_game(kEasyPuzzle);
    const int given = a_given(game);
    const int empty = first_empty(game);
    // The 3 clashes with the given 3 in r1c2, yet the move is done: a clash is no ground for
    // refusal. The last two rows of the table rely on this digit being there.
    ASSERT_EQ(game.place(empty, 3), Move::kDone);
    struct Case {
        const char* name;
        // The lambdas capture nothing, so they convert to plain function pointers, and the cells
        // reach them as arguments.
        Move (*move)(Game&, int given, int empty);
        Move expected;
    };
    const Case cases[] = {
        {"a digit on a given", [](Game& g, int c, int) { return g.place(c, 1); }, Move::kGiven},
        {"a clear on a given", [](Game& g, int c, int) { return g.clear(c); }, Move::kGiven},
        {"a mark on a given", [](Game& g, int c, int) { return g.toggle_mark(c, 1); },
         Move::kGiven},
        {"a mark on a filled cell", [](Game& g, int, int e) { return g.toggle_mark(e, 1); },
         Move::kFilled},
        {"the digit already there", [](Game& g, int, int e) { return g.place(e, 3); },
         Move::kUnchanged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All rows share one game, which works only because a refused move changes nothing. The
        // undo steps are counted as well, since a refusal that stored an unchanged position would
        // still make the next undo appear to do nothing.
        const Position before = game.position();
        const std::size_t undo_steps = game.past().size();
        EXPECT_EQ(c.move(game, given, empty), c.expected);
        EXPECT_EQ(game.position(), before);
        EXPECT_EQ(game.past().size(), undo_steps);
    }
}

TEST(GameMoves, PlacingTakesTheDigitOutOfPeersMarks) {
    Game game = new_game(kEasyPuzzle);
    const int cell = first_empty(game);
    const int peer = first_empty(game, cell);  // the next empty cell of row 1
    ASSERT_EQ(row_of(peer), row_of(cell));
    ASSERT_EQ(game.toggle_mark(cell, 4), Move::kDone);
    ASSERT_EQ(game.toggle_mark(peer, 4), Move::kDone);
    // The 7 is there to show that the placement takes only its own digit from the peer's marks,
    // not all of them.
    ASSERT_EQ(game.toggle_mark(peer, 7), Move::kDone);
    ASSERT_EQ(game.place(cell, 4), Move::kDone);
    EXPECT_EQ(game.marks(cell), 0);
    EXPECT_EQ(game.marks(peer), digit_bit(7));
}

TEST(GameMoves, ClearTakesTheDigitThenTheMarks) {
    Game game = new_game(kEasyPuzzle);
    const int cell = first_empty(game);
    ASSERT_EQ(game.toggle_mark(cell, 2), Move::kDone);
    ASSERT_EQ(game.place(cell, 5), Move::kDone);
    EXPECT_EQ(game.clear(cell), Move::kDone);
    EXPECT_EQ(game.digit(cell), 0);
    // This also shows that clearing the digit did not bring back the mark made before it:
    // otherwise the toggle would take the 2 off, and the next clear would find nothing and return
    // kUnchanged.
    ASSERT_EQ(game.toggle_mark(cell, 2), Move::kDone);
    EXPECT_EQ(game.clear(cell), Move::kDone);
    EXPECT_EQ(game.marks(cell), 0);
    EXPECT_EQ(game.clear(cell), Move::kUnchanged);
}

TEST(GameMoves, FillMarksGivesEachEmptyCellItsCandidates) {
    Game game = new_game(kEasyPuzzle);
    ASSERT_EQ(game.fill_marks(), Move::kDone);
    for (int cell = 0; cell < kCells; ++cell) {
        SCOPED_TRACE(cell);
        if (game.is_given(cell)) {
            EXPECT_EQ(game.marks(cell), 0);
            continue;
        }
        // The solution's digit is among them, and no digit of a peer is.
        EXPECT_NE(game.marks(cell) & digit_bit(answer(game, cell)), 0);
        for (int other = 0; other < kCells; ++other) {
            // Nothing has been placed, so the digits met here are givens; the 0 of an empty cell
            // is no digit and is passed over.
            if (sees(cell, other) && game.digit(other) != 0) {
                EXPECT_EQ(game.marks(cell) & digit_bit(game.digit(other)), 0);
            }
        }
    }
}

// A scripted game of every kind of move: undoing all of it goes back through each position in
// turn, marks included, and redoing comes forward through the same positions.
TEST(GameHistory, UndoAndRedoRetraceEveryPosition) {
    // The three cells are r1c1, r1c3 and r1c4, all in one row, so a placement in one can reach the
    // marks of the others.
    Game game = new_game(kEasyPuzzle);
    const int a = first_empty(game);
    const int b = first_empty(game, a);
    const int c = first_empty(game, b);
    struct Step {
        const char* name;
        Move (*move)(Game&, int a, int b, int c);
    };
    // The order matters, as each step must change the position to return kDone: "clear c" needs
    // the 9 placed before it, and placing 1 in a also takes the 1 from b's marks, which gives undo
    // a change in a second cell to restore.
    const Step steps[] = {
        {"mark a 1", [](Game& g, int x, int, int) { return g.toggle_mark(x, 1); }},
        {"mark a 2", [](Game& g, int x, int, int) { return g.toggle_mark(x, 2); }},
        {"mark b 1", [](Game& g, int, int y, int) { return g.toggle_mark(y, 1); }},
        {"place 1 in a", [](Game& g, int x, int, int) { return g.place(x, 1); }},
        {"place 9 in c", [](Game& g, int, int, int z) { return g.place(z, 9); }},
        {"clear c", [](Game& g, int, int, int z) { return g.clear(z); }},
        {"unmark b 1 (the placement took it)",
         [](Game& g, int, int y, int) { return g.toggle_mark(y, 6); }},
        {"fill all marks", [](Game& g, int, int, int) { return g.fill_marks(); }},
        {"clear a", [](Game& g, int x, int, int) { return g.clear(x); }},
    };
    // The starting position comes first, so positions[n] is the game after n steps: nine steps
    // make ten positions.
    std::vector<Position> positions{game.position()};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        ASSERT_EQ(step.move(game, a, b, c), Move::kDone);
        positions.push_back(game.position());
    }
    // The test compares before it decrements, so with ten positions the body sees 8 down to 0 and
    // the unsigned index never wraps inside it. That makes nine undos, one for each step, and the
    // one after the loop must fail.
    for (std::size_t back = positions.size() - 1; back-- > 0;) {
        SCOPED_TRACE("undo to position " + std::to_string(back));
        ASSERT_TRUE(game.undo());
        EXPECT_EQ(game.position(), positions[back]);
    }
    EXPECT_FALSE(game.undo());
    // Position 0 is where the undos ended, so the first redo must lead to position 1.
    for (std::size_t forward = 1; forward < positions.size(); ++forward) {
        SCOPED_TRACE("redo to position " + std::to_string(forward));
        ASSERT_TRUE(game.redo());
        EXPECT_EQ(game.position(), positions[forward]);
    }
    EXPECT_FALSE(game.redo());
}

TEST(GameHistory, AMoveAfterUndoDropsTheRedo) {
    Game game = new_game(kEasyPuzzle);
    const int cell = first_empty(game);
    ASSERT_EQ(game.place(cell, 1), Move::kDone);
    ASSERT_TRUE(game.undo());
    // A different kind of move from the one undone, so that a redo wrongly kept would show as a 1
    // in the cell.
    ASSERT_EQ(game.toggle_mark(cell, 5), Move::kDone);
    EXPECT_FALSE(game.redo());
    EXPECT_EQ(game.digit(cell), 0);
}

TEST(GameHistory, KeepsTheLatestPositionsOnly) {
    Game game = new_game(kEasyPuzzle);
    const int cell = first_empty(game);
    // Toggling one mark on and off changes the position every time, so a single cell supplies as
    // many moves as wanted, here ten more than the history holds.
    for (std::size_t move = 0; move < kMostUndoSteps + 10; ++move)
        ASSERT_EQ(game.toggle_mark(cell, 1), Move::kDone);
    EXPECT_EQ(game.past().size(), kMostUndoSteps);
    std::size_t undone = 0;
    while (game.undo()) ++undone;
    // The undos run out ten moves short of the start, because the steps beyond the limit are gone.
    EXPECT_EQ(undone, kMostUndoSteps);
}

TEST(GameGrid, ConflictsTable) {
    struct Case {
        const char* name;
        int second;  // where a second 2 goes, after one in r1c1; no given of its units is a 2
        bool conflict;
    };
    Game game = new_game(kEasyPuzzle);
    const int cell = first_empty(game);
    // The table's cells are chosen relative to r1c1: 2 is r1c3, 36 is r5c1, 10 is r2c2 and 39 is
    // r5c4.
    ASSERT_EQ(cell, 0);
    const Case cases[] = {
        {"same row", 2, true},
        {"same column", 36, true},
        {"same box", 10, true},
        {"no shared unit", 39, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row needs a game of its own, or the second 2 of an earlier row would still be there
        // to clash with r1c1.
        Game fresh = new_game(kEasyPuzzle);
        ASSERT_FALSE(fresh.is_given(c.second));
        ASSERT_EQ(fresh.place(cell, 2), Move::kDone);
        ASSERT_EQ(fresh.place(c.second, 2), Move::kDone);
        // Both cells are asked, since a clash must show at either end, whichever digit was placed
        // first.
        EXPECT_EQ(fresh.in_conflict(cell), c.conflict);
        EXPECT_EQ(fresh.in_conflict(c.second), c.conflict);
    }
    // A given clashing with a digit placed is shown as a clash too.
    const int given = 1;  // r1c2 holds a 3
    ASSERT_TRUE(game.is_given(given));
    ASSERT_EQ(game.place(cell, game.digit(given)), Move::kDone);
    EXPECT_TRUE(game.in_conflict(given));
}

TEST(GameGrid, CheckFlagsWrongDigitsUntilTheyChange) {
    Game game = new_game(kEasyPuzzle);
    const int right = first_empty(game);
    const int wrong = first_empty(game, right);
    // Always a digit from 1 to 9 other than the answer: here 2 % 9 + 1 = 3, and a 9 would wrap to
    // 1.
    const int wrong_digit = answer(game, wrong) % kMaxDigit + 1;
    ASSERT_EQ(game.place(right, answer(game, right)), Move::kDone);
    ASSERT_EQ(game.place(wrong, wrong_digit), Move::kDone);
    // Asking for the wrong cells is not a check: the count below is still 1 after the first call
    // of check().
    EXPECT_EQ(game.wrong_cells(), std::vector<int>{wrong});
    EXPECT_EQ(game.check(), 1);
    EXPECT_EQ(game.checks(), 1);
    EXPECT_TRUE(game.flagged(wrong));
    EXPECT_FALSE(game.flagged(right));
    ASSERT_EQ(game.clear(wrong), Move::kDone);
    // The flag goes with the digit at once, without another check; the check after it finds
    // nothing wrong but is counted all the same.
    EXPECT_FALSE(game.flagged(wrong));
    EXPECT_EQ(game.check(), 0);
    EXPECT_EQ(game.checks(), 2);
}

TEST(GameGrid, SeveralSolutionsCountOnlyDigitsThatCannotBeCompleted) {
    // Four cells of a rectangle within one band emptied from a full grid, where the digits can
    // swap: two completions.
    Grid puzzle = grid_of_line(testing::kEasySolution);
    bool made = false;
    for (int r1 = 0; r1 < kSide && !made; ++r1) {
        // Both rows stay in one band (for r1 = 4, r2 stops before 6), so the two cells of each
        // column share a box. Swapping their digits then leaves every row, column and box with the
        // same digits as before.
        for (int r2 = r1 + 1; r2 < kBoxSide * (r1 / kBoxSide + 1) && !made; ++r2) {
            for (int c1 = 0; c1 < kSide && !made; ++c1) {
                for (int c2 = c1 + 1; c2 < kSide && !made; ++c2) {
                    const int a = r1 * kSide + c1;
                    const int b = r1 * kSide + c2;
                    const int c = r2 * kSide + c1;
                    const int d = r2 * kSide + c2;
                    // Equal digits on both diagonals make the swap possible. In this solution the
                    // first such rectangle is r2c6 and r2c8 with 3 2, above r3c6 and r3c8 with 2
                    // 3.
                    if (digit_in(puzzle, a) == digit_in(puzzle, d) &&
                        digit_in(puzzle, b) == digit_in(puzzle, c)) {
                        // `made` ends all four loops, so just one rectangle is emptied and the
                        // zeros are never compared as if they were digits.
                        for (const int cell : {a, b, c, d}) digit_in(puzzle, cell) = 0;
                        made = true;
                    }
                }
            }
        }
    }
    ASSERT_TRUE(made);
    Game game = testing::new_game_of(puzzle);
    ASSERT_FALSE(game.one_solution());
    int first = 0;
    while (game.is_given(first)) ++first;
    int completable = 0;
    for (int digit = 1; digit <= kMaxDigit; ++digit) {
        SCOPED_TRACE(digit);
        // A copy for each digit, so that every trial starts from the same four empty cells.
        Game trial = game;
        ASSERT_EQ(trial.place(first, digit), Move::kDone);
        const bool completes = count_solutions(trial.position().grid, 1, nullptr) > 0;
        completable += completes ? 1 : 0;
        // The stored solution is only one of the two, so a digit that differs from it is not wrong
        // for that reason alone; what counts is whether the grid can still be completed.
        EXPECT_EQ(trial.wrong_cells().empty(), completes);
    }
    // The 2 and the 3 that can trade places in r2c6.
    EXPECT_EQ(completable, 2);
}

TEST(GameGrid, SolvedOnlyWhenFullAndClashFree) {
    Game game = new_game(kEasyPuzzle);
    std::vector<int> empty;
    for (int cell = 0; cell < kCells; ++cell) {
        if (!game.is_given(cell)) empty.push_back(cell);
    }
    // Every empty cell but the last is filled; writing index + 1 on the left avoids subtracting
    // from an unsigned size.
    for (std::size_t index = 0; index + 1 < empty.size(); ++index)
        ASSERT_EQ(game.place(empty[index], answer(game, empty[index])), Move::kDone);
    EXPECT_FALSE(game.solved());
    const int last = empty.back();
    // With all other cells right, a wrong last digit must clash: r9c9 takes 3, so it gets 4, which
    // row 9 already has. The grid is full, yet not solved.
    ASSERT_EQ(game.place(last, answer(game, last) % kMaxDigit + 1), Move::kDone);
    EXPECT_TRUE(game.full());
    EXPECT_FALSE(game.solved());
    // A digit can be placed straight over another, with no clear between them.
    ASSERT_EQ(game.place(last, answer(game, last)), Move::kDone);
    EXPECT_TRUE(game.solved());
}

TEST(GameTimer, CountsOnlyWhileRunning) {
    std::int64_t now = 1000;
    // The timer reads `now` through the reference, so the test moves time by adding to it and
    // never waits. It starts paused, with nothing elapsed whatever the clock reads.
    Timer timer([&now] { return now; });
    EXPECT_EQ(timer.elapsed_milliseconds(), 0);
    timer.resume();
    now += 1500;
    EXPECT_EQ(timer.elapsed_milliseconds(), 1500);
    timer.pause();
    now += 60000;
    EXPECT_EQ(timer.elapsed_milliseconds(), 1500);
    timer.resume();
    now += 500;
    // 1500 from the first run and 500 from the second; the 60000 between them fell in the pause.
    EXPECT_EQ(timer.elapsed_milliseconds(), 2000);
    // Set while running, the new value replaces the 2000 and counting goes on from this moment:
    // 10000 + 250.
    timer.set_elapsed(10000);
    now += 250;
    EXPECT_EQ(timer.elapsed_milliseconds(), 10250);
}

TEST(GameTimer, ClockTextTable) {
    // Part seconds are dropped, not rounded, so 59999 stays 0:59. Minutes get a leading zero only
    // once there are hours: 3725000 is 3600 + 120 + 5 seconds, 1:02:05.
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "0:00"}, {59999, "0:59"}, {61000, "1:01"}, {3600000, "1:00:00"}, {3725000, "1:02:05"},
    };
    for (const auto& [milliseconds, text] : cases) EXPECT_EQ(clock_text(milliseconds), text);
}

}  // namespace
}  // namespace tessarin::game
