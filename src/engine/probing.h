// Failed-literal probing: each candidate of each open cell placed on a copy of the board and
// propagated; a candidate whose board propagation refutes is taken from the board. It finds
// at once what a search below the board would refute again under every branch taken above
// the cell, at the cost of one propagation a candidate, so a count runs it only once it has
// stalled.
#pragma once

#include <cstdint>

#include "engine/board.h"
#include "engine/failure_weights.h"

namespace tessarin::engine {

// Probes every candidate of every open cell of the board once, in row-major order, taking
// away each one whose probe is refuted and propagating the board again at once, so that the
// probes after it start from the narrower board. False when the board is shown to have no
// completion. Only candidates that no completion has are taken away, so every count over the
// board is unchanged. Each probe is a search node: it is added to nodes and to the weights'
// nodes, and a refuted probe is noted in the weights as a refuted child of its cell.
bool probe_candidates(BandBoard& board, std::uint64_t& nodes, FailureWeights& weights);

}  // namespace tessarin::engine
