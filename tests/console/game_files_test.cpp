// Reading puzzle files and saved games (a table of fixtures), and the save: its exact bytes,
// replacing without asking, refused names, and a failure that leaves the old game whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "console/console.h"
#include "console/game_files.h"
#include "e2e/run_program.h"
#include "solver/grid_factory.h"

namespace tessarin {
namespace {

namespace fs = std::filesystem;
using e2e::read_file;
using e2e::TempDir;
using e2e::write_files;

std::string cells_of(const Grid& grid) {
    std::string cells;
    for (const auto& row : grid) {
        for (const int value : row) cells += std::to_string(value);
    }
    return cells;
}

// Both texts have 81 cells. The puzzle has givens 5 in cell 40 and 1 in cell 80; the current grid
// keeps both and adds a 2 in cell 0, so the two halves of a save can be told apart.
const std::string kPuzzle = std::string(40, '0') + "5" + std::string(39, '0') + "1";
const std::string kCurrent = "2" + std::string(39, '0') + "5" + std::string(39, '0') + "1";

TEST(GameFiles, ReadersTable) {
    struct Case {
        const char* name;
        std::string content;
        bool saved_game;
        FileRead expected;
        std::string puzzle;   // cells read, when expected is kRead
        std::string current;  // saved games only
    };
    std::string bad_digit = kPuzzle;
    // The bad character is in the last cell, so a reader that stops checking early would miss it.
    bad_digit[80] = 'a';
    std::string overwritten_given = kCurrent;
    // The given 5 becomes a 6, still a valid digit, so only a comparison with the puzzle half can
    // show the damage.
    overwritten_given[40] = '6';
    const Case cases[] = {
        {"puzzle: good", kPuzzle, false, FileRead::kRead, kPuzzle, ""},
        {"puzzle: with a line end", kPuzzle + "\n", false, FileRead::kRead, kPuzzle, ""},
        {"puzzle: CR LF and further lines", kPuzzle + "\r\nnot read\n", false, FileRead::kRead,
         kPuzzle, ""},
        {"puzzle: longer first line", kPuzzle + "999x", false, FileRead::kRead, kPuzzle, ""},
        {"puzzle: short", kPuzzle.substr(1), false, FileRead::kDamaged, "", ""},
        {"puzzle: line end too early", kPuzzle.substr(0, 40) + "\n" + kPuzzle, false,
         FileRead::kDamaged, "", ""},
        {"puzzle: non-digit", bad_digit, false, FileRead::kDamaged, "", ""},
        {"puzzle: dot for an empty cell", "." + kPuzzle.substr(1), false, FileRead::kDamaged, "",
         ""},
        {"puzzle: empty file", "", false, FileRead::kDamaged, "", ""},
        {"saved: good", kPuzzle + kCurrent, true, FileRead::kRead, kPuzzle, kCurrent},
        {"saved: with further lines", kPuzzle + kCurrent + "\nmore", true, FileRead::kRead, kPuzzle,
         kCurrent},
        {"saved: short", kPuzzle + kCurrent.substr(1), true, FileRead::kDamaged, "", ""},
        {"saved: puzzle only", kPuzzle + "\n" + kCurrent, true, FileRead::kDamaged, "", ""},
        {"saved: non-digit", kPuzzle + bad_digit, true, FileRead::kDamaged, "", ""},
        {"saved: a given overwritten", kPuzzle + overwritten_given, true, FileRead::kDamaged, "",
         ""},
        {"saved: a given emptied", kPuzzle + std::string(81, '0'), true, FileRead::kDamaged, "",
         ""},
    };
    TempDir directory;
    const std::string path = directory.path + "/game.txt";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write_files(directory.path, {{"game.txt", c.content}});
        // Fresh grids for each case, so cells read by an earlier case cannot satisfy a later one.
        Grid puzzle{};
        Grid current{};
        const FileRead result =
            c.saved_game ? read_saved_game(path, puzzle, current) : read_puzzle_file(path, puzzle);
        EXPECT_EQ(result, c.expected);
        // What the grids hold after a failed read is left unchecked; only the result counts then.
        if (c.expected == FileRead::kRead) {
            EXPECT_EQ(cells_of(puzzle), c.puzzle);
            if (c.saved_game) {
                EXPECT_EQ(cells_of(current), c.current);
            }
        }
    }
    Grid puzzle{};
    Grid current{};
    EXPECT_EQ(read_puzzle_file(directory.path + "/missing.txt", puzzle), FileRead::kCannotOpen);
    EXPECT_EQ(read_saved_game(directory.path + "/missing.txt", puzzle, current),
              FileRead::kCannotOpen);
}

TEST(GameFiles, SafeNames) {
    EXPECT_TRUE(is_safe_saved_name(""));
    EXPECT_TRUE(is_safe_saved_name("my game 2"));
    // Without a slash the dots cannot leave the directory, since the name is only the front part
    // of a file name ending in .txt.
    EXPECT_TRUE(is_safe_saved_name(".."));
    EXPECT_TRUE(is_safe_saved_name(std::string(200, 'n')));
    EXPECT_FALSE(is_safe_saved_name(std::string(201, 'n')));
    EXPECT_FALSE(is_safe_saved_name("../Easy/1"));
    EXPECT_FALSE(is_safe_saved_name("a\\b"));
    // The length is given because construction from a plain C string would stop at the null
    // character and test the harmless name "a".
    EXPECT_FALSE(is_safe_saved_name(std::string("a\0b", 3)));
    // Control characters would reach the terminal of whoever lists Paused/.
    for (const char* name : {"ab\rcd", "a\x1b[31mb", "tab\there", "del\x7f", "\n"}) {
        EXPECT_FALSE(is_safe_saved_name(name)) << name;
    }
    // These bytes are negative where char is signed, so a plain comparison with the space
    // character would wrongly refuse them.
    EXPECT_TRUE(is_safe_saved_name("caf\xc3\xa9"));  // bytes above 0x7F are no control
}

// Runs the save with the name typed after the token that asked for it, in a fresh directory.
class Save : public ::testing::Test {
  protected:
    // The save writes to Paused/ relative to the working directory, so each test moves into its
    // own directory. The old path has to be read before the move, and TearDown goes back to it
    // before the directory member is destroyed. The working directory belongs to the whole
    // process, so these tests cannot share one with others running at the same time.
    void SetUp() override {
        previous = fs::current_path();
        fs::current_path(directory.path);
        fs::create_directory("Paused");
        puzzle = testing::grid_of(kPuzzle);
        current = testing::grid_of(kCurrent);
    }
    void TearDown() override { fs::current_path(previous); }

