// Building hand-made candidate states and reading removals as text.
#include "fixtures.h"

#include <sstream>
#include <stdexcept>

namespace tessarin::rater::testing {

// Reads only the characters at positions 1 and 3, so the name needs at least four; "r3c5" becomes
// cell_at(2, 4).
int cell_named(std::string_view name) {
    // "r" row "c" column, each one digit.
    return cell_at(name[1] - '1', name[3] - '1');
}

Board open_board() {
    Board board;
    board.candidates.fill(kAllDigits);
    return board;
}

void keep_only(Board& board, std::string_view cell, std::string_view digits) {
    Mask kept = 0;
    for (const char digit : digits) kept |= digit_bit(digit - '0');
    // Assigns instead of masking, so a listed digit returns even if an earlier call took it out,
    // and an empty list leaves the cell no candidates.
    board.candidates[static_cast<std::size_t>(cell_named(cell))] = kept;
}

void confine_in_row(Board& board, int row, int digit, std::string_view columns) {
    for (int column = 1; column <= kSide; ++column) {
        // With columns "27" the digit goes from columns 1, 3 to 6, 8 and 9. The listed columns are
        // left as they were, not given the digit, so several calls on one board add up.
        if (columns.find(static_cast<char>('0' + column)) == std::string_view::npos) {
            board.candidates[static_cast<std::size_t>(cell_at(row - 1, column - 1))] &=
                static_cast<Mask>(~digit_bit(digit));
        }
    }
}

void confine_in_column(Board& board, int column, int digit, std::string_view rows) {
    for (int row = 1; row <= kSide; ++row) {
        if (rows.find(static_cast<char>('0' + row)) == std::string_view::npos) {
            board.candidates[static_cast<std::size_t>(cell_at(row - 1, column - 1))] &=
                static_cast<Mask>(~digit_bit(digit));
        }
    }
}

Board board_from_marks(std::string_view marks) {
    Board board;
    std::istringstream in{std::string(marks)};
    std::string field;
    int cell = 0;
    while (in >> field) {
        // Checked before the index is used: an 82nd field throws instead of writing past the last
        // cell.
        if (cell == kCells) throw std::invalid_argument("more than 81 fields of marks");
        const auto at = static_cast<std::size_t>(cell++);
        if (field.size() == 1) {
            board.value[at] = static_cast<std::uint8_t>(field[0] - '0');
            continue;
        }
        // The marks are taken as written; placed digits are not struck from the cells that see
        // them.
        for (const char digit : field) board.candidates[at] |= digit_bit(digit - '0');
    }
    if (cell != kCells) throw std::invalid_argument("fewer than 81 fields of marks");
    return board;
}

// Row 1 starts at 1, row 2 at 4 and row 4 at (9 + 1) % 9 + 1 = 2; without the extra shift row 4
// would repeat row 1.
Grid pattern_grid() {
    Grid grid{};
    for (int row = 0; row < kSide; ++row) {
        for (int column = 0; column < kSide; ++column) {
            // Each row shifts the one above by a box width, and by one more at each band.
            grid[row][column] = (row * kBoxSide + row / kBoxSide + column) % kSide + 1;
        }
    }
    return grid;
}

Changes changes_of(const Step& step) {
    Changes changes;
    // A new key starts at mask 0, so several removals on one cell merge and their order does not
    // affect a comparison.
    for (const Removal& removal : step.removals) changes[removal.cell] |= removal.digits;
    return changes;
}

Changes changes_named(std::string_view text) {
    Changes changes;
    std::istringstream in{std::string(text)};
    std::string token;
    while (in >> token) {
        const std::size_t dash = token.find('-');
        // "r2c2-47" splits into the cell "r2c2" and the digits 4 and 7. Each token needs its dash;
        // with no digits after it, no entry is made.
        for (const char digit : token.substr(dash + 1)) {
            changes[cell_named(token.substr(0, dash))] |= digit_bit(digit - '0');
        }
    }
    return changes;
}

std::string changes_text(const Changes& changes) {
    std::string text;
    // The map runs in ascending cell order, so equal changes give equal text. Each entry ends in a
    // blank, which changes_named skips when reading it back.
    for (const auto& [cell, digits] : changes) {
        text += 'r';
        text += static_cast<char>('1' + row_of(cell));
        text += 'c';
        text += static_cast<char>('1' + column_of(cell));
        text += '-';
        for (int digit = 1; digit <= kMaxDigit; ++digit) {
            if ((digits & digit_bit(digit)) != 0) text += static_cast<char>('0' + digit);
        }
        text += ' ';
    }
    return text;
}

std::string head_of(const Step& step) {
    // Works on a copy, so the caller's step keeps its branch paths.
    Step head = step;
    head.branch_paths.clear();
    return describe_step(head);
}

}  // namespace tessarin::rater::testing
