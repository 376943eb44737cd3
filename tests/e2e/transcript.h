// Pieces of expected transcripts, written out independently of the program's own texts so
// that a changed byte in the dialogue fails the end-to-end tests.
#pragma once

#include <string>

namespace tessarin::e2e {

inline const std::string kMenu = "Solver-->1\nGenerator-->2\nExit-->3\nChoice:";
inline const std::string kFarewell = "\nThank You for Using Tessarin\n\n";
inline const std::string kEnterGrid = "\nEnter the grid row-by-row\n\n";
inline const std::string kGivenInput = "\n\nThe given input is:-\n\n";
inline const std::string kSolving = "\nsolving...\n\n";
inline const std::string kSolutionHeading = "\nSolution:\n\n";
inline const std::string kIncorrect = "\nIncorrect Grid!!!\n\n";

// The display of a grid given as 81 cells ('1'..'9' a digit, anything else empty); a cell
// whose character in marks is 'G' carries the given marker.
inline std::string shown(const std::string& cells,
                         const std::string& marks = std::string(81, '.')) {
    std::string text =
        "\n              cols\n       1 2 3   4 5 6   7 8 9\n       | | |   | | |   | | |\nrows\n";
    for (int row = 0; row < 9; ++row) {
        if (row == 3 || row == 6) text += "      ---------------------\n";
        text += " " + std::to_string(row + 1) + "--   ";
        for (int column = 0; column < 9; ++column) {
            const auto at = static_cast<std::size_t>(row * 9 + column);
            const char c = cells[at];
            if (c >= '1' && c <= '9') {
                text += c;
                text += marks[at] == 'G' ? '`' : ' ';
            } else {
                text += "  ";
            }
            if (column == 2 || column == 5) text += "| ";
        }
        text += "\n";
    }
    return text + "\n";
}

// 'G' for every digit 1 to 9 of the cells, '.' elsewhere.
inline std::string givens_of(const std::string& cells) {
    std::string marks;
    for (const char c : cells) marks += c >= '1' && c <= '9' ? 'G' : '.';
    return marks;
}

inline const std::string kEmptyCompletion =
    "123456789456789123789123456214365897365897214897214365531642978642978531978531642";

}  // namespace tessarin::e2e
