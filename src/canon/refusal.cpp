// Which puzzles have no canonical form, and why, in tessarin-canon's words.
#include "canon/refusal.h"

#include "canon/canonical_form.h"
#include "text/canon_tool.h"

namespace tessarin::canon {

namespace {

// The unit two cells share, as the message names it, or empty when they share none.
std::string shared_unit(int a, int b) {
    const int row_a = a / kSide, column_a = a % kSide, row_b = b / kSide, column_b = b % kSide;
    if (row_a == row_b) return "row " + std::to_string(row_a + 1);
    if (column_a == column_b) return "column " + std::to_string(column_a + 1);
    const int box = box_of(row_a, column_a);
    if (box == box_of(row_b, column_b)) return "box " + std::to_string(box + 1);
    return {};
}

}  // namespace

std::optional<std::string> refusal(const ReadPuzzle& puzzle) {
    if (puzzle.restricted) return std::string(text::kCanonReadsNoCandidates);
    if (!givens_clash(puzzle.givens)) return std::nullopt;
    // The first clash in reading order, so that the line can be mended.
    for (int a = 0; a < kCells; ++a) {
        const int digit = at_cell(puzzle.givens, a);
        if (digit == 0) continue;
        for (int b = a + 1; b < kCells; ++b) {
            if (at_cell(puzzle.givens, b) != digit) continue;
            const std::string unit = shared_unit(a, b);
            if (unit.empty()) continue;
            std::string reason(text::kGivensClash);
            reason += text::kGivensClashTwo;
            reason += std::to_string(digit);
            reason += text::kGivensClashIn;
            return reason + unit;
        }
    }
    return std::string(text::kGivensClash);
}

}  // namespace tessarin::canon
