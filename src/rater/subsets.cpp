// Naked and hidden subsets. Naked: n cells of a unit whose candidates together are n digits
// hold exactly those digits, so every other cell that sees all n of them loses those digits.
// Hidden: n digits whose places in a unit together are n cells fill those cells, so the cells
// lose every other candidate.
#include <array>
#include <bit>

#include "rater/choose.h"
#include "rater/fruitless_digits.h"
#include "rater/techniques.h"

namespace tessarin::rater {

namespace {

bool find_naked(const Board& board, Step& step, int size, Technique technique) {
    step.technique = technique;
    for (int unit_number = 0; unit_number < kUnits; ++unit_number) {
        const auto& unit = kTables.cells[static_cast<std::size_t>(unit_number)];
        std::array<Mask, kSide> masks{};
        std::array<int, kSide> cells{};
        int count = 0;
        for (const std::uint8_t cell : unit) {
            const int candidates = count_digits(board.candidates[cell]);
            if (candidates < 2 || candidates > size) continue;
            masks[count] = board.candidates[cell];
            cells[count++] = cell;
        }
        auto on_found = [&](int chosen, Mask digits) {
            // The cells that see every chosen one, in cell order.
            CellBits seeing_all{~std::uint64_t{0}, ~std::uint64_t{0}};
            for (int index = 0; index < count; ++index) {
                if ((chosen & (1 << index)) == 0) continue;
                const CellBits& peers =
                    kCellSets
                        .peers[static_cast<std::size_t>(cells[static_cast<std::size_t>(index)])];
                seeing_all[0] &= peers[0];
                seeing_all[1] &= peers[1];
            }
            for (std::size_t word = 0; word < seeing_all.size(); ++word) {
                for (std::uint64_t rest = seeing_all[word]; rest != 0; rest &= rest - 1) {
                    const auto other = static_cast<int>(word * 64) + std::countr_zero(rest);
                    const auto removed = static_cast<Mask>(
                        board.candidates[static_cast<std::size_t>(other)] & digits);
                    if (removed != 0) step.removals.push_back({other, removed});
                }
            }
            if (step.removals.empty()) return false;
            step.unit = unit_number;
            for (int index = 0; index < count; ++index) {
                if ((chosen & (1 << index)) != 0) {
                    const int cell = cells[static_cast<std::size_t>(index)];
                    step.uses.push_back({cell, board.candidates[static_cast<std::size_t>(cell)]});
                }
            }
            return true;
        };
        if (choose(masks, count, size, 0, 0, 0, on_found)) return true;
    }
    return false;
}

// Per unit, its candidates cell by cell when a search of it last found nothing: a hidden
// subset's step reads only its own unit, and from one visit of the ladder to the next most
// units keep their candidates.
struct FruitlessUnits {
    std::array<CellBits, kUnits> candidates{};
    std::array<bool, kUnits> known{};
};

bool find_hidden(const Board& board, Step& step, int size, Technique technique,
                 FruitlessUnits& fruitless, Accept accept = nullptr) {
    step.technique = technique;
    for (int unit_number = 0; unit_number < kUnits; ++unit_number) {
        const auto& unit = kTables.cells[static_cast<std::size_t>(unit_number)];
        const auto unit_index = static_cast<std::size_t>(unit_number);
        std::array<Mask, kSide> contents{};
        for (std::size_t position = 0; position < contents.size(); ++position) {
            contents[position] = board.candidates[unit[position]];
        }
        const CellBits key = packed_nines(contents);
        if (fruitless.known[unit_index] && fruitless.candidates[unit_index] == key) continue;
        // places[i] is the set of unit positions (as bits) where digits[i] can still go.
        std::array<Mask, kSide> places{};
        std::array<int, kSide> digits{};
        int count = 0;
        // Gathered cell by cell: one pass over each cell's candidates instead of a look at
        // every cell for every digit.
        std::array<Mask, kSide> where_of{};
        for (int position = 0; position < kSide; ++position) {
            for (Mask rest = board.candidates[unit[position]]; rest != 0;
                 rest &= static_cast<Mask>(rest - 1)) {
                where_of[static_cast<std::size_t>(std::countr_zero(rest))] |=
                    static_cast<Mask>(1U << position);
            }
        }
        for (int digit = 1; digit <= kMaxDigit; ++digit) {
            const Mask where = where_of[static_cast<std::size_t>(digit - 1)];
            if (count_digits(where) < 2 || count_digits(where) > size) continue;
            places[count] = where;
            digits[count++] = digit;
        }
        auto on_found = [&](int chosen, Mask positions) {
            Mask kept = 0;
            for (int index = 0; index < count; ++index) {
                if ((chosen & (1 << index)) != 0) kept |= digit_bit(digits[index]);
            }
            for (int position = 0; position < kSide; ++position) {
                if ((positions & (1U << position)) == 0) continue;
                const int cell = unit[position];
                const auto others = static_cast<Mask>(board.candidates[cell] & ~kept);
                if (others != 0) step.removals.push_back({cell, others});
            }
            if (step.removals.empty()) return false;
            step.unit = unit_number;
            if (accept != nullptr && !accept(board, step)) {
                step.removals.clear();
                step.unit = -1;
                return false;
            }
            for (int position = 0; position < kSide; ++position) {
                if ((positions & (1U << position)) == 0) continue;
                const int cell = unit[position];
                step.uses.push_back({cell, static_cast<Mask>(board.candidates[cell] & kept)});
            }
            return true;
        };
        if (choose(places, count, size, 0, 0, 0, on_found)) return true;
        fruitless.candidates[unit_index] = key;
        fruitless.known[unit_index] = true;
    }
    return false;
}

constexpr int kPair = 2;
constexpr int kTriple = 3;
constexpr int kQuad = 4;

}  // namespace

bool find_naked_pair(const Board& board, Step& step) {
    return find_naked(board, step, kPair, Technique::kNakedPair);
}
bool find_hidden_pair(const Board& board, Step& step) {
    thread_local FruitlessUnits fruitless;
    return find_hidden(board, step, kPair, Technique::kHiddenPair, fruitless);
}
bool find_naked_triple(const Board& board, Step& step) {
    return find_naked(board, step, kTriple, Technique::kNakedTriple);
}
bool find_hidden_triple(const Board& board, Step& step) {
    thread_local FruitlessUnits fruitless;
    return find_hidden(board, step, kTriple, Technique::kHiddenTriple, fruitless);
}
bool find_naked_quad(const Board& board, Step& step) {
    return find_naked(board, step, kQuad, Technique::kNakedQuad);
}
bool find_hidden_quad(const Board& board, Step& step) {
    thread_local FruitlessUnits fruitless;
    return find_hidden(board, step, kQuad, Technique::kHiddenQuad, fruitless);
}
bool find_direct_hidden_pair(const Board& board, Step& step) {
    thread_local FruitlessUnits fruitless;
    return find_hidden(board, step, kPair, Technique::kDirectHiddenPair, fruitless,
                       leaves_hidden_single);
}
bool find_direct_hidden_triple(const Board& board, Step& step) {
    thread_local FruitlessUnits fruitless;
    return find_hidden(board, step, kTriple, Technique::kDirectHiddenTriple, fruitless,
                       leaves_hidden_single);
}

}  // namespace tessarin::rater
