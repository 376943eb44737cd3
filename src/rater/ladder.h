// The rater: solves a puzzle as a person does, always taking the cheapest step on offer and
// looking again from the cheapest after every step, and rates the puzzle on the community's
// 1.0-12.0 scale by its hardest step.
#pragma once

#include <optional>
#include <vector>

#include "grid/grid.h"
#include "rater/board.h"
#include "rater/step.h"

namespace tessarin::rater {

struct Rating {
    // The least level whose techniques finish the puzzle on their own.
    Level level = Level::kUnrated;
    // The technique of the highest-rated step (the later one on the ladder of two rated the
    // same); empty when the puzzle had no empty cell or the ladder found no step at all.
    std::optional<Technique> hardest;
    // The rating of that step in tenths, 0 when there is none.
    int tenths = 0;
    // The digits when the ladder stopped: the solution when rated, otherwise the givens and the
    // placements made before it got stuck.
    Grid reached{};
    // The engine found no solution, or exactly one; in any other case the ladder is not climbed
    // and the rating stays unrated.
    bool contradiction = false;
    bool one_solution = false;
};

// Finds the step the ladder takes next: the cheapest that changes something, of the earliest
// technique in ladder order among those rated the same. False when none does.
bool next_step(const Board& board, Step& step);

// Rates the puzzle, which the engine first checks for exactly one solution. The ladder climbs
// the puzzle's representative among its equivalent copies (canonical.h), so every copy rates
// the same; the steps are told on the puzzle as given. Every step taken
// is appended to trace when it is not null, including the steps before the ladder got stuck on
// an unrated puzzle.
Rating rate(const Grid& puzzle, std::vector<Step>* trace = nullptr);

// The same for a puzzle written with its candidates: the ladder starts from them, and the
// engine's check counts only the completions that keep to them.
Rating rate(const Grid& puzzle, const Candidates& candidates, std::vector<Step>* trace = nullptr);

}  // namespace tessarin::rater
