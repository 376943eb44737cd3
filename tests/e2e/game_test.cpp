// Whole games through the built programs, in working directories whose twenty puzzle files of a
// difficulty hold the same puzzle, so that the random draw does not matter.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "e2e/run_program.h"
#include "e2e/transcript.h"

namespace tessarin::e2e {
namespace {

using Files = std::map<std::string, std::string>;

// The smallest completion of the empty grid with its first and last cells blanked: a puzzle
// with one solution that two moves win.
const std::string kSolution = kEmptyCompletion;
const std::string kPuzzle = "0" + kSolution.substr(1, 79) + "0";
const std::string kClash = "55" + std::string(79, '0');

std::string with_cell(std::string cells, int cell, char digit) {
    cells[static_cast<std::size_t>(cell)] = digit;
    return cells;
}

// The twenty files of one difficulty, all holding the content.
Files difficulty(const std::string& directory, const std::string& content) {
    Files files;
    for (int number = 1; number <= 20; ++number) {
        files[directory + "/" + std::to_string(number) + ".txt"] = content;
    }
    return files;
}

Files merged(std::initializer_list<Files> parts) {
    Files all;
    for (const Files& part : parts) all.insert(part.begin(), part.end());
    return all;
}

const Files kPlayDirectory = merged({difficulty("Easy", kPuzzle + "\n"),
                                     difficulty("Medium", kClash + "\n"),
                                     difficulty("Hard", kPuzzle.substr(0, 80) + "\n"),
                                     {{"Paused/.keep", ""}}});

// The board of the puzzle as the player has filled it: only the puzzle's givens are marked.
std::string board(const std::string& cells) {
    return shown(cells, givens_of(kPuzzle));
}

// The main menu, the difficulty menu and the two line ends before the file is read.
std::string opening(const std::string& after_choice = "") {
    return kMenu + kDifficultyMenu + after_choice + kTwoLineEnds;
}

const std::string kEnd = kMenu + kFarewell;
const std::string kStart = opening() + board(kPuzzle);  // an Easy game on screen
const std::string kTurnRow = kTurn + kRow;
const std::string kFirstMove = with_cell(kPuzzle, 0, '1');

// A save that goes through: the name prompt and the success message.
std::string saved() {
    return kEnterName + kSaveSuccessful;
}

struct Case {
    const char* name;
    std::string input;
    std::string expected;
    Files files = kPlayDirectory;  // the working directory before the run
    Files expected_files = {};     // paths and their content afterwards ("<missing>": absent)
    const char* program = CORVALA_PATH;
};

TEST(Game, TranscriptsMatchByteForByte) {
    const std::string long_name(200, 'L');
    const std::string saved_game = kPuzzle + kFirstMove;
    const Case cases[] = {
        {"win in two moves", "2\n1\n1\n1\n1\n9\n9\n2\n3\n",
         kStart + kTurnRow + kColumn + kNumber + board(kFirstMove) + kTurnRow + kColumn + kNumber +
             board(kSolution) + kCorrect + kEnd},
        {"a row, column and number on one line", "2\n1\n1 1 1\n9 9 2\n3\n",
         kStart + kTurnRow + kColumn + kNumber + board(kFirstMove) + kTurnRow + kColumn + kNumber +
             board(kSolution) + kCorrect + kEnd},
        {"a given cell is refused and the test still runs", "2\n1\n1 2\ns\n3\n",
         kStart + kTurnRow + kColumn + kNotEmpty + kTurnRow + kGameSolution +
             shown(kSolution, givens_of(kPuzzle)) + kEnd},
        {"out-of-range tokens at each prompt",
         "2\n1\n0\n10\nxx\nX2\n1\nx\ns\n0\n1\n10\na\n7\ns\n3\n",
         kStart + kTurnRow + kRowOut + kRow + kRowOut + kRow + kRowOut + kRow + kRowOut + kRow +
             kColumn + kColumnOut + kColumn + kColumnOut + kColumn + kColumnOut + kColumn +
             kNumber + kWrongNumberCorvala + kNumber + kWrongNumberCorvala + kNumber +
             board(with_cell(kPuzzle, 0, '7')) + kTurnRow + kGameSolution + board(kSolution) +
             kEnd},
        {"Corvala empties a cell with 0", "2\n1\n1 1 4\n1 1 0\nS\n3\n",
         kStart + kTurnRow + kColumn + kNumber + board(with_cell(kPuzzle, 0, '4')) + kTurnRow +
             kColumn + kNumber + board(kPuzzle) + kTurnRow + kGameSolution + board(kSolution) +
             kEnd},
        {"Bellwick refuses 0 with its shorter message",
         "2\n1\n1 1 4\n1 1 0\n5\ns\n3\n",
         kStart + kTurnRow + kColumn + kNumber + board(with_cell(kPuzzle, 0, '4')) + kTurnRow +
             kColumn + kNumber + kWrongNumberBellwick + kNumber +
             board(with_cell(kPuzzle, 0, '5')) + kTurnRow + kGameSolution + board(kSolution) + kEnd,
         kPlayDirectory,
         {},
         BELLWICK_PATH},
        {"save, then resume in the same run with the player's digit in place",
         "2\n1\n1 1 1\nx\nmy game\n2\n4\nmy game\n9 9 2\n3\n",
         kStart + kTurnRow + kColumn + kNumber + board(kFirstMove) + kTurnRow + saved() +
             opening(kEnterSavedName) + board(kFirstMove) + kTurnRow + kColumn + kNumber +
             board(kSolution) + kCorrect + kEnd,
         kPlayDirectory,
         {{"Paused/my game.txt", saved_game}}},
        {"the resumed board marks only its puzzle's givens after a solved grid",
         "1\n" + std::string(9, '\n') + "2\n4\ng\ns\n3\n",
         kMenu + kEnterGrid + kGivenInput + shown(std::string(81, '0')) + kSolving +
             kSolutionHeading + shown(kEmptyCompletion) + opening(kEnterSavedName) +
             board(kFirstMove) + kTurnRow + kGameSolution + board(kSolution) + kEnd,
         merged({kPlayDirectory, {{"Paused/g.txt", saved_game}}})},
        {"an empty name and a long name",
         "2\n1\nx\n\n2\n1\nx\n" + long_name + "\n3\n",
         kStart + kTurnRow + saved() + kStart + kTurnRow + saved() + kEnd,
         kPlayDirectory,
         {{"Paused/.txt", kPuzzle + kPuzzle}, {"Paused/" + long_name + ".txt", kPuzzle + kPuzzle}}},
        {"refused names: the game goes on",
         "2\n1\nx\n../Easy/1\nx\n" + long_name + "L\ns\n3\n",
         kStart + kTurnRow + kEnterName + kInvalidName + kRow + kEnterName + kInvalidName + kRow +
             kGameSolution + board(kSolution) + kEnd,
         kPlayDirectory,
         {{"Easy/1.txt", kPuzzle + "\n"}, {"Paused/" + long_name + "L.txt", "<missing>"}}},
        {"save failure: no Paused/",
         "2\n1\nx\nlost\ns\n3\n",
         kStart + kTurnRow + kEnterName + kSaveFailed + kRow + kGameSolution + board(kSolution) +
             kEnd,
         difficulty("Easy", kPuzzle),
         {{"Paused/lost.txt", "<missing>"}}},
        {"a refused resume name opens nothing", "2\n4\n../Easy/1\n3\n",
         opening(kEnterSavedName) + kNoSavedGame + kEnd},
        {"a missing saved game", "2\n4\nnobody\n3\n",
         opening(kEnterSavedName) + kNoSavedGame + kEnd},
        {"a damaged saved game",
         "2\n4\nbad\n3\n",
         opening(kEnterSavedName) + kDamagedSave + kEnd,
         merged({kPlayDirectory, {{"Paused/bad.txt", kPuzzle + kSolution.substr(0, 80)}}}),
         {{"Paused/bad.txt", kPuzzle + kSolution.substr(0, 80)}}},
        {"a wrong choice", "2\n7\n3\n", opening(kWrongInput) + kCouldNotOpen + kEnd},
        {"a missing puzzle file", "2\n1\n3\n", opening() + kCouldNotOpen + kEnd, {}},
        {"a damaged puzzle file", "2\n3\n3\n", opening() + kDamagedPuzzle + kEnd},
        {"a rejected puzzle ends the game", "2\n2\n3\n",
         opening() + shown(kClash, givens_of(kClash)) + kIncorrect + kEnd},
        {"a complete valid puzzle is won at the end of the first turn", "2\n1\n5 5\n3\n",
         opening() + shown(kSolution, givens_of(kSolution)) + kTurnRow + kColumn + kNotEmpty +
             kCorrect + kEnd,
         difficulty("Easy", kSolution)},
        {"end of input at the difficulty discard", "2", kMenu + kDifficultyMenu + kEnd},
        {"end of input at the difficulty token", "2\n", kMenu + kDifficultyMenu + kEnd},
        {"end of input at the resume discard", "2\n4",
         kMenu + kDifficultyMenu + kEnterSavedName + kEnd},
        {"end of input at the resume name", "2\n4\n",
         kMenu + kDifficultyMenu + kEnterSavedName + kEnd},
        {"end of input at the Row prompt", "2\n1\n", kStart + kTurnRow + kEnd},
        {"end of input at the Column prompt", "2\n1\n1", kStart + kTurnRow + kColumn + kEnd},
        {"end of input at the number prompt", "2\n1\n1 1",
         kStart + kTurnRow + kColumn + kNumber + kEnd},
        {"end of input at the save discard",
         "2\n1\nx",
         kStart + kTurnRow + kEnterName + kEnd,
         kPlayDirectory,
         {{"Paused/.txt", "<missing>"}}},
        {"end of input at the save name",
         "2\n1\nx\n",
         kStart + kTurnRow + kEnterName + kEnd,
         kPlayDirectory,
         {{"Paused/.txt", "<missing>"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir directory;
        write_files(directory.path, c.files);
        const RunResult run =
            run_program({.program = c.program, .directory = directory.path, .input = c.input});
        EXPECT_FALSE(run.timed_out);
        EXPECT_EQ(run.exit_status, 0);
        EXPECT_EQ(run.out, c.expected);
        EXPECT_EQ(run.err, "");
        for (const auto& [path, content] : c.expected_files) {
            EXPECT_EQ(read_file(directory.path + "/" + path), content) << path;
        }
    }
}

}  // namespace
}  // namespace tessarin::e2e
