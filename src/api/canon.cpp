// The library's canonical forms, refused for the puzzles tessarin-canon refuses.
#include <string>

#include "api/canon_problem.h"
#include "api/puzzle_text.h"
#include "tessarin/tessarin.h"

namespace tessarin {

std::string canon(std::string_view puzzle) {
    const ReadPuzzle read = api::read_puzzle(puzzle);
    if (const auto problem = api::canon_problem(read)) throw Error(*problem);
    return api::form_digits(read.givens);
}

}  // namespace tessarin
