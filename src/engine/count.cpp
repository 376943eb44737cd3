// One attempt of a count on an explicit stack of frames: each frame has at least one cell more
// placed than the frame below it, so the stack never holds more than one board a cell. The
// last child of a frame reuses that frame's board instead of copying it.
#include "engine/count.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <optional>

#include "engine/band_filling.h"
#include "engine/branching.h"
#include "engine/hidden_pairs.h"
#include "engine/propagate.h"
#include "engine/smaller_bound.h"

namespace tessarin::engine {

namespace {

constexpr std::uint64_t kNever = std::numeric_limits<std::uint64_t>::max();

// kGuided: whether the weights guide branching, as they do for the whole of an attempt, so that
// the attempts before any restart, nearly all there are, pay for no test of it.
template <bool kGuided>
class AttemptSearch {
  public:
    AttemptSearch(const AttemptRequest& request, FailureWeights& weights,
                  const SearchPolicy& policy)
        : request_(request), weights_(weights), policy_(policy), fillings_(policy) {
        // Bands and stacks are asked about only once the search has stalled: the question
        // costs several nodes' work and hardly ever refutes a board that propagation does not
        // on puzzles that need few nodes; where propagation stalls it cuts whole subtrees. The
        // nodes count from the first attempt of the first count that learned into the weights,
        // so an attempt after a restart, or a count asked after a long one (as the smallest
        // completion asks many), asks from its root. Once the weights guide branching, only an
        // attempt's root is asked, so that the attempts after a restart stay quick.
        const std::uint64_t stalled_after =
            policy.remedies.band_filling ? policy.stalled_after : kNever;
        ask_root_ = request.earlier >= stalled_after;
        // Hidden pairs are worth their cost only where a search runs long and is guided by its
        // refutations, as the settling's proofs do; elsewhere they slow each node for little.
        use_pairs_ = kGuided && request.hidden_pairs;
        ask_from_ = kGuided ? kNever : std::max(request.earlier, stalled_after) - request.earlier;
    }

    Attempt run(const BandBoard& board, std::uint64_t& nodes);

  private:
    // The budget of a first attempt whose root, propagated, has as many open cells as an open
    // grid has (SearchPolicy::open_cells_from): the open grids that a first attempt cannot
    // answer soon are the ones whose givens constrain so little that it wanders below an early
    // branch, and a restart leaves them sooner; the hard puzzles of one completion, which
    // need a long first attempt, are never so open.
    std::uint64_t open_grid_budget(const BandBoard& root) const;

    // The band filling's answers, for a child made once `visited` nodes have been searched.
    Fillings* stalled(std::uint64_t visited) { return visited >= ask_from_ ? &fillings_ : nullptr; }

    // Propagates a child whose cell was just placed; false when it has no completion. A
    // solved child is left to be counted when the search reaches it, so that completions are
    // counted in the order of the tree; one still open gets the cell it branches on. With
    // `fillings`, an open child is also refuted when one of its bands or stacks cannot be
    // filled. `cell` is the one placed, charged with a refutation; -1 for none. An attempt that
    // takes hidden pairs propagates again after each round of them that removes a candidate.
    bool open_child(Frame& child, std::uint32_t (&pairs)[kBands], int cell, Fillings* fillings);

    // Whether the child, once a first completion bounds the count, is cut: an open child left
    // with no completion below the bound is refuted, left with nothing to branch on. A solved
    // one is still counted: a second completion, even a larger one, shows that there are
    // several, and a grid with several is settled another way. The cells it must agree with
    // the bound in are narrowed to the bound's digits and the child propagated again, until
    // that leaves them as they are.
    bool cut(Frame& child, std::uint64_t visited);

    // Makes both children of a two-way branch at once, the first in `next` and the second in
    // place of the parent, which nothing needs any more, so that their propagations run back
    // to back; true when the first is left open.
    bool open_both(Frame& frame, Frame& next, std::uint32_t (&pairs)[kBands],
                   std::uint64_t visited);

