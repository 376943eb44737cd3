// One finder a technique. Each looks at the board and, when its pattern is there and would
// change something, fills step (which it receives cleared) and returns true; it never changes
// the board itself. A pattern that would remove nothing does not count as found.
#pragma once

#include "rater/board.h"
#include "rater/step.h"

namespace tessarin::rater {

// Whether a step acts on a pattern found: a finder given one takes only the patterns it accepts.
using Accept = bool (*)(const Board&, const Step&);

// Whether the removals of the step leave some digit they take with one place in a unit that
// had more: the test of the direct techniques (direct.cpp).
bool leaves_hidden_single(const Board& board, const Step& step);

// Singles (singles.cpp).
bool find_full_house(const Board& board, Step& step);
bool find_hidden_single(const Board& board, Step& step);
bool find_naked_single(const Board& board, Step& step);

// Locked candidates (locked_candidates.cpp): a box's digit confined to one line, and a line's
// digit confined to one box.
bool find_pointing(const Board& board, Step& step);
bool find_claiming(const Board& board, Step& step);
// The same when they leave a hidden single.
bool find_direct_pointing(const Board& board, Step& step);
bool find_direct_claiming(const Board& board, Step& step);

// Naked and hidden subsets of two to four cells (subsets.cpp).
bool find_naked_pair(const Board& board, Step& step);
bool find_hidden_pair(const Board& board, Step& step);
bool find_naked_triple(const Board& board, Step& step);
bool find_hidden_triple(const Board& board, Step& step);
bool find_naked_quad(const Board& board, Step& step);
bool find_hidden_quad(const Board& board, Step& step);
// Hidden pairs and triples that leave a hidden single.
bool find_direct_hidden_pair(const Board& board, Step& step);
bool find_direct_hidden_triple(const Board& board, Step& step);

// Fish of two to four lines (fish.cpp).
bool find_x_wing(const Board& board, Step& step);
bool find_swordfish(const Board& board, Step& step);
bool find_jellyfish(const Board& board, Step& step);
// Finned and sashimi fish of two and three lines (fish.cpp).
bool find_finned_x_wing(const Board& board, Step& step);
bool find_finned_swordfish(const Board& board, Step& step);

// Wings of a pivot and two pincers (wings.cpp).
bool find_xy_wing(const Board& board, Step& step);
bool find_xyz_wing(const Board& board, Step& step);
bool find_w_wing(const Board& board, Step& step);

// Patterns of one digit's conjugate pairs (single_digit_patterns.cpp).
bool find_skyscraper(const Board& board, Step& step);
bool find_two_string_kite(const Board& board, Step& step);
bool find_empty_rectangle(const Board& board, Step& step);
bool find_simple_colouring(const Board& board, Step& step);

// Patterns that rest on the puzzle having one solution (uniqueness.cpp); they never fire on a
// board not marked as having one.
bool find_unique_rectangle_1(const Board& board, Step& step);
bool find_unique_rectangle_2(const Board& board, Step& step);
bool find_unique_rectangle_4(const Board& board, Step& step);
bool find_bug_plus_one(const Board& board, Step& step);
// The same patterns with their way out beyond their cells (unique_rectangle_types.cpp,
// bug_types.cpp).
bool find_unique_rectangle_3(const Board& board, Step& step);
// Loops of six or more cells on two digits (unique_loops.cpp).
bool find_unique_loop_1(const Board& board, Step& step);
bool find_unique_loop_2(const Board& board, Step& step);
bool find_unique_loop_3(const Board& board, Step& step);
bool find_unique_loop_4(const Board& board, Step& step);
bool find_bug_type_2(const Board& board, Step& step);
bool find_bug_type_3(const Board& board, Step& step);
bool find_bug_type_4(const Board& board, Step& step);

// Chains of strong and weak links (chains.cpp): of one digit, through cells of two digits, and
// of any links.
bool find_x_chain(const Board& board, Step& step);
bool find_xy_chain(const Board& board, Step& step);
bool find_alternating_chain(const Board& board, Step& step);
// The same, taking only chains of at most most_links links: the ladder asks for no chain that
// would rate above a step it already has.
bool find_x_chain_within(const Board& board, int most_links, Step& step);
bool find_xy_chain_within(const Board& board, int most_links, Step& step);
bool find_alternating_chain_within(const Board& board, int most_links, Step& step);

// Two almost locked sets joined by a restricted common digit (almost_locked_sets.cpp).
bool find_als_xz(const Board& board, Step& step);

// An assumption followed through its digit's placements alone until a unit has no place left
// for the digit (digit_forcing_chains.cpp).
bool find_digit_forcing_chain(const Board& board, Step& step);
bool find_digit_forcing_chain_within(const Board& board, int most_links, Step& step);

// Assumptions followed through the singles (forcing_chains.cpp): one that contradicts itself,
// or the candidates of a cell or the places of a digit in a unit that all lead to one removal.
// The nested kind follows each assumption with forcing chains of its own as well.
bool find_forcing_chain(const Board& board, Step& step);
bool find_nested_forcing_chain(const Board& board, Step& step);

}  // namespace tessarin::rater
