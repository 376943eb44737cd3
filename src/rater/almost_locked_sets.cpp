// Almost locked sets: n empty cells of one unit holding n + 1 digits between them; take one
// digit away and the rest must all be placed in the cells.
// ALS-XZ: two such sets apart from each other share a digit x whose places in the one all see
// its places in the other, so x is in one set at most; the set without x is locked and holds
// each of its other digits. So another shared digit z is in one of the two sets, and a cell
// seeing every place of z in both cannot hold it.
#include <array>
#include <bit>
#include <cstdint>
#include <vector>

#include "rater/fruitless_digits.h"
#include "rater/techniques.h"

namespace tessarin::rater {

namespace {

// A set of cells as 81 bits.
struct Cells {
    std::uint64_t low = 0;   // cells 0 to 63
    std::uint64_t high = 0;  // cells 64 to 80

    constexpr void add(int cell) {
        if (cell < 64) {
            low |= std::uint64_t{1} << cell;
        } else {
            high |= std::uint64_t{1} << (cell - 64);
        }
    }
    [[nodiscard]] constexpr bool empty() const { return low == 0 && high == 0; }
    [[nodiscard]] constexpr Cells operator&(const Cells& other) const {
        return {low & other.low, high & other.high};
    }
    [[nodiscard]] constexpr bool within(const Cells& other) const {
        return (low & ~other.low) == 0 && (high & ~other.high) == 0;
    }
    // Calls on_cell for every cell of the set, lowest first.
    template <typename OnCell>
    constexpr void for_each(OnCell on_cell) const {
        for (std::uint64_t rest = low; rest != 0; rest &= rest - 1) on_cell(std::countr_zero(rest));
        for (std::uint64_t rest = high; rest != 0; rest &= rest - 1) {
            on_cell(64 + std::countr_zero(rest));
        }
    }
};

struct PeerSets {
    std::array<Cells, kCells> of{};

    constexpr PeerSets() {
        for (int cell = 0; cell < kCells; ++cell) {
            for (const std::uint8_t peer : kTables.peers[cell]) of[cell].add(peer);
        }
    }
};
constexpr PeerSets kPeerSets;

// The cells that see every cell of the set.
Cells seen_by_all(const Cells& set) {
    Cells seen{~std::uint64_t{0}, ~std::uint64_t{0}};
    set.for_each([&](int cell) { seen = seen & kPeerSets.of[cell]; });
    return seen;
}

struct AlmostLockedSet {
    Cells cells;
    Mask digits = 0;
    std::array<Cells, kSide> places{};  // by digit - 1: the set's cells holding it
    // By digit - 1: the cells that see every place of it in the set, worked out once since every
    // pair the set is in asks for them.
    std::array<Cells, kSide> seeing_places{};
};

constexpr int kLargestSet = 4;

// A few cells of one unit, kept without the heap since the sets are gathered at every step.
struct UnitCells {
    std::array<int, kSide> cells{};
    std::size_t size = 0;

