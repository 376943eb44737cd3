// A branch followed again, slowly and with every reason kept: each placement or inner-chain
// removal is a record that names the records it rests on, and each candidate gone names the
// cheapest record that takes it (the first, or a later one that would take it again). A
// placement rests on the cheapest of the ways it is forced, and an inner chain follows its
// singles past its first contradiction to offer the cheapest; the cost of a record counts the
// links a reader checks for it. Singles are made in rounds, as the search makes them, but one
// by one, with the board checked after each: a clash inside a round then shows as a cell or
// unit left without room. Walking back from the end over the records it rests on gives the
// path. A branch of a digit forcing chain follows only its digit: the hidden singles of that
// digit, to a unit left without a place for it.
#include "rater/branch_path.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cstdint>
#include <optional>
#include <utility>

#include "rater/propagation.h"

namespace tessarin::rater {

namespace {

constexpr int kNoRecord = -1;

// How many rounds of singles an inner chain follows past its first contradiction, looking for
// one that rests on fewer links.
constexpr int kRoundsPastEnd = 2;

// What a record costs a reader: its links, with those it rests on counted again for every record
// that rests on them (a bound rather than the exact count, kept from overflowing).
using Cost = std::uint64_t;
constexpr Cost kCostCap = Cost{1} << 50;

Cost plus(Cost first, Cost second) {
    return std::min(kCostCap, first + second);
}

constexpr std::size_t candidate_at(int cell, int digit) {
    return static_cast<std::size_t>(cell * kSide + digit - 1);
}

using Needs = std::vector<std::size_t>;

// What an inner chain's links and its end need, link by link, for pruning it.
struct InnerNeeds {
    std::vector<Needs> links;
    Needs end;
};

struct Record {
    ChainLink link;
    Needs needs;  // the candidates of the start board that must be gone before it
    std::vector<int> because;
    InnerNeeds inner;  // of an inner chain's removal
    Cost own;          // its own links
    Cost cost;         // with those it rests on
};

// An end and the candidates of the start board that must be gone for it.
struct End {
    PathEnd end;
    int cell;
    int digit;
    int unit;
    std::vector<std::size_t> needs;
};

struct Trace {
    const Board* start = nullptr;
    Board board;
    // For each candidate of the start board, the cheapest record so far that takes it (the
    // first, or a later one that would take it again): any of them may stand for its removal
    // in what comes after.
    std::array<int, static_cast<std::size_t>(kCells) * kSide> taker{};
    std::vector<Record> records;
    std::vector<Removal> goal;           // the removals the branch is to make
    std::array<Mask, kCells> targets{};  // those still to be made
    int targets_left = 0;
    std::vector<End> ends;
    // An inner chain keeps following its singles past its first contradiction, for a shorter.
    bool past_end = false;
    int only_digit = 0;  // the one digit followed, or 0 for every single
    // Whether a placement or removal may rest on a cheaper record than the one the search
    // would name: for a nested chain, whose branches the search makes long.
    bool shorten = false;
};

bool done(const Trace& trace) {
    return !trace.ends.empty() && !trace.past_end;
}

// The given candidates of the start board, as needs.
void add_needs(const Trace& trace, int cell, Mask digits, std::vector<std::size_t>& needs) {
    for (Mask rest = static_cast<Mask>(trace.start->candidates[cell] & digits); rest != 0;
         rest &= static_cast<Mask>(rest - 1)) {
        needs.push_back(candidate_at(cell, lowest_digit(rest)));
    }
}

// The digit's candidates of the start board in the unit's cells other than skip.
std::vector<std::size_t> unit_needs(const Trace& trace, int unit, int digit, int skip) {
    std::vector<std::size_t> needs;
    for (const std::uint8_t cell : kTables.cells[static_cast<std::size_t>(unit)]) {
        if (cell != skip) add_needs(trace, cell, digit_bit(digit), needs);
    }
    return needs;
}

// The records that took the needs away, cheapest first.
std::vector<int> takers_of(const Trace& trace, const std::vector<std::size_t>& needs) {
    std::vector<int> because;
    because.reserve(needs.size());
    for (const std::size_t need : needs) because.push_back(trace.taker[need]);
    return because;
}

Cost cost_of(const Trace& trace, const std::vector<int>& because) {
    Cost cost = 0;
    for (const int record : because) {
        if (record != kNoRecord) {
            cost = plus(cost, trace.records[static_cast<std::size_t>(record)].cost);
        }
    }
    return cost;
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
    if (done(trace)) return;
    // Following one digit, the others' candidates are not looked at.
    if (trace.only_digit != 0 && digit != trace.only_digit) return;
    if (trace.only_digit == 0 && trace.board.value[cell] == 0 &&
        trace.board.candidates[cell] == 0) {
        End end{PathEnd::kEmptyCell, cell, 0, -1, {}};
        add_needs(trace, cell, kAllDigits, end.needs);
        trace.ends.push_back(std::move(end));
        if (done(trace)) return;
    }
    const std::array<int, 3> units = {row_of(cell), kFirstColumnUnit + column_of(cell),
                                      kFirstBoxUnit + box_of_cell(cell)};
    for (const int unit : units) {
        int place = -1;
        if (places_in(trace.board, unit, digit, place) == 0 &&
            !placed_in(trace.board, unit, digit)) {
            trace.ends.push_back(
                End{PathEnd::kNoPlace, -1, digit, unit, unit_needs(trace, unit, digit, -1)});
            if (done(trace)) return;
        }
    }
}

// The record takes the candidate of the start board: off the board if it is still there, or
// as a cheaper stand-in for the record that took it.
void take_away(Trace& trace, int cell, int digit, int record) {
    const Mask bit = digit_bit(digit);
    if ((trace.start->candidates[cell] & bit) == 0) return;
    int& taker = trace.taker[candidate_at(cell, digit)];
    if ((trace.board.candidates[cell] & bit) == 0) {
        if (!trace.shorten) return;
        if (taker == kNoRecord || trace.records[static_cast<std::size_t>(record)].cost <
                                      trace.records[static_cast<std::size_t>(taker)].cost) {
            taker = record;
        }
        return;
    }
    trace.board.candidates[cell] = static_cast<Mask>(trace.board.candidates[cell] & ~bit);
    taker = record;
    if ((trace.targets[cell] & bit) != 0) {
        trace.targets[cell] = static_cast<Mask>(trace.targets[cell] & ~bit);
        --trace.targets_left;
    }
}

// Once every removal is made the branch has reached the step's conclusion.
void check_targets(Trace& trace) {
    if (done(trace) || trace.targets_left > 0) return;
    End end{PathEnd::kRemovals, -1, 0, -1, {}};
    for (const Removal& removal : trace.goal) {
        add_needs(trace, removal.cell, removal.digits, end.needs);
    }
    trace.ends.push_back(std::move(end));
}

int add_record(Trace& trace, ChainLink link, Needs needs, std::vector<int> because, Cost own,
               InnerNeeds inner = {}) {
    const Cost cost = plus(own, cost_of(trace, because));
    trace.records.push_back(
        {std::move(link), std::move(needs), std::move(because), std::move(inner), own, cost});
    return static_cast<int>(trace.records.size()) - 1;
}

// An assumption costs nothing: every path shows it.
void place_in(Trace& trace, int cell, int digit, int unit, Needs needs, Cost own = 1) {
    std::vector<int> because = takers_of(trace, needs);
    const int record =
        add_record(trace, {cell, digit, true, unit, {}}, std::move(needs), std::move(because), own);
    Board& board = trace.board;
    const Mask others = static_cast<Mask>(board.candidates[cell] & ~digit_bit(digit));
    for (Mask rest = trace.start->candidates[cell]; rest != 0;
         rest &= static_cast<Mask>(rest - 1)) {
        take_away(trace, cell, lowest_digit(rest), record);
    }
    board.value[cell] = static_cast<std::uint8_t>(digit);
    std::vector<int> emptied;
    for (const std::uint8_t peer : kTables.peers[static_cast<std::size_t>(cell)]) {
        const bool there = (board.candidates[peer] & digit_bit(digit)) != 0;
        take_away(trace, peer, digit, record);
        if (there) emptied.push_back(peer);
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

// Places the single by the cheapest of the ways it holds now (the one found first on a tie):
// naked, or hidden in the cell's row, column or box.
void place_single(Trace& trace, const Single& single) {
    const int cell = single.cell;
    const std::array<int, 5> ways = {single.unit, -1, row_of(cell),
                                     kFirstColumnUnit + column_of(cell),
                                     kFirstBoxUnit + box_of_cell(cell)};
    int best_unit = single.unit;
    Needs best;
    Cost best_cost = 0;
    bool found = false;
    for (std::size_t way = 0; way < ways.size(); ++way) {
        const int unit = ways[way];
        if (way > 0 && unit == single.unit) continue;
        if (way > 0 && !trace.shorten) continue;
        // Following one digit, naked singles are not looked for.
        if (unit < 0 && trace.only_digit != 0) continue;
        if (!holds(trace.board, {cell, single.digit, unit})) continue;
        std::vector<std::size_t> needs;
        if (unit < 0) {
            add_needs(trace, cell, static_cast<Mask>(kAllDigits & ~digit_bit(single.digit)), needs);
        } else {
            needs = unit_needs(trace, unit, single.digit, cell);
        }
        const Cost cost = cost_of(trace, takers_of(trace, needs));
        if (!found || cost < best_cost) {
            found = true;
            best_unit = unit;
            best = std::move(needs);
            best_cost = cost;
        }
    }
    place_in(trace, cell, single.digit, best_unit, std::move(best));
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
    int rounds_past_end = 0;
    while (!done(trace)) {
        if (!trace.ends.empty() && ++rounds_past_end > kRoundsPastEnd) return;
        const std::vector<Single> singles = singles_of(trace.board, trace.only_digit);
        if (singles.empty()) return;
        for (const Single& single : singles) {
            if (done(trace)) return;
            if (holds(trace.board, single)) place_single(trace, single);
        }
    }
}

// The records the end rests on, walking back through their reasons.
std::vector<bool> needed_by(const Trace& trace, const std::vector<int>& end_because) {
    std::vector<bool> needed(trace.records.size(), false);
    std::vector<int> pending = end_because;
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

// The links the records rest on, their own included, each counted once.
Cost closure_cost(const Trace& trace, const std::vector<bool>& needed) {
    Cost cost = 0;
    for (std::size_t record = 0; record < needed.size(); ++record) {
        if (needed[record]) cost = plus(cost, trace.records[record].own);
    }
    return cost;
}

// The end reached that rests on the fewest links (the first on a tie), with the records it
// rests on. Any record may stand for a removal an end needs: the end is read after every link.
std::pair<const End*, std::vector<bool>> cheapest_end(const Trace& trace) {
    const End* best = nullptr;
    std::vector<bool> best_needed;
    Cost best_cost = 0;
    for (const End& end : trace.ends) {
        std::vector<bool> needed = needed_by(trace, takers_of(trace, end.needs));
        const Cost cost = closure_cost(trace, needed);
        if (best == nullptr || cost < best_cost) {
            best = &end;
            best_needed = std::move(needed);
            best_cost = cost;
        }
    }
    return {best, std::move(best_needed)};
}

// The path from the record first (the assumption) on: the links the end needs, in order.
BranchPath path_from(const Trace& trace, int first, const std::vector<bool>& needed,
                     const End& end) {
    const Record& assumption = trace.records[static_cast<std::size_t>(first)];
    BranchPath path{assumption.link.cell, assumption.link.digit};
    for (std::size_t record = static_cast<std::size_t>(first) + 1; record < needed.size();
         ++record) {
        if (needed[record]) path.links.push_back(trace.records[record].link);
    }
    path.end = end.end;
    path.end_cell = end.cell;
    path.end_digit = end.digit;
    path.end_unit = end.unit;
    return path;
}

// The candidates of the start board gone, by the records swept so far.
using Gone = std::bitset<static_cast<std::size_t>(kCells) * kSide>;

// Marks what the link takes from the start board: a placement its cell's candidates and its
// digit in the peers, a removal its one candidate.
void mark_taken(const Trace& trace, const ChainLink& link, Gone& gone) {
    if (!link.placed) {
        gone.set(candidate_at(link.cell, link.digit));
        return;
    }
    for (Mask rest = trace.start->candidates[link.cell]; rest != 0;
         rest &= static_cast<Mask>(rest - 1)) {
        gone.set(candidate_at(link.cell, lowest_digit(rest)));
    }
    for (const std::uint8_t peer : kTables.peers[static_cast<std::size_t>(link.cell)]) {
        if ((trace.start->candidates[peer] & digit_bit(link.digit)) != 0) {
            gone.set(candidate_at(peer, link.digit));
        }
    }
}

bool covered(const Gone& gone, const Needs& needs) {
    return std::all_of(needs.begin(), needs.end(), [&](std::size_t need) { return gone[need]; });
}

ChainLink assumed(const BranchPath& path) {
    return {path.cell, path.digit, true, -1, {}};
}

// Whether the inner chain's kept links, on a branch that has taken what is gone, each follow
// from the assumption and the kept links before them and reach its end.
bool inner_stands(const Trace& trace, const BranchPath& path, const InnerNeeds& needs,
                  const std::vector<bool>& kept, Gone gone) {
    mark_taken(trace, assumed(path), gone);
    for (std::size_t link = 0; link < path.links.size(); ++link) {
        if (!kept[link]) continue;
        if (!covered(gone, needs.links[link])) return false;
        mark_taken(trace, path.links[link], gone);
    }
    return covered(gone, needs.end);
}

// What the inner chain needs of the branch: what its links and end need that it does not take
// itself before them.
Needs branch_needs(const Trace& trace, const BranchPath& path, const InnerNeeds& needs) {
    Gone gone;
    Gone asked;
    Needs outside;
    const auto ask = [&](const Needs& wanted) {
        for (const std::size_t need : wanted) {
            if (!gone[need] && !asked[need]) {
                asked.set(need);
                outside.push_back(need);
            }
        }
    };
    mark_taken(trace, assumed(path), gone);
    for (std::size_t link = 0; link < path.links.size(); ++link) {
        ask(needs.links[link]);
        mark_taken(trace, path.links[link], gone);
    }
    ask(needs.end);
    return outside;
}

// Leaves out every link of the inner chain that the others and its end can do without, on a
// branch that has taken what is gone; the latest tried first.
void prune_inner(const Trace& trace, Record& record, const Gone& gone) {
    BranchPath& path = record.link.inner.front();
    InnerNeeds& needs = record.inner;
    std::vector<bool> kept(path.links.size(), true);
    for (std::size_t link = path.links.size(); link-- > 0;) {
        kept[link] = false;
        if (!inner_stands(trace, path, needs, kept, gone)) kept[link] = true;
    }
    std::vector<ChainLink> links;
    std::vector<Needs> link_needs;
    for (std::size_t link = 0; link < kept.size(); ++link) {
        if (!kept[link]) continue;
        links.push_back(std::move(path.links[link]));
        link_needs.push_back(std::move(needs.links[link]));
    }
    path.links = std::move(links);
    needs.links = std::move(link_needs);
    record.needs = branch_needs(trace, path, needs);
}

// Whether the kept records each follow from those kept before them and reach the end.
bool stands(const Trace& trace, const std::vector<bool>& kept, const Needs& end_needs) {
    Gone gone;
    for (std::size_t record = 0; record < kept.size(); ++record) {
        if (!kept[record]) continue;
        if (!covered(gone, trace.records[record].needs)) return false;
        mark_taken(trace, trace.records[record].link, gone);
    }
    return covered(gone, end_needs);
}

// Leaves out of the path every link it can do without: first inside each inner chain, then
// the records of the branch, the latest tried first, so that no one link of what is left can
// go. A record stays when something after it needs it, and what comes after is settled first.
void prune(Trace& trace, std::vector<bool>& kept, const Needs& end_needs) {
    Gone gone;
    for (std::size_t record = 0; record < kept.size(); ++record) {
        if (!kept[record]) continue;
        Record& each = trace.records[record];
        if (!each.link.placed) prune_inner(trace, each, gone);
        mark_taken(trace, each.link, gone);
    }
    for (std::size_t record = kept.size(); record-- > 1;) {
        if (!kept[record]) continue;
        kept[record] = false;
        if (!stands(trace, kept, end_needs)) kept[record] = true;
    }
}

// An inner chain that takes a candidate out of the branch: its path, what its links need, and
// the records of the branch it rests on.
struct InnerChain {
    BranchPath path;
    InnerNeeds needs;
    std::vector<int> because;
};

// Tries the candidate inside the branch: the shortest inner chain found that shows its singles
// contradict the branch, or none when they do not. The inner chain runs on the branch's own
// trace, which is put back as it was after.
std::optional<InnerChain> inner_chain(Trace& trace, int cell, int digit) {
    const Board board = trace.board;
    const auto taker = trace.taker;
    const auto targets = trace.targets;
    const int targets_left = trace.targets_left;
    std::vector<End> ends = std::move(trace.ends);
    trace.targets.fill(0);
    trace.targets_left = 1;  // never reached: the inner chain runs to a contradiction or to rest
    trace.ends.clear();
    trace.past_end = true;
    const std::size_t first = trace.records.size();
    place_in(trace, cell, digit, -1, {}, 0);
    follow_traced_singles(trace);
    std::optional<InnerChain> chain;
    const auto [end, needed] = cheapest_end(trace);
    if (end != nullptr) {
        chain = InnerChain{
            path_from(trace, static_cast<int>(first), needed, *end), {{}, end->needs}, {}};
        for (std::size_t record = 0; record < needed.size(); ++record) {
            if (!needed[record]) continue;
            if (record < first) {
                chain->because.push_back(static_cast<int>(record));
            } else if (record > first) {
                chain->needs.links.push_back(trace.records[record].needs);
            }
        }
    }
    trace.records.resize(first);
    trace.board = board;
    trace.taker = taker;
    trace.targets = targets;
    trace.targets_left = targets_left;
    trace.ends = std::move(ends);
    trace.past_end = false;
    return chain;
}

// Takes the inner chain's candidate out of the branch. The chain holds on any later board of
// the branch: the records it rests on stay made and candidates only go.
void drop_by(Trace& trace, InnerChain chain) {
    const int cell = chain.path.cell;
    const int digit = chain.path.digit;
    const Cost own = 1 + static_cast<Cost>(chain.path.links.size());
    Needs needs = branch_needs(trace, chain.path, chain.needs);
    ChainLink link{cell, digit, false, -1, {std::move(chain.path)}};
    const int record = add_record(trace, std::move(link), std::move(needs),
                                  std::move(chain.because), own, std::move(chain.needs));
    take_away(trace, cell, digit, record);
    check_room(trace, cell, digit);
    check_targets(trace);
}

// The inner chains of a nested branch: passes over the candidates, each taking out those whose
// singles contradict the branch, those that contradict in the fewest rounds first, and
// following the singles after each, until a pass takes nothing out. Taking out only helps the
// other chains, so the branch reaches the same end as the search, which takes them in the
// order of the cells.
void follow_inner_chains(Trace& trace) {
    struct Offer {
        int cell;
        int digit;
        int rounds;
    };
    bool dropped = true;
    while (dropped && !done(trace)) {
        dropped = false;
        const Probe base = start_from(trace.board);
        std::vector<Offer> offers;
        for (int cell = 0; cell < kCells; ++cell) {
            for (int digit = 1; digit <= kMaxDigit; ++digit) {
                if ((trace.board.candidates[cell] & digit_bit(digit)) == 0) continue;
                Probe probe = probe_assumption(base, cell, digit);
                follow_singles(probe);
                if (probe.contradiction) offers.push_back({cell, digit, probe.rounds});
            }
        }
        std::stable_sort(offers.begin(), offers.end(), [](const Offer& first, const Offer& second) {
            return first.rounds < second.rounds;
        });
        for (const Offer& offer : offers) {
            if (done(trace)) return;
            if ((trace.board.candidates[offer.cell] & digit_bit(offer.digit)) == 0) continue;
            std::optional<InnerChain> chain = inner_chain(trace, offer.cell, offer.digit);
            if (!chain) continue;
            drop_by(trace, std::move(*chain));
            follow_traced_singles(trace);
            dropped = true;
        }
    }
}

BranchPath traced(const Board& board, int cell, int digit, bool inner_chains, int only_digit,
                  const std::vector<Removal>& removals) {
    Trace trace;
    trace.only_digit = only_digit;
    trace.shorten = inner_chains;
    trace.start = &board;
    trace.board = board;
    trace.taker.fill(kNoRecord);
    trace.goal = removals;
    for (const Removal& removal : removals) {
        const auto digits = static_cast<Mask>(removal.digits & board.candidates[removal.cell]);
        trace.targets[removal.cell] = static_cast<Mask>(trace.targets[removal.cell] | digits);
        trace.targets_left += count_digits(digits);
    }
    // Without removals to reach, the branch runs to its contradiction.
    if (trace.targets_left == 0) trace.targets_left = 1;
    place_in(trace, cell, digit, -1, {}, 0);
    follow_traced_singles(trace);
    if (inner_chains) follow_inner_chains(trace);
    if (trace.ends.empty()) {
        // The branch came to rest short of its end: the path has no links to offer.
        trace.ends.push_back(End{PathEnd::kRemovals, -1, 0, -1, {}});
    }
    auto [end, needed] = cheapest_end(trace);
    if (trace.shorten) prune(trace, needed, end->needs);
    return path_from(trace, 0, needed, *end);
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
