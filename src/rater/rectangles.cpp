// The naked subset that a uniqueness pattern joins as one cell.
#include "rater/rectangles.h"

#include <algorithm>

namespace tessarin::rater::rectangles {

namespace {

bool in_pattern(const std::vector<int>& pattern, int cell) {
    return std::find(pattern.begin(), pattern.end(), cell) != pattern.end();
}

Mask candidates_at(const Board& board, int cell) {
    return board.candidates[static_cast<std::size_t>(cell)];
}

}  // namespace

// Tries every set of size - 1 open cells of the unit until one removes something. The step's
// removals must be empty on entry, since the success test looks at the whole list; on false the
// step is left as it came.
bool join_naked_subset(const Board& board, int unit, Mask extra, const std::vector<int>& pattern,
                       int size, Step& step) {
    std::vector<int> open;
    for (const std::uint8_t cell : kTables.cells[static_cast<std::size_t>(unit)]) {
        // A cell of one candidate is a single, taken long before.
        if (board.value[cell] == 0 && count_digits(board.candidates[cell]) > 1 &&
            !in_pattern(pattern, cell)) {
            open.push_back(cell);
        }
    }
    // Fewer open cells than members would make the first set's indices run past the end of open.
    if (size < 2 || static_cast<std::size_t>(size - 1) > open.size()) return false;
    const auto members = static_cast<std::size_t>(size - 1);
    // The chosen cells as indices into open, in increasing order.
    std::vector<std::size_t> chosen(members);
    for (std::size_t index = 0; index < members; ++index) chosen[index] = index;
    while (true) {
        Mask digits = extra;
        for (const std::size_t index : chosen) digits |= candidates_at(board, open[index]);
        // With extra {4,7} and size 3, cells {4,9} and {7,9} give {4,7,9}: three digits for two
        // cells and the pattern, so the unit's other cells lose them.
        if (count_digits(digits) == size) {
            for (std::size_t index = 0; index < open.size(); ++index) {
                if (std::find(chosen.begin(), chosen.end(), index) != chosen.end()) continue;
                const auto removed = static_cast<Mask>(candidates_at(board, open[index]) & digits);
                if (removed != 0) step.removals.push_back({open[index], removed});
            }
            // A subset that removes nothing is passed over and the search goes on.
            if (!step.removals.empty()) {
                for (const std::size_t index : chosen) {
                    step.uses.push_back({open[index], candidates_at(board, open[index])});
                }
                step.unit = unit;
                step.length = size;
                return true;
            }
        }
        // The next set of indices in lexicographic order.
        std::size_t place = members;
        while (place > 0 && chosen[place - 1] == open.size() - members + place - 1) --place;
        // Every index is at its highest, so all sets have been tried.
        if (place == 0) return false;
        // With five open cells and two members, {1,4} becomes {2,3}.
        ++chosen[place - 1];
        for (std::size_t next = place; next < members; ++next) chosen[next] = chosen[next - 1] + 1;
    }
}

}  // namespace tessarin::rater::rectangles
