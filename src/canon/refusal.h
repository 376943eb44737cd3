// The puzzles that have no canonical form, and tessarin-canon's reason for each: those given
// with candidates (a form is that of the givens alone) and those whose givens clash.
#pragma once

#include <optional>
#include <string>

#include "grid/formats.h"

namespace tessarin::canon {

// The reason the puzzle has no form ("givens clash: two 5s in row 1" for the first clash in
// reading order, so that the line can be mended), or nothing when it has one.
std::optional<std::string> refusal(const ReadPuzzle& puzzle);

}  // namespace tessarin::canon
