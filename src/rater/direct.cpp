// The test of the direct techniques: a pattern whose removals at once leave one of the digits
// they take with a single place in a unit that held it in more than one cell. For a hidden pair
// or triple that unit is the subset's own; for locked candidates it is a box. (Those are the
// readings that follow the community's ratings on the calibration puzzles.)
#include "rater/techniques.h"

namespace tessarin::rater {

namespace {

int places(const Board& board, int unit, Mask bit) {
    int count = 0;
    for (const std::uint8_t cell : kTables.cells[static_cast<std::size_t>(unit)]) {
        if ((board.candidates[cell] & bit) != 0) ++count;
    }
    return count;
}

bool counts(const Step& step, int unit) {
    const bool subset = step.technique == Technique::kDirectHiddenPair ||
                        step.technique == Technique::kDirectHiddenTriple;
    return subset ? unit == step.unit : unit >= kFirstBoxUnit;
}

}  // namespace

bool leaves_hidden_single(const Board& board, const Step& step) {
    Board after = board;
    for (const Removal& removal : step.removals) {
        remove_candidates(after, removal.cell, removal.digits);
    }
    for (const Removal& removal : step.removals) {
        const int units[] = {row_of(removal.cell), kFirstColumnUnit + column_of(removal.cell),
                             kFirstBoxUnit + box_of_cell(removal.cell)};
        for (Mask rest = removal.digits; rest != 0; rest &= static_cast<Mask>(rest - 1)) {
            const Mask bit = digit_bit(lowest_digit(rest));
            for (const int unit : units) {
                if (counts(step, unit) && places(after, unit, bit) == 1 &&
                    places(board, unit, bit) > 1) {
                    return true;
                }
            }
        }
    }
    return false;
}

}  // namespace tessarin::rater
