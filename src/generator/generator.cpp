// Thinning full grids to symmetric puzzles of one level, where no orbit of givens can go. Only the
// engine's yes/no answer (the completion is unique) steers the choices, so the puzzles for a seed
// do not depend on how the engine searches.
#include "generator/generator.h"

#include <algorithm>
#include <array>
#include <deque>
#include <numeric>
#include <optional>
#include <tuple>
#include <vector>

#include "engine/engine.h"
#include "generator/vicinity.h"
#include "rater/ladder.h"
#include "rater/ladder_table.h"

namespace tessarin::generator {

namespace {

// cppcheck-suppress constParameter ; the cell is written through the reference returned
int& at(Grid& grid, int cell) {
    return grid[cell / kSide][cell % kSide];
}

}  // namespace

Grid remove_symmetric_pairs(const Grid& puzzle, Random& random) {
    // One representative a pair: the cells before the centre, and the centre, its own mirror.
    constexpr int kPairs = kCells / 2 + 1;
    std::array<int, kPairs> pairs{};
    std::iota(pairs.begin(), pairs.end(), 0);
    random.shuffle(std::span<int>{pairs});
    Grid result = puzzle;
    // One pass is enough: a pair that cannot go now still cannot once fewer givens are left,
    // since removing givens never takes solutions away.
    for (const int cell : pairs) {
        const int mirror = mirror_cell(cell);
        const int kept = at(result, cell);
        const int kept_mirror = at(result, mirror);
        if (kept == 0 && kept_mirror == 0) continue;
        at(result, cell) = 0;
        at(result, mirror) = 0;
        if (count_solutions(result, 2, nullptr) != 1) {
            at(result, cell) = kept;
            at(result, mirror) = kept_mirror;
        }
    }
    return result;
}

Grid remove_orbits(const Grid& puzzle, Symmetry symmetry, Random& random) {
    // One representative an orbit, its least cell: for the half turn the cells up to the centre.
    std::vector<int> orbits;
    std::array<int, 4> cells{};
    for (int cell = 0; cell < kCells; ++cell) {
        const int size = orbit_of(symmetry, cell, cells);
        if (*std::min_element(cells.begin(), cells.begin() + size) == cell) orbits.push_back(cell);
    }
    random.shuffle(std::span<int>{orbits});
    Grid result = puzzle;
    // One pass is enough: an orbit that cannot go now still cannot once fewer givens are left,
    // since removing givens never takes solutions away.
    for (const int cell : orbits) {
        const int size = orbit_of(symmetry, cell, cells);
        std::array<int, 4> kept{};
        bool any = false;
        for (int index = 0; index < size; ++index) {
            kept[static_cast<std::size_t>(index)] =
                at(result, cells[static_cast<std::size_t>(index)]);
            any = any || kept[static_cast<std::size_t>(index)] != 0;
            at(result, cells[static_cast<std::size_t>(index)]) = 0;
        }
        if (!any) continue;
        if (count_solutions(result, 2, nullptr) != 1) {
            for (int index = 0; index < size; ++index) {
                at(result, cells[static_cast<std::size_t>(index)]) =
                    kept[static_cast<std::size_t>(index)];
            }
        }
    }
    return result;
}

bool is_minimal(const Grid& puzzle) {
    Grid fewer = puzzle;
    for (int cell = 0; cell < kCells; ++cell) {
        const int given = at(fewer, cell);
        if (given == 0) continue;
        at(fewer, cell) = 0;
        const bool still_one = count_solutions(fewer, 2, nullptr) == 1;
        at(fewer, cell) = given;
        if (still_one) return false;
    }
    return true;
}

bool meets(const Aim& aim, const Grid& puzzle, const rater::Rating& rating) {
    if (rating.level == rater::Level::kUnrated) return false;
    if (aim.level && rating.level != *aim.level) return false;
    if (rating.tenths < aim.lowest_tenths || rating.tenths > aim.highest_tenths) return false;
    return !aim.minimal || is_minimal(puzzle);
}

namespace {

// Draws of the level a turn makes for the technique it aims at before it takes a puzzle of
// another technique instead: fewer until the run has given the technique once, since a miss
// then drops it, and a rare technique should cost little to drop.
constexpr int kLevelDrawsPerTurn = 24;
constexpr int kLevelDrawsBeforeFirst = 12;
// Puzzles of one hardest technique kept for later turns; the rest are let go.
constexpr std::size_t kBankedPerTechnique = 32;

// The highest rating a step of the technique can have.
int highest_tenths_of(const rater::Rung& rung) {
    return rung.rating_tenths + rung.line_extra_tenths + rung.lengthening.most_extra_tenths;
}

// Whether a step of the technique can rate inside the band.
bool can_rate_inside(const Aim& aim, const rater::Rung& rung) {
    return rung.rating_tenths <= aim.highest_tenths && highest_tenths_of(rung) >= aim.lowest_tenths;
}

// A puzzle that meets the aim, and the technique of its hardest step.
struct Banked {
    Grid puzzle;
    rater::Technique hardest;
};

// The puzzles of the aim drawn but not yet taken, in the order drawn, so that a draw made for
// one technique can serve a later turn for another.
class Bank {
  public:
    void keep(const Banked& drawn) {
        if (std::count_if(kept_.begin(), kept_.end(), [&](const Banked& each) {
                return each.hardest == drawn.hardest;
            }) < static_cast<std::ptrdiff_t>(kBankedPerTechnique))
            kept_.push_back(drawn);
    }
    // The first kept puzzle whose hardest technique is the one asked for.
    std::optional<Banked> take(rater::Technique hardest) {
        return take_if([&](const Banked& each) { return each.hardest == hardest; });
    }
    // The first kept puzzle of the technique given least often so far, of the aimed ones
    // before the others and the earlier on the ladder of two given as often.
    std::optional<Banked> take_least_given(const std::vector<rater::Technique>& aimed,
                                           const std::vector<int>& given) {
        const auto rank = [&](const Banked& each) {
            const bool is_aimed =
                std::find(aimed.begin(), aimed.end(), each.hardest) != aimed.end();
            return std::tuple{!is_aimed, given[static_cast<std::size_t>(each.hardest)],
                              each.hardest};
        };
        const auto least = std::min_element(
            kept_.begin(), kept_.end(),
            [&](const Banked& one, const Banked& other) { return rank(one) < rank(other); });
        if (least == kept_.end()) return std::nullopt;
        const rater::Technique hardest = least->hardest;
        return take(hardest);
    }

