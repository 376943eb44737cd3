// The ladder as one table: each row is a technique with its printed name, its finder, the level
// a puzzle needing it is rated at, its rating and the phrase the tool's help uses for it. The
// names, the order the ladder tries, the levels, the ratings and the help text are all read from
// here, so a new technique is one row here plus its finder.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "rater/step.h"
#include "rater/techniques.h"

namespace tessarin::rater {

using Finder = bool (*)(const Board&, Step&);

struct Rung {
    Technique technique;
    std::string_view name;  // short, lower case, with hyphens, as the tool prints it
    Finder finder;
    Level level;
    int rating_tenths;  // the rating of the shortest step of this technique, in tenths
    // For chains: a step gains a tenth for every links_per_tenth links, at most most_extra_tenths
    // (0 for a technique whose steps all rate the same).
    int links_per_tenth;
    int most_extra_tenths;
    // How the help text lists the technique among its level's, or empty when an earlier row's
    // phrase already covers it ("naked or hidden pairs and triples").
    std::string_view help;
};

// Simplest first: the ladder tries the rows in this order and a later row counts as harder.
inline constexpr std::array kLadder = {
    Rung{Technique::kFullHouse, "full-house", find_full_house, Level::kEasy, 10, 0, 0, "singles"},
    Rung{Technique::kHiddenSingle, "hidden-single", find_hidden_single, Level::kEasy, 12, 0, 0, ""},
    Rung{Technique::kNakedSingle, "naked-single", find_naked_single, Level::kEasy, 15, 0, 0, ""},
    Rung{Technique::kPointing, "pointing", find_pointing, Level::kMedium, 17, 0, 0,
         "locked candidates"},
    Rung{Technique::kClaiming, "claiming", find_claiming, Level::kMedium, 19, 0, 0, ""},
    Rung{Technique::kNakedPair, "naked-pair", find_naked_pair, Level::kMedium, 20, 0, 0,
         "naked or hidden pairs and triples"},
    Rung{Technique::kHiddenPair, "hidden-pair", find_hidden_pair, Level::kMedium, 23, 0, 0, ""},
    Rung{Technique::kNakedTriple, "naked-triple", find_naked_triple, Level::kMedium, 26, 0, 0, ""},
    Rung{Technique::kHiddenTriple, "hidden-triple", find_hidden_triple, Level::kMedium, 28, 0, 0,
         ""},
    Rung{Technique::kXWing, "x-wing", find_x_wing, Level::kHard, 30, 0, 0, "X-Wing"},
    Rung{Technique::kSwordfish, "swordfish", find_swordfish, Level::kHard, 32, 0, 0, "Swordfish"},
    Rung{Technique::kXYWing, "xy-wing", find_xy_wing, Level::kHard, 34, 0, 0, "XY-Wing"},
    Rung{Technique::kXYZWing, "xyz-wing", find_xyz_wing, Level::kHard, 36, 0, 0, "XYZ-Wing"},
    Rung{Technique::kNakedQuad, "naked-quad", find_naked_quad, Level::kHard, 38, 0, 0,
         "naked or hidden quads"},
    Rung{Technique::kHiddenQuad, "hidden-quad", find_hidden_quad, Level::kHard, 40, 0, 0, ""},
    Rung{Technique::kSkyscraper, "skyscraper", find_skyscraper, Level::kExpert, 42, 0, 0,
         "single-digit patterns"},
    Rung{Technique::kTwoStringKite, "two-string-kite", find_two_string_kite, Level::kExpert, 43, 0,
         0, ""},
    Rung{Technique::kEmptyRectangle, "empty-rectangle", find_empty_rectangle, Level::kExpert, 44, 0,
         0, ""},
    Rung{Technique::kSimpleColouring, "simple-colouring", find_simple_colouring, Level::kExpert, 45,
         0, 0, ""},
    Rung{Technique::kJellyfish, "jellyfish", find_jellyfish, Level::kExpert, 46, 0, 0, "Jellyfish"},
    Rung{Technique::kFinnedXWing, "finned-x-wing", find_finned_x_wing, Level::kExpert, 47, 0, 0,
         "finned and sashimi fish"},
    Rung{Technique::kWWing, "w-wing", find_w_wing, Level::kExpert, 48, 0, 0, "W-Wing"},
    Rung{Technique::kFinnedSwordfish, "finned-swordfish", find_finned_swordfish, Level::kExpert, 49,
         0, 0, ""},
    Rung{Technique::kUniqueRectangle1, "unique-rectangle-1", find_unique_rectangle_1,
         Level::kExpert, 50, 0, 0, "uniqueness patterns"},
    Rung{Technique::kUniqueRectangle2, "unique-rectangle-2", find_unique_rectangle_2,
         Level::kExpert, 51, 0, 0, ""},
    Rung{Technique::kUniqueRectangle4, "unique-rectangle-4", find_unique_rectangle_4,
         Level::kExpert, 52, 0, 0, ""},
    Rung{Technique::kBugPlusOne, "bug-plus-one", find_bug_plus_one, Level::kExpert, 53, 0, 0, ""},
    Rung{Technique::kXChain, "x-chain", find_x_chain, Level::kExpert, 54, 3, 5, "X-chains"},
    Rung{Technique::kXYChain, "xy-chain", find_xy_chain, Level::kExpert, 57, 3, 5, "XY-chains"},
    Rung{Technique::kAlsXZ, "als-xz", find_als_xz, Level::kExpert, 60, 0, 0,
         "almost locked sets (ALS-XZ)"},
    Rung{Technique::kAlternatingChain, "alternating-chain", find_alternating_chain, Level::kExpert,
         63, 3, 10, "alternating inference chains"},
    Rung{Technique::kForcingChain, "forcing-chain", find_forcing_chain, Level::kExtreme, 75, 2, 9,
         "forcing chains"},
    Rung{Technique::kNestedForcingChain, "nested-forcing-chain", find_nested_forcing_chain,
         Level::kExtreme, 100, 10, 20, "nested forcing chains"},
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

// A later row is never at an easier level nor rated lower or the same, and the first row of a
// level says how the help lists it. The longest step of a level rates below the shortest of the
// next level, so the hardest-rated step of a puzzle is always at the puzzle's level.
constexpr bool levels_and_ratings_climb() {
    for (std::size_t row = 1; row < kLadder.size(); ++row) {
        if (kLadder[row].level < kLadder[row - 1].level) return false;
        if (kLadder[row].rating_tenths <= kLadder[row - 1].rating_tenths) return false;
        if (kLadder[row].level != kLadder[row - 1].level && kLadder[row].help.empty()) return false;
        if (kLadder[row].links_per_tenth < 0 || kLadder[row].most_extra_tenths < 0) return false;
        if ((kLadder[row].links_per_tenth == 0) != (kLadder[row].most_extra_tenths == 0))
            return false;
        for (std::size_t lower = 0; lower < row; ++lower) {
            if (kLadder[lower].level < kLadder[row].level &&
                kLadder[lower].rating_tenths + kLadder[lower].most_extra_tenths >=
                    kLadder[row].rating_tenths) {
                return false;
            }
        }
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
static_assert(ladder_checks::levels_and_ratings_climb(),
              "levels and ratings must not fall along the ladder");
static_assert(ladder_checks::names_are_distinct(), "every technique needs a name of its own");

}  // namespace tessarin::rater
