// Whether a band (three rows) or a stack (three columns) can still be filled at all: each digit
// needs one cell in each row and each box of the band, and the nine digits together must
// share out its 27 cells. Propagation looks at one digit at a time; this looks at them all
// together, and refutes boards whose digits each have a way through a band but not all at once.
#pragma once

#include <cstdint>

#include "engine/board.h"
#include "engine/policy.h"

namespace tessarin::engine {

// The nine digits' words of one band (or of a stack turned on its side, see stack_words), in
// the band layout of board.h.
using BandWords = std::uint32_t[kSide];

// False only when no way of giving every digit one cell in each row and box of the band uses
// each cell once. A search that cannot decide within its step budget answers true, so a
// false is always a proof.
// With `filling`, a filling found is stored there (all 0 when the search gave up); with `old`, a
// filling of an earlier board of the band is mended first, which is nearly always quicker.
bool band_can_be_filled(const BandWords& words, BandWords* filling = nullptr,
                        const BandWords* old = nullptr, const SearchPolicy& policy = {});

// The same within `budget` nodes of its search, less those it spent.
bool band_can_be_filled(const BandWords& words, BandWords* filling, const BandWords* old,
                        int& budget);

// The words of one stack in the band layout: the stack's columns for rows and the grid's rows
// for columns, so that its boxes are the band layout's boxes.
void stack_words(const BandBoard& board, int stack, BandWords& words);

// The fillings last found for each band and stack, in the board's layout. A board whose
// candidates still hold a band's filling needs no search for that band: along a search most
// boards do, so most questions are answered by a few comparisons.
struct Fillings {
    Fillings() = default;
    explicit Fillings(const SearchPolicy& policy)
        : credit(policy.band_first_credit),
          steps(policy.band_steps),
          credit_per_board(policy.band_credit_per_board),
          most_credit(policy.band_most_credit) {}

    std::uint32_t band[kBands][kSide] = {};   // band b's filling, by digit
    std::uint32_t stack[kBands][kSide] = {};  // the three stacks' fillings, by band and digit
    BandWords stack_ways[kBands] = {};        // each stack's filling in the stack layout
    std::uint32_t known = 0;                  // bits 0 to 2 for bands, 3 to 5 for stacks
    // Cover nodes the searches may still spend: each question earns some, so that bands too
    // hard to decide cannot make the questions cost more than the boards they are about.
    int credit = SearchPolicy{}.band_first_credit;
    // The policy's budgets for the searches.
    int steps = SearchPolicy{}.band_steps;
    int credit_per_board = SearchPolicy{}.band_credit_per_board;
    int most_credit = SearchPolicy{}.band_most_credit;
};

// The first band (0 to 2) or stack (3 to 5) of the board that cannot be filled, or -1.
int unfillable_band_or_stack(const BandBoard& board, Fillings& fillings);

}  // namespace tessarin::engine
