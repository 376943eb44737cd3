// Tessarin as a library: the engine, the rater, the generator and the canonical forms behind
// plain types. This is the one header a program built against an installed Tessarin includes,
// as <tessarin/tessarin.h>; it needs C++17 and nothing of Tessarin's own headers.
//
// A puzzle is a string in any form the command-line tools read: 81 cells in row-major order (a
// digit 1 to 9 for a given, 0 or . for an empty cell), a grid of nine lines, or their forms with
// candidates, whose candidates the answers keep to. A string that holds no puzzle, or more than
// one, throws tessarin::Error with the problem the tools report for such input.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tessarin {

// A puzzle string that holds no puzzle, or an argument out of range; what() is the message.
class Error : public std::invalid_argument {
  public:
    using std::invalid_argument::invalid_argument;
};

// The version of the installed library ("1.0.0").
std::string version();

// The smallest completion as 81 digits: its open cells read in row-major order are the
// smallest number of all completions. Empty when the puzzle has no completion.
std::string solve(std::string_view puzzle);

// The number of completions, stopping at limit (1 or more): 2 answers whether the completion
// is unique. A large limit on a puzzle with few givens takes very long.
int count(std::string_view puzzle, int limit = 2);

// The first completion the search finds, which is quicker than the smallest; empty when there
// is none.
std::string first(std::string_view puzzle);

// The candidates of one cell that a step places, removes or rests on.
struct CellCandidates {
    int row = 0;     // 1 to 9
    int column = 0;  // 1 to 9
    std::vector<int> digits;
};

// One step of the rater's solve, the simplest technique that changed something.
struct Step {
    std::string technique;  // the tool's name, as "hidden-pair"
    double rating = 0;      // as 2.3
    int row = 0;            // the cell placed (1 to 9), 0 when the step removes candidates
    int column = 0;
    int digit = 0;                         // the digit placed, 0 when it removes candidates
    std::vector<CellCandidates> removals;  // the candidates it removes
    std::vector<CellCandidates> uses;      // the candidates of its pattern
    int length = 0;                        // a chain's links, 0 for other techniques
    std::string text;                      // the tool's description: "hidden-pair r1c2-45 ..."
};

// A puzzle rated as a person solves it: by the hardest step its solve needs.
struct Rating {
    // "easy", "medium", "hard", "expert" or "extreme"; "unrated" when the techniques cannot
    // finish it; "invalid" when it does not have exactly one completion.
    std::string level;
    double rating = 0;        // the hardest step's, as 2.3; 0 when unrated or invalid
    std::string technique;    // the hardest step's, "none" when no cell is empty; empty when
                              // unrated or invalid
    std::vector<Step> steps;  // every step taken, also those before the solve got stuck
    std::string line;         // what tessarin-generate --rate writes for it, without newline
};

Rating rate(std::string_view puzzle);

enum class Level { easy, medium, hard, expert, extreme };

// The level named "easy" ... "extreme"; throws Error for any other name.
Level level_named(std::string_view name);

// The first puzzle of the level that the seed gives, as tessarin-generate --level L --seed S
// prints it: one completion, givens symmetric about the centre, minimal under removal of
// symmetric pairs.
std::string generate(Level level, std::uint64_t seed);

// The canonical form as 81 digits (0 for an empty cell), as tessarin-canon writes it: of all
// the puzzles equivalent to this one (digits relabelled, rows permuted within their bands,
// bands permuted, the same for columns and stacks, the grid transposed), the smallest string.
// Two puzzles are copies of each other exactly when their forms are equal. A puzzle given with
// candidates, or whose givens clash, throws Error with tessarin-canon's problem.
std::string canon(std::string_view puzzle);

}  // namespace tessarin
