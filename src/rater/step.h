// The techniques of the rater's ladder, their groups, and one step of a solve: the technique
// and the digit it placed or the candidates it removed.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rater/board.h"

namespace tessarin::rater {

// Numbered in ladder order, simplest first; the rows of the ladder table (ladder_table.h) give
// each its name, finder, level and rating, and check that they follow this order.
enum class Technique {
    kFullHouse,
    kHiddenSingle,
    kNakedSingle,
    kPointing,
    kClaiming,
    kNakedPair,
    kHiddenPair,
    kNakedTriple,
    kHiddenTriple,
    kXWing,
    kSwordfish,
    kXYWing,
    kXYZWing,
    kNakedQuad,
    kHiddenQuad,
};

// The levels a puzzle is rated at, easiest first: the level of the hardest technique it needs,
// or unrated when the ladder gets stuck.
enum class Level { kEasy, kMedium, kHard, kUnrated };

// Short lower-case names with hyphens, as the tool prints them ("naked-pair").
std::string_view technique_name(Technique technique);
std::string_view level_name(Level level);

// The level a puzzle is rated at by a level's name ("hard"); empty for any other text, and for
// "unrated", which no puzzle is made at.
std::optional<Level> level_named(std::string_view name);

// The level of the technique's row on the ladder.
Level level_of(Technique technique);

struct Removal {
    int cell;
    Mask digits;
};

struct Step {
    Technique technique = Technique::kFullHouse;
    int cell = -1;  // the cell placed, or -1 when the step removes candidates
    int digit = 0;
    std::vector<Removal> removals;

    void clear() {
        cell = -1;
        digit = 0;
        removals.clear();
    }
};

// Applies the placement or the removals of the step to the board.
void apply_step(Board& board, const Step& step);

// One line: the technique, then "r3c5=7" for a placement or "r3c5-27" for each cell that loses
// candidates; rows and columns count from 1.
std::string describe_step(const Step& step);

}  // namespace tessarin::rater
