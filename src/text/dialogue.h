// Every fixed text Tessarin prints, in one place. The dialogue is an interface that scripts
// and people rely on byte for byte, so these strings change only on purpose.
#pragma once

#include <string_view>

namespace tessarin::text {

// ---- The display of a grid -------------------------------------------------------------------
inline constexpr std::string_view kGridColsHeader = "              cols";
// The numbers stand at offsets 7, 9, 11, 15, 17, 19, 23, 25 and 27, right above the ticks of the
// next string: shift both together.
inline constexpr std::string_view kGridColNumbers = "       1 2 3   4 5 6   7 8 9";
inline constexpr std::string_view kGridColTicks = "       | | |   | | |   | | |";
inline constexpr std::string_view kGridRowsHeader = "rows";
inline constexpr std::string_view kGridBoxRule = "      ---------------------";
// After a one-digit row number this makes six characters, the indent of the box rule. One more
// character, a marker or a space, puts the first cell at offset 7, under its tick.
inline constexpr std::string_view kGridRowLabelTail = "--   ";
inline constexpr char kGivenMarker = '`';

// ---- The solver ------------------------------------------------------------------------------
inline constexpr std::string_view kIncorrectGrid = "Incorrect Grid!!!";

// ---- The main menu and the Solver mode -------------------------------------------------------
inline constexpr std::string_view kMainMenu = "Solver-->1\nGenerator-->2\nExit-->3\nChoice:";
// These are the numbers kMainMenu shows, as text; choice 2 is labelled Generator there.
// Renumbering the menu means changing both.
inline constexpr std::string_view kChoiceSolver = "1";
inline constexpr std::string_view kChoiceGame = "2";
inline constexpr std::string_view kChoiceExit = "3";
inline constexpr std::string_view kFarewell = "\nThank You for Using Tessarin\n\n";
// Has no newline of its own, like kIncorrectGrid, around which solver() writes the line ends;
// kFarewell brings its own.
inline constexpr std::string_view kEnterGrid = "Enter the grid row-by-row";
inline constexpr std::string_view kGivenInput = "The given input is:-";
inline constexpr std::string_view kSolving = "solving...";
inline constexpr std::string_view kSolution = "Solution:";

// ---- The game --------------------------------------------------------------------------------
inline constexpr std::string_view kDifficultyMenu =
    "\nEasy--> 1\nMedium-->2\nHard-->3\nResume a paused game-->4\n\nChoice:";
// The directories end in '/' and kFileSuffix brings its dot, so the parts join as they are:
// Paused/, game and .txt give Paused/game.txt.
inline constexpr std::string_view kEasyDir = "Easy/";
inline constexpr std::string_view kMediumDir = "Medium/";
inline constexpr std::string_view kHardDir = "Hard/";
inline constexpr std::string_view kPausedDir = "Paused/";
// One space, not an empty string, and without the '/' the directories end in: a test for it must
// compare with exactly this.
inline constexpr std::string_view kWrongChoicePath = " ";
inline constexpr std::string_view kFileSuffix = ".txt";
inline constexpr std::string_view kEnterSavedName = "\nEnter name of saved puzzle:";
inline constexpr std::string_view kWrongInput = "\nWrong Input!\n\n";
inline constexpr std::string_view kTurnHelp =
    "\nEnter Box you want to put number in: (or press 'x' in place of 'row' to pause and save "
    "the current game)\n";
// Kept apart from kTurnHelp, so the turn's help can be printed without the offer of the solution.
// The leading spaces indent it as a continuation.
inline constexpr std::string_view kTurnHelpSolution =
    "          (alternatively, press 's' in place of 'row' if you are bored and want the "
    "solution)\n";
// No space or newline after the colon: what is typed follows it directly.
inline constexpr std::string_view kRowPrompt = "Row:";
inline constexpr std::string_view kColumnPrompt = "Column:";
inline constexpr std::string_view kNumberPrompt = "\nEnter number to be put:";
inline constexpr std::string_view kRowOutOfBounds = "\nRow value out of bounds\nEnter Again\n\n";
inline constexpr std::string_view kColumnOutOfBounds =
    "\nColumn value out of bounds\nEnter Again\n\n";
inline constexpr std::string_view kNotEmpty = "\nThis position is not empty\n\n";
// Differs from kWrongNumberBellwick only in offering 0 to clear. The missing spaces after the
// exclamation mark and before the bracket are part of the output that scripts may match.
inline constexpr std::string_view kWrongNumberCorvala =
    "\nWrong Input!Enter numbers from 1 to 9(0 to clear)\n\n";
inline constexpr std::string_view kWrongNumberBellwick =
    "\nWrong Input!Enter numbers from 1 to 9\n\n";
inline constexpr std::string_view kGameSolution = "\nSolution:\n\n";
// The space before the first newline cannot be seen on screen but is part of the output.
inline constexpr std::string_view kCorrectSolution = "\nCorrect Solution! \n\n";

// ---- Puzzle files and saved games ------------------------------------------------------------
inline constexpr std::string_view kEnterName = "\nenter your name:";
inline constexpr std::string_view kSaveSuccessful = "\nsave successful!!!\n\n";
inline constexpr std::string_view kSaveFailed = "\nsave failed!!!\n\n";
inline constexpr std::string_view kInvalidName = "\ninvalid name!!!\n\n";
inline constexpr std::string_view kNoSavedGame = "\nno such saved game found!!!\n\n";
inline constexpr std::string_view kCouldNotOpen = "\nCould Not Open File!\n\n";
inline constexpr std::string_view kDamagedPuzzle = "\nDamaged Puzzle File!\n\n";
// Its wording and lower case set it apart from kDamagedPuzzle, so the output tells a damaged save
// from a damaged puzzle file.
inline constexpr std::string_view kDamagedSave = "\ndamaged saved game!!!\n\n";

// ---- Standard error --------------------------------------------------------------------------
// Between the program's name and the reason, once standard output can no longer be written.
inline constexpr std::string_view kWriteError = ": write error: ";

}  // namespace tessarin::text
