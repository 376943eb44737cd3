// The paths of a forcing chain's branches, for a person to follow: each branch's assumption
// followed again through the singles (in a nested chain, the inner chains too; in a digit
// forcing chain, only its digit's), keeping only the links its end rests on.
#pragma once

#include <vector>

#include "rater/board.h"
#include "rater/step.h"

namespace tessarin::rater {

// The path of the branch that assumes digit in cell on the board: to its first contradiction,
// or, when removals is not empty, to the point where every one of them is made. With
// inner_chains, a candidate whose own singles contradict the branch is taken out of it, as in
// a nested forcing chain.
BranchPath trace_branch(const Board& board, int cell, int digit, bool inner_chains,
                        const std::vector<Removal>& removals);

// The path of the branch of a digit forcing chain that assumes digit in cell: following only
// that digit's hidden singles, to a unit left without a place for it.
BranchPath trace_digit_branch(const Board& board, int cell, int digit);

// Fills step.branch_paths for a forcing chain or a digit forcing chain found on the board
// (from its branch ends, or from its one assumption when it has none); does nothing for any
// other step.
void add_branch_paths(const Board& board, Step& step);

}  // namespace tessarin::rater
