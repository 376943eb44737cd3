// The techniques of the rater's ladder, their groups, and one step of a solve: the technique
// and the digit it placed or the candidates it removed.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rater/board.h"

namespace tessarin::rater {

// Numbered in ladder order, cheapest first on the community's scale; the rows of the ladder
// table (ladder_table.h) give each its name, finder, level and rating, and check that they
// follow this order. A direct technique is one whose removals leave a hidden single at once.
enum class Technique {
    kFullHouse,
    kHiddenSingle,
    kDirectPointing,
    kDirectClaiming,
    kDirectHiddenPair,
    kNakedSingle,
    kDirectHiddenTriple,
    kPointing,
    kClaiming,
    kNakedPair,
    kXWing,
    kHiddenPair,
    kNakedTriple,
    kSwordfish,
    kHiddenTriple,
    kXYWing,
    kXYZWing,
    kUniqueRectangle1,
    kUniqueRectangle2,
    kUniqueRectangle4,
    kSkyscraper,
    kTwoStringKite,
    kEmptyRectangle,
    kFinnedXWing,
    kNakedQuad,
    kJellyfish,
    kSimpleColouring,
    kHiddenQuad,
    kFinnedSwordfish,
    kXChain,
    kBugPlusOne,
    kXYChain,
    kWWing,
    kAlternatingChain,
    kAlsXZ,
    kForcingChain,
    kNestedForcingChain,
};

// The levels a puzzle is rated at, easiest first: the level of the hardest technique it needs,
// or unrated when the ladder gets stuck.
enum class Level { kEasy, kMedium, kHard, kExpert, kExtreme, kUnrated };

// Short lower-case names with hyphens, as the tool prints them ("naked-pair").
std::string_view technique_name(Technique technique);
std::string_view level_name(Level level);

// The level a puzzle is made at by a level's name ("hard"); empty for any other text, for
// "unrated", and for a level that no technique of the ladder belongs to.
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
    // The candidates of the pattern that justify the step, cell by cell (for a chain, the cells
    // it runs through with the digits it uses there).
    std::vector<Removal> uses;
    // For a chain, its number of links, which raises the step's rating; 0 otherwise.
    int length = 0;
    // The unit the step works in (rows 0-8, columns 9-17, boxes 18-26, as on the board): a
    // single's, a subset's, the box of locked candidates; -1 when it has none. A hidden single
    // rates lower in a box than in a line.
    int unit = -1;

    void clear() {
        cell = -1;
        digit = 0;
        removals.clear();
        uses.clear();
        length = 0;
        unit = -1;
    }
};

// The step's rating in tenths: its technique's, raised for a hidden single in a line and for a
// long chain.
int rating_tenths(const Step& step);

struct Lengthening;

// The tenths a chain of the given links gains (see Lengthening in ladder_table.h).
int length_tenths(int links, const Lengthening& lengthening);

// "4.2" for 42 tenths.
std::string rating_text(int tenths);

// Applies the placement or the removals of the step to the board.
void apply_step(Board& board, const Step& step);

// One line: the technique, then "r3c5=7" for a placement or "r3c5-27" for each cell that loses
// candidates, then for a step that names its pattern "using" and "r1c2:45" for each cell of it
// with the candidates it uses there; rows and columns count from 1.
std::string describe_step(const Step& step);

}  // namespace tessarin::rater
