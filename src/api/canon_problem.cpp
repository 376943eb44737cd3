// Canonical forms, and the puzzles tessarin-canon refuses with its messages.
#include "api/canon_problem.h"

#include "canon/canonical_form.h"
#include "canon/refusal.h"

namespace tessarin::api {

std::optional<std::string> canon_problem(const ReadPuzzle& puzzle) {
    return canon::refusal(puzzle);
}

std::string form_digits(const Grid& givens) {
    std::string digits;
    canon::append_form(canon::canonical_form(givens), digits);
    return digits;
}

}  // namespace tessarin::api
