// The built tessarin in a real terminal (tmux): a whole solution typed through the keys ends
// in Solved; undo and redo; a save and its files; a hint naming its technique and applied with
// Enter; no colour under NO_COLOR or --no-color; box drawing by the locale; resizing; and the
// refusals made before the screen starts.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "e2e/run_program.h"
#include "game_fixtures.h"
#include "tmux_session.h"

namespace tessarin::game {
namespace {

using e2e::read_file;
using e2e::TempDir;
using testing::kEasyPuzzle;
using testing::kEasySolution;
using testing::TmuxSession;

// Plays the built game from outside: a test starts it inside tmux in a fresh directory, sends
// keys, waits for a text to appear or go, then checks the screen captured last. The game draws in
// its own time, so cells are read only after such a wait, and "checks 0" is the sign that it is up
// and can be sent keys. Two helpers build the shell command, and another cuts one cell out of the
// captured text. The refusals run through run_program and need no tmux. REQUIRE_TMUX returns from
// the function it stands in, so it belongs in the test body, before a session is made.
#define REQUIRE_TMUX() \
    if (!testing::have_tmux()) GTEST_SKIP() << "tmux is not installed"

// The result is read by a shell, with nothing quoted: "LC_ALL=C NO_COLOR=1" becomes two
// assignments for env, and a value holding a space or a quote would be split or misread.
std::string game_command(const std::string& environment, const std::string& options) {
    return "env " + environment + " " + TESSARIN_GAME_PATH + " " + options;
}

// The C locale gives borders of plain ASCII, one byte a character, which the byte offsets in
// cell_on_screen depend on.
std::string plain_game(const std::string& options = "--puzzle " + kEasyPuzzle) {
    return game_command("LC_ALL=C", options);
}

// The compact board's cell as drawn (three characters), rows and columns from 0, read from the
// text of an 80x24 screen: the status line, then the board.
std::string cell_on_screen(const std::string& screen, int row, int column) {
    // Only text ended by a newline becomes a line; whatever follows the last newline is dropped.
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end = screen.find('\n'); end != std::string::npos;
         start = end + 1, end = screen.find('\n', start)) {
        lines.push_back(screen.substr(start, end - start));
    }
    const int line = 2 + row + row / 3;
    const int first = 1 + column * 3 + column / 3;
    const auto y = static_cast<std::size_t>(line);
    const auto x = static_cast<std::size_t>(first);
    // A short or missing line gives a text no cell can equal, so the test fails with a readable
    // message instead of reading out of range.
    if (y >= lines.size() || lines[y].size() < x + 3) return "<off screen>";
    return lines[y].substr(x, 3);
}

// The keys that fill every empty cell with the solution's digit, snaking down the rows.
std::vector<std::string> solving_keys() {
    // The path assumes the cursor starts at the top left cell. Even rows are walked rightwards and
    // odd rows leftwards, so one "j" at a row's end lands on the next row's first cell.
    std::vector<std::string> keys;
    for (int row = 0; row < kSide; ++row) {
        for (int step = 0; step < kSide; ++step) {
            // In row 1 step 0 is column 8, right below the end of row 0, and step 8 is column 0.
            const int column = row % 2 == 0 ? step : kSide - 1 - step;
            const int index = row * kSide + column;
            const auto cell = static_cast<std::size_t>(index);
            if (kEasyPuzzle[cell] == '0') keys.emplace_back(1, kEasySolution[cell]);
            // Nine cells need eight moves; a ninth would be a step past the row's last cell.
            if (step + 1 < kSide) keys.emplace_back(row % 2 == 0 ? "l" : "h");
        }
        keys.emplace_back("j");
    }
    return keys;
}

TEST(TerminalGame, ASolutionTypedInIsSolved) {
    REQUIRE_TMUX();
    // The directory is declared before the session so that it is destroyed after it: the server is
    // killed while its socket's directory still exists.
    TempDir directory;
    TmuxSession game(directory.path, plain_game(), 80, 24);
    ASSERT_TRUE(game.wait_for("checks 0")) << game.last_screen();
    game.send(solving_keys());
    ASSERT_TRUE(game.wait_for("Solved in")) << game.last_screen();
    EXPECT_NE(game.last_screen().find("with 0 hints and 0 checks"), std::string::npos);
    // With moves made and nothing saved, q asks first, and "n" leaves without a save. Only then
    // can the session end.
    game.send({"q"});
    ASSERT_TRUE(game.wait_for("Save before quitting?")) << game.last_screen();
    game.send({"n"});
    EXPECT_TRUE(game.wait_for_end());
}

TEST(TerminalGame, UndoRedoAndSave) {
    REQUIRE_TMUX();
    TempDir directory;
    TmuxSession game(directory.path, plain_game(), 80, 24);
    ASSERT_TRUE(game.wait_for("checks 0")) << game.last_screen();
    EXPECT_EQ(cell_on_screen(game.last_screen(), 0, 0), "   ");
    EXPECT_EQ(cell_on_screen(game.last_screen(), 0, 1), "[3]");
    game.send({"4"});
    ASSERT_TRUE(game.wait_for("!4!")) << game.last_screen();  // r3c1 holds a 4
    game.send({"BSpace", "1"});
    ASSERT_TRUE(game.wait_without("!4!")) << game.last_screen();
    EXPECT_EQ(cell_on_screen(game.last_screen(), 0, 0), " 1 ");
    game.send({"u"});
    // Cells of one box touch, so " 1 [3]" is r1c1 together with the given beside it. That is a
    // narrower match than " 1 " alone, which other cells could show.
    ASSERT_TRUE(game.wait_without(" 1 [3]")) << game.last_screen();
    EXPECT_EQ(cell_on_screen(game.last_screen(), 0, 0), "   ");
    game.send({"r"});
    ASSERT_TRUE(game.wait_for(" 1 [3]")) << game.last_screen();

    game.send({"s"});
    ASSERT_TRUE(game.wait_for("Save as")) << game.last_screen();
    // Sent literally through type, so the name's words and space are never looked up as key names.
    game.type("tmux game");
    game.send({"Enter"});
    ASSERT_TRUE(game.wait_for("Saved as Paused/tmux game.txt.")) << game.last_screen();
    // The text file holds the givens and then the current grid, 81 characters each. Index kCells
    // is therefore the first character of the second half, r1c1, where the 1 was entered.
    std::string expected = kEasyPuzzle + kEasyPuzzle;
    expected[kCells] = '1';
    EXPECT_EQ(read_file(directory.path + "/Paused/tmux game.txt"), expected);
    // rfind from position 0 succeeds only for a prefix, so just the heading line is pinned and the
    // rest of the format is left open.
    EXPECT_EQ(read_file(directory.path + "/Paused/tmux game.tessarin")
                  .rfind("tessarin saved game 1\n", 0),
              0U);
    // Saving again under the same name asks first.
    game.send({"s", "Enter"});
    ASSERT_TRUE(game.wait_for("exists: replace it? (y/n)")) << game.last_screen();
    game.send({"y"});
    ASSERT_TRUE(game.wait_for("Saved as Paused/tmux game.txt.")) << game.last_screen();
    // Nothing has changed since the save, so no question is expected here and q alone must end the
    // session.
    game.send({"q"});
    EXPECT_TRUE(game.wait_for_end());
}

TEST(TerminalGame, AHintNamesItsTechniqueThenAppliesItsMove) {
    REQUIRE_TMUX();
    TempDir directory;
    TmuxSession game(directory.path, plain_game(), 80, 24);
    ASSERT_TRUE(game.wait_for("checks 0")) << game.last_screen();
    game.send({"H"});
    ASSERT_TRUE(game.wait_for("Look for a hidden single in box 5.")) << game.last_screen();
    EXPECT_NE(game.last_screen().find("hints 1"), std::string::npos);
    // A hint unfolds in stages, one for each H: first the technique and its box, then the cell,
    // then the digit. Two more presses after the first reach the last stage.
    game.send({"H", "H"});
    ASSERT_TRUE(game.wait_for("So r5c5 is 3.")) << game.last_screen();
    game.send({"Enter"});
    ASSERT_TRUE(game.wait_without("So r5c5 is 3.")) << game.last_screen();
    // Screen cells count from 0, so r5c5 is 4, 4. The blanks around the 3 show an entered digit; a
    // given would read "[3]".
    EXPECT_EQ(cell_on_screen(game.last_screen(), 4, 4), " 3 ");
}

// SGR parameters that set a colour: 30-38 and 40-48 (39 and 49 put the default back), and the
// bright ones.
bool shows_colour(const std::string& screen) {
    static const std::regex kSgr("\x1b\\[([0-9;]*)m");
    for (auto match = std::sregex_iterator(screen.begin(), screen.end(), kSgr);
         match != std::sregex_iterator(); ++match) {
        // The added ";" closes the last parameter, so the loop sees them all: "0;36" becomes
        // "0;36;" and yields 0, then 36, which is a colour.
        std::string parameters = (*match)[1].str() + ";";
        for (std::size_t start = 0, end = parameters.find(';'); end != std::string::npos;
             start = end + 1, end = parameters.find(';', start)) {
            const std::string number = parameters.substr(start, end - start);
            // A bare reset has no digits, and std::stoi throws on an empty string.
            if (number.empty()) continue;
            const int value = std::stoi(number);
            // Bold, underline and reverse (1, 4 and 7) fall outside the ranges, so a screen marked
            // only by them counts as colourless. An indexed colour such as "38;5;2" is settled at
            // 38, before its index could be taken for a code of its own.
            if ((value >= 30 && value <= 38) || (value >= 40 && value <= 48) ||
                (value >= 90 && value <= 107)) {
                return true;
            }
        }
    }
    return false;
}

TEST(TerminalGame, ColoursTable) {
    REQUIRE_TMUX();
    struct Case {
        const char* name;
        std::string environment;
        std::string options;
        bool colour;
    };
    const std::string puzzle = "--puzzle " + kEasyPuzzle;
    const Case cases[] = {
        {"colours by default", "LC_ALL=C", puzzle, true},
        {"NO_COLOR", "LC_ALL=C NO_COLOR=1", puzzle, false},
        {"--no-color", "LC_ALL=C", "--no-color " + puzzle, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir directory;
        TmuxSession game(directory.path, game_command(c.environment, c.options), 80, 24);
        ASSERT_TRUE(game.wait_for("checks 0")) << game.last_screen();
        // The cursor's house and a hint's highlights are on screen.
        game.send({"H", "H"});
        ASSERT_TRUE(game.wait_for("The cell: r5c5.")) << game.last_screen();
        // The waits capture plain text, so the colours need a second capture that keeps the escape
        // sequences.
        const std::string screen = game.screen(true);
        EXPECT_EQ(shows_colour(screen), c.colour) << screen;
        // The given marker is there either way.
        EXPECT_NE(screen.find("[3]"), std::string::npos);
    }
}

TEST(TerminalGame, BoxDrawingFollowsTheLocale) {
    REQUIRE_TMUX();
    const std::pair<const char*, const char*> cases[] = {
        {"LC_ALL=C.UTF-8", "\u2554\u2550\u2550"},  // the double-line corner and run
        {"LC_ALL=C", "+---------+"},
    };
    for (const auto& [environment, top] : cases) {
        SCOPED_TRACE(environment);
        TempDir directory;
        // Built with game_command because plain_game would fix the locale to C.
        TmuxSession game(directory.path, game_command(environment, "--puzzle " + kEasyPuzzle), 80,
                         24);
        EXPECT_TRUE(game.wait_for(top)) << game.last_screen();
    }
}

TEST(TerminalGame, RedrawsOnResize) {
    REQUIRE_TMUX();
    TempDir directory;
    TmuxSession game(directory.path, plain_game(), 80, 24);
    ASSERT_TRUE(game.wait_for("checks 0")) << game.last_screen();
    game.send({"l", "5"});  // r1c2 is a given: refused
    ASSERT_TRUE(game.wait_for("That cell holds a given.")) << game.last_screen();
    game.resize(60, 20);
    ASSERT_TRUE(game.wait_for("+---------+---------+---------+")) << game.last_screen();
    EXPECT_NE(game.last_screen().find("checks 0"), std::string::npos);
    // The compact board takes 9 rows and 4 borders, 13 lines, and the status line makes 14: more
    // than 12 rows can hold.
    game.resize(40, 12);
    ASSERT_TRUE(game.wait_for("too small")) << game.last_screen();
    EXPECT_NE(game.last_screen().find("40x12"), std::string::npos);
    game.resize(80, 24);
    ASSERT_TRUE(game.wait_without("too small")) << game.last_screen();
    // The absence of "too small" would also be true of a blank screen, so the board's return is
    // waited for separately before a cell is read.
    ASSERT_TRUE(game.wait_for("checks 0")) << game.last_screen();
    EXPECT_EQ(cell_on_screen(game.last_screen(), 0, 1), "[3]");
}

TEST(TerminalGame, ANewPuzzleShowsItsLevelAndSeed) {
    REQUIRE_TMUX();
    TempDir directory;
    TmuxSession game(directory.path, plain_game("--level expert --seed 5"), 80, 24);
    ASSERT_TRUE(game.wait_for("checks 0")) << game.last_screen();
    EXPECT_NE(game.last_screen().find("tessarin  expert "), std::string::npos);
    // The space after the 5 keeps a seed such as 57 from matching.
    EXPECT_NE(game.last_screen().find("seed 5 "), std::string::npos);
}

// Ctrl-C puts the terminal back and ends the game as the interrupt does (the shell around it
// sees 130); q without moves ends it with 0.
TEST(TerminalGame, EndingsTable) {
    REQUIRE_TMUX();
    const std::pair<const char*, const char*> cases[] = {{"C-c", "EXIT=130"}, {"q", "EXIT=0"}};
    for (const auto& [key, status] : cases) {
        SCOPED_TRACE(key);
        TempDir directory;
        // The trap keeps bash itself alive through Ctrl-C so that it can print the game's status,
        // and the sleep holds the session open long enough to read it. 130 is 128 plus 2, the
        // number of SIGINT. The game's command sits inside single quotes and so must contain none.
        const std::string command =
            "bash -c 'trap \"echo interrupted\" INT; " + plain_game() + "; echo EXIT=$?; sleep 30'";
        TmuxSession game(directory.path, command, 80, 24);
        ASSERT_TRUE(game.wait_for("checks 0")) << game.last_screen();
        game.send({key});
        ASSERT_TRUE(game.wait_for(status)) << game.last_screen();
        // The board must be gone from the screen once the game has ended, whichever way it ended.
        EXPECT_EQ(game.last_screen().find("[3]"), std::string::npos) << game.last_screen();
    }
}

// Refusals before any screen: on standard error, with the tools' exit statuses.
TEST(TerminalGame, RefusalsTable) {
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        int status;
        std::string message;
    };
    // Status 2 goes with arguments that are wrong in themselves, 1 with well-formed ones that
    // cannot be served here. The first puzzle is 81 characters long and has two 1s in its top row,
    // which no solution allows.
    const Case cases[] = {
        {"no solution",
         {"--puzzle", "11" + std::string(79, '0')},
         2,
         "tessarin: This puzzle has no solution.\n"},
        {"malformed puzzle", {"--puzzle", "123"}, 2, "tessarin: "},
        {"two starts",
         {"--puzzle", kEasyPuzzle, "--level", "easy"},
         2,
         "tessarin: give only one of --puzzle, --level and --resume\n"},
        {"seed alone", {"--seed", "5"}, 2, "tessarin: --seed goes with --level\n"},
        {"unknown level", {"--level", "impossible"}, 2, "tessarin: unknown level 'impossible'"},
        {"no saved game",
         {"--resume", "nothing"},
         1,
         "tessarin: There is no saved game of that name.\n"},
        {"no terminal",
         {"--puzzle", kEasyPuzzle},
         1,
         "tessarin: the game needs a terminal for its input and output\n"},
    };
    // None of these runs has a terminal, so the rows before the last also show that their own
    // complaint comes ahead of the one about the terminal.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir directory;
        const e2e::RunResult run = e2e::run_program(
            {.program = TESSARIN_GAME_PATH, .arguments = c.arguments, .directory = directory.path});
        EXPECT_EQ(run.exit_status, c.status);
        // Compared as a prefix, so a row may give just the stable start of its message.
        EXPECT_EQ(run.err.rfind(c.message, 0), 0U) << run.err;
        EXPECT_TRUE(run.out.empty()) << run.out;
    }
}

}  // namespace
}  // namespace tessarin::game
