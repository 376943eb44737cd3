// Forcing chains. Each candidate of the board is assumed in turn and followed through the
// singles. A candidate whose assumption ends in a contradiction is false. When every candidate
// of a cell, or every place of a digit in a unit, leads to the same candidate being gone, that
// candidate is false whichever of them is true. The step taken is the one reached in the fewest
// rounds, so its chain is the shortest on offer. Nested forcing chains follow each assumption
// with forcing chains of their own inside it (any candidate that contradicts the branch is
// dropped from it) whenever the singles run dry, and take the first conclusion they meet, since
// a nested search is costly.
#include <algorithm>
#include <vector>

#include "rater/propagation.h"
#include "rater/techniques.h"

namespace tessarin::rater {

namespace {

constexpr std::size_t candidate_index(int cell, int digit) {
    return static_cast<std::size_t>(cell * kSide + digit - 1);
}

// Per cell the digits still possible in a followed branch: its candidates, or the digit placed.
using Possible = std::array<Mask, kCells>;

// The branches of every candidate of the board, indexed by candidate_index.
struct Branches {
    std::vector<Branch> of;
    std::vector<Possible> possible;  // of each branch made
    std::vector<bool> made;
    Probe start;  // the board the branches assume on, see start_from()

    Branches()
        : of(static_cast<std::size_t>(kCells * kSide)),
          possible(of.size()),
          made(of.size(), false) {}
};

// The branches of a set of assumptions of which one is true: at most one a candidate of a cell
// or a place of a digit in a unit.
struct Assumptions {
    std::array<std::size_t, kSide> index{};  // candidate_index of each
    int count = 0;

