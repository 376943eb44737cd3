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

// The branches of every candidate of the board, indexed by candidate_index.
struct Branches {
    std::vector<Branch> of;
    std::vector<bool> made;
    bool board_settled = false;  // see assume()

    Branches() : of(static_cast<std::size_t>(kCells * kSide)), made(of.size(), false) {}
    const Branch& at(int cell, int digit) const { return of[candidate_index(cell, digit)]; }
};

// A conclusion on offer: the removals, the round by which all hold, and what they rest on.
struct Conclusion {
    std::vector<Removal> removals;
    std::vector<Removal> uses;
    int length = 0;
};

// The candidates gone in every one of the branches (none contradicted), with the latest round
// any branch needed among the removals taken: the removals reached soonest, all of that round.
Conclusion common_removals(const Board& board, const std::vector<const Branch*>& branches,
                           int floor_length) {
    Conclusion best;
    best.length = 0;
    int shortest = kCells * kSide + 1;
    std::vector<std::pair<Removal, int>> found;
    for (int cell = 0; cell < kCells; ++cell) {
        if (board.value[cell] != 0) continue;
        Mask possible = 0;
        for (const Branch* branch : branches) {
            const Board& after = branch->board;
            possible |=
                after.value[cell] != 0 ? digit_bit(after.value[cell]) : after.candidates[cell];
        }
        const auto gone = static_cast<Mask>(board.candidates[cell] & ~possible);
        for (Mask rest = gone; rest != 0; rest &= static_cast<Mask>(rest - 1)) {
            const int digit = lowest_digit(rest);
            int length = floor_length;
            for (const Branch* branch : branches) {
                length = std::max<int>(length, branch->removed_in[candidate_index(cell, digit)]);
            }
            shortest = std::min(shortest, length);
            found.push_back({{cell, digit_bit(digit)}, length});
        }
    }
    for (const auto& [removal, length] : found) {
        if (length != shortest) continue;
        if (!best.removals.empty() && best.removals.back().cell == removal.cell) {
            best.removals.back().digits |= removal.digits;
        } else {
            best.removals.push_back(removal);
        }
    }
    best.length = found.empty() ? 0 : shortest;
    return best;
}

// Forcing over a set of assumptions of which one is true: the branches that did not contradict
// must agree on some removal. Contradicted branches add their rounds to the chain's length.
Conclusion forced_by(const Board& board, const std::vector<const Branch*>& assumptions) {
    std::vector<const Branch*> live;
    int dead_rounds = 0;
    for (const Branch* branch : assumptions) {
        if (branch->contradiction) {
            dead_rounds = std::max(dead_rounds, branch->rounds);
        } else {
            live.push_back(branch);
        }
    }
    // With one branch left it is the contradictions that decide, and they are steps of their own.
    if (live.size() < 2) return {};
    return common_removals(board, live, dead_rounds);
}

bool better(const Conclusion& candidate, const Conclusion& best) {
    return !candidate.removals.empty() && (best.removals.empty() || candidate.length < best.length);
}

bool take(const Conclusion& conclusion, Step& step) {
    if (conclusion.removals.empty()) return false;
    step.removals = conclusion.removals;
    step.uses = conclusion.uses;
    step.length = std::max(conclusion.length, 1);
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
                // The branch is settled here: its singles ran dry without a contradiction.
                Branch inner = assume(branch.board, cell, digit, true);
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

// The cells and digits of a unit's places for the digit, or of a cell's candidates.
std::vector<Removal> cell_use(const Board& board, int cell) {
    return {{cell, board.candidates[cell]}};
}

template <typename Follow>
const Branch& branch_of(const Board& board, Branches& branches, int cell, int digit,
                        Follow follow) {
    const std::size_t index = candidate_index(cell, digit);
    if (!branches.made[index]) {
        branches.of[index] = assume(board, cell, digit, branches.board_settled);
        follow(branches.of[index]);
        branches.made[index] = true;
    }
    return branches.of[index];
}

// Unit forcing over the digit's places in each unit, with the branches already made.
template <typename Follow>
Conclusion best_unit_forcing(const Board& board, Branches& branches, Follow follow,
                             bool first_found) {
    Conclusion best;
    for (int unit = 0; unit < kUnits; ++unit) {
        for (int digit = 1; digit <= kMaxDigit; ++digit) {
            std::vector<const Branch*> assumptions;
            std::vector<Removal> uses;
            for (const std::uint8_t cell : kTables.cells[unit]) {
                if ((board.candidates[cell] & digit_bit(digit)) == 0) continue;
                uses.push_back({cell, digit_bit(digit)});
            }
            if (uses.size() < 2) continue;
            assumptions.reserve(uses.size());
            for (const Removal& use : uses) {
                assumptions.push_back(&branch_of(board, branches, use.cell, digit, follow));
            }
            Conclusion conclusion = forced_by(board, assumptions);
            conclusion.uses = uses;
            if (better(conclusion, best)) best = conclusion;
            if (first_found && !best.removals.empty()) return best;
        }
    }
    return best;
}

}  // namespace

