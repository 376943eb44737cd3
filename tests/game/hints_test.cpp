// The staged hints: what each stage names, highlights and says on fixtures whose next step is
// known, that the hint follows the player's own grid and marks, wrong digits first, and that a
// hint applied is not given again.
#include "game/hints.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game_fixtures.h"
#include "rater/explain.h"
#include "rater/ladder.h"

namespace tessarin::game {
namespace {

using testing::cell_named;
using testing::kEasyPuzzle;
using testing::kEasySolution;
using testing::new_game;

std::vector<int> box_cells(int box) {
    std::vector<int> cells;
    for (int cell = 0; cell < kCells; ++cell) {
        if (box_of(cell / kSide, cell % kSide) == box) cells.push_back(cell);
    }
    return cells;
}

bool has_line(const Hint& hint, const std::string& line) {
    return std::find(hint.lines.begin(), hint.lines.end(), line) != hint.lines.end();
}

TEST(HintStages, FullHouseOnTheLastEmptyCell) {
    std::string line = kEasySolution;
    const int cell = cell_named("r5c5");
    const char digit = line[static_cast<std::size_t>(cell)];
    line[static_cast<std::size_t>(cell)] = '0';
    Game game = new_game(line);
    Hints hints;

    const Hint& first = hints.advance(game);
    EXPECT_EQ(first.kind, HintKind::kStep);
    EXPECT_EQ(first.stage, 1);
    // Every unit of r5c5 has it as its last empty cell: the rater names the box.
    EXPECT_EQ(first.lines.front(), "Look for a full house in box 5.");
    EXPECT_EQ(first.area, box_cells(4));
    EXPECT_TRUE(first.pattern.empty());
    EXPECT_TRUE(first.targets.empty());
    EXPECT_FALSE(first.applicable);

    const Hint& second = hints.advance(game);
    EXPECT_EQ(second.stage, 2);
    EXPECT_EQ(second.pattern, box_cells(4));
    EXPECT_TRUE(second.targets.empty());

    const Hint& third = hints.advance(game);
    EXPECT_EQ(third.stage, 3);
    EXPECT_EQ(third.targets, std::vector<int>{cell});
    EXPECT_TRUE(has_line(third, std::string("So r5c5 is ") + digit + "."));
    EXPECT_TRUE(has_line(third, std::string("r5c5 is the last empty cell of box 5, so it takes "
                                            "the missing ") +
                                    digit + "."));
    EXPECT_TRUE(third.applicable);
    // More presses stay at the last stage; the three count as one hint.
    EXPECT_EQ(hints.advance(game).stage, 3);
    EXPECT_EQ(game.hints(), 1);

    EXPECT_TRUE(hints.apply(game));
    EXPECT_TRUE(game.solved());
    EXPECT_EQ(hints.shown(game), nullptr);
    EXPECT_FALSE(hints.apply(game));
}

// The Easy puzzle's first steps are known; each hint is the step after the player's own moves,
// not the puzzle's first, and rests on the player's digits too.
TEST(HintStages, FollowThePlayersGrid) {
    struct Case {
        std::vector<std::pair<const char*, int>> moves;
        const char* first_line;
        const char* move_line;
        // The cells that make the single: the copies of its digit shutting it out of the box's
        // other empty cells.
        std::vector<const char*> pattern;
    };
    const Case cases[] = {
        {{},
         "Look for a hidden single in box 5.",
         "So r5c5 is 3.",
         {"r2c6", "r4c7", "r5c5", "r6c3", "r7c4"}},
        {{{"r5c5", 3}},
         "Look for a hidden single in box 5.",
         "So r5c6 is 1.",
         {"r4c2", "r5c6", "r6c8", "r8c4"}},
        // The player's own 1 in r3c5 is one of the copies that shut the 1 out of box 5.
        {{{"r3c5", 1}},
         "Look for a hidden single in box 5.",
         "So r5c6 is 1.",
         {"r3c5", "r4c2", "r5c6", "r6c8", "r8c4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.move_line);
        Game game = new_game(kEasyPuzzle);
        for (const auto& [cell, digit] : c.moves)
            ASSERT_EQ(game.place(cell_named(cell), digit), Move::kDone);
        Hints hints;
        EXPECT_EQ(hints.advance(game).lines.front(), c.first_line);
        std::vector<int> pattern;
        for (const char* cell : c.pattern) pattern.push_back(cell_named(cell));
        EXPECT_EQ(hints.advance(game).pattern, pattern);
        EXPECT_TRUE(has_line(hints.advance(game), c.move_line));
    }
}

// The game at the Hard puzzle's first removal, reached by the placements the rater makes before
// it.
Game at_first_removal(std::vector<rater::Step>& trace) {
    Game game = new_game(
        "200000006004087309008600000005904700000178000009306200000001900302890400500000008");
    rater::rate(game.puzzle(), &trace);
    for (const rater::Step& step : trace) {
        if (step.cell < 0) break;
        EXPECT_EQ(game.place(step.cell, step.digit), Move::kDone);
    }
    return game;
}

// Each stage tells the next part of the rater's staged hint for the step, in the rater's order:
// where to look, then the pattern, then the move with the rater's sentence on it.
TEST(HintStages, TellTheRatersStagedHintInItsOrder) {
    std::vector<rater::Step> trace;
    std::vector<Game> games = {new_game(kEasyPuzzle), at_first_removal(trace)};
    for (Game& game : games) {
        Hints hints;
        const std::vector<std::string> first = hints.advance(game).lines;
        ASSERT_EQ(hints.shown(game)->kind, HintKind::kStep);
        const rater::StagedHint staged = rater::staged_hint(hints.step());
        SCOPED_TRACE(staged.move);
        const std::string more = "H again shows more.";
        EXPECT_EQ(first, (std::vector<std::string>{staged.look, more}));
        EXPECT_EQ(hints.advance(game).lines,
                  (std::vector<std::string>{staged.look, staged.pattern, more}));
        EXPECT_EQ(
            hints.advance(game).lines,
            (std::vector<std::string>{staged.look, staged.pattern, staged.move,
                                      rater::explain_step(hints.step()), "Enter applies it."}));
    }
}

TEST(HintStages, AMoveStartsANewHint) {
    Game game = new_game(kEasyPuzzle);
    Hints hints;
    hints.advance(game);
    hints.advance(game);
    ASSERT_EQ(game.place(cell_named("r5c5"), 3), Move::kDone);
    EXPECT_EQ(hints.shown(game), nullptr);
    const Hint& next = hints.advance(game);
    EXPECT_EQ(next.stage, 1);
    hints.advance(game);
    EXPECT_TRUE(has_line(hints.advance(game), "So r5c6 is 1."));
    EXPECT_EQ(game.hints(), 2);
}

TEST(HintStages, WrongDigitsComeFirst) {
    Game game = new_game(kEasyPuzzle);
    ASSERT_EQ(game.place(cell_named("r1c1"), 9), Move::kDone);  // the solution has 1
    ASSERT_EQ(game.place(cell_named("r2c9"), 1), Move::kDone);  // right
    Hints hints;
    const Hint& hint = hints.advance(game);
    EXPECT_EQ(hint.kind, HintKind::kWrongDigits);
    EXPECT_EQ(hint.lines.front(), "r1c1 holds a digit the solution does not.");
    EXPECT_EQ(hint.targets, std::vector<int>{cell_named("r1c1")});
    EXPECT_EQ(hints.advance(game).kind, HintKind::kWrongDigits);
    EXPECT_TRUE(hints.apply(game));
    EXPECT_EQ(game.digit(cell_named("r1c1")), 0);
    EXPECT_EQ(game.digit(cell_named("r2c9")), 1);
    EXPECT_EQ(hints.advance(game).kind, HintKind::kStep);
}

// The board the rater is asked about: the player's marks narrow it only while every marked
// cell keeps its solution's digit.
TEST(HintBoard, MarksTable) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, int>> marks;  // toggled in r1c1 (solution 1)
        rater::Mask expected;                            // r1c1's candidates on the board
    };
    const Game fresh = new_game(kEasyPuzzle);
    const rater::Mask all = rater::board_from_grid(fresh.position().grid).candidates[0];
    const Case cases[] = {
        {"no marks", {}, all},
        {"marks keeping the solution's digit",
         {{"r1c1", 1}, {"r1c1", 2}},
         static_cast<rater::Mask>(digit_bit(1) | digit_bit(2))},
        {"marks ruling it out elsewhere", {{"r1c1", 1}, {"r1c3", 5}}, all},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game game = fresh;
        for (const auto& [cell, digit] : c.marks)
            ASSERT_EQ(game.toggle_mark(cell_named(cell), digit), Move::kDone);
        EXPECT_EQ(board_for(game).candidates[0], c.expected);
    }
}

// A removal: on the Hard puzzle's first, reached by its placements before it, every stage
// shows its part, and once applied the removal stays in the marks and is not hinted again.
TEST(HintStages, ARemovalAppliedIsRemembered) {
    std::vector<rater::Step> trace;
    Game game = at_first_removal(trace);
    const auto removal = std::find_if(trace.begin(), trace.end(),
                                      [](const rater::Step& step) { return step.cell < 0; });
    ASSERT_NE(removal, trace.end());

    Hints hints;
    const Hint& first = hints.advance(game);
    ASSERT_EQ(first.kind, HintKind::kStep);
    EXPECT_EQ(hints.step().technique, removal->technique);
    EXPECT_EQ(first.lines.front().rfind("Look for ", 0), 0U) << first.lines.front();
    EXPECT_NE(first.lines.front().find(rater::technique_title(removal->technique).substr(1)),
              std::string::npos)
        << first.lines.front();
    EXPECT_FALSE(first.area.empty());
    const Hint& second = hints.advance(game);
    ASSERT_FALSE(second.pattern.empty());
    for (const int cell : second.pattern) EXPECT_EQ(game.digit(cell), 0);
    const Hint& third = hints.advance(game);
    std::vector<int> removed;
    for (const rater::Removal& each : removal->removals) removed.push_back(each.cell);
    EXPECT_EQ(third.targets, removed);
    EXPECT_EQ(third.lines[2].rfind("So ", 0), 0U) << third.lines[2];
    EXPECT_NE(third.lines[2].find(" loses "), std::string::npos) << third.lines[2];

    ASSERT_TRUE(hints.apply(game));
    for (const rater::Removal& each : removal->removals) {
        SCOPED_TRACE(each.cell);
        EXPECT_EQ(game.marks(each.cell) & each.digits, 0);
        const int truth = digit_in(game.solution(), each.cell);
        EXPECT_NE(game.marks(each.cell) & digit_bit(truth), 0);
    }
    hints.advance(game);
    const rater::Step& next = hints.step();
    const bool same = next.cell < 0 && next.technique == removal->technique &&
                      next.removals.size() == removal->removals.size() &&
                      std::equal(next.removals.begin(), next.removals.end(),
                                 removal->removals.begin(), [](const auto& a, const auto& b) {
                                     return a.cell == b.cell && a.digits == b.digits;
                                 });
    EXPECT_FALSE(same) << rater::describe_step(next);
}

TEST(HintStages, TechniqueTitlesTable) {
    const std::pair<rater::Technique, const char*> cases[] = {
        {rater::Technique::kFullHouse, "Full house"},
        {rater::Technique::kNakedPair, "Naked pair"},
        {rater::Technique::kXWing, "X-Wing"},
        {rater::Technique::kXYZWing, "XYZ-Wing"},
        {rater::Technique::kFinnedXWing, "Finned X-Wing"},
        {rater::Technique::kAlsXZ, "ALS-XZ"},
        {rater::Technique::kXYChain, "XY-Chain"},
        {rater::Technique::kBugPlusOne, "BUG plus one"},
        {rater::Technique::kUniqueRectangle1, "Unique rectangle 1"},
    };
    for (const auto& [technique, title] : cases)
        EXPECT_EQ(rater::technique_title(technique), title);
}

}  // namespace
}  // namespace tessarin::game
