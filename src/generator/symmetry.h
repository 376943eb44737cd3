// The symmetries a puzzle's givens may keep: each sorts the cells into orbits, sets of cells
// that are all given or all empty.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "grid/grid.h"

namespace tessarin::generator {

enum class Symmetry {
    kNone,      // every cell on its own
    kRot180,    // a half turn about the centre
    kRot90,     // a quarter turn
    kMirror,    // left and right of the middle column
    kDiagonal,  // across the main diagonal
};

inline constexpr std::array kSymmetryNames = {std::string_view{"none"}, std::string_view{"rot180"},
                                              std::string_view{"rot90"}, std::string_view{"mirror"},
                                              std::string_view{"diagonal"}};

std::string_view symmetry_name(Symmetry symmetry);
std::optional<Symmetry> symmetry_named(std::string_view name);

// The cells of the cell's orbit, the cell first; returns how many (1, 2 or 4).
int orbit_of(Symmetry symmetry, int cell, std::array<int, 4>& cells);

// Whether the givens of the grid keep the symmetry: every orbit all given or all empty.
bool keeps_symmetry(const Grid& grid, Symmetry symmetry);

}  // namespace tessarin::generator
