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
    int rating_tenths;  // the rating of the simplest step of this technique, in tenths
    // How the help text lists the technique among its level's, or empty when an earlier row's
    // phrase already covers it ("naked or hidden pairs and triples").
    std::string_view help;
};

// Simplest first: the ladder tries the rows in this order and a later row counts as harder.
inline constexpr std::array kLadder = {
    Rung{Technique::kFullHouse, "full-house", find_full_house, Level::kEasy, 10, "singles"},
    Rung{Technique::kHiddenSingle, "hidden-single", find_hidden_single, Level::kEasy, 12, ""},
    Rung{Technique::kNakedSingle, "naked-single", find_naked_single, Level::kEasy, 15, ""},
    Rung{Technique::kPointing, "pointing", find_pointing, Level::kMedium, 17, "locked candidates"},
    Rung{Technique::kClaiming, "claiming", find_claiming, Level::kMedium, 19, ""},
    Rung{Technique::kNakedPair, "naked-pair", find_naked_pair, Level::kMedium, 20,
         "naked or hidden pairs and triples"},
    Rung{Technique::kHiddenPair, "hidden-pair", find_hidden_pair, Level::kMedium, 23, ""},
    Rung{Technique::kNakedTriple, "naked-triple", find_naked_triple, Level::kMedium, 26, ""},
    Rung{Technique::kHiddenTriple, "hidden-triple", find_hidden_triple, Level::kMedium, 28, ""},
    Rung{Technique::kXWing, "x-wing", find_x_wing, Level::kHard, 30, "X-Wing"},
    Rung{Technique::kSwordfish, "swordfish", find_swordfish, Level::kHard, 32, "Swordfish"},
    Rung{Technique::kXYWing, "xy-wing", find_xy_wing, Level::kHard, 34, "XY-Wing"},
    Rung{Technique::kXYZWing, "xyz-wing", find_xyz_wing, Level::kHard, 36, "XYZ-Wing"},
    Rung{Technique::kNakedQuad, "naked-quad", find_naked_quad, Level::kHard, 38,
         "naked or hidden quads"},
    Rung{Technique::kHiddenQuad, "hidden-quad", find_hidden_quad, Level::kHard, 40, ""},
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
// level says how the help lists it.
constexpr bool levels_and_ratings_climb() {
    for (std::size_t row = 1; row < kLadder.size(); ++row) {
        if (kLadder[row].level < kLadder[row - 1].level) return false;
        if (kLadder[row].rating_tenths <= kLadder[row - 1].rating_tenths) return false;
        if (kLadder[row].level != kLadder[row - 1].level && kLadder[row].help.empty()) return false;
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