    void push(int cell) { cells[size++] = cell; }
    void pop() { --size; }
    [[nodiscard]] bool empty() const { return size == 0; }
    [[nodiscard]] int front() const { return cells[0]; }
    [[nodiscard]] const int* begin() const { return cells.data(); }
    [[nodiscard]] const int* end() const { return cells.data() + size; }
};

void collect_sets(const Board& board, int unit, const UnitCells& open, std::size_t start,
                  UnitCells& chosen, Mask digits, std::vector<AlmostLockedSet>& sets) {
    if (!chosen.empty() && count_digits(digits) == static_cast<int>(chosen.size) + 1) {
        bool one_row = true;
        bool one_column = true;
        for (const int cell : chosen) {
            one_row = one_row && row_of(cell) == row_of(chosen.front());
            one_column = one_column && column_of(cell) == column_of(chosen.front());
        }
        // A set within a row or column and a box is taken once, from the line; a single cell
        // once, from its row.
        const bool taken_elsewhere = (unit >= kFirstBoxUnit && (one_row || one_column)) ||
                                     (unit >= kFirstColumnUnit && chosen.size == 1);
        if (!taken_elsewhere) {
            AlmostLockedSet& set = sets.emplace_back();
            set.digits = digits;
            for (const int cell : chosen) {
                set.cells.add(cell);
                for (Mask rest = board.candidates[cell]; rest != 0;
                     rest &= static_cast<Mask>(rest - 1)) {
                    set.places[static_cast<std::size_t>(lowest_digit(rest) - 1)].add(cell);
                }
            }
            for (Mask rest = digits; rest != 0; rest &= static_cast<Mask>(rest - 1)) {
                const auto index = static_cast<std::size_t>(lowest_digit(rest) - 1);
                set.seeing_places[index] = seen_by_all(set.places[index]);
            }
        }
    }
    if (chosen.size == kLargestSet) return;
    for (std::size_t index = start; index < open.size; ++index) {
        const int cell = open.cells[index];
        const auto joined = static_cast<Mask>(digits | board.candidates[cell]);
        if (count_digits(joined) > kLargestSet + 1) continue;
        chosen.push(cell);
        collect_sets(board, unit, open, index + 1, chosen, joined, sets);
        chosen.pop();
    }
}

// A unit's sets follow from its cells alone: which are empty and their candidates. Each unit's
// are kept with those (the empty cells in the spare bits of the key) and gathered again only
// when they change, as from one visit of the ladder to the next most units keep theirs.
struct UnitSets {
    CellBits key{};
    bool known = false;
    std::vector<AlmostLockedSet> sets;
};

// Fills sets, kept from call to call so that its room is reused.
void almost_locked_sets(const Board& board, std::vector<AlmostLockedSet>& sets) {
    thread_local std::array<UnitSets, kUnits> by_unit;
    sets.clear();
    UnitCells chosen;
    for (int unit = 0; unit < kUnits; ++unit) {
        UnitCells open;
        std::array<Mask, kSide> contents{};
        std::uint64_t empty = 0;
        for (std::size_t position = 0; position < contents.size(); ++position) {
            const std::uint8_t cell = kTables.cells[static_cast<std::size_t>(unit)][position];
            contents[position] = board.candidates[cell];
            if (board.value[cell] != 0) continue;
            open.push(cell);
            empty |= std::uint64_t{1} << position;
        }
        CellBits key = packed_nines(contents);
        key[1] |= empty << FruitlessDigits::kFirstSpareBit;
        UnitSets& kept = by_unit[static_cast<std::size_t>(unit)];
        if (!kept.known || kept.key != key) {
            kept.sets.clear();
            collect_sets(board, unit, open, 0, chosen, 0, kept.sets);
            kept.key = key;
            kept.known = true;
        }
        sets.insert(sets.end(), kept.sets.begin(), kept.sets.end());
    }
}

// Whether every place of the digit in one set sees every place of it in the other.
bool restricted(const AlmostLockedSet& first, const AlmostLockedSet& second, int digit) {
    const auto index = static_cast<std::size_t>(digit - 1);
    return second.places[index].within(first.seeing_places[index]);
}

bool remove_z(const Board& board, const AlmostLockedSet& first, const AlmostLockedSet& second,
              int x, Step& step) {
    const auto shared = static_cast<Mask>(first.digits & second.digits & ~digit_bit(x));
    for (Mask rest = shared; rest != 0; rest &= static_cast<Mask>(rest - 1)) {
        const int z = lowest_digit(rest);
        const auto index = static_cast<std::size_t>(z - 1);
        const Cells seen = first.seeing_places[index] & second.seeing_places[index];
        seen.for_each([&](int cell) {
            if ((board.candidates[cell] & digit_bit(z)) != 0) {
                step.removals.push_back({cell, digit_bit(z)});
            }
        });
    }
    return !step.removals.empty();
}

// Per digit, the sets holding it as bits of words (set i in bit i % 64 of word i / 64), so that
// the sets sharing two digits with one are found a word at a time instead of a pair at a time;
// and per digit and cell, the sets whose first place of the digit is the cell: a set whose
// places of x all see every place of x in another has its first one among the cells that do.
struct SetsByDigit {
    std::size_t words = 0;
    std::vector<std::uint64_t> having;    // digit - 1 major
    std::vector<std::uint64_t> first_at;  // digit - 1, then cell, major
    std::array<Cells, kSide> firsts{};    // by digit - 1: the cells first_at has sets for

