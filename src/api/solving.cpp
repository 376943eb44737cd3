// The library's answers from the engine: each reads its puzzle through puzzle_grid and answers
// as tessarin-solve answers.
#include <string>

#include "api/puzzle_text.h"
#include "engine/engine.h"
#include "tessarin/tessarin.h"
#include "text/library_api.h"

namespace tessarin {

std::string version() {
    return TESSARIN_VERSION;
}

namespace {

// A count with the candidates when the puzzle came with them.
int count_of(const ReadPuzzle& read, int limit, Grid* solution) {
    return read.restricted ? count_solutions(read.givens, read.candidates, limit, solution)
                           : count_solutions(read.givens, limit, solution);
}

}  // namespace

std::string solve(std::string_view puzzle) {
    const ReadPuzzle read = api::read_puzzle(puzzle);
    const auto completion = read.restricted ? smallest_completion(read.givens, read.candidates)
                                            : smallest_completion(read.givens);
    return completion ? digits_of(*completion) : std::string();
}

int count(std::string_view puzzle, int limit) {
    const ReadPuzzle read = api::read_puzzle(puzzle);
    if (limit < 1) throw Error(std::string(text::kCountLimit));
    return count_of(read, limit, nullptr);
}

std::string first(std::string_view puzzle) {
    const ReadPuzzle read = api::read_puzzle(puzzle);
    if (!read.restricted) {
        const auto completion = find_completion(read.givens);
        return completion ? digits_of(*completion) : std::string();
    }
    Grid completion{};
    if (count_of(read, 1, &completion) != 1) return {};
    return digits_of(completion);
}

}  // namespace tessarin
