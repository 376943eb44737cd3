// Storage of the given-cell mask, all clear when the program starts.
#include "grid/grid.h"

namespace tessarin {

GivenMask USER{};  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables)

void clear_given_mask() {
    for (auto& row : USER) row.fill(0);
}

}  // namespace tessarin
