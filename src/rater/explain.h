// Steps told for a learner: one sentence a step that can be checked on the grid, and the hint
// in three stages that the terminal game gives (where to look, the pattern, the move).
#pragma once

#include <string>

#include "rater/step.h"

namespace tessarin::rater {

// "5 has one place left in box 3, r1c9, so r1c9 is 5." and the like, ending with a full stop.
std::string explain_step(const Step& step);

// "Naked pair", "X-Wing", "ALS-XZ": the technique's name as a sentence starts it.
std::string technique_title(Technique technique);

struct StagedHint {
    std::string
        look;  // the technique and where to look: "Look for an X-Wing on 7 in rows 2 and 6."
    std::string pattern;  // the pattern's cells: "The pattern: r2c3:7 r2c8:7 r6c3:7 r6c8:7."
    std::string move;     // what it gives: "So r4c3 loses 7." or "So r1c9 is 5."
};

StagedHint staged_hint(const Step& step);

}  // namespace tessarin::rater
