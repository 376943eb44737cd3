// A whole count as a schedule of attempts. A count trapped below an early branch, refuting the
// same subtree again under every branch above it, gives up and starts again, branching first
// where the refutations happened; with the budget doubling, the attempts given up never cost
// more than the budget of the last one. Each attempt is a whole count, so the last one's
// answer is exact.
//
// The first attempt branches as a count always has: its budget is past what nearly every
// puzzle of the hardest collections needs, so they never pay for the slower choice of cell
// that the weights bring. Weights that already guide branching, kept from an earlier count by
// the caller, guide the first attempt too.
//
// After the first restart comes a short attempt, for a first attempt trapped below a branch
// with no completion while the grid has several, whose completions branching where the
// failures were soon meets.
#include <limits>

#include "engine/count.h"

namespace tessarin::engine {

namespace {

int count_with_restarts(const BandBoard& board, AttemptRequest request, std::uint64_t& nodes,
                        FailureWeights& weights, const SearchPolicy& policy) {
    Attempt attempt;
    const auto gave_up = [&](std::uint64_t budget) {
        request.budget = budget;
        request.earlier = weights.nodes;
        attempt = count_within(board, request, nodes, weights, policy);
        return attempt.gave_up;
    };
    if (!policy.remedies.restarts) {
        gave_up(std::numeric_limits<std::uint64_t>::max());
        return attempt.found;
    }
    request.stuck_nodes = policy.remedies.early_restart ? policy.first_stuck_nodes : 0;
    request.stuck_depth = policy.first_stuck_depth;
    request.open_grids = policy.remedies.open_grids && request.limit >= 2;
    if (policy.remedies.stalled_pairs && request.limit >= 2) {
        request.pairs_after = request.counting == Counting::kSmallerThanFirst
                                  ? policy.smaller_pairs_after
                                  : policy.first_pairs_after;
    }
    const bool first_gave_up = gave_up(policy.first_budget);
    request.stuck_nodes = 0;
    request.pairs_after = 0;
    request.open_grids = false;
    if (!first_gave_up) return attempt.found;
    weights.guide_branching();
    if (!gave_up(policy.second_budget)) return attempt.found;
    std::uint64_t budget = 2 * policy.first_budget;
    while (gave_up(budget)) budget *= 2;
    return attempt.found;
}

}  // namespace

int count_completions(const BandBoard& board, int limit, BandBoard* first, std::uint64_t& nodes,
                      FailureWeights& weights, const SearchPolicy& policy) {
    return count_with_restarts(board, {.limit = limit, .first = first}, nodes, weights, policy);
}

int count_completions(const BandBoard& board, int limit, BandBoard* first, std::uint64_t& nodes,
                      const SearchPolicy& policy) {
    FailureWeights weights(policy);
    return count_completions(board, limit, first, nodes, weights, policy);
}

int count_to_smaller(const BandBoard& board, BandBoard& first, std::uint64_t& nodes,
                     FailureWeights& weights, const SearchPolicy& policy) {
    return count_with_restarts(
        board, {.limit = 2, .first = &first, .counting = Counting::kSmallerThanFirst}, nodes,
        weights, policy);
}

}  // namespace tessarin::engine
