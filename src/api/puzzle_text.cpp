// Puzzle strings read line by line, as the tools read their input.
#include "api/puzzle_text.h"

#include <optional>
#include <string>

#include "tessarin/tessarin.h"
#include "text/library_api.h"

namespace tessarin::api {

namespace {

// What the reader made of one line (or of the end): the puzzle is kept, a problem thrown.
// True when a puzzle came.
bool taken(const PuzzleReader& reader, PuzzleReader::Read read) {
    if (read == PuzzleReader::Read::kMalformed) throw Error(reader.problem());
    return read == PuzzleReader::Read::kPuzzle;
}

}  // namespace

ReadPuzzle read_puzzle(std::string_view puzzle) {
    PuzzleReader reader;
    std::optional<ReadPuzzle> found;
    long long number = 0;
    const auto keep = [&](PuzzleReader::Read read) {
        if (!taken(reader, read)) return;
        if (found) throw Error(std::string(text::kSeveralPuzzles));
        found = reader.puzzle();
    };
    while (!puzzle.empty()) {
        const std::size_t end = puzzle.find('\n');
        const std::string_view line = puzzle.substr(0, end);
        puzzle.remove_prefix(end == std::string_view::npos ? puzzle.size() : end + 1);
        for (;;) {
            const PuzzleReader::Outcome outcome = reader.take(line, ++number);
            keep(outcome.read);
            if (!outcome.again) break;
        }
    }
    keep(reader.finish().read);
    if (!found) throw Error(std::string(text::kNoPuzzle));
    return *found;
}

}  // namespace tessarin::api
