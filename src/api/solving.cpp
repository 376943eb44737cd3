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

std::string solve(std::string_view puzzle) {
    const auto completion = smallest_completion(api::puzzle_grid(puzzle));
    return completion ? digits_of(*completion) : std::string();
}

int count(std::string_view puzzle, int limit) {
    const Grid grid = api::puzzle_grid(puzzle);
    if (limit < 1) throw Error(std::string(text::kCountLimit));
    return count_solutions(grid, limit, nullptr);
}

std::string first(std::string_view puzzle) {
    Grid completion{};
    if (count_solutions(api::puzzle_grid(puzzle), 1, &completion) != 1) return {};
    return digits_of(completion);
}

}  // namespace tessarin
