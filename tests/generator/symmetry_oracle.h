// The generator's symmetries written out again, independently of its orbits, as the tests'
// oracle: the cell that (row, column) maps to.
#pragma once

#include "generator/symmetry.h"
#include "grid/grid.h"

namespace tessarin::generator::testing {

inline int symmetric_image(Symmetry symmetry, int row, int column) {
    constexpr int kLast = kSide - 1;
    switch (symmetry) {
        case Symmetry::kNone:
            return row * kSide + column;
        case Symmetry::kRot180:
            return (kLast - row) * kSide + (kLast - column);
        case Symmetry::kRot90:
            return column * kSide + (kLast - row);
        case Symmetry::kMirror:
            return row * kSide + (kLast - column);
        case Symmetry::kDiagonal:
            return column * kSide + row;
    }
    return row * kSide + column;
}

}  // namespace tessarin::generator::testing
