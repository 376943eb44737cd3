// The settling's cells and questions. A question stalls on its own nodes, not on those of the
// counts before it as a count does, so it asks about bands and stacks only once its own search
// runs long: the counts before it asked about the same bands. A question asked afresh gets weights
// of its own, since the weights learned about the questions before it can lead a hard proof that no
// completion exists astray.
#include "engine/settling.h"

#include <algorithm>
#include <bit>
#include <limits>

#include "engine/count.h"
#include "engine/crowded_units.h"
#include "engine/propagate.h"
#include "engine/walk.h"

namespace tessarin::engine {

bool find_settling_completion(const BandBoard& board, BandBoard& found, std::uint64_t& nodes,
                              FailureWeights& weights, const SearchPolicy& policy,
                              std::uint64_t& first_budget) {
    AttemptRequest request{
        .limit = 1, .first = &found, .hidden_pairs = policy.remedies.hidden_pairs};
    // Smaller digits first, so that the completion found is one of the smaller: fewer cells
    // after this one need a question. The count stops at that completion, so the bound that
    // Counting::kSmallerThanFirst keeps after its first one is never used.
    if (policy.remedies.smaller_first) request.counting = Counting::kSmallerThanFirst;
    for (request.budget = policy.remedies.restarts ? first_budget
                                                   : std::numeric_limits<std::uint64_t>::max();
         ; request.budget = policy.remedies.long_second_attempt
                                ? std::max(request.budget * policy.question_growth,
                                           policy.question_second_budget)
                                : request.budget * policy.question_growth) {
        if (policy.remedies.asked_afresh && request.budget > policy.question_afresh_after) {
            first_budget = policy.question_afresh_after;
            return count_completions(board, 1, &found, nodes, policy) > 0;
        }
        const std::uint64_t before = nodes;
        const Attempt attempt = count_within(board, request, nodes, weights, policy);
        if (!attempt.gave_up) {
            first_budget = request.budget;
            return attempt.found > 0;
        }
        request.earlier += nodes - before;
        weights.guide_branching();
    }
}

bool find_settling_completion(const BandBoard& board, BandBoard& found, std::uint64_t& nodes,
                              FailureWeights& weights, const SearchPolicy& policy) {
    std::uint64_t first_budget = policy.question_first_budget;
    return find_settling_completion(board, found, nodes, weights, policy, first_budget);
}

namespace {

// The least first attempt of a question on the board: a search that meets a completion at
// once still makes about one placement for each open cell, two nodes for each two-way branch,
// so that on an open board the short first attempt gives up just before it gets there.
std::uint64_t open_question_budget(const BandBoard& board, const SearchPolicy& policy) {
    const auto open = static_cast<std::uint64_t>(open_cells(board));
    return open * policy.question_quarters_per_open_cell / 4;
}

// Each digit below the best one's in turn, the smaller first, until one has a completion: that
// one becomes the best and the cell is settled, every smaller digit shown to have none. A
// completion found is never followed by more questions at its cell, where questions for every
// smaller digit at once often find completions only one digit smaller each, and still end in a
// proof. Once one digit was shown to have none, the next digit of the cell most often needs a
// proof too, one that the weights the last proof learned lead well: its question starts with
// the attempt that gave the last proof, instead of the shorter ones before it, which only a
// completion found soon needs. A proof that came at once keeps the short attempts.
void settle_digit_by_digit(const BandBoard& settled, int cell, BandBoard& best,
                           std::uint64_t& nodes, FailureWeights& weights,
                           const SearchPolicy& policy) {
    std::uint32_t below = open_digits(settled, cell) & ((1U << digit_at(best, cell)) - 1);
    std::uint64_t budget = policy.question_first_budget;
    for (; below != 0; below &= below - 1) {
        BandBoard trial = settled;
        place(trial, cell, std::countr_zero(below));
        if (!propagate(trial) || (policy.remedies.crowded_units && has_crowded_unit(trial))) {
            continue;
        }
        BandBoard found;
        std::uint64_t answered_by = budget;
        if (policy.remedies.open_questions) {
            answered_by = std::max(answered_by, open_question_budget(trial, policy));
        }
        if (find_settling_completion(trial, found, nodes, weights, policy, answered_by)) {
            best = found;
            return;
        }
        if (policy.remedies.long_after_proof) budget = answered_by;
    }
}

// One question for every digit below the best one's at once: some completion has one of them
// there, and the one found becomes the best, until none is left below. At a cell that needs a
// proof, one proof covers every digit left. The question leaves the cell only those digits, so
// propagation narrows it before the search does.
void settle_digits_at_once(const BandBoard& settled, int cell, BandBoard& best,
                           std::uint64_t& nodes, FailureWeights& weights,
                           const SearchPolicy& policy) {
    for (;;) {
        const std::uint32_t below = open_digits(settled, cell) & ((1U << digit_at(best, cell)) - 1);
        if (below == 0) return;
        BandBoard trial = settled;
        exclude_digits(trial, cell, open_digits(settled, cell) & ~below);
        if (!propagate(trial) || (policy.remedies.crowded_units && has_crowded_unit(trial))) {
            return;
        }
        BandBoard found;
        if (!find_settling_completion(trial, found, nodes, weights, policy)) return;
        best = found;
    }
}

}  // namespace

void settle(const BandBoard& board, BandBoard& best, std::uint64_t& nodes, FailureWeights& weights,
            const SearchPolicy& policy) {
    BandBoard settled = board;
    unsigned found_digits = 0;
    for (int cell = 0; cell < kCells; ++cell) {
        if (digit_at(settled, cell) >= 0) continue;  // forced by the cells before it
        const int was = digit_at(best, cell);
        // Most cells need no question, as the best already has the smallest digit that fits.
        if (policy.remedies.digit_by_digit) {
            settle_digit_by_digit(settled, cell, best, nodes, weights, policy);
        } else {
            settle_digits_at_once(settled, cell, best, nodes, weights, policy);
        }
        place(settled, cell, digit_at(best, cell));
        propagate(settled);  // best agrees with it, so it stays consistent
        if (digit_at(best, cell) == was) continue;
        // A question that found a smaller digit here may have passed the early cell whose
        // trap kept the walk from the smallest completion: a walk from the cells settled so far
        // that meets a completion meets the smallest, and settles every cell left at once. It
        // walks at the first, second, fourth, eighth... such cell, so that on a grid whose walks
        // keep meeting dead ends they cost no more than a few, a crowded unit counting as a dead
        // end as in the questions. With the early cells settled, a walk that meets the smallest
        // is short and may still pass a few dead ends on the way, as the first walk may not:
        // it gives up past a few placements or a few more dead ends, whatever their rate.
        ++found_digits;
        if (policy.remedies.settling_walk && (found_digits & (found_digits - 1)) == 0) {
            BandBoard walked = settled;
            BandBoard smallest;
            const WalkBudget budget{.placements = policy.settling_walk_placements,
                                    .dead_ends = policy.settling_walk_dead_ends,
                                    .crowded_units = policy.remedies.crowded_units};
            if (smallest_by_walk(walked, budget, smallest, nodes) == Walk::kFound) {
                best = smallest;
                return;
            }
        }
    }
}

}  // namespace tessarin::engine
