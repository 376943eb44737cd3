// Plain ratings and steps: the tool's names and texts, rows and columns from 1.
#include "api/rating_view.h"

#include <charconv>
#include <string>

namespace tessarin::api {

namespace {

// The rating as the tool prints it, read back as a number, so that the two always agree.
double rating_number(int tenths) {
    const std::string text = rater::rating_text(tenths);
    double number = 0;
    // from_chars ignores the locale, so the decimal point is read alike everywhere, and it takes
    // the end pointer instead of relying on a terminator. On text it cannot parse it leaves number
    // at 0.
    std::from_chars(text.data(), text.data() + text.size(), number);
    return number;
}

std::vector<CellCandidates> plain_candidates(const std::vector<rater::Removal>& removals) {
    std::vector<CellCandidates> plain;
    plain.reserve(removals.size());
    for (const rater::Removal& removal : removals) {
        // Cells count from 0 in row-major order: cell 13 gives 13 / 9 + 1 = 2 and 13 % 9 + 1 = 5,
        // so row 2, column 5.
        CellCandidates cell{
            .row = removal.cell / kSide + 1, .column = removal.cell % kSide + 1, .digits = {}};
        // Testing the bits from 1 upwards lists the digits in ascending order.
        for (int digit = 1; digit <= kMaxDigit; ++digit) {
            if ((removal.digits & rater::digit_bit(digit)) != 0) cell.digits.push_back(digit);
        }
        plain.push_back(std::move(cell));
    }
    return plain;
}

Step plain_step(const rater::Step& step) {
    Step plain;
    plain.technique = std::string(rater::technique_name(step.technique));
    plain.rating = rating_number(rater::rating_tenths(step));
    // A negative cell marks a step that places nothing; row, column and digit then keep the 0 the
    // public struct promises. Cell 0 is a real place, the top left corner, so the test must
    // include it.
    if (step.cell >= 0) {
        plain.row = step.cell / kSide + 1;
        plain.column = step.cell % kSide + 1;
        plain.digit = step.digit;
    }
    plain.removals = plain_candidates(step.removals);
    plain.uses = plain_candidates(step.uses);
    plain.length = step.length;
    plain.text = rater::describe_step(step);
    return plain;
}

}  // namespace

// Steps are converted before the level is looked at, so invalid and unrated puzzles still carry
// whatever trace the rater left. The early return for an invalid puzzle leaves rating at 0 and
// technique empty.
Rating plain_rating(const rater::Rating& rating, const std::vector<rater::Step>& trace) {
    Rating plain;
    plain.steps.reserve(trace.size());
    for (const rater::Step& step : trace) plain.steps.push_back(plain_step(step));
    if (!rating.one_solution) {
        plain.level = "invalid";
        plain.line = plain.level;
        return plain;
    }
    plain.level = std::string(rater::level_name(rating.level));
    plain.line = plain.level;
    // An unrated puzzle's line is the bare level name; otherwise the rating and technique follow,
    // separated by single spaces. An absent hardest technique becomes "none", so a rated line
    // still has its third field.
    if (rating.level != rater::Level::kUnrated) {
        plain.rating = rating_number(rating.tenths);
        plain.technique = rating.hardest ? rater::technique_name(*rating.hardest) : "none";
        plain.line += ' ' + rater::rating_text(rating.tenths) + ' ' + plain.technique;
    }
    return plain;
}

}  // namespace tessarin::api