bool find_forcing_chain(const Board& board, Step& step) {
    step.technique = Technique::kForcingChain;
    thread_local Branches branches;
    std::fill(branches.made.begin(), branches.made.end(), false);
    branches.board_settled = settled(board);
    Conclusion best;
    for (int cell = 0; cell < kCells; ++cell) {
        for (Mask rest = board.candidates[cell]; rest != 0; rest &= static_cast<Mask>(rest - 1)) {
            const int digit = lowest_digit(rest);
            const Branch& branch = branch_of(board, branches, cell, digit, follow_singles);
            if (!branch.contradiction) continue;
            Conclusion contradiction{
                {{cell, digit_bit(digit)}}, {{cell, digit_bit(digit)}}, branch.rounds};
            if (better(contradiction, best)) best = contradiction;
        }
    }
    for (int cell = 0; cell < kCells; ++cell) {
        if (count_digits(board.candidates[cell]) < 2) continue;
        std::vector<const Branch*> assumptions;
        for (Mask rest = board.candidates[cell]; rest != 0; rest &= static_cast<Mask>(rest - 1)) {
            assumptions.push_back(&branches.at(cell, lowest_digit(rest)));
        }
        Conclusion conclusion = forced_by(board, assumptions);
        conclusion.uses = cell_use(board, cell);
        if (better(conclusion, best)) best = conclusion;
    }
    const Conclusion by_unit = best_unit_forcing(board, branches, follow_singles, false);
    if (better(by_unit, best)) best = by_unit;
    return take(best, step);
}

bool find_nested_forcing_chain(const Board& board, Step& step) {
    step.technique = Technique::kNestedForcingChain;
    thread_local Branches branches;
    std::fill(branches.made.begin(), branches.made.end(), false);
    branches.board_settled = settled(board);
    // Cells with the fewest candidates first: their forcing needs the fewest branches.
    std::vector<int> cells;
    for (int cell = 0; cell < kCells; ++cell) {
        if (count_digits(board.candidates[cell]) >= 2) cells.push_back(cell);
    }
    std::stable_sort(cells.begin(), cells.end(), [&](int a, int b) {
        return count_digits(board.candidates[a]) < count_digits(board.candidates[b]);
    });
    for (const int cell : cells) {
        std::vector<const Branch*> assumptions;
        for (Mask rest = board.candidates[cell]; rest != 0; rest &= static_cast<Mask>(rest - 1)) {
            const int digit = lowest_digit(rest);
            const Branch& branch =
                branch_of(board, branches, cell, digit, follow_with_inner_chains);
            if (branch.contradiction) {
                return take({{{cell, digit_bit(digit)}}, {{cell, digit_bit(digit)}}, branch.rounds},
                            step);
            }
            assumptions.push_back(&branch);
        }
        Conclusion conclusion = forced_by(board, assumptions);
        conclusion.uses = cell_use(board, cell);
        if (take(conclusion, step)) return true;
    }
    return take(best_unit_forcing(board, branches, follow_with_inner_chains, true), step);
}

}  // namespace tessarin::rater
