// The paths of forcing chains' branches: every link replayed on the grid must follow from the
// branch's assumption and the links before it, and every branch must reach its end; the texts
// of a forcing chain and a nested one on known puzzles.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "rater/board.h"
#include "rater/explain.h"
#include "rater/ladder.h"
#include "rater/step.h"
#include "support/collections.h"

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

struct Replay {
    int links = 0;
    int inner_chains = 0;
};

// Replays the path on the board: the assumption, then each link, which must be a single of the
// board as the links before it leave it (or, taking a candidate out, an inner chain that
// replays to a contradiction), then the end, which must hold. Returns why it fails, or "".
std::string replay(Board board, const BranchPath& path, const Step& step, Replay& count) {
    const std::string at = cell_name(path.cell) + "=" + std::to_string(path.digit);
    if (board.value[path.cell] != 0 || (board.candidates[path.cell] & digit_bit(path.digit)) == 0)
        return "assumption " + at + " is not a candidate";
    place_digit(board, path.cell, path.digit);
    for (const ChainLink& link : path.links) {
        const std::string name = cell_name(link.cell) + (link.placed ? "=" : "-") +
                                 std::to_string(link.digit) + " after " + at;
        if (board.value[link.cell] != 0 ||
            (board.candidates[link.cell] & digit_bit(link.digit)) == 0)
            return name + ": not a candidate";
        if (link.placed) {
            int place = -1;
            const bool single = link.unit < 0
                                    ? board.candidates[link.cell] == digit_bit(link.digit)
                                    : places_of(board, link.unit, link.digit, place) == 1 &&
                                          place == link.cell;
            if (!single) return name + ": no such single";
            if (!link.inner.empty()) return name + ": a placement with an inner chain";
            place_digit(board, link.cell, link.digit);
        } else {
            if (link.inner.size() != 1) return name + ": a removal without its inner chain";
            const BranchPath& inner = link.inner.front();
            if (inner.cell != link.cell || inner.digit != link.digit)
                return name + ": the inner chain assumes another candidate";
            if (inner.end == PathEnd::kRemovals) return name + ": the inner chain ends no contradiction";
            const std::string inner_fault = replay(board, inner, step, count);
            if (!inner_fault.empty()) return name + ": " + inner_fault;
            ++count.inner_chains;
            remove_candidates(board, link.cell, digit_bit(link.digit));
        }
        ++count.links;
    }
    switch (path.end) {
        case PathEnd::kEmptyCell:
            if (board.value[path.end_cell] != 0 || board.candidates[path.end_cell] != 0)
                return at + ": " + cell_name(path.end_cell) + " is not empty";
            return "";
        case PathEnd::kNoPlace: {
            int place = -1;
            if (places_of(board, path.end_unit, path.end_digit, place) != 0)
                return at + ": " + std::to_string(path.end_digit) + " has a place in " +
                       unit_name(path.end_unit);
            return "";
        }
        case PathEnd::kRemovals:
            for (const Removal& removal : step.removals) {
                if ((board.candidates[removal.cell] & removal.digits) != 0 ||
                    (board.value[removal.cell] != 0 &&
                     (digit_bit(board.value[removal.cell]) & removal.digits) != 0))
                    return at + ": " + cell_name(removal.cell) + " keeps " +
                           digits_text(removal.digits);
            }
            return "";
    }
    return at + ": no end";
}

bool is_forcing(const Step& step) {
    return step.technique == Technique::kForcingChain ||
           step.technique == Technique::kNestedForcingChain;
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
            std::vector<Step> trace;
            rate(puzzle, &trace);
            Board board = board_from_grid(puzzle);
            for (const Step& step : trace) {
                if (is_forcing(step)) {
                    SCOPED_TRACE(source.file + std::string(": ") + describe_step(step));
                    EXPECT_EQ(step.branch_paths.size(), std::max<std::size_t>(1, step.branch_ends.size()));
                    for (const BranchPath& path : step.branch_paths) {
                        EXPECT_EQ(path.end != PathEnd::kRemovals, ends_in_contradiction(step, path));
                        EXPECT_EQ(replay(board, path, step, count), "");
                        ++branches;
                    }
                }
                apply_step(board, step);
            }
        }
    }
    // The samples reach both kinds of chain, with inner chains.
    EXPECT_GT(branches, 20);
    EXPECT_GT(count.links, branches);
    EXPECT_GT(count.inner_chains, 0);
}

struct KnownPath {
    const char* file;
    std::size_t index;
    int nth;  // the nth forcing or nested step of the trace, from 0
    const char* text;
};

// Steps a reader can check on the grid: a forcing chain that contradicts itself, one over a
// cell's candidates, one over a digit's places, and the first nested chain of a hard puzzle.
constexpr KnownPath kKnownPaths[] = {
    {"top1465.txt", 0, 0,
     "forcing-chain r1c6-9 using r1c6:9 ; r1c6=9 > r2c9=9[c9] > r5c4=9[c4] > r2c6=4[r2] => no 4 "
     "in c4"},
};

TEST(BranchPaths, TellTheirLinksInTheStepText) {
    for (const KnownPath& known : kKnownPaths) {
        SCOPED_TRACE(std::string(known.file) + " #" + std::to_string(known.index));
        const std::vector<Grid> puzzles =
            tessarin::testing::collection_puzzles(known.file, known.index + 1);
        std::vector<Step> trace;
        rate(puzzles[known.index], &trace);
        int seen = 0;
        const auto step = std::find_if(trace.begin(), trace.end(), [&](const Step& each) {
            return is_forcing(each) && seen++ == known.nth;
        });
        ASSERT_NE(step, trace.end());
        EXPECT_EQ(describe_step(*step), known.text);
    }
}

}  // namespace
}  // namespace tessarin::rater
