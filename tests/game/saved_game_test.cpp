// Saves and resumes: a whole game round trip, the editions' 162 digits both ways (a game saved
// by the built Corvala resumes here, and Corvala finishes a game saved here), the side file's
// refusals, the names, and a save that replaces its files rather than writing into them.
#include "game/saved_game.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>

#include "console/game_files.h"
#include "e2e/run_program.h"
#include "game/new_game.h"
#include "game_fixtures.h"
#include "text/dialogue.h"

namespace tessarin::game {
namespace {

namespace fs = std::filesystem;
using e2e::read_file;
using e2e::TempDir;
using e2e::write_files;
using testing::cell_named;
using testing::kEasyPuzzle;
using testing::kEasySolution;
using testing::new_game;

// A game with a bit of everything: digits right and wrong, marks, a check, a hint counted, and
// an undone move waiting to be redone.
Game played_game() {
    // The order of these calls matters: the undo follows the last placement, so the game ends with
    // a move waiting in future() as well as moves in past(), and a round trip has to carry both.
    Game game = new_game(kEasyPuzzle);
    EXPECT_EQ(game.place(cell_named("r2c9"), 1), Move::kDone);
    // 1 and 9 are the lowest and highest marks a cell can hold, so r1c1's mask uses both ends of
    // its nine bits, 0x101 in hex. SideFileRefusalsTable alters the first of those three hex
    // digits.
    EXPECT_EQ(game.toggle_mark(cell_named("r1c1"), 1), Move::kDone);
    EXPECT_EQ(game.toggle_mark(cell_named("r1c1"), 9), Move::kDone);
    EXPECT_EQ(game.place(cell_named("r9c9"), 4), Move::kDone);  // wrong: the solution has 3
    EXPECT_EQ(game.place(cell_named("r5c5"), 3), Move::kDone);
    EXPECT_TRUE(game.undo());
    game.check();
    game.count_hint();
    return game;
}

// The seed does not fit in 32 bits, and 754321 milliseconds is 12 minutes 34.321 seconds, so a
// side file that narrowed the one or rounded the other to seconds would fail the round trip.
const GameDetails kDetails{"medium", 123456789012345ULL, 23, 754321};

// Compares through EXPECT, so one run reports each part that differs. The details and the unsaved
// flag are not part of it; the round trip checks those itself.
void expect_same_game(const Game& read, const Game& saved) {
    EXPECT_EQ(read.puzzle(), saved.puzzle());
    EXPECT_EQ(read.position(), saved.position());
    EXPECT_EQ(read.past(), saved.past());
    EXPECT_EQ(read.future(), saved.future());
    EXPECT_EQ(read.checks(), saved.checks());
    EXPECT_EQ(read.hints(), saved.hints());
}

// The trailing slash belongs to the argument: a save given this path lands in Paused directly
// under the temporary directory.
std::string play_directory(const TempDir& directory) {
    return directory.path + "/";
}

TEST(SavedGame, RoundTripKeepsEverything) {
    TempDir directory;
    const Game game = played_game();
    ASSERT_EQ(save_game(play_directory(directory), "my game", game, kDetails), SaveResult::kSaved);
    // The text file holds nothing but the grid and the puzzle. The marks, the history, the counts
    // and the details checked below therefore have to come back through the side file.
    EXPECT_EQ(read_file(directory.path + "/Paused/my game.txt"),
              saved_game_bytes(game.position().grid, game.puzzle()));
    const Resumed resumed = resume_game(play_directory(directory), "my game");
    ASSERT_TRUE(resumed.game) << resumed.problem;
    EXPECT_TRUE(resumed.notes_restored);
    expect_same_game(*resumed.game, game);
    EXPECT_EQ(resumed.details.level, kDetails.level);
    EXPECT_EQ(resumed.details.seed, kDetails.seed);
    EXPECT_EQ(resumed.details.rating_tenths, kDetails.rating_tenths);
    EXPECT_EQ(resumed.details.elapsed_milliseconds, kDetails.elapsed_milliseconds);
    // A resumed game counts as saved even though its history is not empty, so leaving it at once
    // loses nothing.
    EXPECT_FALSE(resumed.game->unsaved());
    // The redo survives the round trip: the undone 3 comes back.
    Game again = *resumed.game;
    ASSERT_TRUE(again.redo());
    EXPECT_EQ(again.digit(cell_named("r5c5")), 3);
}

TEST(SavedGame, AGameSavedByCorvalaResumesHere) {
    TempDir directory;
    // The placeholder makes the Paused directory exist before Corvala runs and saves into it.
    std::map<std::string, std::string> files{{"Paused/.keep", ""}};
    // Each stored Easy slot gets the same puzzle, so whichever number Corvala picks, the game is
    // the one whose solution is known.
    for (int number = 1; number <= kStoredPerLevel; ++number)
        files["Easy/" + std::to_string(number) + ".txt"] = kEasyPuzzle + "\n";
    write_files(directory.path, files);
    // A game, Easy, r1c1 = 1, then x to save under a name, then leave.
    const e2e::RunResult run = e2e::run_program({.program = CORVALA_PATH,
                                                 .directory = directory.path,
                                                 .input = "2\n1\n1 1 1\nx\nfrom corvala\n3\n"});
    ASSERT_EQ(run.exit_status, 0) << run.err;
    ASSERT_NE(run.out.find(text::kSaveSuccessful), std::string::npos) << run.out;

    const Resumed resumed = resume_game(play_directory(directory), "from corvala");
    ASSERT_TRUE(resumed.game) << resumed.problem;
    // No notes are restored here, so the level and the rating of 15 tenths, 1.5, cannot have been
    // read from a side file: the resume has to supply them without one.
    EXPECT_FALSE(resumed.notes_restored);
    EXPECT_EQ(resumed.details.level, "easy");
    EXPECT_EQ(resumed.details.rating_tenths, 15);
    EXPECT_EQ(resumed.game->puzzle(), testing::grid_of_line(kEasyPuzzle));
    EXPECT_EQ(resumed.game->digit(cell_named("r1c1")), 1);
    // Givens are told from the player's digits by the puzzle half of the file: r1c2 is filled in
    // both halves, while the 1 in r1c1 is in the grid half alone.
    EXPECT_TRUE(resumed.game->is_given(cell_named("r1c2")));
    EXPECT_FALSE(resumed.game->is_given(cell_named("r1c1")));
    EXPECT_TRUE(resumed.game->one_solution());
    EXPECT_EQ(digits_of(resumed.game->solution()), kEasySolution);
}

TEST(SavedGame, CorvalaFinishesAGameSavedHere) {
    TempDir directory;
    Game game = new_game(kEasyPuzzle);
    // Starts at 1 to leave cell 0, r1c1, empty: its digit is the one move Corvala is asked to
    // make.
    for (int cell = 1; cell < kCells; ++cell) {
        if (game.is_given(cell)) continue;
        ASSERT_EQ(game.place(cell, kEasySolution[static_cast<std::size_t>(cell)] - '0'),
                  Move::kDone);
    }
    ASSERT_EQ(save_game(play_directory(directory), "last", game, {}), SaveResult::kSaved);
    // The input resumes the game by name and then puts 1 in r1c1, the last empty cell. Corvala can
    // call the result correct only if it read back the digits placed above.
    const e2e::RunResult run = e2e::run_program(
        {.program = CORVALA_PATH, .directory = directory.path, .input = "2\n4\nlast\n1 1 1\n3\n"});
    ASSERT_EQ(run.exit_status, 0) << run.err;
    EXPECT_NE(run.out.find(text::kCorrectSolution), std::string::npos) << run.out;
}

// Each side file that cannot be trusted is ignored whole: the game stays as its 162 digits say.
TEST(SavedGame, SideFileRefusalsTable) {
    const Game game = played_game();
    // The table's damaged files are built from this one, nearly all by a single edit, so a refusal
    // can be traced to that edit.
    const std::string good = side_file_bytes(game, kDetails);
    // The offsets point just past the labels: now_at at the current position's first grid digit,
    // past_at at the length of the history, and first_past at the line after it, where the oldest
    // position begins.
    const std::size_t now_at = good.find("\nnow ") + 5;
    const std::size_t past_at = good.find("\npast ") + 6;
    const std::size_t first_past = good.find('\n', past_at) + 1;
    std::string given_changed = good;
    given_changed[first_past + 1] = '4';  // r1c2 is a given 3
    std::string marks_too_wide = good;
    // A position is 81 grid digits, a separator, then the marks in hex. Skipping kCells + 1
    // characters reaches the first hex digit of r1c1, and the edit turns 0x101 into 0x201, which
    // sets the bit above that of 9.
    marks_too_wide[now_at + kCells + 1] = '2';  // r1c1's marks 0x2.. hold a tenth digit
    std::string other_game = good;
    other_game[good.find("\ngame ") + 6 + kCells] = '2';  // the grid half differs
    std::string count_too_large = good;
    // The history's length is a single digit here, so replacing one character swaps the whole
    // number.
    count_too_large.replace(past_at, 1, "1001");
    const std::pair<const char*, std::string> cases[] = {
        {"another format", "tessarin saved game 2" + good.substr(good.find('\n'))},
        {"saved over by an edition since", other_game},
        {"no end line", good.substr(0, good.size() - 4)},
        {"cut in a position", good.substr(0, first_past + 40)},
        {"junk after the end", good + "more\n"},
        {"a given changed in the history", given_changed},
        {"marks beyond nine digits", marks_too_wide},
        {"a history longer than undo keeps", count_too_large},
        {"a negative time",
         [&] {
             // Replacing zero characters inserts the sign before the number, so 754321 becomes
             // -754321.
             std::string bytes = good;
             bytes.replace(bytes.find("time ") + 5, 0, "-");
             return bytes;
         }()},
        {"empty", ""},
    };
    {
        // The undamaged file has to be accepted first. Without this, a reader that refused
        // everything would pass the whole table.
        Game target = new_game(kEasyPuzzle);
        target.restore(game.position(), {}, {});
        GameDetails details;
        ASSERT_TRUE(read_side_file(good, target, details));
    }
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        Game target = new_game(kEasyPuzzle);
        // The target gets the grid but no marks, so marks taken from a refused file would show up
        // as a changed position.
        target.restore({game.position().grid, {}}, {}, {});
        const Position before = target.position();
        GameDetails details;
        // Some of the damage sits at the very end of the file, after a valid position and history.
        // The checks below hold only if the reader changes neither the game nor the details until
        // it has accepted the whole file.
        EXPECT_FALSE(read_side_file(bytes, target, details));
        EXPECT_EQ(target.position(), before);
        EXPECT_TRUE(target.past().empty());
        EXPECT_TRUE(details.level.empty());
    }
}

TEST(SavedGame, HostileFilesTable) {
    const Game game = played_game();
    const std::string bytes = saved_game_bytes(game.position().grid, game.puzzle());
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing. An ASSERT that
        // fails inside one leaves that lambda, not the test, so the loop still goes on to the
        // resume.
        void (*prepare)(const std::string& paused);
        bool resumes;
        bool notes;
    };
    const Case cases[] = {
        {"a FIFO for the side file",
         [](const std::string& paused) {
             // Opening a FIFO to read normally blocks until a writer comes, and none does here: a
             // resume that opened it like an ordinary file would hang instead of failing.
             ASSERT_EQ(mkfifo((paused + "g.tessarin").c_str(), 0600), 0);
         },
         true, false},
        {"a directory for the side file",
         [](const std::string& paused) { fs::create_directory(paused + "g.tessarin"); }, true,
         false},
        {"a side file past the size limit",
         [](const std::string& paused) {
             // 1,048,577 bytes, one more than 1 MiB.
             write_files(paused, {{"g.tessarin", std::string((1U << 20U) + 1, '\n')}});
         },
         true, false},
        {"a FIFO for the game",
         [](const std::string& paused) {
             // mkfifo fails on a path that exists, so the good game file has to go first. Unlike
             // the side file, the game file is required: without it nothing resumes.
             fs::remove(paused + "g.txt");
             ASSERT_EQ(mkfifo((paused + "g.txt").c_str(), 0600), 0);
         },
         false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir directory;
        write_files(directory.path, {{"Paused/g.txt", bytes}});
        c.prepare(directory.path + "/Paused/");
        const Resumed resumed = resume_game(play_directory(directory), "g");
        EXPECT_EQ(resumed.game.has_value(), c.resumes) << resumed.problem;
        EXPECT_EQ(resumed.notes_restored, c.notes);
    }
}

TEST(SavedGame, NamesTable) {
    // Length counts in bytes, with 200 the longest accepted. The name with a NUL is built with its
    // length, 3, because a plain C string would end at the NUL and test the good name "a" instead.
    const std::pair<std::string, bool> cases[] = {
        {"game", true},
        {"two words", true},
        {".hidden", true},
        {std::string(200, 'n'), true},
        {"", false},
        {std::string(201, 'n'), false},
        {"a/b", false},
        {"a\\b", false},
        {std::string("a\0b", 3), false},
    };
    for (const auto& [name, good] : cases) EXPECT_EQ(is_good_name(name), good) << name;
    TempDir directory;
    const Game game = played_game();
    // The refusal has to come before the save touches the disk: not even the Paused directory may
    // be created.
    EXPECT_EQ(save_game(play_directory(directory), "a/b", game, {}), SaveResult::kBadName);
    EXPECT_FALSE(fs::exists(directory.path + "/Paused"));
}

TEST(SavedGame, ListsTheGamesOnly) {
    TempDir directory;
    const Game game = played_game();
    // Saved out of alphabetical order, so the expected list also shows that the names come back
    // sorted.
    for (const char* name : {"zeta", "alpha", "mid"})
        ASSERT_EQ(save_game(play_directory(directory), name, game, {}), SaveResult::kSaved);
    // None of these is a game: a side file without its game, a temporary file's name, an extension
    // with no name before it, and a file without the extension.
    write_files(directory.path, {{"Paused/notes.tessarin", "x"},
                                 {"Paused/.tessarin-save-abc123", "x"},
                                 {"Paused/.txt", "x"},
                                 {"Paused/README", "x"}});
    EXPECT_EQ(saved_game_names(play_directory(directory)),
              (std::vector<std::string>{"alpha", "mid", "zeta"}));
    EXPECT_TRUE(game_exists(play_directory(directory), "mid"));
    EXPECT_FALSE(game_exists(play_directory(directory), "notes"));
}

// A save puts new files in place of the old: a hard link to the old game keeps the old bytes,
// which writing into the file would have changed, and no temporary file is left behind.
TEST(SavedGame, ASaveReplacesItsFilesWhole) {
    TempDir directory;
    const std::string paused = directory.path + "/Paused/";
    const Game old_game = new_game(kEasyPuzzle);
    ASSERT_EQ(save_game(play_directory(directory), "g", old_game, {}), SaveResult::kSaved);
    const std::string old_bytes = read_file(paused + "g.txt");
    const std::string old_side = read_file(paused + "g.tessarin");
    ASSERT_EQ(link((paused + "g.txt").c_str(), (directory.path + "/old-game").c_str()), 0);
    ASSERT_EQ(link((paused + "g.tessarin").c_str(), (directory.path + "/old-side").c_str()), 0);

    // Both the game and the details differ from the first save, so the two files each need new
    // contents.
    ASSERT_EQ(save_game(play_directory(directory), "g", played_game(), kDetails),
              SaveResult::kSaved);
    EXPECT_EQ(read_file(directory.path + "/old-game"), old_bytes);
    EXPECT_EQ(read_file(directory.path + "/old-side"), old_side);
    EXPECT_NE(read_file(paused + "g.txt"), old_bytes);
    // A directory is listed in no particular order, hence the sort before comparing.
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(paused))
        left.push_back(entry.path().filename());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"g.tessarin", "g.txt"}));
}

}  // namespace
}  // namespace tessarin::game
