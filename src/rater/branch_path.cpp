// A branch followed again, slowly and with every reason kept: each placement or inner-chain
// removal is a record that names the records it rests on, and each candidate gone names the
// record that took it. Singles are made in rounds, as the search makes them, but one by one,
// with the board checked after each: a clash inside a round then shows as a cell or unit left
// without room. Walking back from the end over the records it rests on gives the path. A
// branch of a digit forcing chain follows only its digit: the hidden singles of that digit,
// to a unit left without a place for it.
#include "rater/branch_path.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "rater/propagation.h"

namespace tessarin::rater {

namespace {

constexpr int kNoRecord = -1;

constexpr std::size_t candidate_at(int cell, int digit) {
    return static_cast<std::size_t>(cell * kSide + digit - 1);
}

struct Record {
    ChainLink link;
    std::vector<int> because;
};

struct End {
    PathEnd end;
    int cell;
    int digit;
    int unit;
    std::vector<int> because;
};

struct Trace {
    const Board* start = nullptr;
    Board board;
    std::array<int, static_cast<std::size_t>(kCells) * kSide> removed_by{};
    std::vector<Record> records;
    std::vector<Removal> goal;           // the removals the branch is to make
    std::array<Mask, kCells> targets{};  // those still to be made
    int targets_left = 0;
    std::optional<End> end;
    int only_digit = 0;  // the one digit followed, or 0 for every single
};

// The records that took the given candidates of the start board away.
void add_takers(const Trace& trace, int cell, Mask digits, std::vector<int>& because) {
    for (Mask rest = static_cast<Mask>(trace.start->candidates[cell] & digits); rest != 0;
         rest &= static_cast<Mask>(rest - 1)) {
        because.push_back(trace.removed_by[candidate_at(cell, lowest_digit(rest))]);
    }
}

// The records that took digit from the unit's cells of the start board other than skip.
std::vector<int> unit_takers(const Trace& trace, int unit, int digit, int skip) {
    std::vector<int> because;
    for (const std::uint8_t cell : kTables.cells[static_cast<std::size_t>(unit)]) {
        if (cell != skip) add_takers(trace, cell, digit_bit(digit), because);
    }
    return because;
}

bool placed_in(const Board& board, int unit, int digit) {
    const auto& cells = kTables.cells[static_cast<std::size_t>(unit)];
    return std::any_of(cells.begin(), cells.end(),
                       [&](std::uint8_t cell) { return board.value[cell] == digit; });
}

int places_in(const Board& board, int unit, int digit, int& place) {
    int count = 0;
    for (const std::uint8_t cell : kTables.cells[static_cast<std::size_t>(unit)]) {
        if ((board.candidates[cell] & digit_bit(digit)) != 0) {
            ++count;
            place = cell;
        }
    }
    return count;
}

// After the cell lost the digit: the cell or one of its units may be out of room.
void check_room(Trace& trace, int cell, int digit) {
    if (trace.end) return;
    // Following one digit, the others' candidates are not looked at.
    if (trace.only_digit != 0 && digit != trace.only_digit) return;
    if (trace.only_digit == 0 && trace.board.value[cell] == 0 &&
        trace.board.candidates[cell] == 0) {
        End end{PathEnd::kEmptyCell, cell, 0, -1, {}};
        add_takers(trace, cell, kAllDigits, end.because);
        trace.end = std::move(end);
        return;
    }
    const std::array<int, 3> units = {row_of(cell), kFirstColumnUnit + column_of(cell),
                                      kFirstBoxUnit + box_of_cell(cell)};
    for (const int unit : units) {
        int place = -1;
        if (places_in(trace.board, unit, digit, place) == 0 &&
            !placed_in(trace.board, unit, digit)) {
            trace.end =
                End{PathEnd::kNoPlace, -1, digit, unit, unit_takers(trace, unit, digit, -1)};
            return;
        }
    }
}

void take_away(Trace& trace, int cell, int digit, int record) {
    const Mask bit = digit_bit(digit);
    if ((trace.board.candidates[cell] & bit) == 0) return;
    trace.board.candidates[cell] = static_cast<Mask>(trace.board.candidates[cell] & ~bit);
    trace.removed_by[candidate_at(cell, digit)] = record;
    if ((trace.targets[cell] & bit) != 0) {
        trace.targets[cell] = static_cast<Mask>(trace.targets[cell] & ~bit);
        --trace.targets_left;
    }
}

// Once every removal is made the branch has reached the step's conclusion.
void check_targets(Trace& trace) {
    if (trace.end || trace.targets_left > 0) return;
    End end{PathEnd::kRemovals, -1, 0, -1, {}};
    for (const Removal& removal : trace.goal) {
        add_takers(trace, removal.cell, removal.digits, end.because);
    }
    trace.end = std::move(end);
}

int add_record(Trace& trace, ChainLink link, std::vector<int> because) {
    trace.records.push_back({std::move(link), std::move(because)});
    return static_cast<int>(trace.records.size()) - 1;
}

void place_in(Trace& trace, int cell, int digit, int unit, std::vector<int> because) {
    const int record = add_record(trace, {cell, digit, true, unit, {}}, std::move(because));
    Board& board = trace.board;
    const Mask others = static_cast<Mask>(board.candidates[cell] & ~digit_bit(digit));
    for (Mask rest = board.candidates[cell]; rest != 0; rest &= static_cast<Mask>(rest - 1)) {
        take_away(trace, cell, lowest_digit(rest), record);
    }
    board.value[cell] = static_cast<std::uint8_t>(digit);
    std::vector<int> emptied;
    for (const std::uint8_t peer : kTables.peers[static_cast<std::size_t>(cell)]) {
        if ((board.candidates[peer] & digit_bit(digit)) == 0) continue;
        take_away(trace, peer, digit, record);
        emptied.push_back(peer);
    }
    for (Mask rest = others; rest != 0; rest &= static_cast<Mask>(rest - 1)) {
        check_room(trace, cell, lowest_digit(rest));
    }
    for (const int peer : emptied) check_room(trace, peer, digit);
    check_targets(trace);
}

struct Single {
    int cell;
    int digit;
    int unit;  // -1 for a naked single
};

// Whether the single still holds on the board: the cell's last candidate, or the digit's last
// place in the unit.
bool holds(const Board& board, const Single& single) {
    if (board.value[single.cell] != 0) return false;
    if (single.unit < 0) return board.candidates[single.cell] == digit_bit(single.digit);
    int place = -1;
    return !placed_in(board, single.unit, single.digit) &&
           places_in(board, single.unit, single.digit, place) == 1 && place == single.cell;
}

// The singles of the board, or only the hidden singles of only_digit when it is not 0.
std::vector<Single> singles_of(const Board& board, int only_digit) {
    std::vector<Single> singles;
    for (int cell = 0; cell < kCells && only_digit == 0; ++cell) {
        const Mask candidates = board.candidates[cell];
        if (board.value[cell] == 0 && count_digits(candidates) == 1) {
            singles.push_back({cell, lowest_digit(candidates), -1});
        }
    }
    const int first_digit = only_digit != 0 ? only_digit : 1;
    const int last_digit = only_digit != 0 ? only_digit : kMaxDigit;
    for (int unit = 0; unit < kUnits; ++unit) {
        for (int digit = first_digit; digit <= last_digit; ++digit) {
            int place = -1;
            if (places_in(board, unit, digit, place) == 1 && !placed_in(board, unit, digit)) {
                singles.push_back({place, digit, unit});
            }
        }
    }
    return singles;
}

void follow_traced_singles(Trace& trace) {
    while (!trace.end) {
        const std::vector<Single> singles = singles_of(trace.board, trace.only_digit);
        if (singles.empty()) return;
        for (const Single& single : singles) {
            if (trace.end) return;
            if (!holds(trace.board, single)) continue;
            std::vector<int> because;
            if (single.unit < 0) {
                add_takers(trace, single.cell,
                           static_cast<Mask>(kAllDigits & ~digit_bit(single.digit)), because);
            } else {
                because = unit_takers(trace, single.unit, single.digit, single.cell);
            }
            place_in(trace, single.cell, single.digit, single.unit, std::move(because));
        }
    }
}

// The records the end rests on, the end's own included, walking back through their reasons.
std::vector<bool> needed_by(const Trace& trace, const End& end) {
    std::vector<bool> needed(trace.records.size(), false);
    std::vector<int> pending = end.because;
    while (!pending.empty()) {
        const int record = pending.back();
        pending.pop_back();
        if (record == kNoRecord || needed[static_cast<std::size_t>(record)]) continue;
        needed[static_cast<std::size_t>(record)] = true;
        const auto& because = trace.records[static_cast<std::size_t>(record)].because;
        pending.insert(pending.end(), because.begin(), because.end());
    }
    return needed;
}

// The path from the record first (the assumption) on: the links the end needs, in order.
BranchPath path_from(const Trace& trace, int first, const std::vector<bool>& needed) {
    const Record& assumption = trace.records[static_cast<std::size_t>(first)];
    BranchPath path{assumption.link.cell, assumption.link.digit};
    for (std::size_t record = static_cast<std::size_t>(first) + 1; record < needed.size();
         ++record) {
        if (needed[record]) path.links.push_back(trace.records[record].link);
    }
    const End& end = *trace.end;
    path.end = end.end;
    path.end_cell = end.cell;
    path.end_digit = end.digit;
    path.end_unit = end.unit;
    return path;
}

// Tries the candidate inside the branch: when its singles contradict the branch, takes it out
// with the inner chain that shows it; false when they do not.
bool drop_by_inner_chain(Trace& trace, int cell, int digit) {
    Trace inner = trace;
    inner.goal.clear();
    inner.targets.fill(0);
    inner.targets_left = 1;  // never reached: the inner chain runs to a contradiction or to rest
    const int first = static_cast<int>(inner.records.size());
    place_in(inner, cell, digit, -1, {});
    follow_traced_singles(inner);
    if (!inner.end || inner.end->end == PathEnd::kRemovals) return false;
    const std::vector<bool> needed = needed_by(inner, *inner.end);
    std::vector<int> because;
    for (int record = 0; record < first; ++record) {
        if (needed[static_cast<std::size_t>(record)]) because.push_back(record);
    }
    ChainLink link{cell, digit, false, -1, {path_from(inner, first, needed)}};
    const int record = add_record(trace, std::move(link), std::move(because));
    take_away(trace, cell, digit, record);
    check_room(trace, cell, digit);
    check_targets(trace);
    return true;
}

// The inner chains of a nested branch, as the search runs them: passes over the candidates,
// each dropping those whose singles contradict and following the singles after each drop,
// until a pass drops nothing.
void follow_inner_chains(Trace& trace) {
    bool dropped = true;
    while (dropped && !trace.end) {
        dropped = false;
        Probe base = start_from(trace.board);
        for (int cell = 0; cell < kCells && !trace.end; ++cell) {
            for (int digit = 1; digit <= kMaxDigit && !trace.end; ++digit) {
                if ((trace.board.candidates[cell] & digit_bit(digit)) == 0) continue;
                Probe probe = probe_assumption(base, cell, digit);
                follow_singles(probe);
                if (!probe.contradiction || !drop_by_inner_chain(trace, cell, digit)) continue;
                follow_traced_singles(trace);
                base = start_from(trace.board);
                dropped = true;
            }
        }
    }
}

BranchPath traced(const Board& board, int cell, int digit, bool inner_chains, int only_digit,
                  const std::vector<Removal>& removals) {
    Trace trace;
    trace.only_digit = only_digit;
    trace.start = &board;
    trace.board = board;
    trace.removed_by.fill(kNoRecord);
    trace.goal = removals;
    for (const Removal& removal : removals) {
        const auto digits = static_cast<Mask>(removal.digits & board.candidates[removal.cell]);
        trace.targets[removal.cell] = static_cast<Mask>(trace.targets[removal.cell] | digits);
        trace.targets_left += count_digits(digits);
    }
    // Without removals to reach, the branch runs to its contradiction.
    if (trace.targets_left == 0) trace.targets_left = 1;
    place_in(trace, cell, digit, -1, {});
    follow_traced_singles(trace);
    if (inner_chains) follow_inner_chains(trace);
    if (!trace.end) {
        // The branch came to rest short of its end: the path has no links to offer.
        trace.end = End{PathEnd::kRemovals, -1, 0, -1, {}};
    }
    return path_from(trace, 0, needed_by(trace, *trace.end));
}

}  // namespace

BranchPath trace_branch(const Board& board, int cell, int digit, bool inner_chains,
                        const std::vector<Removal>& removals) {
    return traced(board, cell, digit, inner_chains, 0, removals);
}

BranchPath trace_digit_branch(const Board& board, int cell, int digit) {
    return traced(board, cell, digit, false, digit, {});
}

void add_branch_paths(const Board& board, Step& step) {
    if (step.technique == Technique::kDigitForcingChain) {
        step.branch_paths.clear();
        // Its one assumption is the candidate it removes.
        if (step.removals.size() != 1 || count_digits(step.removals.front().digits) != 1) return;
        const Removal& start = step.removals.front();
        step.branch_paths.push_back(
            trace_digit_branch(board, start.cell, lowest_digit(start.digits)));
        return;
    }
    const bool nested = step.technique == Technique::kNestedForcingChain;
    if (!nested && step.technique != Technique::kForcingChain) return;
    step.branch_paths.clear();
    if (step.branch_ends.empty()) {
        if (step.uses.size() != 1 || count_digits(step.uses.front().digits) != 1) return;
        step.branch_paths.push_back(trace_branch(
            board, step.uses.front().cell, lowest_digit(step.uses.front().digits), nested, {}));
        return;
    }
    for (const BranchEnd& end : step.branch_ends) {
        static const std::vector<Removal> kToContradiction;
        step.branch_paths.push_back(
            trace_branch(board, end.cell, end.digit, nested,
                         end.contradiction ? kToContradiction : step.removals));
    }
}

}  // namespace tessarin::rater
