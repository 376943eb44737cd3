// Writing the JSON lines of the tools.
#include "cli/json_line.h"

namespace tessarin::cli {

namespace {

// Builds the object that opens a puzzle's answer and writes finished objects out. The candidate
// line gives each cell kSide places, one a digit, with '.' for a digit that is ruled out; a given
// counts as its cell's only candidate, whatever the candidates say.
std::string candidate_line(const Grid& givens, const Candidates& candidates) {
    std::string line(static_cast<std::size_t>(kCells * kSide), '.');
    for (int cell = 0; cell < kCells; ++cell) {
        const int given = at_cell(givens, cell);
        const DigitSet digits =
            given != 0 ? digit_bit(given) : candidates[static_cast<std::size_t>(cell)];
        for (int digit = 1; digit <= kSide; ++digit) {
            // Digit 5 of cell 2 goes to place 2 * 9 + 5 - 1 = 22.
            const int place = cell * kSide + digit - 1;
            if ((digits & digit_bit(digit)) != 0) {
                line[static_cast<std::size_t>(place)] = static_cast<char>('0' + digit);
            }
        }
    }
    return line;
}

}  // namespace

JsonObject puzzle_object(const InputPuzzle& puzzle) {
    JsonObject object;
    object["puzzle"] = digits_of(puzzle.givens);
    if (puzzle.candidates != nullptr)
        object["candidates"] = candidate_line(puzzle.givens, *puzzle.candidates);
    if (!puzzle.fields.empty()) object["fields"] = std::string(puzzle.fields);
    return object;
}

void append_json_line(const JsonObject& object, std::string& output) {
    // The -1 makes dump add no line breaks, which keeps the object on one line.
    output += object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    output += '\n';
}

}  // namespace tessarin::cli
