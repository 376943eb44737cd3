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
    kSkyscraper,
    kTwoStringKite,
    kEmptyRectangle,
    kFinnedXWing,
    kXYZWing,
    kUniqueRectangle1,
    kUniqueRectangle2,
    kUniqueRectangle4,
    kUniqueRectangle3,
    kUniqueLoop1,
    kUniqueLoop2,
    kUniqueLoop4,
    kUniqueLoop3,
    kNakedQuad,
    kJellyfish,
    kSimpleColouring,
    kHiddenQuad,
    kFinnedSwordfish,
    kXChain,
    kBugPlusOne,
    kBugType2,
    kBugType4,
    kBugType3,
    kXYChain,
    kWWing,
    kAlternatingChain,
    kDigitForcingChain,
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

// What one branch of a forcing chain does to the first candidate the chain removes: the
// branch assumes digit in cell, and its singles place cause_digit in cause_cell, which takes the
// candidate away (cause_cell is -1 when a chain inside the branch does), or the branch
// contradicts itself.
struct BranchEnd {
    int cell;
    int digit;
    int cause_cell;
    int cause_digit;
    bool contradiction;
};

struct BranchPath;

// One link of a forcing chain's branch: a single that places digit in cell (hidden in unit, or
// naked when unit is -1), or, in a nested chain, the digit taken out of cell because assuming
// it there leads to a contradiction through the singles (the inner chain, its one element).
struct ChainLink {
    int cell;
    int digit;
    bool placed;
    int unit;
    std::vector<BranchPath> inner;
};

// How a branch ends: a cell left with no candidate, a digit left with no place in a unit, or
// the step's removals all made.
enum class PathEnd { kEmptyCell, kNoPlace, kRemovals };

// The path of one branch of a forcing chain: its assumption, then the links that lead from it
// to its end, in order, each following from the assumption and the links before it.
struct BranchPath {
    int cell;
    int digit;
    std::vector<ChainLink> links{};
    PathEnd end = PathEnd::kRemovals;
    int end_cell = -1;  // the cell left empty
    int end_digit = 0;  // the digit left without a place in end_unit
    int end_unit = -1;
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
    // For a fish: the lines that hold the digit (base) and the lines they lie in (cover), as
    // unit numbers; empty otherwise. A wing's pivot is its first use, its pincers the next.
    std::vector<int> base_units{};
    std::vector<int> cover_units{};
    // For a forcing chain over several assumptions (a cell's candidates, a digit's places in a
    // unit): each branch's end.
    std::vector<BranchEnd> branch_ends{};
    // For a forcing chain: the path of every branch, to its contradiction or to the removals.
    std::vector<BranchPath> branch_paths{};

    void clear() {
        cell = -1;
        digit = 0;
        removals.clear();
        uses.clear();
        length = 0;
        unit = -1;
        base_units.clear();
        cover_units.clear();
        branch_ends.clear();
        branch_paths.clear();
    }
};

// The step's rating in tenths: its technique's, raised for a hidden single in a line and for a
// long chain.
int rating_tenths(const Step& step);

struct Lengthening;

// The tenths a chain of the given links gains (see Lengthening in ladder_table.h).
int length_tenths(int links, const Lengthening& lengthening);

// The most links a chain of the technique can take and still rate below tenths, which must be
// above the technique's own rating; a length beyond any chain when none reaches tenths.
int most_links_below(Technique technique, int tenths);

// "4.2" for 42 tenths.
std::string rating_text(int tenths);

// Applies the placement or the removals of the step to the board.
void apply_step(Board& board, const Step& step);

// One line: the technique, then "r3c5=7" for a placement (with "in box 2" for a single of a
// unit) or "r3c5-27" for each cell that loses candidates, then for a step that names its
// pattern "using" and "r1c2:45" for each cell of it with the candidates it uses there; rows,
// columns and boxes count from 1.
std::string describe_step(const Step& step);

// "row 3", "column 5", "box 2" for a unit numbered as on the board; "r3c5" for a cell; "27" for
// a set of digits.
std::string unit_name(int unit);
std::string cell_name(int cell);
std::string digits_text(Mask digits);

}  // namespace tessarin::rater
