// The vicinity search: a seed's random equivalent copy, then moves of orbits of givens (one taken
// away, one of the solution's digits put elsewhere where it rules out the second completion),
// walking among puzzles rated near or above the forcing chains' top and edging toward the aim's
// band. A find is thinned so that no orbit can go when the thinned puzzle still meets the aim.
#include "generator/vicinity.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <numeric>
#include <set>
#include <vector>

#include "engine/engine.h"
#include "rater/canonical.h"
#include "rater/ladder.h"
#include "rater/ladder_table.h"

namespace tessarin::generator {

namespace {

constexpr auto kNestedSeeds = std::to_array<std::string_view>({
#include "generator/nested_seeds.inc"
});

// Seeds a search starts from before it gives up, and moves it tries near each.
constexpr int kSeedsPerSearch = 24;
constexpr int kMovesPerSeed = 60;
// The walk goes on from puzzles rated this high that need no nested chain, so as not to stay
// among the few that do next to a seed.
constexpr int kWalkFloorTenths = 87;
// Orbits a move may add to rule out the completions that taking one away lets in.
constexpr int kMostOrbitsAdded = 1;

constexpr int kLast = kSide - 1;

Grid grid_of(std::string_view text) {
    Grid grid{};
    for (int cell = 0; cell < kCells; ++cell) {
        const char mark = text[static_cast<std::size_t>(cell)];
        at_cell(grid, cell) = mark >= '1' && mark <= '9' ? mark - '0' : 0;
    }
    return grid;
}

int pick(Random& random, int bound) {
    return static_cast<int>(random.below(static_cast<std::uint64_t>(bound)));
}

// Row (or column) order of a copy: line i of the copy is line order[i] of the original. Any
// order that keeps bands together serves a line that no symmetry ties to another.
std::array<int, kSide> free_order(Random& random) {
    std::array<int, kBoxSide> bands{};
    std::iota(bands.begin(), bands.end(), 0);
    random.shuffle(std::span<int>{bands});
    std::array<int, kSide> order{};
    constexpr auto kLines = static_cast<std::size_t>(kBoxSide);
    for (std::size_t band = 0; band < kLines; ++band) {
        std::array<int, kBoxSide> lines{};
        std::iota(lines.begin(), lines.end(), 0);
        random.shuffle(std::span<int>{lines});
        for (std::size_t line = 0; line < kLines; ++line)
            order[band * kLines + line] = bands[band] * kBoxSide + lines[line];
    }
    return order;
}

// An order that commutes with reading the lines backwards (order[8 - i] = 8 - order[i]), as a
// half or quarter turn needs: the outer bands stay or swap, their lines in mirrored orders, and
// the middle band stays or is read backwards.
std::array<int, kSide> reversible_order(Random& random) {
    std::array<int, kSide> order{};
    const int outer = pick(random, 2) == 0 ? 0 : 2;
    std::array<int, kBoxSide> lines{};
    std::iota(lines.begin(), lines.end(), 0);
    random.shuffle(std::span<int>{lines});
    for (int line = 0; line < kBoxSide; ++line) {
        const int from = outer * kBoxSide + lines[static_cast<std::size_t>(line)];
        order[static_cast<std::size_t>(line)] = from;
        order[static_cast<std::size_t>(kLast - line)] = kLast - from;
    }
    const bool backwards = pick(random, 2) == 1;
    for (int line = kBoxSide; line < 2 * kBoxSide; ++line)
        order[static_cast<std::size_t>(line)] = backwards ? kLast - line : line;
    return order;
}

// The least cell of every orbit of the symmetry.
std::vector<int> orbit_leaders(Symmetry symmetry) {
    std::vector<int> leaders;
    std::array<int, 4> cells{};
    for (int cell = 0; cell < kCells; ++cell) {
        const int size = orbit_of(symmetry, cell, cells);
        if (*std::min_element(cells.begin(), cells.begin() + size) == cell) leaders.push_back(cell);
    }
    return leaders;
}

// Sets every cell of the leader's orbit to its digit in source (0 empties it).
void copy_orbit(Symmetry symmetry, int leader, const Grid& source, Grid& target) {
    std::array<int, 4> cells{};
    const int size = orbit_of(symmetry, leader, cells);
    for (int index = 0; index < size; ++index) {
        const int cell = cells[static_cast<std::size_t>(index)];
        at_cell(target, cell) = at_cell(source, cell);
    }
}

// A completion of the puzzle other than the solution, if any. The puzzle is one that had one
// completion before the cells of taken lost their givens, so any other completion differs from
// the solution in one of them.
std::optional<Grid> other_completion(const Grid& puzzle, const Grid& solution,
                                     std::span<const int> taken) {
    for (const int cell : taken) {
        Candidates candidates{};
        candidates.fill(kNineDigits);
        candidates[static_cast<std::size_t>(cell)] &=
            static_cast<DigitSet>(~digit_bit(at_cell(solution, cell)));
        Grid other{};
        if (count_solutions(puzzle, candidates, 1, &other) > 0) return other;
    }
    return std::nullopt;
}

// One orbit of givens taken away, and orbits elsewhere given their digits of the solution until
// one completion is left: each where a completion other than the solution differs from it, so
// each rules that completion out. Empty when that takes too many orbits.
std::optional<Grid> swapped(const Grid& puzzle, const Grid& solution, Symmetry symmetry,
                            const std::vector<int>& leaders, Random& random) {
    std::vector<int> given;
    for (const int leader : leaders) {
        if (at_cell(puzzle, leader) != 0) given.push_back(leader);
    }
    if (given.empty()) return std::nullopt;
    std::array<int, 4> taken{};
    const int size = orbit_of(
        symmetry, given[static_cast<std::size_t>(pick(random, static_cast<int>(given.size())))],
        taken);
    const std::span<const int> taken_cells{taken.data(), static_cast<std::size_t>(size)};
    Grid result = puzzle;
    for (const int cell : taken_cells) at_cell(result, cell) = 0;
    for (int added = 0; added <= kMostOrbitsAdded; ++added) {
        const std::optional<Grid> other = other_completion(result, solution, taken_cells);
        if (!other) return result;
        if (added == kMostOrbitsAdded) break;
        std::vector<int> differing;
        for (int cell = 0; cell < kCells; ++cell) {
            const bool was_taken =
                std::find(taken_cells.begin(), taken_cells.end(), cell) != taken_cells.end();
            if (!was_taken && at_cell(*other, cell) != at_cell(solution, cell))
                differing.push_back(cell);
        }
        if (differing.empty()) return std::nullopt;
        copy_orbit(
            symmetry,
            differing[static_cast<std::size_t>(pick(random, static_cast<int>(differing.size())))],
            solution, result);
    }
    return std::nullopt;
}

// How far the rating lies outside the aim's band, 0 inside it.
int distance_to_band(const Aim& aim, int tenths) {
    if (tenths < aim.lowest_tenths) return aim.lowest_tenths - tenths;
    if (tenths > aim.highest_tenths) return tenths - aim.highest_tenths;
    return 0;
}

bool needs_nested_chain(const rater::Rating& rating) {
    return rating.hardest && *rating.hardest == rater::Technique::kNestedForcingChain;
}

// The walk near one seed: the first puzzle of the aim whose canonical form is not among the
// known ones (the seeds' and those found before), if any.
std::optional<Grid> walk_near(const Grid& seed, const Aim& aim,
                              const std::function<bool(const Grid&)>& is_new, Random& random) {
    Grid current = equivalent_copy(seed, aim.symmetry, random);
    Grid solution{};
    if (count_solutions(current, 2, &solution) != 1) return std::nullopt;
    int current_distance = distance_to_band(aim, rater::rate(current).tenths);
    const std::vector<int> leaders = orbit_leaders(aim.symmetry);
    // A puzzle of the aim needs a nested chain and is new; minimality may come with thinning.
    const auto fits = [&](const Grid& puzzle, const rater::Rating& rating, const Aim& asked) {
        return needs_nested_chain(rating) && meets(asked, puzzle, rating) && is_new(puzzle);
    };
    Aim loose = aim;
    loose.minimal = false;
    for (int move = 0; move < kMovesPerSeed; ++move) {
        std::optional<Grid> swap = swapped(current, solution, aim.symmetry, leaders, random);
        if (!swap) continue;
        const Grid next = *swap;
        const rater::Rating rating = rater::rate(next);
        if (fits(next, rating, loose)) {
            // Thinned when that keeps it of the aim; near symmetric seeds the thinned puzzles
            // are few, so the unthinned one is kept otherwise.
            const Grid thinned = remove_orbits(next, aim.symmetry, random);
            if (thinned != next && fits(thinned, rater::rate(thinned), aim)) return thinned;
            if (fits(next, rating, aim)) return next;
        }
        if (rating.tenths < kWalkFloorTenths) continue;
        const int distance = distance_to_band(aim, rating.tenths);
        if (distance <= current_distance) {
            current = next;
            current_distance = distance;
        }
    }
    return std::nullopt;
}

}  // namespace

int forcing_chains_top() {
    const rater::Rung& rung = rater::rung_of(rater::Technique::kForcingChain);
    return rung.rating_tenths + rung.lengthening.most_extra_tenths;
}

std::span<const std::string_view> nested_seeds() {
    return kNestedSeeds;
}

int seeds_keeping(Symmetry symmetry) {
    return static_cast<int>(std::count_if(
        kNestedSeeds.begin(), kNestedSeeds.end(),
        [&](std::string_view text) { return keeps_symmetry(grid_of(text), symmetry); }));
}

Grid equivalent_copy(const Grid& puzzle, Symmetry symmetry, Random& random) {
    std::array<int, kSide> rows{};
    std::array<int, kSide> columns{};
    switch (symmetry) {
        case Symmetry::kNone:
            rows = free_order(random);
            columns = free_order(random);
            break;
        case Symmetry::kRot180:
            rows = reversible_order(random);
            columns = reversible_order(random);
            break;
        case Symmetry::kRot90:
            rows = reversible_order(random);
            columns = rows;
            break;
        case Symmetry::kMirror:
            rows = free_order(random);
            columns = reversible_order(random);
            break;
        case Symmetry::kDiagonal:
            rows = free_order(random);
            columns = rows;
            break;
    }
    // A mirror across the middle column would become one across the middle row.
    const bool transpose = symmetry != Symmetry::kMirror && pick(random, 2) == 1;
    std::array<int, kSide + 1> digits{};
    std::iota(digits.begin(), digits.end(), 0);
    random.shuffle(std::span<int>{digits}.subspan(1));
    Grid copy{};
    for (int row = 0; row < kSide; ++row) {
        for (int column = 0; column < kSide; ++column) {
            const int from_row = rows[static_cast<std::size_t>(row)];
            const int from_column = columns[static_cast<std::size_t>(column)];
            const int digit = transpose ? puzzle[static_cast<std::size_t>(from_column)]
                                                [static_cast<std::size_t>(from_row)]
                                        : puzzle[static_cast<std::size_t>(from_row)]
                                                [static_cast<std::size_t>(from_column)];
            copy[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] =
                digits[static_cast<std::size_t>(digit)];
        }
    }
    return copy;
}

Grid canonical_form(const Grid& puzzle) {
    return rater::transformed(puzzle, rater::canonical_transform(puzzle));
}

VicinityUse vicinity_use(const Aim& aim, std::optional<rater::Technique> target) {
    const int nested = rater::rung_of(rater::Technique::kNestedForcingChain).rating_tenths;
    if (aim.highest_tenths < nested || seeds_keeping(aim.symmetry) == 0) return VicinityUse::kNone;
    if (aim.lowest_tenths > forcing_chains_top()) return VicinityUse::kOnly;
    if (target && *target == rater::Technique::kNestedForcingChain) return VicinityUse::kFirst;
    return VicinityUse::kNone;
}

namespace {

int givens_of(const Grid& puzzle) {
    int givens = 0;
    for (int cell = 0; cell < kCells; ++cell) givens += at_cell(puzzle, cell) != 0 ? 1 : 0;
    return givens;
}

}  // namespace

bool VicinitySearch::is_new(const Grid& puzzle) {
    const Grid form = canonical_form(puzzle);
    if (found_.contains(form)) return false;
    // Copies have as many givens, so only those seeds' forms are worked out (once each).
    const int givens = givens_of(puzzle);
    for (std::size_t index = 0; index < seeds_.size(); ++index) {
        if (givens_of(seeds_[index]) != givens) continue;
        std::optional<Grid>& seed_form = seed_forms_[index];
        if (!seed_form) seed_form = canonical_form(seeds_[index]);
        if (*seed_form == form) return false;
    }
    return true;
}

std::optional<NearPuzzle> VicinitySearch::next(const Aim& aim, Random& random) {
    if (!started_) {
        started_ = true;
        for (const std::string_view text : kNestedSeeds) {
            const Grid seed = grid_of(text);
            if (keeps_symmetry(seed, symmetry_)) seeds_.push_back(seed);
        }
        seed_forms_.resize(seeds_.size());
    }
    if (seeds_.empty() || aim.symmetry != symmetry_) return std::nullopt;
    const auto is_new_puzzle = [this](const Grid& puzzle) { return is_new(puzzle); };
    for (int tried = 0; tried < kSeedsPerSearch; ++tried) {
        const Grid& seed =
            seeds_[static_cast<std::size_t>(pick(random, static_cast<int>(seeds_.size())))];
        if (const std::optional<Grid> found = walk_near(seed, aim, is_new_puzzle, random)) {
            found_.insert(canonical_form(*found));
            return NearPuzzle{.puzzle = *found, .seed = seed};
        }
    }
    return std::nullopt;
}

std::optional<NearPuzzle> search_vicinity(const Aim& aim, Random& random) {
    return VicinitySearch{aim.symmetry}.next(aim, random);
}

}  // namespace tessarin::generator
