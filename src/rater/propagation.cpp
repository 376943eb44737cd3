// The singles in rounds on a branch: each round first finds every single on the board as it
// is, then makes them all; a clash among them (one cell given two digits, one digit placed
// twice in a unit) or a cell or unit left without room is the contradiction. Since all the
// singles of a round are made together, the order in which they are found does not matter.
#include "rater/propagation.h"

#include <array>
#include <bit>
#include <type_traits>

namespace tessarin::rater {

namespace {

struct Placement {
    int cell;
    int digit;
};

// The row, column and box of each cell, as unit numbers.
struct CellUnits {
    std::array<std::array<std::uint8_t, 3>, kCells> of{};

    constexpr CellUnits() {
        for (int cell = 0; cell < kCells; ++cell) {
            of[cell] = {static_cast<std::uint8_t>(row_of(cell)),
                        static_cast<std::uint8_t>(kFirstColumnUnit + column_of(cell)),
                        static_cast<std::uint8_t>(kFirstBoxUnit + box_of_cell(cell))};
        }
    }
};
constexpr CellUnits kCellUnits;

void mark_short_cell(Probe& probe, int cell) {
    probe.short_cells[static_cast<std::size_t>(cell / 64)] |= std::uint64_t{1} << (cell % 64);
}

void mark_short_digit(Probe& probe, int unit, int index) {
    probe.short_digits[static_cast<std::size_t>(unit)] |= static_cast<Mask>(1U << index);
    probe.short_units |= 1U << unit;
}

// The cell, still empty, no longer holds the digits gone: one place fewer for each of them in
// each of its units. A digit already placed in the unit needs no place there, so only the
// others can go short.
void count_places_gone(Probe& probe, int cell, Mask gone) {
    for (const std::uint8_t unit : kCellUnits.of[cell]) {
        auto& places = probe.places[unit];
        const Mask placed = probe.placed[unit];
        for (Mask rest = gone; rest != 0; rest &= static_cast<Mask>(rest - 1)) {
            const int index = std::countr_zero(rest);
            if (--places[static_cast<std::size_t>(index)] <= 1 && (placed & (1U << index)) == 0) {
                mark_short_digit(probe, unit, index);
            }
        }
    }
}

// Takes the candidates out of an empty cell, noting the round in a branch.
template <typename State>
void drop(State& state, int cell, Mask bits, int round) {
    Mask& candidates = state.board.candidates[cell];
    const auto gone = static_cast<Mask>(candidates & bits);
    if (gone == 0) return;
    if constexpr (std::is_same_v<State, Branch>) {
        for (Mask rest = gone; rest != 0; rest &= static_cast<Mask>(rest - 1)) {
            const int index = std::countr_zero(rest);
            state.removed_in[static_cast<std::size_t>(cell) * kSide +
                             static_cast<std::size_t>(index)] = static_cast<std::uint8_t>(round);
            state.gone[digit_cells_word(index, cell)] |= std::uint64_t{1} << (cell % 64);
        }
    }
    candidates &= static_cast<Mask>(~bits);
    const std::uint64_t cell_bit = ~(std::uint64_t{1} << (cell % 64));
    for (Mask rest = gone; rest != 0; rest &= static_cast<Mask>(rest - 1)) {
        state.cells_with[static_cast<std::size_t>(std::countr_zero(rest))]
                        [static_cast<std::size_t>(cell / 64)] &= cell_bit;
    }
    count_places_gone(state, cell, gone);
    if ((candidates & (candidates - 1)) == 0) mark_short_cell(state, cell);
}

// The same for one digit (index = digit - 1) that the cell still has, as a placement takes it
// from each peer: the commonest change of all, so without the loops over digits.
template <typename State>
void drop_held(State& state, int cell, int index, int round) {
    const auto bit = static_cast<Mask>(1U << index);
    Mask& candidates = state.board.candidates[cell];
    if constexpr (std::is_same_v<State, Branch>) {
        state.removed_in[static_cast<std::size_t>(cell) * kSide + static_cast<std::size_t>(index)] =
            static_cast<std::uint8_t>(round);
        state.gone[digit_cells_word(index, cell)] |= std::uint64_t{1} << (cell % 64);
    }
    candidates &= static_cast<Mask>(~bit);
    state.cells_with[static_cast<std::size_t>(index)][static_cast<std::size_t>(cell / 64)] &=
        ~(std::uint64_t{1} << (cell % 64));
    for (const std::uint8_t unit : kCellUnits.of[cell]) {
        if (--state.places[unit][static_cast<std::size_t>(index)] <= 1 &&
            (state.placed[unit] & bit) == 0) {
            mark_short_digit(state, unit, index);
        }
    }
    if ((candidates & (candidates - 1)) == 0) mark_short_cell(state, cell);
}

// Places the digit, or reports a contradiction when the cell can no longer take it.
template <typename State>
bool place(State& state, int cell, int digit, int round) {
    Board& board = state.board;
    const Mask bit = digit_bit(digit);
    if (board.value[cell] == digit) return true;
    if (board.value[cell] != 0 || (board.candidates[cell] & bit) == 0) return false;
    drop(state, cell, static_cast<Mask>(board.candidates[cell] & ~bit), round);
    board.candidates[cell] = 0;
    board.value[cell] = static_cast<std::uint8_t>(digit);
    auto& with_digit = state.cells_with[static_cast<std::size_t>(digit - 1)];
    with_digit[static_cast<std::size_t>(cell / 64)] &= ~(std::uint64_t{1} << (cell % 64));
    for (const std::uint8_t unit : kCellUnits.of[cell]) state.placed[unit] |= bit;
    count_places_gone(state, cell, bit);
    // No peer can hold the digit placed: placing it takes it from every peer first. So the
    // peers to visit are those that still have it as a candidate.
    const CellBits& peers = kCellSets.peers[static_cast<std::size_t>(cell)];
    for (std::size_t word = 0; word < peers.size(); ++word) {
        for (std::uint64_t rest = with_digit[word] & peers[word]; rest != 0; rest &= rest - 1) {
            const int peer = static_cast<int>(word * 64) + std::countr_zero(rest);
            drop_held(state, peer, digit - 1, round);
            if (board.candidates[peer] == 0) return false;
        }
    }
    return true;
}

// At most one a cell and one a digit in each unit. Left unfilled, since only the first count
// are read and it is made once for every branch followed.
struct Singles {
    std::array<Placement, kCells + kUnits * kSide> found;
    int count = 0;

