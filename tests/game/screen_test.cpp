// The screens without a terminal: the session's keys drawn on a canvas in memory. The layouts
// by size, pencil marks inside the cells or beside the board, pause hiding the board and
// stopping the clock, the save and quit prompts, and puzzles typed at the menu.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "e2e/run_program.h"
#include "game_fixtures.h"
#include "tui/canvas.h"
#include "tui/keys.h"
#include "tui/session.h"
#include "tui/view.h"

namespace tessarin::tui {
namespace {

using game::testing::kEasyPuzzle;

// A session with a clock the test moves by hand. The clock's lambda captures this, so a Screenful
// must stay where it was built: a copy's session would read the original's time. now is declared
// before session so that it is initialized before the session can ask for it.
struct Screenful {
    explicit Screenful(std::string play_directory = {})
        : session({std::move(play_directory), [this] { return now; }}) {}
    void keys(const std::vector<int>& typed) {
        for (const int key : typed) session.handle(key);
    }
    void type(const std::string& text) {
        for (const char c : text) session.handle(c);
    }
    // Draws on a new canvas each time, so nothing from an earlier drawing can satisfy or spoil a
    // check.
    std::string drawn(int rows = 24, int columns = 80) {
        BufferCanvas canvas(rows, columns, false);
        draw(session, canvas);
        return canvas.text();
    }
    // In milliseconds; it moves only when a test adds to it.
    std::int64_t now = 0;
    Session session;
};

// The canvas text has a newline between rows, so a text containing one can match across two rows,
// as TooSmallSaysSo does.
bool shows(const std::string& screen, const std::string& text) {
    return screen.find(text) != std::string::npos;
}

TEST(Screen, LayoutsTable) {
    struct Case {
        int rows, columns;
        bool fits, large;
    };
    // The rows sit on the limits. 15 rows and 51 columns each fall one short of the 52x16 minimum.
    // The large board needs both 40 rows and 80 columns: 39x200 and 60x79 each miss one of them by
    // one, however much room the other side has.
    const Case cases[] = {
        {24, 80, true, false},  {20, 60, true, false}, {15, 80, false, false},
        {24, 51, false, false}, {40, 80, true, true},  {39, 200, true, false},
        {60, 79, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.columns) + "x" + std::to_string(c.rows));
        const Layout layout = layout_for(c.rows, c.columns);
        EXPECT_EQ(layout.fits, c.fits);
        // The other fields of a layout that does not fit are not checked.
        if (!c.fits) continue;
        EXPECT_EQ(layout.large, c.large);
        // The board must leave the bottom row free: with 24 rows it may reach no further than the
        // first 23.
        EXPECT_LE(layout.board_top + layout.board_height, c.rows - 1);
        EXPECT_LE(layout.panel_left + layout.panel_width, c.columns);
    }
}

TEST(Screen, PencilMarksInsideLargeCellsOrBesideTheBoard) {
    Screenful screen;
    screen.session.play(game::game_from_line(kEasyPuzzle));
    // The n turns on notes, so the digits after it become marks in r1c1, where the cursor starts,
    // and not placements.
    screen.keys({'n', '1', '5', '9'});
    const std::string compact = screen.drawn();
    EXPECT_TRUE(shows(compact, "r1c1 notes: 1 5 9")) << compact;
    EXPECT_TRUE(shows(compact, "| . [3]")) << compact;  // the marked cell's dot
    const std::string large = screen.drawn(42, 80);
    // r1c1's three rows of marks, under the top line of the board.
    EXPECT_TRUE(shows(large, "|1    :")) << large;
    // Marks lie as on a keypad, three to a row with a space between: digit d is in row (d - 1) / 3
    // and column 2 * ((d - 1) % 3), counted from 0. So 5 is in row 1 after two spaces, and 9 in
    // row 2 after four.
    EXPECT_TRUE(shows(large, "|  5  :")) << large;
    EXPECT_TRUE(shows(large, "|    9:")) << large;
}

TEST(Screen, PauseHidesTheBoardAndStopsTheClock) {
    Screenful screen;
    screen.session.play(game::game_from_line(kEasyPuzzle));
    screen.now += 5000;
    screen.keys({'p'});
    EXPECT_EQ(screen.session.screen(), Screen::kPaused);
    screen.now += 60000;
    const std::string paused = screen.drawn();
    EXPECT_TRUE(shows(paused, "Paused")) << paused;
    // [3] is the given in r1c2 as the board draws it, so its absence shows that the board is
    // hidden.
    EXPECT_FALSE(shows(paused, "[3]")) << paused;
    EXPECT_TRUE(shows(paused, "0:05")) << paused;
    screen.keys({'x'});
    screen.now += 2000;
    // 5000 before the pause and 2000 after it; the 60000 spent paused are left out.
    EXPECT_EQ(screen.session.elapsed_milliseconds(), 7000);
    EXPECT_TRUE(shows(screen.drawn(), "[3]"));
}

TEST(Screen, TooSmallSaysSo) {
    Screenful screen;
    screen.session.play(game::game_from_line(kEasyPuzzle));
    const std::string small = screen.drawn(12, 40);
    // drawn takes rows first, but the message gives columns first: 12 rows by 40 columns reads
    // 40x12.
    EXPECT_TRUE(shows(small, "too small: 40x12, needs\n52x16.")) << small;
    EXPECT_FALSE(shows(small, "[3]")) << small;
}

TEST(Screen, QuitAsksOnlyWithUnsavedMoves) {
    struct Case {
        const char* name;
        std::vector<int> keys;
        bool finished;
        Screen screen;
    };
    // The 1 places a digit in r1c1 and so makes the game unsaved; moving the cursor does not.
    const Case cases[] = {
        {"no moves: quits", {'q'}, true, Screen::kPlaying},
        {"only moved the cursor: quits", {'l', 'j', 'q'}, true, Screen::kPlaying},
        {"a move: asks", {'1', 'q'}, false, Screen::kConfirmQuit},
        {"asks, n quits", {'1', 'q', 'n'}, true, Screen::kConfirmQuit},
        {"asks, Esc plays on", {'1', 'q', key::kEscape}, false, Screen::kPlaying},
        {"asks, y asks for a name", {'1', 'q', 'y'}, false, Screen::kSaveName},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Screenful screen;
        screen.session.play(game::game_from_line(kEasyPuzzle));
        screen.keys(c.keys);
        EXPECT_EQ(screen.session.finished(), c.finished);
        // Once the session has finished its screen no longer matters, so the value in those rows
        // of the table is not compared.
        if (!c.finished) {
            EXPECT_EQ(screen.session.screen(), c.screen);
        }
    }
}

TEST(Screen, SaveThenQuitFromThePrompt) {
    e2e::TempDir directory;
    Screenful screen(directory.path + "/");
    screen.session.play(game::game_from_line(kEasyPuzzle));
    screen.keys({'1', 'q', 'y'});
    screen.type("bad/name");
    screen.keys({key::kEnter});
    EXPECT_TRUE(shows(screen.drawn(), "A name needs 1 to 200 bytes")) << screen.drawn();
    // The refused name stays in the prompt, so its eight characters have to be erased; one left
    // over would become part of the next name.
    for (int erase = 0; erase < 8; ++erase) screen.keys({key::kBackspace});
    screen.type("fine");
    screen.keys({key::kEnter});
    // The save completes the quit that led to the prompt, with no second q.
    EXPECT_TRUE(screen.session.finished());
    EXPECT_NE(e2e::read_file(directory.path + "/Paused/fine.txt"), "<missing>");
}

TEST(Screen, PuzzlesTypedAtTheMenuTable) {
    struct Case {
        const char* name;
        std::string line;
        Screen screen;
        const char* says;
    };
    // Two 1s in the first row rule out a solution, and the puzzle is refused at the prompt. An
    // empty grid has many solutions but is still played, with a warning.
    const Case cases[] = {
        {"a good puzzle", kEasyPuzzle, Screen::kPlaying, "checks 0"},
        {"no solution", "11" + std::string(79, '0'), Screen::kEntry,
         "This puzzle has no solution."},
        {"too short", "123", Screen::kEntry, "Enter a puzzle"},
        {"several solutions", std::string(81, '.'), Screen::kPlaying, "more than one solution"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Screenful screen;
        // The menu opens on its first entry, so an entry's number is also how many times Down is
        // pressed to reach it.
        const int entry = static_cast<int>(MenuEntry::kEnterPuzzle);
        for (int down = 0; down < entry; ++down) screen.keys({key::kDown});
        screen.keys({key::kEnter});
        ASSERT_EQ(screen.session.screen(), Screen::kEntry);
        screen.type(c.line);
        screen.keys({key::kEnter});
        EXPECT_EQ(screen.session.screen(), c.screen);
        EXPECT_TRUE(shows(screen.drawn(), c.says)) << screen.drawn();
    }
}

TEST(Screen, HelpOverlayAndBack) {
    Screenful screen;
    screen.session.play(game::game_from_line(kEasyPuzzle));
    screen.keys({'?'});
    const std::string help = screen.drawn();
    EXPECT_TRUE(shows(help, "undo, redo")) << help;
    // The help replaces the board and is not drawn beside it.
    EXPECT_FALSE(shows(help, "[3]"));
    screen.keys({'z'});
    EXPECT_EQ(screen.session.screen(), Screen::kPlaying);
}

}  // namespace
}  // namespace tessarin::tui