    const AttemptRequest& request_;
    FailureWeights& weights_;
    const SearchPolicy& policy_;
    Fillings fillings_;
    std::optional<SmallerThan> bound_;
    bool ask_root_ = false;
    bool use_pairs_ = false;
    bool pairs_on_ = false;            // an unguided attempt past its request's pairs_after
    std::uint64_t ask_from_ = kNever;  // the nodes of this attempt from which children are asked
};

template <bool kGuided>
std::uint64_t AttemptSearch<kGuided>::open_grid_budget(const BandBoard& root) const {
    const int open = open_cells(root);
    if (open < policy_.open_cells_from) return request_.budget;
    // Halved for each open cell past the first, as long as a shift keeps it above the least.
    const int past = std::min(open - policy_.open_cells_from, 16);
    return std::min(request_.budget,
                    std::max(policy_.open_first_budget >> past, policy_.open_least_budget));
}

template <bool kGuided>
bool AttemptSearch<kGuided>::open_child(Frame& child, std::uint32_t (&pairs)[kBands], int cell,
                                        Fillings* fillings) {
    Conflict conflict;
    if (!propagate(child.board, pairs, conflict)) {
        if (cell >= 0) weights_.note_keeping<kGuided>(cell, conflict);
        return false;
    }
    if (kGuided || pairs_on_) {
        while ((!kGuided || use_pairs_) && !is_complete(child.board) &&
               apply_hidden_pairs(child.board)) {
            if (!propagate(child.board, pairs, conflict)) {
                if (cell >= 0) weights_.note_keeping<kGuided>(cell, conflict);
                return false;
            }
        }
    }
    if (is_complete(child.board)) {
        child.uncounted = true;
        child.digits = 0;
        return true;
    }
    if (fillings != nullptr) {
        const int unfillable = unfillable_band_or_stack(child.board, *fillings);
        if (unfillable >= 0) {
            if (unfillable < kBands) {
                conflict.band = unfillable;
            } else {
                conflict.stack = unfillable - kBands;
            }
            if (cell >= 0) weights_.note_keeping<kGuided>(cell, conflict);
            return false;
        }
    }
    branch_on<kGuided>(child, pairs, weights_, policy_);
    return true;
}

template <bool kGuided>
bool AttemptSearch<kGuided>::cut(Frame& child, std::uint64_t visited) {
    if (!bound_) return false;
    while (!child.uncounted) {
        const SmallerThan::Narrowing narrowing = bound_->narrow_to_smaller(child.board);
        if (narrowing == SmallerThan::Narrowing::kKept) return false;
        std::uint32_t narrowed_pairs[kBands];
        if (narrowing == SmallerThan::Narrowing::kRefuted ||
            !open_child(child, narrowed_pairs, -1, stalled(visited))) {
            child.digits = 0;
            return true;
        }
    }
    return false;
}

template <bool kGuided>
bool AttemptSearch<kGuided>::open_both(Frame& frame, Frame& next, std::uint32_t (&pairs)[kBands],
                                       std::uint64_t visited) {
    Placement first{};
    Placement second{};
    if (frame.unit < 0) [[likely]] {
        const int first_digit = request_.counting == Counting::kSmallerThanFirst
                                    ? std::countr_zero(frame.digits)
                                    : wider_digit(frame.board, frame.cell, frame.digits);
        first = {frame.cell, first_digit};
        second = {frame.cell, std::countr_zero(frame.digits & ~(1U << first_digit))};
    } else {
        first = placement_of(frame, std::countr_zero(frame.digits));
        second = placement_of(frame, std::countr_zero(frame.digits & (frame.digits - 1)));
    }
    next.board = frame.board;
    next.uncounted = false;
    place(next.board, first.cell, first.digit);
    place(frame.board, second.cell, second.digit);
    frame.digits = 0;
    std::uint32_t second_pairs[kBands];
    const bool first_open =
        open_child(next, pairs, first.cell, stalled(visited)) && !cut(next, visited);
    if (open_child(frame, second_pairs, second.cell, stalled(visited))) cut(frame, visited);
    return first_open;
}

template <bool kGuided>
Attempt AttemptSearch<kGuided>::run(const BandBoard& board, std::uint64_t& nodes) {
    Frame stack[kCells + 1];
    std::uint32_t pairs[kBands];
    stack[0].board = board;
    Attempt attempt;
    if (!open_child(stack[0], pairs, -1, ask_root_ ? &fillings_ : nullptr)) return attempt;
    int depth = 0;
    const std::uint64_t budget =
        request_.open_grids ? open_grid_budget(stack[0].board) : request_.budget;
    // Counted in a local the compiler keeps in a register, added to nodes on the way out.
    std::uint64_t visited = 0;
    // The nodes past which the attempt gives up: its budget, or, when it may be stuck, so many
    // nodes after it last came back to a shallow branch.
    const bool may_be_stuck = request_.stuck_nodes > 0;
    const int stuck_depth = request_.stuck_depth;
    std::uint64_t stuck_at = may_be_stuck ? request_.stuck_nodes : kNever;
    // Until hidden pairs are on, the attempt also stops at pairs_after to turn them on.
    std::uint64_t stop_at =
        !kGuided && request_.pairs_after > 0 ? std::min(budget, request_.pairs_after) : budget;
    std::uint64_t give_up_at = std::min(stop_at, stuck_at);
    while (depth >= 0) {
        Frame& frame = stack[depth];
        if (frame.uncounted) {
            frame.uncounted = false;
            if (attempt.found++ == 0) {
                if (request_.first != nullptr) *request_.first = frame.board;
                if (request_.counting == Counting::kSmallerThanFirst) bound_.emplace(frame.board);
            }
            if (attempt.found >= request_.limit) break;
            --depth;
            continue;
        }
        if (frame.digits == 0) {
            if (--depth <= stuck_depth && may_be_stuck) {
                stuck_at = visited + request_.stuck_nodes;
                give_up_at = std::min(stop_at, stuck_at);
            }
            continue;
        }
        if (visited >= give_up_at) {
            if (visited >= budget || visited >= stuck_at) {
                attempt.gave_up = true;
                break;
            }
            pairs_on_ = attempt.found == 0;
            stop_at = budget;
            give_up_at = std::min(stop_at, stuck_at);
        }
        Frame& next = stack[depth + 1];
        // Nearly every branch has two choices.
        if (kPeers.bits[frame.digits] == 2) {
            const bool first_open = open_both(frame, next, pairs, visited);
            visited += 2;
            if (first_open) ++depth;
            continue;
        }
        const Placement placement = placement_of(frame, std::countr_zero(frame.digits));
        frame.digits &= frame.digits - 1;
        const bool last = frame.digits == 0;
        Frame& child = last ? frame : next;
        if (!last) {
            child.board = frame.board;
            child.uncounted = false;
        }
        place(child.board, placement.cell, placement.digit);
        ++visited;
        if (open_child(child, pairs, placement.cell, stalled(visited)) && !cut(child, visited) &&
            !last) {
            ++depth;
        }
    }
    nodes += visited;
    weights_.nodes += visited;
    return attempt;
}

}  // namespace

Attempt count_within(const BandBoard& board, const AttemptRequest& request, std::uint64_t& nodes,
                     FailureWeights& weights, const SearchPolicy& policy) {
    if (weights.guides_branching()) {
        AttemptSearch<true> search(request, weights, policy);
        return search.run(board, nodes);
    }
    AttemptSearch<false> search(request, weights, policy);
    return search.run(board, nodes);
}

}  // namespace tessarin::engine