    void add(int cell, int digit) { found[static_cast<std::size_t>(count++)] = {cell, digit}; }
};

// Finds every single among the cells and units gone short since the last look, then clears
// them; false when one of them has no room left.
bool collect_singles(Probe& probe, Singles& singles) {
    const Board& board = probe.board;
    for (std::size_t word = 0; word < probe.short_cells.size(); ++word) {
        for (std::uint64_t rest = probe.short_cells[word]; rest != 0; rest &= rest - 1) {
            const int cell = static_cast<int>(word * 64) + std::countr_zero(rest);
            if (board.value[cell] != 0) continue;
            const Mask candidates = board.candidates[cell];
            if (candidates == 0) return false;
            singles.add(cell, lowest_digit(candidates));
        }
    }
    probe.short_cells = {};
    for (std::uint32_t units = probe.short_units; units != 0; units &= units - 1) {
        const int unit = std::countr_zero(units);
        Mask& short_digits = probe.short_digits[static_cast<std::size_t>(unit)];
        for (Mask rest = short_digits; rest != 0; rest &= static_cast<Mask>(rest - 1)) {
            const int index = std::countr_zero(rest);
            const auto bit = static_cast<Mask>(1U << index);
            if (probe.places[unit][static_cast<std::size_t>(index)] == 0) {
                if ((probe.placed[unit] & bit) == 0) return false;
                continue;
            }
            const CellBits& unit_cells = kCellSets.units[static_cast<std::size_t>(unit)];
            const auto& with_digit = probe.cells_with[static_cast<std::size_t>(index)];
            const std::uint64_t low = with_digit[0] & unit_cells[0];
            singles.add(low != 0 ? std::countr_zero(low)
                                 : 64 + std::countr_zero(with_digit[1] & unit_cells[1]),
                        index + 1);
        }
        short_digits = 0;
    }
    probe.short_units = 0;
    return true;
}

// No bound on the rounds followed.
constexpr int kEveryRound = kCells * kSide + 1;

template <typename State>
void follow(State& state, int last_round = kEveryRound) {
    Singles singles;
    state.ran_dry = false;
    while (!state.contradiction && state.rounds < last_round) {
        singles.count = 0;
        const bool room = collect_singles(state, singles);
        if (room && singles.count == 0) {
            state.ran_dry = true;
            return;
        }
        ++state.rounds;
        if (!room) {
            state.contradiction = true;
            return;
        }
        for (int index = 0; index < singles.count; ++index) {
            const Placement& single = singles.found[static_cast<std::size_t>(index)];
            if (!place(state, single.cell, single.digit, state.rounds)) {
                state.contradiction = true;
                return;
            }
        }
    }
}

}  // namespace

Probe start_from(const Board& board) {
    Probe probe;
    probe.board = board;
    for (int unit = 0; unit < kUnits; ++unit) {
        for (const std::uint8_t cell : kTables.cells[static_cast<std::size_t>(unit)]) {
            if (board.value[cell] != 0) {
                probe.placed[static_cast<std::size_t>(unit)] |= digit_bit(board.value[cell]);
                continue;
            }
            for (Mask rest = board.candidates[cell]; rest != 0;
                 rest &= static_cast<Mask>(rest - 1)) {
                ++probe.places[static_cast<std::size_t>(unit)]
                              [static_cast<std::size_t>(std::countr_zero(rest))];
            }
        }
        for (int index = 0; index < kSide; ++index) {
            const int places =
                probe.places[static_cast<std::size_t>(unit)][static_cast<std::size_t>(index)];
            const bool filled = (probe.placed[static_cast<std::size_t>(unit)] & (1U << index)) != 0;
            if (places == 1 || (places == 0 && !filled)) mark_short_digit(probe, unit, index);
        }
    }
    for (int cell = 0; cell < kCells; ++cell) {
        if (board.value[cell] != 0) continue;
        const Mask candidates = board.candidates[cell];
        for (Mask rest = candidates; rest != 0; rest &= static_cast<Mask>(rest - 1)) {
            add_cell(probe.cells_with[static_cast<std::size_t>(std::countr_zero(rest))], cell);
        }
        if ((candidates & (candidates - 1)) == 0) mark_short_cell(probe, cell);
    }
    return probe;
}

bool settled(const Board& board) {
    const Probe start = start_from(board);
    return start.short_units == 0 && start.short_cells[0] == 0 && start.short_cells[1] == 0;
}

void assume_into(Branch& branch, const Probe& from, int cell, int digit) {
    static_cast<Probe&>(branch) = from;
    branch.rounds = 0;
    branch.contradiction = false;
    branch.ran_dry = false;
    branch.removed_in.fill(kStillThere);
    branch.gone = {};
    branch.contradiction = !place(branch, cell, digit, 0);
}

Branch assume(const Probe& from, int cell, int digit) {
    Branch branch;
    assume_into(branch, from, cell, digit);
    return branch;
}

Probe probe_assumption(const Probe& from, int cell, int digit) {
    Probe look = from;
    look.rounds = 0;
    look.ran_dry = false;
    look.contradiction = !place(look, cell, digit, 0);
    return look;
}

bool forget_candidate(Branch& branch, int cell, int digit) {
    const auto candidate = static_cast<std::size_t>(cell * kSide + digit - 1);
    const auto index = static_cast<std::size_t>(digit - 1);
    const Mask bit = digit_bit(digit);
    const auto word = static_cast<std::size_t>(cell / 64);
    const std::uint64_t cell_bit = std::uint64_t{1} << (cell % 64);
    if (branch.removed_in[candidate] != 0) {
        // What the branch holds now is the least it held before: a cell still empty with two
        // other candidates, and units with two other places for the digit and none placed,
        // had a third while the candidate stayed; without it, no single came sooner.
        if (branch.board.value[cell] != 0) return false;
        Mask& candidates = branch.board.candidates[cell];
        if (count_digits(static_cast<Mask>(candidates & ~bit)) < 2) return false;
        const int here = (candidates & bit) != 0 ? 1 : 0;
        for (const std::uint8_t unit : kCellUnits.of[cell]) {
            if ((branch.placed[unit] & bit) != 0 || branch.places[unit][index] - here < 2) {
                return false;
            }
        }
        if (here != 0) {
            candidates &= static_cast<Mask>(~bit);
            branch.cells_with[index][word] &= ~cell_bit;
            for (const std::uint8_t unit : kCellUnits.of[cell]) --branch.places[unit][index];
        }
    }
    branch.removed_in[candidate] = kStillThere;
    branch.gone[digit_cells_word(digit - 1, cell)] &= ~cell_bit;
    return true;
}

void remove_in_branch(Branch& branch, int cell, Mask digits, int round) {
    drop(branch, cell, digits, round);
    if (branch.board.value[cell] == 0 && branch.board.candidates[cell] == 0) {
        branch.contradiction = true;
    }
}

void follow_singles(Branch& branch) {
    follow(branch);
}

void follow_singles(Probe& probe) {
    follow(probe);
}

void follow_singles_through(Branch& branch, int last_round) {
    follow(branch, last_round);
}

}  // namespace tessarin::rater