    void add(std::size_t candidate) { index[static_cast<std::size_t>(count++)] = candidate; }
};

// A conclusion on offer: the removals, the round by which all hold, and what they rest on.
struct Conclusion {
    std::vector<Removal> removals;
    std::vector<Removal> uses;
    int length = 0;
};

// The candidates gone in every one of the live branches, with the latest round any branch
// needed among the removals taken: the removals reached soonest, all of that round.
Conclusion common_removals(const Board& board, const Branches& branches, const Assumptions& live,
                           int floor_length) {
    Possible possible{};
    for (int which = 0; which < live.count; ++which) {
        const Possible& after = branches.possible[live.index[static_cast<std::size_t>(which)]];
        for (std::size_t cell = 0; cell < possible.size(); ++cell) possible[cell] |= after[cell];
    }
    const auto length_of = [&](int cell, int digit) {
        int length = floor_length;
        for (int which = 0; which < live.count; ++which) {
            const Branch& branch = branches.of[live.index[static_cast<std::size_t>(which)]];
            length = std::max<int>(length, branch.removed_in[candidate_index(cell, digit)]);
        }
        return length;
    };
    // Mostly nothing is gone: one pass over all cells tells.
    Mask any_gone = 0;
    for (std::size_t cell = 0; cell < possible.size(); ++cell) {
        any_gone |= static_cast<Mask>(board.candidates[cell] & ~possible[cell]);
    }
    if (any_gone == 0) return {};
    // A first pass finds the shortest length, a second takes the removals of that length.
    constexpr int kNoneFound = kCells * kSide + 1;
    int shortest = kNoneFound;
    for (int cell = 0; cell < kCells; ++cell) {
        const auto gone = static_cast<Mask>(board.candidates[cell] & ~possible[cell]);
        for (Mask rest = gone; rest != 0; rest &= static_cast<Mask>(rest - 1)) {
            shortest = std::min(shortest, length_of(cell, lowest_digit(rest)));
        }
    }
    Conclusion best;
    if (shortest == kNoneFound) return best;
    for (int cell = 0; cell < kCells; ++cell) {
        const auto gone = static_cast<Mask>(board.candidates[cell] & ~possible[cell]);
        Mask taken = 0;
        for (Mask rest = gone; rest != 0; rest &= static_cast<Mask>(rest - 1)) {
            const int digit = lowest_digit(rest);
            if (length_of(cell, digit) == shortest) taken |= digit_bit(digit);
        }
        if (taken != 0) best.removals.push_back({cell, taken});
    }
    best.length = shortest;
    return best;
}

// No bound on a conclusion's length: every one found is wanted.
constexpr int kAnyLength = kCells * kSide + 1;

// Forcing over a set of assumptions of which one is true: the branches that did not contradict
// must agree on some removal. Contradicted branches add their rounds to the chain's length.
// Only a conclusion shorter than below is sought: a contradiction at below rounds or more
// makes every conclusion of the set as long, so the common removals need no look then.
Conclusion forced_by(const Board& board, const Branches& branches, const Assumptions& assumptions,
                     int below = kAnyLength) {
    Assumptions live;
    int dead_rounds = 0;
    for (int which = 0; which < assumptions.count; ++which) {
        const std::size_t index = assumptions.index[static_cast<std::size_t>(which)];
        const Branch& branch = branches.of[index];
        if (branch.contradiction) {
            dead_rounds = std::max(dead_rounds, branch.rounds);
        } else {
            live.add(index);
        }
    }
    // With one branch left it is the contradictions that decide, and they are steps of their own.
    if (live.count < 2 || dead_rounds >= below) return {};
    return common_removals(board, branches, live, dead_rounds);
}

bool better(const Conclusion& candidate, const Conclusion& best) {
    return !candidate.removals.empty() && (best.removals.empty() || candidate.length < best.length);
}

// What the branch does to the candidate: the placement in it that takes the candidate away
// (the cell itself filled with another digit, or a peer with the digit); none when an inner
// chain dropped it.
BranchEnd end_of(const Branch& branch, int assumed_cell, int assumed_digit, int cell, int digit) {
    BranchEnd end{assumed_cell, assumed_digit, -1, 0, branch.contradiction};
    if (branch.contradiction) return end;
    const auto placed = [&](int at) {
        return static_cast<int>(branch.board.value[static_cast<std::size_t>(at)]);
    };
    if (placed(cell) != 0) {
        end.cause_cell = cell;
        end.cause_digit = placed(cell);
        return end;
    }
    for (const std::uint8_t peer : kTables.peers[static_cast<std::size_t>(cell)]) {
        if (placed(peer) == digit) {
            end.cause_cell = peer;
            end.cause_digit = digit;
            return end;
        }
    }
    return end;
}

// The conclusion as the step, with what each of its branches does to the first removal when
// it rests on more than one assumption.
bool take(const Conclusion& conclusion, Step& step, const Branches& branches) {
    if (conclusion.removals.empty()) return false;
    step.removals = conclusion.removals;
    step.uses = conclusion.uses;
    step.length = std::max(conclusion.length, 1);
    const bool one_assumption =
        step.uses.size() == 1 && count_digits(step.uses.front().digits) == 1;
    if (one_assumption) return true;
    const Removal& first = step.removals.front();
    const int removed_digit = lowest_digit(first.digits);
    for (const Removal& use : step.uses) {
        for (Mask rest = use.digits; rest != 0; rest &= static_cast<Mask>(rest - 1)) {
            const int digit = lowest_digit(rest);
            const std::size_t index = candidate_index(use.cell, digit);
            if (!branches.made[index]) continue;
            step.branch_ends.push_back(
                end_of(branches.of[index], use.cell, digit, first.cell, removed_digit));
        }
    }
    return true;
}

// Drops every candidate of the branch whose own singles contradict it, following the singles
// again after each drop, until none is left to drop or the branch itself contradicts.
// A pass over the candidates that drops nothing ends at the candidate dropped last: every
// candidate after it was tried on the branch exactly as it is now and held, so trying it again
// would give the same answer.
void follow_with_inner_chains(Branch& branch) {
    follow_singles(branch);
    constexpr int kNone = -1;
    int last_dropped = kNone;  // candidate_index of the latest drop
    bool dropped = true;
    while (dropped && !branch.contradiction) {
        dropped = false;
        for (int cell = 0; cell < kCells && !branch.contradiction; ++cell) {
            for (int digit = 1; digit <= kMaxDigit && !branch.contradiction; ++digit) {
                const auto index = static_cast<int>(candidate_index(cell, digit));
                if (!dropped && index == last_dropped) return;
                if ((branch.board.candidates[cell] & digit_bit(digit)) == 0) continue;
                Probe inner = probe_assumption(branch, cell, digit);
                follow_singles(inner);
                if (!inner.contradiction) continue;
                branch.rounds += inner.rounds;
                remove_in_branch(branch, cell, digit_bit(digit), branch.rounds);
                follow_singles(branch);
                dropped = true;
                last_dropped = index;
            }
        }
    }
}

// How a branch is followed once made: through the singles, or with inner chains as well.
using Follow = void (*)(Branch&);

const Branch& branch_of(Branches& branches, int cell, int digit, Follow follow) {
    const std::size_t index = candidate_index(cell, digit);
    if (!branches.made[index]) {
        Branch& branch = branches.of[index];
        assume_into(branch, branches.start, cell, digit);
        follow(branch);
        Possible& possible = branches.possible[index];
        for (std::size_t at = 0; at < possible.size(); ++at) {
            possible[at] = branch.board.value[at] != 0 ? digit_bit(branch.board.value[at])
                                                       : branch.board.candidates[at];
        }
        branches.made[index] = true;
    }
    return branches.of[index];
}

// The bound for forced_by that leaves only conclusions better than best.
int length_below(const Conclusion& best) {
    return best.removals.empty() ? kAnyLength : best.length;
}

// Unit forcing over the digit's places in each unit, with the branches already made; only
// conclusions shorter than below count.
Conclusion best_unit_forcing(const Board& board, Branches& branches, Follow follow,
                             bool first_found, int below = kAnyLength) {
    Conclusion best;
    for (int unit = 0; unit < kUnits; ++unit) {
        for (int digit = 1; digit <= kMaxDigit; ++digit) {
            Assumptions assumptions;
            for (const std::uint8_t cell : kTables.cells[unit]) {
                if ((board.candidates[cell] & digit_bit(digit)) == 0) continue;
                assumptions.add(candidate_index(cell, digit));
            }
            if (assumptions.count < 2) continue;
            for (int which = 0; which < assumptions.count; ++which) {
                const std::size_t index = assumptions.index[static_cast<std::size_t>(which)];
                branch_of(branches, static_cast<int>(index) / kSide, digit, follow);
            }
            Conclusion conclusion =
                forced_by(board, branches, assumptions, std::min(below, length_below(best)));
            if (!better(conclusion, best)) continue;
            best = std::move(conclusion);
            for (const std::uint8_t cell : kTables.cells[unit]) {
                if ((board.candidates[cell] & digit_bit(digit)) == 0) continue;
                best.uses.push_back({cell, digit_bit(digit)});
            }
            if (first_found) return best;
        }
    }
    return best;
}

}  // namespace

bool find_forcing_chain(const Board& board, Step& step) {
    step.technique = Technique::kForcingChain;
    thread_local Branches branches;
    std::fill(branches.made.begin(), branches.made.end(), false);
    branches.start = start_from(board);
    Conclusion best;
    for (int cell = 0; cell < kCells; ++cell) {
        for (Mask rest = board.candidates[cell]; rest != 0; rest &= static_cast<Mask>(rest - 1)) {
            const int digit = lowest_digit(rest);
            const Branch& branch = branch_of(branches, cell, digit, follow_singles);
            if (!branch.contradiction) continue;
            if (!best.removals.empty() && branch.rounds >= best.length) continue;
            best = {{{cell, digit_bit(digit)}}, {{cell, digit_bit(digit)}}, branch.rounds};
        }
    }
    for (int cell = 0; cell < kCells; ++cell) {
        if (count_digits(board.candidates[cell]) < 2) continue;
        Assumptions assumptions;
        for (Mask rest = board.candidates[cell]; rest != 0; rest &= static_cast<Mask>(rest - 1)) {
            assumptions.add(candidate_index(cell, lowest_digit(rest)));
        }
        Conclusion conclusion = forced_by(board, branches, assumptions, length_below(best));
        if (!better(conclusion, best)) continue;
        best = std::move(conclusion);
        best.uses = {{cell, board.candidates[cell]}};
    }
    const Conclusion by_unit =
        best_unit_forcing(board, branches, follow_singles, false, length_below(best));
    if (better(by_unit, best)) best = by_unit;
    return take(best, step, branches);
}

bool find_nested_forcing_chain(const Board& board, Step& step) {
    step.technique = Technique::kNestedForcingChain;
    thread_local Branches branches;
    std::fill(branches.made.begin(), branches.made.end(), false);
    branches.start = start_from(board);
    // Cells with the fewest candidates first: their forcing needs the fewest branches.
    std::vector<int> cells;
    for (int cell = 0; cell < kCells; ++cell) {
        if (count_digits(board.candidates[cell]) >= 2) cells.push_back(cell);
    }
    std::stable_sort(cells.begin(), cells.end(), [&](int a, int b) {
        return count_digits(board.candidates[a]) < count_digits(board.candidates[b]);
    });
    for (const int cell : cells) {
        Assumptions assumptions;
        for (Mask rest = board.candidates[cell]; rest != 0; rest &= static_cast<Mask>(rest - 1)) {
            const int digit = lowest_digit(rest);
            const Branch& branch = branch_of(branches, cell, digit, follow_with_inner_chains);
            if (branch.contradiction) {
                return take({{{cell, digit_bit(digit)}}, {{cell, digit_bit(digit)}}, branch.rounds},
                            step, branches);
            }
            assumptions.add(candidate_index(cell, digit));
        }
        Conclusion conclusion = forced_by(board, branches, assumptions);
        conclusion.uses = {{cell, board.candidates[cell]}};
        if (take(conclusion, step, branches)) return true;
    }
    return take(best_unit_forcing(board, branches, follow_with_inner_chains, true), step, branches);
}

}  // namespace tessarin::rater