    void build(const std::vector<AlmostLockedSet>& sets) {
        words = (sets.size() + 63) / 64;
        having.assign(kSide * words, 0);
        first_at.assign(std::size_t{kSide} * kCells * words, 0);
        firsts.fill({});
        for (std::size_t index = 0; index < sets.size(); ++index) {
            const std::uint64_t bit = std::uint64_t{1} << (index % 64);
            for (Mask rest = sets[index].digits; rest != 0; rest &= static_cast<Mask>(rest - 1)) {
                const auto digit = static_cast<std::size_t>(std::countr_zero(rest));
                having[digit * words + index / 64] |= bit;
                const Cells& places = sets[index].places[digit];
                const int first = places.low != 0 ? std::countr_zero(places.low)
                                                  : 64 + std::countr_zero(places.high);
                first_at[(digit * kCells + static_cast<std::size_t>(first)) * words + index / 64] |=
                    bit;
                firsts[digit].add(first);
            }
        }
    }
};

bool remove_by_pair(const Board& board, const AlmostLockedSet& first, const AlmostLockedSet& second,
                    Step& step) {
    const auto shared = static_cast<Mask>(first.digits & second.digits);
    for (Mask rest = shared; rest != 0; rest &= static_cast<Mask>(rest - 1)) {
        const int x = lowest_digit(rest);
        if (!restricted(first, second, x) || !remove_z(board, first, second, x, step)) continue;
        for (const AlmostLockedSet* set : {&first, &second}) {
            set->cells.for_each([&](int cell) {
                step.uses.push_back({cell, board.candidates[cell]});
            });
        }
        return true;
    }
    return false;
}

}  // namespace

bool find_als_xz(const Board& board, Step& step) {
    step.technique = Technique::kAlsXZ;
    thread_local std::vector<AlmostLockedSet> sets;
    thread_local SetsByDigit by_digit;
    thread_local std::vector<std::uint64_t> once;
    thread_local std::vector<std::uint64_t> twice;
    thread_local std::vector<std::uint64_t> linked;
    almost_locked_sets(board, sets);
    by_digit.build(sets);
    const std::size_t words = by_digit.words;
    for (std::size_t one = 0; one < sets.size(); ++one) {
        const AlmostLockedSet& first = sets[one];
        // The later sets sharing two digits at least with this one, one of them a digit x whose
        // places in the later set could all see its places in this one, in order.
        once.assign(words, 0);
        twice.assign(words, 0);
        linked.assign(words, 0);
        for (Mask rest = first.digits; rest != 0; rest &= static_cast<Mask>(rest - 1)) {
            const auto digit = static_cast<std::size_t>(std::countr_zero(rest));
            const std::uint64_t* having = &by_digit.having[digit * words];
            for (std::size_t word = 0; word < words; ++word) {
                twice[word] |= once[word] & having[word];
                once[word] |= having[word];
            }
            (first.seeing_places[digit] & by_digit.firsts[digit]).for_each([&](int cell) {
                const std::uint64_t* at =
                    &by_digit.first_at[(digit * kCells + static_cast<std::size_t>(cell)) * words];
                for (std::size_t word = 0; word < words; ++word) linked[word] |= at[word];
            });
        }
        for (std::size_t word = one / 64; word < words; ++word) {
            std::uint64_t later = twice[word] & linked[word];
            if (word == one / 64) later &= ~((std::uint64_t{2} << (one % 64)) - 1);
            for (; later != 0; later &= later - 1) {
                const AlmostLockedSet& second =
                    sets[word * 64 + static_cast<std::size_t>(std::countr_zero(later))];
                if (!(first.cells & second.cells).empty()) continue;
                if (remove_by_pair(board, first, second, step)) return true;
            }
        }
    }
    return false;
}

}  // namespace tessarin::rater
