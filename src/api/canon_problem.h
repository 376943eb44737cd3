// The canonical forms for the library's canon, and which puzzles have none, with
// tessarin-canon's reasons: those given with candidates (a form is that of the givens alone)
// and those whose givens clash; the cluster runner checks each puzzle so as it reads it. (Kept
// apart from the public header: its function canon and the namespace canon share a name.)
#pragma once

#include <optional>
#include <string>

#include "grid/formats.h"

namespace tessarin::api {

// tessarin-canon's problem with the puzzle ("givens clash: two 5s in row 1" for the first
// clash in reading order), or nothing when it has a form.
std::optional<std::string> canon_problem(const ReadPuzzle& puzzle);

// The form of the givens as 81 digits, 0 for an empty cell.
std::string form_digits(const Grid& givens);

}  // namespace tessarin::api
