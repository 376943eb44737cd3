// The fixed layout of a displayed grid: header, row labels, two characters a cell, box bars.
#include "grid/display.h"

#include "text/dialogue.h"

namespace tessarin {

namespace {

void line_end(std::ostream& out) {
    out << '\n' << std::flush;
}

}  // namespace

std::ostream& output(const Grid& grid, std::ostream& out) {
    line_end(out);
    out << text::kGridColsHeader;
    line_end(out);
    out << text::kGridColNumbers;
    line_end(out);
    out << text::kGridColTicks;
    line_end(out);
    out << text::kGridRowsHeader;
    line_end(out);
    for (int row = 0; row < kSide; ++row) {
        if (row != 0 && row % kBoxSide == 0) {
            out << text::kGridBoxRule;
            line_end(out);
        }
        out << ' ' << (row + 1) << text::kGridRowLabelTail;
        for (int column = 0; column < kSide; ++column) {
            const int value = grid[row][column];
            if (value == 0) {
                out << "  ";
            } else {
                out << value << (USER[row][column] != 0 ? text::kGivenMarker : ' ');
            }
            if (column != kSide - 1 && column % kBoxSide == kBoxSide - 1) out << "| ";
        }
        line_end(out);
    }
    line_end(out);
    return out;
}

}  // namespace tessarin