    // The first character of typed stands for the one left after the token and is dropped before
    // the name is read. The current grid is passed before the puzzle, the reverse of their order
    // in the file. The text in shown is replaced on each call.
    SaveOutcome save(const std::string& typed, std::string& shown) {
        std::istringstream in(typed);
        std::ostringstream out;
        Console console{in, out};
        const SaveOutcome outcome = pauseAndSave(console, current, puzzle);
        shown = out.str();
        return outcome;
    }

    // Counts entries of any kind, directories and leftover temporary files included, without
    // descending into them. The iterator throws if Paused/ does not exist.
    static std::size_t files_in_paused() {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator("Paused"), {}));
    }

    TempDir directory;
    fs::path previous;
    Grid puzzle{};
    Grid current{};
};

TEST_F(Save, WritesExactlyThePuzzleThenTheCurrentGrid) {
    std::string shown;
    EXPECT_EQ(save("\nmy game\n", shown), SaveOutcome::kSaved);
    EXPECT_EQ(shown, "\nenter your name:\nsave successful!!!\n\n");
    // The file is 162 digits with no separator and no line end after them.
    EXPECT_EQ(read_file("Paused/my game.txt"), kPuzzle + kCurrent);
    EXPECT_EQ(files_in_paused(), 1U);
}

TEST_F(Save, EmptyAndLongNames) {
    std::string shown;
    EXPECT_EQ(save("\n\n", shown), SaveOutcome::kSaved);
    EXPECT_EQ(read_file("Paused/.txt"), kPuzzle + kCurrent);
    const std::string long_name(200, 'q');
    // The dropped character need not be a line end. If the x were kept, the name would have 201
    // characters and be refused.
    EXPECT_EQ(save("x" + long_name + "\n", shown), SaveOutcome::kSaved);
    EXPECT_EQ(read_file("Paused/" + long_name + ".txt"), kPuzzle + kCurrent);
}

TEST_F(Save, ReplacesAnExistingGameWithoutAsking) {
    // The old content is as long as a saved game, so only the digits show that it was replaced.
    write_files(".", {{"Paused/old.txt", std::string(162, '7')}});
    std::string shown;
    EXPECT_EQ(save("\nold\n", shown), SaveOutcome::kSaved);
    EXPECT_EQ(read_file("Paused/old.txt"), kPuzzle + kCurrent);
    EXPECT_EQ(files_in_paused(), 1U);
}

TEST_F(Save, RefusedNamesWriteNothing) {
    const std::string names[] = {"../escape", "a\\b", std::string(201, 'n'),
                                 std::string("a\0b", 3)};
    for (const std::string& name : names) {
        std::string shown;
        EXPECT_EQ(save("\n" + name + "\n", shown), SaveOutcome::kRefused);
        EXPECT_EQ(shown, "\nenter your name:\ninvalid name!!!\n\n");
    }
    EXPECT_EQ(files_in_paused(), 0U);
    // From Paused/, the name ../escape would have ended up here in the working directory.
    EXPECT_FALSE(fs::exists("escape.txt"));
}

TEST_F(Save, FailuresAreReportedAndLeaveNoTemporaryFile) {
    const std::string failed = "\nenter your name:\nsave failed!!!\n\n";
    std::string shown;
    // The rename cannot replace a directory: the step after the whole write fails.
    write_files(".", {{"Paused/taken.txt/keep", "kept"}});
    // A failed write gives the same outcome as a refused name; only the message shown tells the
    // two apart.
    EXPECT_EQ(save("\ntaken\n", shown), SaveOutcome::kRefused);
    EXPECT_EQ(shown, failed);
    EXPECT_EQ(read_file("Paused/taken.txt/keep"), "kept");
    // The one entry is the directory taken.txt itself, so a temporary file left beside it would
    // make two.
    EXPECT_EQ(files_in_paused(), 1U);
    // No Paused/ at all: nothing can be opened, nothing is made.
    fs::remove_all("Paused");
    EXPECT_EQ(save("\nnew\n", shown), SaveOutcome::kRefused);
    EXPECT_EQ(shown, failed);
    EXPECT_FALSE(fs::exists("Paused"));
}

TEST_F(Save, EndOfInputWritesNothing) {
    std::string shown;
    EXPECT_EQ(save("", shown), SaveOutcome::kEndOfInput);
    // Here the dropped character is present but the input ends before the name. That differs from
    // an empty line, which is an empty name and does save.
    EXPECT_EQ(save("\n", shown), SaveOutcome::kEndOfInput);
    EXPECT_EQ(files_in_paused(), 0U);
}

}  // namespace
}  // namespace tessarin
