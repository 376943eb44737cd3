// The fixed layout of a displayed grid: header, row labels, two characters a cell, box bars.
#include "grid/display.h"

#include "text/dialogue.h"

namespace tessarin {

namespace {

void newline_and_flush(std::ostream& out) {
    out << '\n' << std::flush;
}

}  // namespace

std::ostream& output(const Grid& grid, std::ostream& out) {
    newline_and_flush(out);
    out << text::kGridColsHeader;
    newline_and_flush(out);
    out << text::kGridColNumbers;
    newline_and_flush(out);
    out << text::kGridColTicks;
    newline_and_flush(out);
    out << text::kGridRowsHeader;
    newline_and_flush(out);
    for (int row = 0; row < kSide; ++row) {
        // With boxes of three, the rule goes above row indices 3 and 6 (labels 4 and 7); index 0
        // also divides evenly, so it is excluded by name.
        if (row != 0 && row % kBoxSide == 0) {
            out << text::kGridBoxRule;
            newline_and_flush(out);
        }
        out << ' ' << (row + 1) << text::kGridRowLabelTail;
        for (int column = 0; column < kSide; ++column) {
            const int value = grid[row][column];
            if (value == 0) {
                // Two blanks match the width of a digit and its marker, which keeps the columns
                // aligned.
                out << "  ";
            } else {
                // The marker depends on USER, not on the grid passed in, so the flags must
                // describe the same puzzle.
                out << value << (USER[row][column] != 0 ? text::kGivenMarker : ' ');
            }
            // Bars follow column indices 2 and 5; index 8 passes the remainder test too, hence the
            // separate check.
            if (column != kSide - 1 && column % kBoxSide == kBoxSide - 1) out << "| ";
        }
        newline_and_flush(out);
    }
    newline_and_flush(out);
    return out;
}

}  // namespace tessarin
