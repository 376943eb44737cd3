// The engine's search policy: every budget and threshold of the search in one place, and a
// switch for each remedy, the part of the search that exists to keep some kind of grid from
// trapping it. The default is the engine as it ships; tests and tools switch a remedy off to
// see what it is worth (docs/engine.md describes each one and the grid that needs it).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace tessarin::engine {

struct SearchPolicy {
    // The remedies.
    struct Remedies {
        // A count that runs past its budget starts again, branching where its refutations
        // happened (failure weights).
        bool restarts = true;
        // The first attempt of a count also gives up once it is stuck below a branch deeper
        // than the first few (first_stuck_nodes, first_stuck_depth).
        bool early_restart = true;
        // The first attempt of a count on an open grid, one whose root keeps many cells open
        // after propagation, has a budget of its own, the smaller the more open it is
        // (open_cells_from, open_first_budget, open_least_budget).
        bool open_grids = true;
        // After a restart, a digit with two places left in a unit is branched on as a cell is.
        bool places = true;
        // A stalled count asks at each node whether every band and stack can still be filled.
        bool band_filling = true;
        // The walk after the count, and the settling's questions, refute a board with a unit
        // whose digits have fewer open cells between them than there are digits.
        bool crowded_units = true;
        // A smallest completion that the walk does not find is settled cell by cell by
        // questions to the search; without it, the walk goes on, unbounded.
        bool settling = true;
        // A settling question still open after its long attempt is asked again as a count of
        // its own, with weights of its own.
        bool asked_afresh = true;
        // The settling asks about one digit of a cell at a time, the smallest first, so that
        // the first completion it finds settles the cell.
        bool digit_by_digit = true;
        // Where a settling question found a smaller digit, the settling walks row-major from
        // the cells settled so far (settling_walk_placements, settling_walk_dead_ends); a
        // completion it meets is the smallest.
        bool settling_walk = true;
        // The settling's questions try a cell's smaller digit first, so that the completion a
        // question finds is one of the smaller, and fewer cells after it need a question.
        bool smaller_first = true;
        // The smallest completion and find_completion walk row-major before they count.
        bool first_walk = true;
        // The settling's questions, once the weights guide them, also take hidden pairs in
        // boxes at every node.
        bool hidden_pairs = true;
        // Once a settling question proved that a digit of a cell has no completion, the
        // question for the cell's next digit starts with the attempt that gave the proof.
        bool long_after_proof = true;
        // A settling question left open by its first attempt goes on with the long attempt
        // (question_second_budget), not with one a few times longer than the first.
        bool long_second_attempt = true;
        // A settling question's first attempt searches at least a little more than a node for
        // each open cell of its board (question_quarters_per_open_cell).
        bool open_questions = true;
        // The first attempt of a count to two that has searched first_pairs_after nodes
        // (smaller_pairs_after for the smallest completion's) without finding a completion
        // takes hidden pairs in boxes from then on.
        bool stalled_pairs = true;
    };
    Remedies remedies;

    // Counts.
    // The first attempt's budget, in nodes; later attempts double it.
    std::uint64_t first_budget = 1024;
    // With early_restart, the first attempt also gives up once it has searched this many nodes
    // without coming back to a branch as shallow as first_stuck_depth (the root's is 0): where
    // a hard puzzle's search soon comes back, a trapped one refutes the same subtree again
    // under every branch above it.
    std::uint64_t first_stuck_nodes = 256;
    int first_stuck_depth = 3;
    // With stalled_pairs: a first attempt this long with no completion is more likely refuting
    // a grid without one than nearing the completion of a hard puzzle, and pairs cut such
    // refutations short; the smallest completion's count is left longer, as its hard puzzles
    // run longer before their completion.
    std::uint64_t first_pairs_after = 704;
    std::uint64_t smaller_pairs_after = 896;
    // With open_grids, a first attempt whose propagated root has at least open_cells_from open
    // cells has a budget of open_first_budget, halved for every open cell more, but never less
    // than open_least_budget. The hardest puzzles of one completion keep fewer open cells.
    int open_cells_from = 61;
    std::uint64_t open_first_budget = 256;
    std::uint64_t open_least_budget = 96;
    // The short attempt after the first restart, for a count whose completions the weights
    // soon lead it to; the attempts after it start from twice the first budget.
    std::uint64_t second_budget = 128;
    // Nodes after which a count counts as stalled and asks about bands and stacks.
    std::uint64_t stalled_after = 640;
    // A refutation's worth doubles every this many refutations (a power of two).
    std::uint32_t notes_per_doubling = 32;
    // A digit's two places in a unit weigh its unit's failures times this many halves.
    std::uint64_t place_weight_halves = 3;

    // The band filling's cover searches.
    int band_steps = 256;           // nodes of one search before it answers "may be filled"
    int band_credit_per_board = 8;  // nodes each board's question earns
    int band_most_credit = 4096;    // the most credit saved up
    int band_first_credit = 1024;   // the credit a count starts with

    // The row-major walks.
    int walk_placements = 250;
    // The walk of a smallest completion after its count has found several, which gives way
    // to the settling: at most walk_placements, and at most this many.
    int second_walk_placements = 50;
    // The first walk gives up at a dead end once it has met more than this many, or more than
    // one for every walk_placements_per_dead_end placements.
    int walk_dead_ends = 4;
    int walk_placements_per_dead_end = 4;
    // find_completion's walk on a board left with at least this many open cells, more than any
    // puzzle with one completion has (it needs 17 givens): such a board has several, so dead
    // ends met early are no sign of a trap, and the walk gives up on them only past these.
    int many_open_cells = 65;
    int many_open_dead_ends = 16;
    int many_open_placements_per_dead_end = 2;
    // The settling's walks (settling_walk) give up past this many placements, or at a dead end
    // past this many.
    int settling_walk_placements = 40;
    int settling_walk_dead_ends = 8;

    // The settling's questions: a first attempt, each next one this many times longer (with
    // long_second_attempt, the second one at least question_second_budget), and the attempt
    // past which a question is asked afresh. A question that its first attempt leaves open
    // nearly always needs a proof that no completion exists, which a short attempt after it
    // would only begin.
    std::uint64_t question_first_budget = 64;
    std::uint64_t question_second_budget = 1024;
    std::uint64_t question_growth = 4;
    // With open_questions, the least first attempt of a question, in quarters of a node for
    // each open cell of its board.
    std::uint64_t question_quarters_per_open_cell = 5;
    std::uint64_t question_afresh_after = 1024;
};

// A remedy by name, as tools and tests switch it.
struct RemedySwitch {
    std::string_view name;
    std::string_view what;
    bool SearchPolicy::Remedies::*on;
};

// Every remedy, in the order docs/engine.md lists them.
std::span<const RemedySwitch> remedy_switches();

// The remedy of that name; none when there is none.
std::optional<RemedySwitch> find_remedy(std::string_view name);

}  // namespace tessarin::engine
