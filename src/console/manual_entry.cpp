// Manual entry of a grid, one typed line a row.
#include "console/manual_entry.h"

#include <string>

#include "grid/display.h"
#include "text/dialogue.h"

namespace tessarin {

namespace {

int cell_value_of(char typed) {
    return typed >= '1' && typed <= '9' ? typed - '0' : 0;
}

}  // namespace

bool user_input(Console& console, Grid& grid) {
    line_end(console);
    say(console, text::kEnterGrid);
    line_end(console);
    line_end(console);
    if (!discard_char(console)) return false;
    for (auto& row : grid) row.fill(0);
    std::string line;
    for (auto& row : grid) {
        // Only a row's first nine characters become cells; the rest of the line is dropped.
        if (!read_line(console, line, row.size())) return false;
        for (std::size_t column = 0; column < line.size(); ++column) {
            row[column] = cell_value_of(line[column]);
        }
    }
    line_end(console);
    line_end(console);
    say(console, text::kGivenInput);
    line_end(console);
    line_end(console);
    // The mask still describes the grid solved before; this echo shows no givens.
    clear_given_mask();
    output(grid, console.out);
    return true;
}

}  // namespace tessarin
