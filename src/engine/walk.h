// The row-major walk: a search that always branches on the first open cell in row-major order,
// smaller digits first, so that the first completion it meets is the smallest (cells in
// row-major order read as one number). It is the quickest way to a completion on grids with
// many, and can be trapped below an early cell that has none, so it gives up by a budget.
#pragma once

#include <cstdint>

#include "engine/board.h"
#include "engine/policy.h"

namespace tessarin::engine {

enum class Walk { kFound, kNone, kGaveUp };

// When a walk gives up: after `placements` placements, or at a placement refuted by
// propagation (a dead end) once it has met more than `dead_ends` of them, or fewer than
// `placements_per_dead_end` placements for each dead end met.
struct WalkBudget {
    int placements = 0;
    int dead_ends = kCells * kSide;
    int placements_per_dead_end = 0;
    // Whether a board with a crowded unit (crowded_units.h) counts as a dead end: a check that
    // costs more than a walk straight to a completion gains from it, and that spares a walk
    // below an early cell whose digit crowds a unit far below.
    bool crowded_units = false;
};

// The first walk of the smallest completion and of find_completion: it gives up once dead
// ends come early or often, where a walk that goes straight to the smallest completion meets
// few and late.
constexpr WalkBudget first_walk_budget(const SearchPolicy& policy) {
    return {.placements = policy.walk_placements,
            .dead_ends = policy.walk_dead_ends,
            .placements_per_dead_end = policy.walk_placements_per_dead_end};
}

// Walks from the board, which must be propagated and not shown to be without completion. Adds
// its placements to nodes. When it gives up, the digits of the board's first open cell whose
// subtrees it searched through without a completion are taken from the board (not
// propagated).
Walk smallest_by_walk(BandBoard& board, const WalkBudget& budget, BandBoard& smallest,
                      std::uint64_t& nodes);

}  // namespace tessarin::engine
