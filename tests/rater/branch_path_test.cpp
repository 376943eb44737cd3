// The paths of forcing chains' branches: every link replayed on the grid must follow from the
// branch's assumption and the links before it, and every branch must reach its end; a digit
// forcing chain's path follows only its digit; the texts of a forcing chain, a nested one and
// a digit forcing chain on known puzzles.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "calibration.h"
#include "rater/board.h"
#include "rater/explain.h"
#include "rater/ladder.h"
#include "rater/step.h"
#include "support/collections.h"
#include "trace_walk.h"

namespace tessarin::rater {
namespace {

int places_of(const Board& board, int unit, int digit, int& place) {
    int count = 0;
    for (const std::uint8_t cell : kTables.cells[static_cast<std::size_t>(unit)]) {
        if (board.value[cell] == digit) return -1;  // placed already
        if ((board.candidates[cell] & digit_bit(digit)) != 0) {
            ++count;
            place = cell;
        }
    }
    return count;
}

// The parts in one string, for the faults the replay reports.
template <typename... Parts>
std::string joined(const Parts&... parts) {
    std::string text;
    (text += ... += parts);
    return text;
}

struct Replay {
    int links = 0;
    int inner_chains = 0;
};

// Replays the path on the board: the assumption, then each link, which must be a single of the
// board as the links before it leave it (or, taking a candidate out, an inner chain that
// replays to a contradiction), then the end, which must hold. Returns why it fails, or "".
std::string replay(Board board, const BranchPath& path, const Step& step, Replay& count) {
    const std::string at = cell_name(path.cell) + "=" + std::to_string(path.digit);
    if (board.value[path.cell] != 0 || (board.candidates[path.cell] & digit_bit(path.digit)) == 0) {
        return joined("assumption ", at, " is not a candidate");
    }
    place_digit(board, path.cell, path.digit);
    for (const ChainLink& link : path.links) {
        const std::string name = cell_name(link.cell) + (link.placed ? "=" : "-") +
                                 std::to_string(link.digit) + " after " + at;
        if (board.value[link.cell] != 0 ||
            (board.candidates[link.cell] & digit_bit(link.digit)) == 0) {
            return joined(name, ": not a candidate");
        }
        if (link.placed) {
            int place = -1;
            const bool single =
                link.unit < 0
                    ? board.candidates[link.cell] == digit_bit(link.digit)
                    : places_of(board, link.unit, link.digit, place) == 1 && place == link.cell;
            if (!single) return joined(name, ": no such single");
            if (!link.inner.empty()) return joined(name, ": a placement with an inner chain");
            place_digit(board, link.cell, link.digit);
        } else {
            if (link.inner.size() != 1) return joined(name, ": a removal without its inner chain");
            const BranchPath& inner = link.inner.front();
            if (inner.cell != link.cell || inner.digit != link.digit) {
                return joined(name, ": the inner chain assumes another candidate");
            }
            if (inner.end == PathEnd::kRemovals) {
                return joined(name, ": the inner chain ends no contradiction");
            }
            const std::string inner_fault = replay(board, inner, step, count);
            if (!inner_fault.empty()) return joined(name, ": ", inner_fault);
            ++count.inner_chains;
            remove_candidates(board, link.cell, digit_bit(link.digit));
        }
        ++count.links;
    }
    switch (path.end) {
        case PathEnd::kEmptyCell:
            if (board.value[path.end_cell] != 0 || board.candidates[path.end_cell] != 0) {
                return joined(at, ": ", cell_name(path.end_cell), " is not empty");
            }
            return "";
        case PathEnd::kNoPlace: {
            int place = -1;
            if (places_of(board, path.end_unit, path.end_digit, place) != 0) {
                return joined(at, ": ", std::to_string(path.end_digit), " has a place in ",
                              unit_name(path.end_unit));
            }
            return "";
        }
        case PathEnd::kRemovals:
            for (const Removal& removal : step.removals) {
                if ((board.candidates[removal.cell] & removal.digits) != 0 ||
                    (board.value[removal.cell] != 0 &&
                     (digit_bit(board.value[removal.cell]) & removal.digits) != 0)) {
                    return joined(at, ": ", cell_name(removal.cell), " keeps ",
                                  digits_text(removal.digits));
                }
            }
            return "";
    }
    return joined(at, ": no end");
}

bool is_forcing(const Step& step) {
    return step.technique == Technique::kForcingChain ||
           step.technique == Technique::kNestedForcingChain;
}

// A digit forcing chain's one branch assumes the candidate the step removes and places only
// that digit, each by the unit left with one place for it, until a unit has none. Returns why
// the path is not such a branch, or "".
std::string one_digit_fault(const Step& step, const BranchPath& path) {
    if (step.removals.size() != 1 || step.removals.front().cell != path.cell ||
        step.removals.front().digits != digit_bit(path.digit)) {
        return "the branch does not assume the candidate removed";
    }
    for (const ChainLink& link : path.links) {
        if (!link.placed || link.digit != path.digit || link.unit < 0) {
            return joined(cell_name(link.cell), ": not a hidden single of ",
                          std::to_string(path.digit));
        }
    }
    if (path.end != PathEnd::kNoPlace || path.end_digit != path.digit) {
        return "the branch does not end with no place for its digit";
    }
    return "";
}

// Whether the path of a digit forcing chain replays, as one digit's branch and on the grid.
std::string digit_path_fault(const Board& board, const Step& step, const BranchPath& path) {
    std::string fault = one_digit_fault(step, path);
    if (!fault.empty()) return fault;
    Replay count;
    return replay(board, path, step, count);
}

// The ends each branch must reach: a contradiction for an assumption that is false, the
// step's removals for the others.
bool ends_in_contradiction(const Step& step, const BranchPath& path) {
    if (step.branch_ends.empty()) return true;
    for (const BranchEnd& end : step.branch_ends) {
        if (end.cell == path.cell && end.digit == path.digit) return end.contradiction;
    }
    ADD_FAILURE() << "no branch end for " << cell_name(path.cell) << "=" << path.digit;
    return false;
}

struct Source {
    const char* file;
    std::size_t count;
    std::size_t every;
};

// Samples that hold forcing chains over cells and units, contradictions, and nested chains.
constexpr Source kSources[] = {{"top1465.txt", 8, 97}, {"hardest375.txt", 2, 1}};

TEST(BranchPaths, EveryLinkFollowsFromTheAssumptionAndTheLinksBefore) {
    Replay count;
    int branches = 0;
    for (const Source& source : kSources) {
        for (const Grid& puzzle :
             tessarin::testing::collection_puzzles(source.file, source.count, source.every)) {
            testing::walk_trace(puzzle, [&](const Board& board, const Step& step) {
                if (is_forcing(step)) {
                    SCOPED_TRACE(source.file + std::string(": ") + describe_step(step));
                    EXPECT_EQ(step.branch_paths.size(),
                              std::max<std::size_t>(1, step.branch_ends.size()));
                    for (const BranchPath& path : step.branch_paths) {
                        EXPECT_EQ(path.end != PathEnd::kRemovals,
                                  ends_in_contradiction(step, path));
                        EXPECT_EQ(replay(board, path, step, count), "");
                        ++branches;
                    }
                }
            });
        }
    }
    // The samples reach both kinds of chain, with inner chains.
    EXPECT_GT(branches, 20);
    EXPECT_GT(count.links, branches);
    EXPECT_GT(count.inner_chains, 0);
}

// The path without one of its links, or without one link of one of its inner chains.
std::vector<BranchPath> paths_short_of_a_link(const BranchPath& path) {
    std::vector<BranchPath> shorter;
    for (std::size_t link = 0; link < path.links.size(); ++link) {
        BranchPath without = path;
        without.links.erase(without.links.begin() + static_cast<std::ptrdiff_t>(link));
        shorter.push_back(std::move(without));
        if (path.links[link].inner.empty()) continue;
        const BranchPath& inner = path.links[link].inner.front();
        for (std::size_t inner_link = 0; inner_link < inner.links.size(); ++inner_link) {
            BranchPath without_inner = path;
            auto& links = without_inner.links[link].inner.front().links;
            links.erase(links.begin() + static_cast<std::ptrdiff_t>(inner_link));
            shorter.push_back(std::move(without_inner));
        }
    }
    return shorter;
}

TEST(BranchPaths, ANestedChainsPathKeepsNoLinkItCanDoWithout) {
    int nested = 0;
    int tried = 0;
    for (const Source& source : kSources) {
        for (const Grid& puzzle :
             tessarin::testing::collection_puzzles(source.file, source.count, source.every)) {
            testing::walk_trace(puzzle, [&](const Board& board, const Step& step) {
                if (step.technique == Technique::kNestedForcingChain) {
                    SCOPED_TRACE(source.file + std::string(": ") + describe_step(step));
                    for (const BranchPath& path : step.branch_paths) {
                        Replay count;
                        ASSERT_EQ(replay(board, path, step, count), "");
                        for (const BranchPath& shorter : paths_short_of_a_link(path)) {
                            EXPECT_NE(replay(board, shorter, step, count), "");
                            ++tried;
                        }
                    }
                    ++nested;
                }
            });
        }
    }
    EXPECT_GT(nested, 0);
    EXPECT_GT(tried, nested);
}

// Calibration puzzles whose published ratings are where forcing chains of one digit read.
constexpr std::size_t kDigitChainsFirst = 1430;
constexpr std::size_t kDigitChainsEvery = 25;
constexpr std::size_t kDigitChainsCount = 8;
// Puzzles of top1465 (from 0) with digit forcing chains whose contradiction the other digits'
// singles would reach by another path.
constexpr std::array<std::size_t, 3> kDigitChainsOfTop1465 = {23, 35, 47};

TEST(BranchPaths, DigitForcingChainsFollowOnlyTheirDigitToAUnitWithoutAPlace) {
    const std::vector<RatedPuzzle> rated = rated_puzzles(kDigitChainsFirst, kDigitChainsEvery);
    ASSERT_GE(rated.size(), kDigitChainsCount);
    std::vector<Grid> puzzles;
    for (std::size_t index = 0; index < kDigitChainsCount; ++index) {
        puzzles.push_back(rated[index].puzzle);
    }
    const std::vector<Grid> top =
        tessarin::testing::collection_puzzles("top1465.txt", kDigitChainsOfTop1465.back() + 1);
    for (const std::size_t index : kDigitChainsOfTop1465) puzzles.push_back(top[index]);
    int chains = 0;
    int links = 0;
    for (const Grid& puzzle : puzzles) {
        testing::walk_trace(puzzle, [&](const Board& board, const Step& step) {
            if (step.technique == Technique::kDigitForcingChain) {
                SCOPED_TRACE(describe_step(step));
                ASSERT_EQ(step.branch_paths.size(), 1U);
                const BranchPath& path = step.branch_paths.front();
                EXPECT_EQ(digit_path_fault(board, step, path), "");
                // The links are the placements the step uses, past its assumption.
                for (const ChainLink& link : path.links) {
                    EXPECT_TRUE(
                        std::any_of(step.uses.begin(), step.uses.end(),
                                    [&](const Removal& use) { return use.cell == link.cell; }))
                        << cell_name(link.cell);
                }
                ++chains;
                links += static_cast<int>(path.links.size());
            }
        });
    }
    EXPECT_GT(chains, 3);
    EXPECT_GE(links, chains);
}

// A calibration puzzle whose first digit forcing chain places two 1s before row 5 has none.
constexpr std::size_t kDigitChainAt = 1520;

// The first digit forcing chain of the calibration puzzle, with the board it was taken on.
struct DigitChainAt {
    Board board;
    Step step;
};

DigitChainAt first_digit_chain(std::size_t line) {
    const std::vector<RatedPuzzle> rated = rated_puzzles(line);
    std::vector<Step> trace;
    rate(rated.front().puzzle, &trace);
    Board board = board_from_grid(rated.front().puzzle);
    for (const Step& step : trace) {
        if (step.technique == Technique::kDigitForcingChain) return {board, step};
        apply_step(board, step);
    }
    ADD_FAILURE() << "no digit forcing chain on line " << line;
    return {board, {}};
}

// A branch told wrong in one place, as a faulty tracer would tell it.
struct WrongPath {
    const char* fault;
    void (*spoil)(BranchPath&);
};

const WrongPath kWrongPaths[] = {
    // On the fixture the first link's digit has other places in its cell's other units.
    {"a link placed by a unit that has other places for the digit",
     [](BranchPath& path) {
         ChainLink& link = path.links.front();
         link.unit = link.unit == row_of(link.cell) ? kFirstColumnUnit + column_of(link.cell)
                                                    : row_of(link.cell);
     }},
    {"a link placed by its cell's box instead",
     [](BranchPath& path) {
         ChainLink& link = path.links.front();
         link.unit = kFirstBoxUnit + box_of_cell(link.cell);
     }},
    {"a link placing another digit",
     [](BranchPath& path) { path.links.back().digit = path.digit % kMaxDigit + 1; }},
    {"a link placed as a naked single", [](BranchPath& path) { path.links.back().unit = -1; }},
    {"a link left out", [](BranchPath& path) { path.links.erase(path.links.begin()); }},
    {"an end in a unit that keeps a place",
     [](BranchPath& path) { path.end_unit = row_of(path.cell); }},
    {"an end with no place for another digit",
     [](BranchPath& path) { path.end_digit = path.digit % kMaxDigit + 1; }},
};

TEST(BranchPaths, ADigitForcingChainIsToldInTheStepTextAndTheSentence) {
    const DigitChainAt at = first_digit_chain(kDigitChainAt);
    EXPECT_EQ(describe_step(at.step),
              "digit-forcing-chain r1c4-1 using r1c4:1 r2c7:1 r3c1:1 ; r1c4=1 > r2c7=1[r2] > "
              "r3c1=1[b1] => no 1 in r5");
    EXPECT_EQ(explain_step(at.step),
              "Assuming r1c4 is 1 and following only the 1s (digit-forcing-chain): r2c7 is 1 (the "
              "only place for 1 in row 2), then r3c1 is 1 (the only place for 1 in box 1), then 1 "
              "has no place left in row 5; so r1c4 loses 1.");
}

TEST(BranchPaths, ADigitForcingChainToldWrongFailsTheReplay) {
    const DigitChainAt at = first_digit_chain(kDigitChainAt);
    ASSERT_EQ(at.step.branch_paths.size(), 1U);
    const BranchPath& path = at.step.branch_paths.front();
    ASSERT_EQ(digit_path_fault(at.board, at.step, path), "");
    ASSERT_GE(path.links.size(), 2U);
    for (const WrongPath& wrong : kWrongPaths) {
        BranchPath spoilt = path;
        wrong.spoil(spoilt);
        EXPECT_NE(digit_path_fault(at.board, at.step, spoilt), "") << wrong.fault;
    }
}

struct KnownPath {
    std::size_t index;  // of the puzzle in top1465, from 0
    const char* start;  // how the step's text starts, to find it in the trace
    const char* text;
    const char* sentence;
};

// Steps a reader can check on the grid: a forcing chain that contradicts itself, one over a
// cell's candidates, one over a digit's places in a unit, and nested chains whose branches
// drop candidates by inner chains.
const KnownPath kKnownPaths[] = {
    {0, "forcing-chain r1c6-9 using r1c6:9",
     "forcing-chain r1c6-9 using r1c6:9 ; r1c6=9 > r2c9=9[c9] > r5c4=9[c4] > r2c6=4[r2] => no "
     "4 in c4",
     "Assuming r1c6 is 9, the singles lead to a contradiction within 2 rounds (forcing-chain):"
     " r2c9 is 9 (the only place for 9 in column 9), then r5c4 is 9 (the only place for 9 in c"
     "olumn 4), then r2c6 is 4 (the only place for 4 in row 2), then 4 has no place left in co"
     "lumn 4; so r1c6 loses 9."},
    {6, "forcing-chain r5c3-4 using r4c3:12",
     "forcing-chain r5c3-4 using r4c3:12 ; r4c3=1 > r8c1=1[c1] > r6c1=4[c1] => r5c3-4 ; r4c3=2"
     " > r5c9=2[r5] > r5c3=3[r5] => r5c3-4",
     "Whichever candidate r4c3 holds (1 or 2), following it through the singles gives the same"
     " (forcing-chain): if r4c3 is 1, r8c1 is 1 (the only place for 1 in column 1), then r6c1 "
     "is 4 (the only place for 4 in column 1), then r5c3 loses 4; if r4c3 is 2, r5c9 is 2 (the"
     " only place for 2 in row 5), then r5c3 is 3 (the only place for 3 in row 5), then r5c3 l"
     "oses 4. So r5c3 loses 4."},
    {124, "forcing-chain r3c7-9 using r6c5:6 r4c5:6",
     "forcing-chain r3c7-9 using r6c5:6 r4c5:6 ; r4c5=6 > r5c9=6[c9] > r5c4=7[b5] > r5c7=9[r5] "
     "=> r3c7-9 ; r6c5=6 > r3c5=9[c5] => r3c7-9",
     "Wherever 6 goes among r6c5 and r4c5, following it through the singles gives the same (for"
     "cing-chain): if r4c5 is 6, r5c9 is 6 (the only place for 6 in column 9), then r5c4 is 7 ("
     "the only place for 7 in box 5), then r5c7 is 9 (the only place for 9 in row 5), then r3c7"
     " loses 9; if r6c5 is 6, r3c5 is 9 (the only place for 9 in column 5), then r3c7 loses 9. "
     "So r3c7 loses 9."},
    {1, "nested-forcing-chain r4c5-5 using r4c5:5",
     "nested-forcing-chain r4c5-5 using r4c5:5 ; r4c5=5 > r2c8-7{r2c8=7 > r2c9=8[r2] => no 5 i"
     "n r2} > r2c9-7{r2c9=7 > r2c8=8[r2] => no 5 in r2} > r2c7=7[r2] > r9c7-2{r9c7=2 > r3c7=6["
     "c7] => no 9 in c7} > r3c7-2{r3c7=2 > r9c7=6[c7] => no 9 in c7} > r7c7=2[c7] > r7c5=1[n] "
     "> r7c1=8[n] > r6c2=8[c2] > r6c3=5[r6] > r9c2=5[c2] > r6c6=7[r6] > r5c2=7[c2] => no 7 in "
     "r4",
     "Assuming r4c5 is 5, the singles and the forcing chains inside the branch lead to a contr"
     "adiction within 26 rounds (nested-forcing-chain): r2c8 loses 7 [if it were 7: r2c9 is 8 "
     "(the only place for 8 in row 2), then 5 has no place left in row 2], then r2c9 loses 7 ["
     "if it were 7: r2c8 is 8 (the only place for 8 in row 2), then 5 has no place left in row"
     " 2], then r2c7 is 7 (the only place for 7 in row 2), then r9c7 loses 2 [if it were 2: r3"
     "c7 is 6 (the only place for 6 in column 7), then 9 has no place left in column 7], then "
     "r3c7 loses 2 [if it were 2: r9c7 is 6 (the only place for 6 in column 7), then 9 has no "
     "place left in column 7], then r7c7 is 2 (the only place for 2 in column 7), then r7c5 is"
     " 1 (its last candidate), then r7c1 is 8 (its last candidate), then r6c2 is 8 (the only p"
     "lace for 8 in column 2), then r6c3 is 5 (the only place for 5 in row 6), then r9c2 is 5 "
     "(the only place for 5 in column 2), then r6c6 is 7 (the only place for 7 in row 6), then"
     " r5c2 is 7 (the only place for 7 in column 2), then 7 has no place left in row 4; so r4c"
     "5 loses 5."},
    // The search drops r6c2-7 first here, by a contradiction 10 links long; the path takes
    // out the candidates with the shortest inner chains first, each cut to what its
    // contradiction rests on.
    {2, "nested-forcing-chain r4c5-5 using r4c5:5",
     "nested-forcing-chain r4c5-5 using r4c5:5 ; r4c5=5 > r2c8-7{r2c8=7 > r2c9=8[r2] => no 5 i"
     "n r2} > r2c9-7{r2c9=7 > r2c8=8[r2] => no 5 in r2} > r2c7=7[r2] > r5c9-1{r5c9=1 > r5c8=5["
     "r5] => no 7 in b6} > r5c8-4{r5c8=4 > r5c9=5[r5] => no 7 in b6} > r5c8-1{r5c8=1 > r5c9=5["
     "r5] => no 7 in b6} > r7c8-8{r7c8=8 > r7c3=7[r7] > r7c6=3[r7] => no 5 in r7} > r6c2-7{r6c"
     "2=7 > r9c2=5[c2] > r7c6=5[r7] > r8c2=8[c2] => no 8 in r7} > r2c8-5{r2c8=5 > r5c8=7[n] > "
     "r7c3=7[r7] => no 7 in b4} > r2c9=5[r2] > r5c9=7[n] > r9c2=7[c2] > r7c8=7[r7] > r6c2=5[c2"
     "] > r8c2=8[c2] > r7c6=8[r7] > r7c3=3[r7] => no 5 in r7",
     "Assuming r4c5 is 5, the singles and the forcing chains inside the branch lead to a contr"
     "adiction within 28 rounds (nested-forcing-chain): r2c8 loses 7 [if it were 7: r2c9 is 8 "
     "(the only place for 8 in row 2), then 5 has no place left in row 2], then r2c9 loses 7 ["
     "if it were 7: r2c8 is 8 (the only place for 8 in row 2), then 5 has no place left in row"
     " 2], then r2c7 is 7 (the only place for 7 in row 2), then r5c9 loses 1 [if it were 1: r5"
     "c8 is 5 (the only place for 5 in row 5), then 7 has no place left in box 6], then r5c8 l"
     "oses 4 [if it were 4: r5c9 is 5 (the only place for 5 in row 5), then 7 has no place lef"
     "t in box 6], then r5c8 loses 1 [if it were 1: r5c9 is 5 (the only place for 5 in row 5),"
     " then 7 has no place left in box 6], then r7c8 loses 8 [if it were 8: r7c3 is 7 (the onl"
     "y place for 7 in row 7), then r7c6 is 3 (the only place for 3 in row 7), then 5 has no p"
     "lace left in row 7], then r6c2 loses 7 [if it were 7: r9c2 is 5 (the only place for 5 in"
     " column 2), then r7c6 is 5 (the only place for 5 in row 7), then r8c2 is 8 (the only pla"
     "ce for 8 in column 2), then 8 has no place left in row 7], then r2c8 loses 5 [if it were"
     " 5: r5c8 is 7 (its last candidate), then r7c3 is 7 (the only place for 7 in row 7), then"
     " 7 has no place left in box 4], then r2c9 is 5 (the only place for 5 in row 2), then r5c"
     "9 is 7 (its last candidate), then r9c2 is 7 (the only place for 7 in column 2), then r7c"
     "8 is 7 (the only place for 7 in row 7), then r6c2 is 5 (the only place for 5 in column 2"
     "), then r8c2 is 8 (the only place for 8 in column 2), then r7c6 is 8 (the only place for"
     " 8 in row 7), then r7c3 is 3 (the only place for 3 in row 7), then 5 has no place left i"
     "n row 7; so r4c5 loses 5."},
};

TEST(BranchPaths, AreToldInTheStepTextAndTheSentence) {
    for (const KnownPath& known : kKnownPaths) {
        SCOPED_TRACE("top1465.txt #" + std::to_string(known.index));
        const std::vector<Grid> puzzles =
            tessarin::testing::collection_puzzles("top1465.txt", known.index + 1);
        std::vector<Step> trace;
        rate(puzzles[known.index], &trace);
        const std::string start = std::string(known.start) + " ";
        const auto step = std::find_if(trace.begin(), trace.end(), [&](const Step& each) {
            return describe_step(each).starts_with(start);
        });
        ASSERT_NE(step, trace.end()) << start;
        EXPECT_EQ(describe_step(*step), known.text);
        EXPECT_EQ(explain_step(*step), known.sentence);
    }
}

}  // namespace
}  // namespace tessarin::rater
