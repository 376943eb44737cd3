// Puzzles from a line reader, each line handed to the formats' reader; a line that cut a grid
// short is held and handed over again, as the start of what comes next.
#include "cli/puzzle_input.h"

namespace tessarin::cli {

std::optional<Next> PuzzleInput::take(std::string_view line, long long number, bool cut) {
    for (;;) {
        const PuzzleReader::Outcome outcome = formats_.take(line, number, cut);
        if (outcome.read == PuzzleReader::Read::kPuzzle) return Next::kPuzzle;
        if (outcome.read == PuzzleReader::Read::kMalformed) {
            if (outcome.again) {
                // The reader's next line takes the place of this one: keep a copy.
                held_.assign(line);
                held_number_ = number;
                held_cut_ = cut;
                holding_ = true;
            }
            return Next::kMalformed;
        }
        if (!outcome.again) return std::nullopt;
    }
}

Next PuzzleInput::next() {
    if (holding_) {
        holding_ = false;
        const std::string again = std::move(held_);
        if (const auto found = take(again, held_number_, held_cut_)) return *found;
    }
    std::string_view text;
    while (!ended_ && reader_.next(text)) {
        if (const auto found = take(text, reader_.number(), reader_.cut())) return *found;
    }
    if (ended_) return Next::kEnd;
    ended_ = true;
    if (reader_.error() == 0 && formats_.finish().read == PuzzleReader::Read::kMalformed)
        return Next::kMalformed;
    return Next::kEnd;
}

}  // namespace tessarin::cli
