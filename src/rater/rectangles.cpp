// The naked subset that a uniqueness pattern joins as one cell.
#include "rater/rectangles.h"

#include <algorithm>

namespace tessarin::rater::rectangles {

namespace {

bool in_pattern(const std::vector<int>& pattern, int cell) {
    return std::find(pattern.begin(), pattern.end(), cell) != pattern.end();
}

}  // namespace

bool join_naked_subset(const Board& board, int unit, Mask extra, const std::vector<int>& pattern,
                       int size, Step& step) {
    std::array<int, kSide> open{};
    int open_count = 0;
    for (const std::uint8_t cell : kTables.cells[unit]) {
        // A cell of one candidate is a single, taken long before.
        if (board.value[cell] == 0 && count_digits(board.candidates[cell]) > 1 &&
            !in_pattern(pattern, cell)) {
            open[open_count++] = cell;
        }
    }
    const int members = size - 1;
    if (members < 1 || members > open_count) return false;
    // The chosen cells as indices into open, in increasing order.
    std::array<int, kSide> chosen{};
    for (int index = 0; index < members; ++index) chosen[index] = index;
    while (true) {
        Mask digits = extra;
        for (int index = 0; index < members; ++index)
            digits |= board.candidates[open[chosen[index]]];
        if (count_digits(digits) == size) {
            for (int index = 0; index < open_count; ++index) {
                const int cell = open[index];
                if (std::find(chosen.begin(), chosen.begin() + members, index) !=
                    chosen.begin() + members) {
                    continue;
                }
                const auto removed = static_cast<Mask>(board.candidates[cell] & digits);
                if (removed != 0) step.removals.push_back({cell, removed});
            }
            if (!step.removals.empty()) {
                for (int index = 0; index < members; ++index) {
                    const int cell = open[chosen[index]];
                    step.uses.push_back({cell, board.candidates[cell]});
                }
                step.unit = unit;
                step.length = size;
                return true;
            }
        }
        // The next set of indices in lexicographic order.
        int place = members - 1;
        while (place >= 0 && chosen[place] == open_count - members + place) --place;
        if (place < 0) return false;
        ++chosen[place];
        for (int next = place + 1; next < members; ++next) chosen[next] = chosen[next - 1] + 1;
    }
}

}  // namespace tessarin::rater::rectangles
