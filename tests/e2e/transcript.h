// Pieces of expected transcripts, written out independently of the program's own texts so
// that a changed byte in the dialogue fails the end-to-end tests.
#pragma once

#include <string>

namespace tessarin::e2e {

// A prompt stops right after its colon with no line end, so in an expected transcript the next
// text joins on directly and only its own leading "\n" breaks the line.
inline const std::string kMenu = "Solver-->1\nGenerator-->2\nExit-->3\nChoice:";
inline const std::string kFarewell = "\nThank You for Using Tessarin\n\n";
inline const std::string kEnterGrid = "\nEnter the grid row-by-row\n\n";
inline const std::string kGivenInput = "\n\nThe given input is:-\n\n";
inline const std::string kSolving = "\nsolving...\n\n";
inline const std::string kSolutionHeading = "\nSolution:\n\n";
inline const std::string kIncorrect = "\nIncorrect Grid!!!\n\n";

// The game's texts.
inline const std::string kDifficultyMenu =
    "\nEasy--> 1\nMedium-->2\nHard-->3\nResume a paused game-->4\n\nChoice:";
inline const std::string kTwoLineEnds = "\n\n";
// The three literals join into one string, so the spaces at their ends belong to the expected
// bytes.
inline const std::string kTurn =
    "\nEnter Box you want to put number in: (or press 'x' in place of 'row' to pause and save the "
    "current game)\n          (alternatively, press 's' in place of 'row' if you are bored and "
    "want the solution)\n";
inline const std::string kRow = "Row:";
inline const std::string kColumn = "Column:";
inline const std::string kNumber = "\nEnter number to be put:";
inline const std::string kRowOut = "\nRow value out of bounds\nEnter Again\n\n";
inline const std::string kColumnOut = "\nColumn value out of bounds\nEnter Again\n\n";
inline const std::string kNotEmpty = "\nThis position is not empty\n\n";
inline const std::string kWrongNumberCorvala =
    "\nWrong Input!Enter numbers from 1 to 9(0 to clear)\n\n";
inline const std::string kWrongNumberBellwick = "\nWrong Input!Enter numbers from 1 to 9\n\n";
// The same bytes as kSolutionHeading, held apart so that either text can change without the other.
inline const std::string kGameSolution = "\nSolution:\n\n";
// The space before the line ends is part of the expected text.
inline const std::string kCorrect = "\nCorrect Solution! \n\n";
inline const std::string kWrongInput = "\nWrong Input!\n\n";
inline const std::string kEnterSavedName = "\nEnter name of saved puzzle:";
inline const std::string kCouldNotOpen = "\nCould Not Open File!\n\n";
inline const std::string kNoSavedGame = "\nno such saved game found!!!\n\n";
inline const std::string kDamagedPuzzle = "\nDamaged Puzzle File!\n\n";
inline const std::string kDamagedSave = "\ndamaged saved game!!!\n\n";
inline const std::string kEnterName = "\nenter your name:";
inline const std::string kSaveSuccessful = "\nsave successful!!!\n\n";
inline const std::string kSaveFailed = "\nsave failed!!!\n\n";
inline const std::string kInvalidName = "\ninvalid name!!!\n\n";

// The display of a grid given as 81 cells ('1'..'9' a digit, anything else empty); a cell
// whose character in marks is 'G' carries the given marker.
inline std::string shown(const std::string& cells,
                         const std::string& marks = std::string(81, '.')) {
    // The column digits start after seven characters, the width of the row label built below ("
    // 1--   "), so each cell stands under its column number.
    std::string text =
        "\n              cols\n       1 2 3   4 5 6   7 8 9\n       | | |   | | |   | | |\nrows\n";
    for (int row = 0; row < 9; ++row) {
        if (row == 3 || row == 6) text += "      ---------------------\n";
        text += " " + std::to_string(row + 1) + "--   ";
        for (int column = 0; column < 9; ++column) {
            // Row by row from the top left: row 4, column 2 is index 38. The lookups are
            // unchecked, so cells and marks must both cover 81 characters.
            const std::size_t at =
                (static_cast<std::size_t>(row) * 9) + static_cast<std::size_t>(column);
            const char c = cells[at];
            if (c >= '1' && c <= '9') {
                text += c;
                // The marker takes the place of the space, so a cell is two characters wide with
                // or without it.
                text += marks[at] == 'G' ? '`' : ' ';
            } else {
                // Two spaces keep the later columns aligned; a 'G' in marks has no effect here.
                text += "  ";
            }
            // No bar follows the ninth cell, so a row ends in that cell's space or marker.
            if (column == 2 || column == 5) text += "| ";
        }
        text += "\n";
    }
    return text + "\n";
}

// 'G' for every digit 1 to 9 of the cells, '.' elsewhere.
inline std::string givens_of(const std::string& cells) {
    std::string marks;
    // One mark per character keeps the indexes matched for shown: "503" gives "G.G".
    for (const char c : cells) marks += c >= '1' && c <= '9' ? 'G' : '.';
    return marks;
}

// An empty grid has many completions; a transcript built from this string accepts this one alone.
inline const std::string kEmptyCompletion =
    "123456789456789123789123456214365897365897214897214365531642978642978531978531642";

}  // namespace tessarin::e2e
