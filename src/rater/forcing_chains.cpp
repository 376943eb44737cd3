// Forcing chains. Each candidate of the board is assumed in turn and followed through the
// singles. A candidate whose assumption ends in a contradiction is false. When every candidate
// of a cell, or every place of a digit in a unit, leads to the same candidate being gone, that
// candidate is false whichever of them is true. The step taken is the one reached in the fewest
// rounds, so its chain is the shortest on offer: the branches are followed together a round at a
// time, and the first round that gives a conclusion ends the search, so that a branch is seldom
// followed further than the step needs. Nested forcing chains follow each assumption
// with forcing chains of their own inside it (any candidate that contradicts the branch is
// dropped from it) whenever the singles run dry, and take the first conclusion they meet, since
// a nested search is costly.
#include <algorithm>
#include <bit>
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

// Forcing over a set of assumptions of which one is true: the branches that did not contradict
// must agree on some removal. Contradicted branches add their rounds to the chain's length.
Conclusion forced_by(const Board& board, const Branches& branches, const Assumptions& assumptions) {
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
    if (live.count < 2) return {};
    return common_removals(board, branches, live, dead_rounds);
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

// Unit forcing over the digit's places in each unit: the first conclusion found.
Conclusion first_unit_forcing(const Board& board, Branches& branches, Follow follow) {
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
            Conclusion conclusion = forced_by(board, branches, assumptions);
            if (conclusion.removals.empty()) continue;
            for (const std::uint8_t cell : kTables.cells[unit]) {
                if ((board.candidates[cell] & digit_bit(digit)) == 0) continue;
                conclusion.uses.push_back({cell, digit_bit(digit)});
            }
            return conclusion;
        }
    }
    return {};
}

// A set of assumptions of which one is true, as plain forcing chains look at them: the
// candidates of a cell, or the places of a digit in a unit; cells first, then units, as the
// order in which equally short conclusions are preferred.
struct ForcingSet {
    Assumptions assumptions;
    int cell = -1;  // the cell whose candidates they are, or -1 for a unit's places
    int unit = 0;
    int digit = 0;
    // When its branches were last found to share no removal at all, as PlainSearch::clock
    // read then; 0 before that.
    std::uint32_t shared_none_at = 0;
};

// Past it the clock starts again, before it could wrap.
constexpr std::uint32_t kRestartClock = 0xF0000000U;
// More rounds than any branch can take.
constexpr int kToItsEnd = kCells * kSide + 1;

// The branches of the board last searched, kept for the next search: the ladder's next board
// mostly differs from it only by the candidates the step removed, and most branches take the
// same path without them.
struct PlainSearch {
    Branches branches;
    Board board;  // the board the branches are on
    bool made = false;
    std::vector<std::size_t> order;  // candidate_index of each candidate of the board, in order
    std::vector<ForcingSet> sets;
    std::vector<std::size_t> lost;  // candidate_index of each candidate the board lost since
    // A set need not be asked again while none of its branches has been followed further since
    // it shared no removal: per candidate_index, the clock when its branch was last followed.
    std::vector<std::uint32_t> followed_at =
        std::vector<std::uint32_t>(static_cast<std::size_t>(kCells) * kSide);
    std::uint32_t clock = 0;

    void follow_further(std::size_t index, int last_round) {
        follow_singles_through(branches.of[index], last_round);
        followed_at[index] = ++clock;
    }
};

// The sets of the board in the order their conclusions are preferred.
void gather_sets(const Board& board, std::vector<ForcingSet>& sets) {
    sets.clear();
    for (int cell = 0; cell < kCells; ++cell) {
        if (count_digits(board.candidates[cell]) < 2) continue;
        ForcingSet set;
        set.cell = cell;
        for (Mask rest = board.candidates[cell]; rest != 0; rest &= static_cast<Mask>(rest - 1)) {
            set.assumptions.add(candidate_index(cell, lowest_digit(rest)));
        }
        sets.push_back(set);
    }
    for (int unit = 0; unit < kUnits; ++unit) {
        for (int digit = 1; digit <= kMaxDigit; ++digit) {
            ForcingSet set;
            set.unit = unit;
            set.digit = digit;
            for (const std::uint8_t cell : kTables.cells[unit]) {
                if ((board.candidates[cell] & digit_bit(digit)) == 0) continue;
                set.assumptions.add(candidate_index(cell, digit));
            }
            if (set.assumptions.count >= 2) sets.push_back(set);
        }
    }
}

// What a step forced by the set rests on.
std::vector<Removal> uses_of(const Board& board, const ForcingSet& set) {
    if (set.cell >= 0) return {{set.cell, board.candidates[set.cell]}};
    std::vector<Removal> uses;
    for (const std::uint8_t cell : kTables.cells[set.unit]) {
        if ((board.candidates[cell] & digit_bit(set.digit)) == 0) continue;
        uses.push_back({cell, digit_bit(set.digit)});
    }
    return uses;
}

