// The techniques of the rater's ladder, their groups, and one step of a solve: the technique
// and the digit it placed or the candidates it removed.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "rater/board.h"

namespace tessarin::rater {

// In ladder order, simplest first: the ladder tries them in this order and a later one counts
// as harder than an earlier one.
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
inline constexpr int kTechniqueCount = static_cast<int>(Technique::kHiddenQuad) + 1;

// The levels a puzzle is rated at: the group of the hardest technique it needs, or unrated when
// the ladder gets stuck.
enum class Level { kEasy, kMedium, kHard, kUnrated };

// Short lower-case names with hyphens, as the tool prints them ("naked-pair").
std::string_view technique_name(Technique technique);
std::string_view level_name(Level level);

// Singles are easy, the next six medium, the rest hard.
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
