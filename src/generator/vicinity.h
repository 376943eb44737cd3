// Puzzles that need a nested forcing chain, found where collectors look for them: near puzzles
// already known to need one. Thinning random full grids practically never yields such a puzzle,
// so the generator starts from a small bank of them (nested_seeds.inc), takes a random
// equivalent copy that keeps the symmetry asked for, and moves orbits of givens until the rater
// finds a puzzle of the aim that is no copy of its seed.
#pragma once

#include <optional>
#include <set>
#include <span>
#include <string_view>
#include <vector>

#include "generator/generator.h"
#include "generator/random.h"
#include "generator/symmetry.h"
#include "grid/grid.h"
#include "rater/step.h"

namespace tessarin::generator {

// The bank: 81 characters each, a digit for a given and '.' for an empty cell.
std::span<const std::string_view> nested_seeds();

// How many of the bank's puzzles have givens that keep the symmetry.
int seeds_keeping(Symmetry symmetry);

// A random equivalent copy of the puzzle (digits relabelled, rows permuted within bands, bands
// permuted, the same for columns and stacks, perhaps transposed) whose givens keep the symmetry
// when the puzzle's do.
Grid equivalent_copy(const Grid& puzzle, Symmetry symmetry, Random& random);

// The puzzle's representative among its equivalent copies: two puzzles are copies of each other
// exactly when their representatives are the same.
Grid canonical_form(const Grid& puzzle);

// The highest rating a forcing chain reaches; above it only nested forcing chains rate.
int forcing_chains_top();

// How the generator uses the vicinity search for a puzzle.
enum class VicinityUse {
    kNone,   // it draws from random full grids as always
    kFirst,  // it searches first and draws when the search gives up
    kOnly,   // drawing cannot meet the aim, so it searches again and again
};

// For the aim and the technique a spread aims at (none when it aims at none): the vicinity
// search serves nested forcing chains and bands above the forcing chains' highest rating, for a
// symmetry the bank has seeds of.
VicinityUse vicinity_use(const Aim& aim, std::optional<rater::Technique> target);

// What a search found, and the seed it started from.
struct NearPuzzle {
    Grid puzzle{};
    Grid seed{};
};

// The search of one run: it searches near a few seeds of the symmetry, drawn from random, for a
// puzzle that needs a nested forcing chain, meets the aim, has one completion, keeps the
// symmetry and is no equivalent copy of any seed or of a puzzle it found before.
class VicinitySearch {
  public:
    explicit VicinitySearch(Symmetry symmetry) : symmetry_(symmetry) {}

    // The next such puzzle; empty when no seed keeps the symmetry (or the aim asks for another)
    // or the moves it allows itself run out.
    std::optional<NearPuzzle> next(const Aim& aim, Random& random);

  private:
    // Whether the puzzle is no equivalent copy of a seed or of an earlier find.
    bool is_new(const Grid& puzzle);

    Symmetry symmetry_;
    bool started_ = false;  // the seeds are sorted out at the first search, not before
    std::vector<Grid> seeds_;
    std::vector<std::optional<Grid>> seed_forms_;  // canonical forms, worked out when needed
    std::set<Grid> found_;                         // canonical forms of the puzzles found
};

// One search of a run of its own.
std::optional<NearPuzzle> search_vicinity(const Aim& aim, Random& random);

}  // namespace tessarin::generator
