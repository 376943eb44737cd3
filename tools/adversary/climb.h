// The adversary's hill climb: from a random sparse grid, mutations that keep the grid free of
// clashes, each kept when the engine needs at least as many search nodes for it as for the
// grid before. A climb depends on nothing but its seed and its settings.
#pragma once

#include <chrono>
#include <cstdint>

#include "engine/policy.h"
#include "grid/grid.h"

namespace tessarin::adversary {

// What the climb makes the engine do with each grid.
enum class Target {
    kCount,     // count the completions to two
    kSmallest,  // find the smallest completion (which counts to two first)
};

// Which grids the climb keeps.
enum class Kind {
    kAny,
    kSolvable,    // at least one completion
    kUnsolvable,  // no completion
};

struct ClimbSettings {
    Target target = Target::kCount;
    Kind kind = Kind::kAny;
    int fewest_givens = 8;
    int most_givens = 32;
    int steps = 400;  // mutations tried
    // How the engine searches (the remedies switched off by --without).
    engine::SearchPolicy policy;
    // A climb still going then stops where it is (only then does it depend on the clock).
    std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::time_point::max();
};

struct Scored {
    Grid grid{};
    std::uint64_t nodes = 0;  // of the target
    int completions = 0;      // counted to two
};

// The engine's nodes for the target on the grid, with its completions counted to two.
Scored score(const Grid& grid, Target target, const engine::SearchPolicy& policy = {});

// One climb from the seed; the slowest grid met.
Scored climb(std::uint64_t seed, const ClimbSettings& settings);

}  // namespace tessarin::adversary
