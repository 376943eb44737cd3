// Storage of the given-cell mask, all clear when the program starts.
#include "grid/grid.h"

namespace tessarin {

GivenMask USER{};

void clear_given_mask() {
    for (auto& row : USER) row.fill(0);
}

// Grown once and written in place: a character at a time, each growth check costs more than
// the digit it writes.
void append_digits(const Grid& grid, std::string& text) {
    const std::size_t first = text.size();
    text.resize(first + kCells);
    char* out = text.data() + first;
    for (const auto& row : grid) {
        for (const int value : row) *out++ = static_cast<char>('0' + value);
    }
}

std::string digits_of(const Grid& grid) {
    std::string text;
    text.reserve(kCells);
    append_digits(grid, text);
    return text;
}

}  // namespace tessarin
