// A check that propagation leaves out: some row, column or box where a few digits have fewer
// open cells between them than there are digits. Propagation settles one digit at a time, so it
// sees a digit with no cell left in a unit but not three digits sharing two; a row-major search
// that meets such a unit may have to place every cell below it before each digit runs out.
#pragma once

#include "engine/board.h"

namespace tessarin::engine {

// Whether some unit of a propagated board has three digits whose open cells there are the same
// two, or four digits with three open cells between them: then it has no completion.
bool has_crowded_unit(const BandBoard& board);

}  // namespace tessarin::engine
