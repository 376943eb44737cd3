// The ladder as one table: each row is a technique with its printed name, its finder, the level
// a puzzle needing it is rated at, its rating on the community's 1.0-12.0 scale (the puzzle
// collectors' scale) and the phrase the tool's help uses for it. The names, the order the ladder
// tries, the levels, the ratings and the help text are all read from here, so a new technique
// is one row here plus its finder.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "rater/step.h"
#include "rater/techniques.h"

namespace tessarin::rater {

using Finder = bool (*)(const Board&, Step&);
// A chain's finder that takes only chains of at most the given length.
using ShorterFinder = bool (*)(const Board&, int most_links, Step&);

// What a chain's length adds, at most most_extra_tenths; all zero for a technique whose steps
// all rate the same. In steps, a chain gains `tenths` for every `links` links it takes beyond
// its first `free_links`. By thresholds, it gains `tenths` each time its length passes the next
// of free_links, 1.5 times it, twice it, 3 times, 4 times, 6 times, ... (for 4: 4, 6, 8, 12,
// 16, 24, ...), so that a chain twice as long gains two steps whatever its length, as the
// community's scale has it; `links` is then 1. (For a forcing chain a link is a round of
// singles in its branches.)
enum class Growth { kInSteps, kByThresholds };

struct Lengthening {
    int free_links;
    int tenths;
    int links;
    int most_extra_tenths;
    Growth growth = Growth::kInSteps;
};

struct Rung {
    Technique technique;
    std::string_view name;  // short, lower case, with hyphens, as the tool prints it
    Finder finder;
    Level level;        // the level of a puzzle that needs the technique
    int rating_tenths;  // on the community's scale, the technique's cheapest step, in tenths
    // A hidden single rates this much higher in a row or a column than in a box.
    int line_extra_tenths;
    // For chains, what their length adds.
    Lengthening lengthening;
    // How the help text lists the technique among its level's, or empty when an earlier row's
    // phrase already covers it ("naked or hidden pairs and triples").
    std::string_view help;
    // For a chain whose rating grows with its length, the finder the ladder asks once it has a
    // step in hand, for no chain rated as high; null for the others.
    ShorterFinder shorter_finder = nullptr;
};

// Cheapest first: the ladder takes the cheapest step on offer, trying the rows in this order,
// and of two steps rated the same, the one of the earlier row.
inline constexpr std::array kLadder = {
    Rung{Technique::kFullHouse,
         "full-house",
         find_full_house,
         Level::kEasy,
         10,
         0,
         {0, 0, 0, 0},
         "singles"},
    Rung{Technique::kHiddenSingle,
         "hidden-single",
         find_hidden_single,
         Level::kEasy,
         12,
         3,
         {0, 0, 0, 0},
         ""},
    Rung{Technique::kDirectPointing,
         "direct-pointing",
         find_direct_pointing,
         Level::kMedium,
         17,
         0,
         {0, 0, 0, 0},
         "locked candidates"},
    Rung{Technique::kDirectClaiming,
         "direct-claiming",
         find_direct_claiming,
         Level::kMedium,
         19,
         0,
         {0, 0, 0, 0},
         ""},
    Rung{Technique::kDirectHiddenPair,
         "direct-hidden-pair",
         find_direct_hidden_pair,
         Level::kMedium,
         20,
         0,
         {0, 0, 0, 0},
         "naked or hidden pairs and triples"},
    Rung{Technique::kNakedSingle,
         "naked-single",
         find_naked_single,
         Level::kEasy,
         23,
         0,
         {0, 0, 0, 0},
         ""},
    Rung{Technique::kDirectHiddenTriple,
         "direct-hidden-triple",
         find_direct_hidden_triple,
         Level::kMedium,
         25,
         0,
         {0, 0, 0, 0},
         ""},
    Rung{Technique::kPointing, "pointing", find_pointing, Level::kMedium, 26, 0, {0, 0, 0, 0}, ""},
    Rung{Technique::kClaiming, "claiming", find_claiming, Level::kMedium, 28, 0, {0, 0, 0, 0}, ""},
    Rung{Technique::kNakedPair,
         "naked-pair",
         find_naked_pair,
         Level::kMedium,
         30,
         0,
         {0, 0, 0, 0},
         ""},
    Rung{Technique::kXWing, "x-wing", find_x_wing, Level::kHard, 32, 0, {0, 0, 0, 0}, "X-Wing"},
    Rung{Technique::kHiddenPair,
         "hidden-pair",
         find_hidden_pair,
         Level::kMedium,
         34,
         0,
         {0, 0, 0, 0},
         ""},
    Rung{Technique::kNakedTriple,
         "naked-triple",
         find_naked_triple,
         Level::kMedium,
         36,
         0,
         {0, 0, 0, 0},
         ""},
    Rung{Technique::kSwordfish,
         "swordfish",
         find_swordfish,
         Level::kHard,
         38,
         0,
         {0, 0, 0, 0},
         "Swordfish"},
    Rung{Technique::kHiddenTriple,
         "hidden-triple",
         find_hidden_triple,
         Level::kMedium,
         40,
         0,
         {0, 0, 0, 0},
         ""},
    Rung{Technique::kXYWing, "xy-wing", find_xy_wing, Level::kHard, 42, 0, {0, 0, 0, 0}, "XY-Wing"},
    Rung{Technique::kSkyscraper,
         "skyscraper",
         find_skyscraper,
         Level::kExpert,
         42,
         0,
         {0, 0, 0, 0},
         "single-digit patterns"},
    Rung{Technique::kTwoStringKite,
         "two-string-kite",
         find_two_string_kite,
         Level::kExpert,
         42,
         0,
         {0, 0, 0, 0},
         ""},
    Rung{Technique::kEmptyRectangle,
         "empty-rectangle",
         find_empty_rectangle,
         Level::kExpert,
         42,
         0,
         {0, 0, 0, 0},
         ""},
    Rung{Technique::kFinnedXWing,
         "finned-x-wing",
         find_finned_x_wing,
         Level::kExpert,
         42,
         0,
         {0, 0, 0, 0},
         "finned and sashimi fish"},
    Rung{Technique::kXYZWing,
         "xyz-wing",
         find_xyz_wing,
         Level::kHard,
         44,
         0,
         {0, 0, 0, 0},
         "XYZ-Wing"},
    Rung{Technique::kUniqueRectangle1,
         "unique-rectangle-1",
         find_unique_rectangle_1,
         Level::kExpert,
         45,
         0,
         {0, 0, 0, 0},
         "uniqueness patterns"},
    Rung{Technique::kUniqueRectangle2,
         "unique-rectangle-2",
         find_unique_rectangle_2,
         Level::kExpert,
         46,
         0,
         {0, 0, 0, 0},
         ""},
    Rung{Technique::kUniqueRectangle4,
         "unique-rectangle-4",
         find_unique_rectangle_4,
         Level::kExpert,
         46,
         0,
         {0, 0, 0, 0},
         ""},
    Rung{Technique::kUniqueRectangle3,
         "unique-rectangle-3",
         find_unique_rectangle_3,
         Level::kExpert,
         46,
         0,
         {2, 1, 1, 2},
         ""},
    Rung{Technique::kUniqueLoop1,
         "unique-loop-1",
         find_unique_loop_1,
         Level::kExpert,
         46,
         0,
         {6, 1, 2, 3},
         ""},
    Rung{Technique::kUniqueLoop2,
         "unique-loop-2",
         find_unique_loop_2,
         Level::kExpert,
         46,
         0,
         {6, 1, 2, 3},
         ""},
    Rung{Technique::kUniqueLoop4,
         "unique-loop-4",
         find_unique_loop_4,
         Level::kExpert,
         46,
         0,
         {6, 1, 2, 3},
         ""},
    Rung{Technique::kUniqueLoop3,
         "unique-loop-3",
         find_unique_loop_3,
         Level::kExpert,
         47,
         0,
         {6, 1, 2, 3},
         ""},
    Rung{Technique::kNakedQuad,
         "naked-quad",
         find_naked_quad,
         Level::kHard,
         50,
         0,
         {0, 0, 0, 0},
         "naked or hidden quads"},
    Rung{Technique::kJellyfish,
         "jellyfish",
         find_jellyfish,
         Level::kExpert,
         52,
         0,
         {0, 0, 0, 0},
         "Jellyfish"},
    Rung{Technique::kSimpleColouring,
         "simple-colouring",
         find_simple_colouring,
         Level::kExpert,
         54,
         0,
         {0, 0, 0, 0},
         ""},
    Rung{Technique::kHiddenQuad,
         "hidden-quad",
         find_hidden_quad,
         Level::kHard,
         54,
         0,
         {0, 0, 0, 0},
         ""},
    Rung{Technique::kFinnedSwordfish,
         "finned-swordfish",
         find_finned_swordfish,
         Level::kExpert,
         54,
         0,
         {0, 0, 0, 0},
         ""},
    Rung{Technique::kXChain,
         "x-chain",
         find_x_chain,
         Level::kExpert,
         55,
         0,
         {0, 1, 1, 5},
         "X-chains",
         find_x_chain_within},
    Rung{Technique::kBugPlusOne,
         "bug-plus-one",
         find_bug_plus_one,
         Level::kExpert,
         56,
         0,
         {0, 0, 0, 0},
         ""},
    Rung{Technique::kBugType2,
         "bug-type-2",
         find_bug_type_2,
         Level::kExpert,
         57,
         0,
         {0, 0, 0, 0},
         ""},
    Rung{Technique::kBugType4,
         "bug-type-4",
         find_bug_type_4,
         Level::kExpert,
         57,
         0,
         {0, 0, 0, 0},
         ""},
    Rung{Technique::kBugType3,
         "bug-type-3",
         find_bug_type_3,
         Level::kExpert,
         58,
         0,
         {2, 1, 1, 2},
         ""},
    Rung{Technique::kXYChain,
         "xy-chain",
         find_xy_chain,
         Level::kExpert,
         65,
         0,
         {4, 1, 1, 12, Growth::kByThresholds},
         "XY-chains",
         find_xy_chain_within},
    Rung{Technique::kWWing, "w-wing", find_w_wing, Level::kExpert, 66, 0, {0, 0, 0, 0}, "W-Wing"},
    Rung{Technique::kAlternatingChain,
         "alternating-chain",
         find_alternating_chain,
         Level::kExpert,
         67,
         0,
         {5, 6, 1, 6},
         "alternating inference chains",
         find_alternating_chain_within},
    Rung{Technique::kDigitForcingChain,
         "digit-forcing-chain",
         find_digit_forcing_chain,
         Level::kExtreme,
         78,
         0,
         {4, 1, 1, 5, Growth::kByThresholds},
         "forcing chains of one digit",
         find_digit_forcing_chain_within},
    Rung{Technique::kAlsXZ,
         "als-xz",
         find_als_xz,
         Level::kExpert,
         79,
         0,
         {0, 0, 0, 0},
         "almost locked sets (ALS-XZ)"},
    Rung{Technique::kForcingChain,
         "forcing-chain",
         find_forcing_chain,
         Level::kExtreme,
         83,
         0,
         {2, 4, 1, 10},
         "forcing chains"},
    Rung{Technique::kNestedForcingChain,
         "nested-forcing-chain",
         find_nested_forcing_chain,
         Level::kExtreme,
         106,
         0,
         {0, 1, 20, 14},
         "nested forcing chains"},
};

inline constexpr std::size_t kTechniqueCount = kLadder.size();

constexpr const Rung& rung_of(Technique technique) {
    return kLadder[static_cast<std::size_t>(technique)];
}

namespace ladder_checks {

// Row i holds the technique numbered i, so a technique finds its row by its number.
constexpr bool rows_follow_the_techniques() {
    for (std::size_t row = 0; row < kLadder.size(); ++row) {
        if (static_cast<std::size_t>(kLadder[row].technique) != row) return false;
    }
    return true;
}

// The ratings never fall along the ladder, so trying the rows in order finds the cheapest step;
// each level's first row says how the help lists it.
constexpr bool ratings_climb() {
    for (std::size_t row = 1; row < kLadder.size(); ++row) {
        if (kLadder[row].rating_tenths < kLadder[row - 1].rating_tenths) return false;
        const Lengthening& lengthening = kLadder[row].lengthening;
        if (lengthening.free_links < 0 || lengthening.tenths < 0 || lengthening.links < 0 ||
            lengthening.most_extra_tenths < 0) {
            return false;
        }
        if ((lengthening.links == 0) != (lengthening.most_extra_tenths == 0)) return false;
        bool first_of_level = true;
        for (std::size_t earlier = 0; earlier < row; ++earlier) {
            first_of_level = first_of_level && kLadder[earlier].level != kLadder[row].level;
        }
        if (first_of_level && kLadder[row].help.empty()) return false;
    }
    return !kLadder.front().help.empty();
}

constexpr bool names_are_distinct() {
    for (std::size_t row = 0; row < kLadder.size(); ++row) {
        // The finders are not checked here: with the sanitizers on, GCC does not take a
        // function's address compared with null as a constant.
        if (kLadder[row].name.empty()) return false;
        for (std::size_t other = 0; other < row; ++other) {
            if (kLadder[other].name == kLadder[row].name) return false;
        }
    }
    return true;
}

}  // namespace ladder_checks

static_assert(ladder_checks::rows_follow_the_techniques(),
              "the ladder rows must list the techniques in their enum order");
static_assert(ladder_checks::ratings_climb(), "ratings must not fall along the ladder");
static_assert(ladder_checks::names_are_distinct(), "every technique needs a name of its own");

}  // namespace tessarin::rater
