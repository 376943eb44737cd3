// The orbits of each symmetry, worked out cell by cell from the maps that generate them.
#include "generator/symmetry.h"

namespace tessarin::generator {

namespace {

constexpr int kLast = kSide - 1;

// Repeating the map must lead back to the starting cell within four steps, since orbit_of follows
// it until then.
int image(Symmetry symmetry, int cell) {
    const int row = cell / kSide;
    const int column = cell % kSide;
    switch (symmetry) {
        case Symmetry::kNone:
            return cell;
        case Symmetry::kRot180:
            return kCells - 1 - cell;
        case Symmetry::kRot90:
            // Cell 1 goes to 17, then 79, 63 and back to 1.
            return column * kSide + (kLast - row);
        case Symmetry::kMirror:
            return row * kSide + (kLast - column);
        case Symmetry::kDiagonal:
            return column * kSide + row;
    }
    return cell;
}

bool is_empty(const Grid& grid, int cell) {
    return grid[static_cast<std::size_t>(cell / kSide)][static_cast<std::size_t>(cell % kSide)] ==
           0;
}

}  // namespace

std::string_view symmetry_name(Symmetry symmetry) {
    // The enumerator's value is the index, so kSymmetryNames must keep the enumerators' order.
    return kSymmetryNames[static_cast<std::size_t>(symmetry)];
}

std::optional<Symmetry> symmetry_named(std::string_view name) {
    for (std::size_t index = 0; index < kSymmetryNames.size(); ++index) {
        if (kSymmetryNames[index] == name) return static_cast<Symmetry>(index);
    }
    return std::nullopt;
}

// Entries past the returned count keep their old contents, so callers must read no further.
int orbit_of(Symmetry symmetry, int cell, std::array<int, 4>& cells) {
    int count = 0;
    int at = cell;
    // A cell that maps to itself, such as the centre 40 under a turn, is stored once and gives 1.
    do {
        cells[static_cast<std::size_t>(count++)] = at;
        at = image(symmetry, at);
    } while (at != cell && count < static_cast<int>(cells.size()));
    return count;
}

bool keeps_symmetry(const Grid& grid, Symmetry symmetry) {
    for (int cell = 0; cell < kCells; ++cell) {
        const int other = image(symmetry, cell);
        // Comparing neighbours along the orbit is enough, since equality carries round it to every
        // cell.
        if (is_empty(grid, cell) != is_empty(grid, other)) return false;
    }
    return true;
}

}  // namespace tessarin::generator
