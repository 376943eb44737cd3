// Fish: when a digit's places in n rows all fall in the same n columns, those rows take the
// digit once in each of the columns, so the other rows lose it there (and the same with rows and
// columns swapped). Two lines make an X-Wing, three a Swordfish.
#include <array>

#include "rater/choose.h"
#include "rater/techniques.h"

namespace tessarin::rater {

namespace {

// The cell at position across of line, where lines are rows when by_rows and columns otherwise.
constexpr int cell_on(bool by_rows, int line, int across) {
    return by_rows ? cell_at(line, across) : cell_at(across, line);
}

bool find_fish(const Board& board, Step& step, int size, Technique technique) {
    step.technique = technique;
    for (int digit = 1; digit <= kMaxDigit; ++digit) {
        const Mask bit = digit_bit(digit);
        for (const bool by_rows : {true, false}) {
            std::array<Mask, kSide> places{};
            std::array<int, kSide> lines{};
            int count = 0;
            for (int line = 0; line < kSide; ++line) {
                Mask where = 0;
                for (int across = 0; across < kSide; ++across) {
                    if ((board.candidates[cell_on(by_rows, line, across)] & bit) != 0) {
                        where |= static_cast<Mask>(1U << across);
                    }
                }
                if (count_digits(where) < 2 || count_digits(where) > size) continue;
                places[count] = where;
                lines[count++] = line;
            }
            auto on_found = [&](int chosen, Mask covers) {
                int base = 0;
                for (int index = 0; index < count; ++index) {
                    if ((chosen & (1 << index)) != 0) base |= 1 << lines[index];
                }
                for (int line = 0; line < kSide; ++line) {
                    if ((base & (1 << line)) != 0) continue;
                    for (int across = 0; across < kSide; ++across) {
                        const int cell = cell_on(by_rows, line, across);
                        if ((covers & (1U << across)) != 0 && (board.candidates[cell] & bit) != 0) {
                            step.removals.push_back({cell, bit});
                        }
                    }
                }
                return !step.removals.empty();
            };
            if (choose(places, count, size, 0, 0, 0, on_found)) return true;
        }
    }
    return false;
}

constexpr int kXWingLines = 2;
constexpr int kSwordfishLines = 3;

}  // namespace

bool find_x_wing(const Board& board, Step& step) {
    return find_fish(board, step, kXWingLines, Technique::kXWing);
}
bool find_swordfish(const Board& board, Step& step) {
    return find_fish(board, step, kSwordfishLines, Technique::kSwordfish);
}

}  // namespace tessarin::rater