// Whether the set forces removals in exactly depth rounds, every branch followed that far or
// to its end, and no conclusion of any set shorter: then they are the removals all its branches
// have made by then. A branch that contradicts is a step of its own at least as short as
// anything its set forces, so such a set gives nothing; and since a branch still going may yet
// contradict, those are followed to their end before the set's removals are taken.
bool forced_at(PlainSearch& search, ForcingSet& forcing, int depth,
               std::vector<Removal>& removals) {
    Branches& branches = search.branches;
    const Assumptions& set = forcing.assumptions;
    bool changed = false;
    bool followed = forcing.shared_none_at == 0;
    for (int which = 0; which < set.count; ++which) {
        const std::size_t index = set.index[static_cast<std::size_t>(which)];
        const Branch& branch = branches.of[index];
        if (branch.contradiction) return false;
        changed = changed || branch.rounds >= depth;
        followed = followed || search.followed_at[index] > forcing.shared_none_at;
    }
    // A set whose branches all ended before this round was asked the same last round.
    if (!changed || !followed) return false;
    DigitCells common = branches.of[set.index[0]].gone;
    for (int which = 1; which < set.count; ++which) {
        const DigitCells& gone = branches.of[set.index[static_cast<std::size_t>(which)]].gone;
        for (std::size_t word = 0; word < common.size(); ++word) common[word] &= gone[word];
    }
    std::uint64_t any = 0;
    for (const std::uint64_t word : common) any |= word;
    if (any == 0) {
        forcing.shared_none_at = search.clock;
        return false;
    }
    // A branch followed past depth may have made some of them later.
    std::array<Mask, kCells> taken{};
    bool found = false;
    for (std::size_t index = 0; index < kSide; ++index) {
        for (std::size_t word = 0; word < 2; ++word) {
            for (std::uint64_t rest = common[2 * index + word]; rest != 0; rest &= rest - 1) {
                const int cell = static_cast<int>(word * 64) + std::countr_zero(rest);
                const std::size_t candidate = static_cast<std::size_t>(cell) * kSide + index;
                bool by_depth = true;
                for (int which = 0; which < set.count && by_depth; ++which) {
                    const Branch& branch = branches.of[set.index[static_cast<std::size_t>(which)]];
                    by_depth = branch.removed_in[candidate] <= depth;
                }
                if (!by_depth) continue;
                taken[static_cast<std::size_t>(cell)] |= static_cast<Mask>(1U << index);
                found = true;
            }
        }
    }
    if (!found) return false;
    for (int which = 0; which < set.count; ++which) {
        const std::size_t index = set.index[static_cast<std::size_t>(which)];
        if (!branches.of[index].ran_dry) search.follow_further(index, kToItsEnd);
        if (branches.of[index].contradiction) return false;
    }
    removals.clear();
    for (int cell = 0; cell < kCells; ++cell) {
        if (taken[static_cast<std::size_t>(cell)] != 0) {
            removals.push_back({cell, taken[static_cast<std::size_t>(cell)]});
        }
    }
    return true;
}

// Whether now is before with some candidates gone and nothing else changed; lost gets them.
bool lost_since(const Board& before, const Board& now, std::vector<std::size_t>& lost) {
    if (before.value != now.value) return false;
    lost.clear();
    for (int cell = 0; cell < kCells; ++cell) {
        const Mask had = before.candidates[static_cast<std::size_t>(cell)];
        const Mask has = now.candidates[static_cast<std::size_t>(cell)];
        if ((has & ~had) != 0) return false;
        for (Mask rest = static_cast<Mask>(had & ~has); rest != 0;
             rest &= static_cast<Mask>(rest - 1)) {
            lost.push_back(candidate_index(cell, lowest_digit(rest)));
        }
    }
    return true;
}

}  // namespace

bool find_forcing_chain(const Board& board, Step& step) {
    step.technique = Technique::kForcingChain;
    thread_local PlainSearch search;
    Branches& branches = search.branches;
    std::vector<std::size_t>& order = search.order;
    const bool keep = search.made && lost_since(search.board, board, search.lost);
    search.board = board;
    search.made = true;
    if (search.clock > kRestartClock) {
        std::fill(search.followed_at.begin(), search.followed_at.end(), 0);
        search.clock = 0;
    }
    branches.start = start_from(board);
    order.clear();
    for (int cell = 0; cell < kCells; ++cell) {
        for (Mask rest = board.candidates[cell]; rest != 0; rest &= static_cast<Mask>(rest - 1)) {
            const int digit = lowest_digit(rest);
            const std::size_t index = candidate_index(cell, digit);
            Branch& branch = branches.of[index];
            bool kept = keep;
            for (std::size_t lost = 0; lost < search.lost.size() && kept; ++lost) {
                const int lost_cell = static_cast<int>(search.lost[lost]) / kSide;
                const int lost_digit = static_cast<int>(search.lost[lost]) % kSide + 1;
                kept = forget_candidate(branch, lost_cell, lost_digit);
            }
            if (!kept) assume_into(branch, branches.start, cell, digit);
            branches.made[index] = true;
            order.push_back(index);
        }
    }
    gather_sets(board, search.sets);
    std::vector<ForcingSet>& sets = search.sets;
    for (int depth = 0;; ++depth) {
        bool going = false;
        int latest = 0;
        // The first branch in order to contradict in this round is the step: the ones after
        // it need not be followed.
        for (const std::size_t index : order) {
            Branch& branch = branches.of[index];
            if (!branch.contradiction && !branch.ran_dry && branch.rounds < depth) {
                search.follow_further(index, depth);
            }
            if (branch.contradiction && branch.rounds == depth) {
                const int cell = static_cast<int>(index) / kSide;
                const Mask bit = digit_bit(static_cast<int>(index) % kSide + 1);
                return take({{{cell, bit}}, {{cell, bit}}, depth}, step, branches);
            }
            going = going || (!branch.contradiction && !branch.ran_dry);
            latest = std::max(latest, branch.rounds);
        }
        for (ForcingSet& set : sets) {
            Conclusion conclusion;
            if (!forced_at(search, set, depth, conclusion.removals)) continue;
            conclusion.length = depth;
            conclusion.uses = uses_of(board, set);
            return take(conclusion, step, branches);
        }
        if (!going && depth >= latest) return false;
    }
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
    return take(first_unit_forcing(board, branches, follow_with_inner_chains), step, branches);
}

}  // namespace tessarin::rater