  private:
    template <typename Match>
    std::optional<Banked> take_if(Match match) {
        const auto found = std::find_if(kept_.begin(), kept_.end(), match);
        if (found == kept_.end()) return std::nullopt;
        const Banked taken = *found;
        kept_.erase(found);
        return taken;
    }

    std::deque<Banked> kept_;
};

// Draws puzzles until one meets the aim.
class Drawer {
  public:
    Drawer(const Aim& aim, std::uint64_t seed) : aim_(aim), random_(seed) {}

    // The next puzzle drawn that meets the aim.
    Banked next() {
        for (;;) {
            const Grid puzzle = remove_orbits(random_full_grid(random_), aim_.symmetry, random_);
            const rater::Rating rating = rater::rate(puzzle);
            // A puzzle that meets the aim has an empty cell, so a hardest step.
            if (meets(aim_, puzzle, rating))
                return {puzzle, rating.hardest.value_or(rater::Technique::kFullHouse)};
        }
    }

    // The run's one random stream, which the vicinity search follows too.
    Random& random() { return random_; }

  private:
    const Aim& aim_;
    Random random_;
};

// A puzzle whose hardest step is the target, from the bank or from at most the given number of
// draws, the puzzles of other techniques drawn on the way kept in the bank.
std::optional<Banked> aimed_at(rater::Technique target, int most_draws, Drawer& drawer,
                               Bank& bank) {
    if (auto banked = bank.take(target)) return banked;
    for (int draws = 0; draws < most_draws; ++draws) {
        const Banked drawn = drawer.next();
        if (drawn.hardest == target) return drawn;
        bank.keep(drawn);
    }
    return std::nullopt;
}

}  // namespace

RatingRange ratings_of(rater::Level level) {
    RatingRange range{kHighestTenths, 0};
    for (const rater::Rung& rung : rater::kLadder) {
        if (rung.level >= level)
            range.lowest_tenths = std::min(range.lowest_tenths, rung.rating_tenths);
        if (rung.level <= level)
            range.highest_tenths = std::max(range.highest_tenths, highest_tenths_of(rung));
    }
    return range;
}

bool can_meet(const Aim& aim) {
    const RatingRange range = ratings_of(aim.level.value_or(rater::Level::kEasy));
    const int highest = aim.level ? range.highest_tenths : kHighestTenths;
    return aim.lowest_tenths <= highest && aim.highest_tenths >= range.lowest_tenths;
}

std::vector<rater::Technique> aimed_techniques(const Aim& aim) {
    std::vector<rater::Technique> techniques;
    if (!aim.spread) return techniques;
    for (const rater::Rung& rung : rater::kLadder) {
        if ((!aim.level || rung.level == *aim.level) && can_rate_inside(aim, rung))
            techniques.push_back(rung.technique);
    }
    return techniques;
}

void generate_each(const Aim& aim, int count, std::uint64_t seed,
                   const std::function<bool(const Grid&)>& take) {
    Drawer drawer{aim, seed};
    Bank bank;
    VicinitySearch near_known{aim.symmetry};
    // The techniques aimed at in turn and whether each is still drawn for: one whose turn runs
    // out of draws before the run ever gave it is drawn for no more (a technique the level
    // hardly ever needs costs its draws once) and is given only when the bank holds it.
    const std::vector<rater::Technique> aimed = aimed_techniques(aim);
    std::vector<bool> drawn_for(aimed.size(), true);
    std::vector<int> given(rater::kTechniqueCount, 0);
    for (int made = 0; made < count; ++made) {
        std::optional<Banked> puzzle;
        // Nested forcing chains come from near puzzles known to need one, not from draws.
        const bool aiming = made > 0 && !aimed.empty();
        const VicinityUse vicinity = vicinity_use(
            aim, aiming ? std::optional{aimed[static_cast<std::size_t>(made - 1) % aimed.size()]}
                        : std::nullopt);
        while (!puzzle && vicinity != VicinityUse::kNone) {
            const std::optional<NearPuzzle> near = near_known.next(aim, drawer.random());
            if (near) puzzle = Banked{near->puzzle, rater::Technique::kNestedForcingChain};
            if (!near && vicinity == VicinityUse::kFirst) break;
        }
        // The first puzzle of a run is any that meets the aim, so that it comes at once.
        if (!puzzle && aiming) {
            const std::size_t turn = static_cast<std::size_t>(made - 1) % aimed.size();
            const rater::Technique target = aimed[turn];
            const bool given_once = given[static_cast<std::size_t>(target)] > 0;
            const int most_draws = given_once ? kLevelDrawsPerTurn : kLevelDrawsBeforeFirst;
            puzzle =
                drawn_for[turn] ? aimed_at(target, most_draws, drawer, bank) : bank.take(target);
            if (!puzzle && !given_once) drawn_for[turn] = false;
            if (!puzzle) puzzle = bank.take_least_given(aimed, given);
        }
        if (!puzzle) puzzle = drawer.next();
        ++given[static_cast<std::size_t>(puzzle->hardest)];
        if (!take(puzzle->puzzle)) return;
    }
}

void generate_each(rater::Level level, int count, std::uint64_t seed,
                   const std::function<bool(const Grid&)>& take) {
    generate_each(Aim{.level = level}, count, seed, take);
}

std::vector<Grid> generate_puzzles(const Aim& aim, int count, std::uint64_t seed) {
    std::vector<Grid> puzzles;
    generate_each(aim, count, seed, [&](const Grid& puzzle) {
        puzzles.push_back(puzzle);
        return true;
    });
    return puzzles;
}

std::vector<Grid> generate_puzzles(rater::Level level, int count, std::uint64_t seed) {
    return generate_puzzles(Aim{.level = level}, count, seed);
}

}  // namespace tessarin::generator
