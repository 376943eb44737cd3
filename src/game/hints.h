// Hints in stages from the rater's next step on the player's own position, told as the rater's
// staged hint: first the technique and where to look, then the cells of its pattern, then the
// move with the rater's sentence on it, which Enter applies. A wrong digit on the grid comes
// before any step.
//
// Everything the hints read of a step goes through this file and its .cpp, so that as the
// rater's steps learn to name more of their patterns only these two change.
#pragma once

#include <string>
#include <vector>

#include "game/game.h"
#include "rater/board.h"
#include "rater/step.h"

namespace tessarin::game {

enum class HintKind {
    kNone,
    kWrongDigits,   // the grid holds digits that are not the solution's
    kStep,          // the rater's next step
    kFromSolution,  // no technique applies: a digit of the solution
    kSolved,
};

inline constexpr int kLastHintStage = 3;

struct Hint {
    HintKind kind = HintKind::kNone;
    int stage = 0;                   // 1 to kLastHintStage for a step, 1 for the others
    std::vector<std::string> lines;  // what the hint says at its stage, one sentence a line
    std::vector<int> area;           // cells of the row, column, box or digit named
    std::vector<int> pattern;        // from stage 2: the cells the step rests on
    std::vector<int> targets;        // at the last stage: the cells the move changes
    bool applicable = false;         // Enter applies it
};

// The rater's board for the player's position: the digits on the grid, and the candidates
// narrowed by the player's pencil marks wherever every marked cell still keeps its solution's
// digit (marks that rule out the truth would mislead the rater, so they are left out then).
rater::Board board_for(const Game& game);

class Hints {
  public:
    // The hint key: a new hint for a position not hinted yet, otherwise its next stage.
    const Hint& advance(Game& game);
    // Applies the move the hint shows; false when it shows none.
    bool apply(Game& game);
    // The hint for the position the game is in, or null when the player has moved since.
    const Hint* shown(const Game& game) const;
    void dismiss() { active_ = false; }
    // The step behind the hint shown, for tests and the benchmark.
    const rater::Step& step() const { return step_; }

  private:
    void start(const Game& game);
    void describe();

    bool active_ = false;
    Position hinted_;
    Hint hint_;
    rater::Step step_;
    rater::Board board_;
    std::vector<int> wrong_;
};

}  // namespace tessarin::game
