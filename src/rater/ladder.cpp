// The ladder of techniques in order, and the solve loop that climbs it.
#include "rater/ladder.h"

#include <array>

#include "engine/engine.h"
#include "rater/techniques.h"

namespace tessarin::rater {

namespace {

using Finder = bool (*)(const Board&, Step&);

// Indexed by Technique, so this order is the ladder order.
constexpr std::array<Finder, kTechniqueCount> kLadder = {
    find_full_house, find_hidden_single, find_naked_single, find_pointing,      find_claiming,
    find_naked_pair, find_hidden_pair,   find_naked_triple, find_hidden_triple, find_x_wing,
    find_swordfish,  find_xy_wing,       find_xyz_wing,     find_naked_quad,    find_hidden_quad,
};

}  // namespace

bool next_step(const Board& board, Step& step) {
    for (const Finder finder : kLadder) {
        step.clear();
        if (finder(board, step)) return true;
    }
    return false;
}

Rating rate(const Grid& puzzle, std::vector<Step>* trace) {
    Board board = board_from_grid(puzzle);
    Rating rating;
    Step step;
    while (!board.broken && !is_solved(board) && next_step(board, step)) {
        apply_step(board, step);
        if (!rating.hardest || *rating.hardest < step.technique) rating.hardest = step.technique;
        if (trace != nullptr) trace->push_back(step);
    }
    if (is_solved(board)) rating.level = rating.hardest ? level_of(*rating.hardest) : Level::kEasy;
    rating.reached = grid_of(board);
    rating.contradiction = board.broken;
    return rating;
}

bool has_one_solution(const Rating& rating) {
    if (rating.contradiction) return false;
    if (rating.level != Level::kUnrated) return true;
    return count_solutions(rating.reached, 2, nullptr) == 1;
}

}  // namespace tessarin::rater
