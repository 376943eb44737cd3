// The hint's stages over a rater::Step: what it names, highlights and says at each.
#include "game/hints.h"

#include <algorithm>
#include <array>
#include <bit>
#include <string_view>

#include "engine/engine.h"
#include "game/wording.h"
#include "rater/explain.h"
#include "rater/ladder.h"
#include "rater/word_list.h"
#include "text/hint_texts.h"

namespace tessarin::game {

namespace {

using rater::kTables;
using rater::listed;
using rater::Technique;

// Turns the state of a game into a hint that reveals more on each request and can be carried out.
// Hints::advance starts a hint when none fits the current position and otherwise raises the stage
// of a step, then describe rebuilds texts and highlights from step_, wrong_ and board_, which
// start has filled. apply acts on the same data, so a hint holds only while the game's position
// equals hinted_. start tries the cases in order: a solved grid, wrong digits, a step the rater
// finds, and last a digit of a solution.
std::string cells_text(const std::vector<int>& cells) {
    std::vector<std::string> names;
    names.reserve(cells.size());
    for (const int cell : cells) names.push_back(cell_text(cell));
    return listed(names);
}

// Units are numbered rows, then columns, then boxes, and the number indexes kTables.cells. With
// nine cells a side, cell 40 is in row 4 and in column unit 9 + 4 = 13; boxes start at 18.
std::array<int, 3> units_of(int cell) {
    return {row_of(cell), kSide + column_of(cell),
            2 * kSide + box_of(row_of(cell), column_of(cell))};
}

bool unit_holds(int unit, int cell) {
    for (const std::uint8_t member : kTables.cells[static_cast<std::size_t>(unit)]) {
        if (member == cell) return true;
    }
    return false;
}

// The first unit, boxes first when asked, that holds every cell; -1 when none does.
int common_unit(const std::vector<int>& cells, bool boxes_first) {
    if (cells.empty()) return -1;
    // A unit that holds every cell also holds the first one, so its three units are the only ones
    // to test.
    std::array<int, 3> order = units_of(cells.front());
    // Cells can share both a box and a line; the order decides which of the two is named.
    if (boxes_first) order = {order[2], order[0], order[1]};
    for (const int unit : order) {
        bool all = true;
        for (const int cell : cells) all = all && unit_holds(unit, cell);
        if (all) return unit;
    }
    return -1;
}

std::vector<int> unit_cells(int unit) {
    const auto& members = kTables.cells[static_cast<std::size_t>(unit)];
    return {members.begin(), members.end()};
}

bool is_removed_from(const rater::Step& step, int cell) {
    for (const rater::Removal& removal : step.removals) {
        if (removal.cell == cell) return true;
    }
    return false;
}

bool is_hidden_subset(Technique technique) {
    return technique == Technique::kHiddenPair || technique == Technique::kHiddenTriple ||
           technique == Technique::kHiddenQuad;
}

// The cells a removal rests on when the step does not list them: for a hidden subset its own
// cells; otherwise the empty cells outside the removals that hold a removed digit and see every
// cell that loses one (the box line of a pointing or claiming, the cells of a naked subset).
std::vector<int> inferred_pattern(const rater::Board& board, const rater::Step& step) {
    std::vector<int> cells;
    // A hidden subset loses the other digits from its own cells, so the removals already name the
    // pattern.
    if (is_hidden_subset(step.technique)) {
        for (const rater::Removal& removal : step.removals) cells.push_back(removal.cell);
        return cells;
    }
    DigitSet removed = 0;
    for (const rater::Removal& removal : step.removals)
        removed = static_cast<DigitSet>(removed | removal.digits);
    for (int cell = 0; cell < kCells; ++cell) {
        if ((board.candidates[static_cast<std::size_t>(cell)] & removed) == 0 ||
            is_removed_from(step, cell)) {
            continue;
        }
        // For a naked pair of 3 and 7 in a row, both cells hold a removed digit and see every cell
        // of the row that loses one, so both are kept. A cell that sees only some of the removals
        // is left out.
        bool sees_all = true;
        for (const rater::Removal& removal : step.removals)
            sees_all = sees_all && sees(cell, removal.cell);
        if (sees_all) cells.push_back(cell);
    }
    // Falls back on the cells that lose digits, so that a step with removals still has something
    // to highlight.
    if (cells.empty()) {
        for (const rater::Removal& removal : step.removals) cells.push_back(removal.cell);
    }
    return cells;
}

// The cells that make a single: for a hidden single, the copies of the digit that shut it out
// of the unit's other empty cells; for a naked single, one peer holding each other digit; for a
// full house, the unit. The cell placed is among them.
std::vector<int> single_pattern(const rater::Board& board, const rater::Step& step, int unit) {
    std::vector<int> cells;
    if (step.technique == Technique::kHiddenSingle && unit >= 0) {
        const auto& members = kTables.cells[static_cast<std::size_t>(unit)];
        for (int cell = 0; cell < kCells; ++cell) {
            bool blocks = cell == step.cell;
            for (const std::uint8_t member : members) {
                // A copy of the digit counts when it sees at least one other empty cell of the
                // unit. For a 5 hidden in row 0 at cell 2, a 5 at cell 30 is listed if cell 3 is
                // empty, as both are in column 3. Filled cells of the unit need no such copy.
                blocks = blocks ||
                         (board.value[static_cast<std::size_t>(cell)] == step.digit &&
                          member != step.cell && board.value[member] == 0 && sees(cell, member));
            }
            if (blocks) cells.push_back(cell);
        }
        return cells;
    }
    if (step.technique == Technique::kNakedSingle) {
        // Keeps one peer for each digit: if a 4 stands in both the row and the column of the cell,
        // only the lower-numbered one is listed.
        DigitSet seen = 0;
        for (int cell = 0; cell < kCells; ++cell) {
            const int digit = board.value[static_cast<std::size_t>(cell)];
            if (cell == step.cell ||
                (digit != 0 && sees(cell, step.cell) && (seen & digit_bit(digit)) == 0)) {
                if (digit != 0) seen = static_cast<DigitSet>(seen | digit_bit(digit));
                cells.push_back(cell);
            }
        }
        return cells;
    }
    // A full house shows its whole unit; a step without a unit shows just the cell placed.
    return unit >= 0 ? unit_cells(unit) : std::vector<int>{step.cell};
}

std::vector<std::pair<int, DigitSet>> removals_of(const rater::Step& step) {
    std::vector<std::pair<int, DigitSet>> removals;
    removals.reserve(step.removals.size());
    for (const rater::Removal& removal : step.removals)
        removals.emplace_back(removal.cell, removal.digits);
    return removals;
}

}  // namespace

rater::Board board_for(const Game& game) {
    rater::Board board = rater::board_from_grid(game.position().grid);
    board.one_solution = game.one_solution() && !board.broken;
    // With several solutions there is no single truth to test the marks against, so the candidates
    // stay those the digits leave.
    if (!game.one_solution()) return board;
    // One marked cell that lacks its solution digit sets aside the marks of the whole board, since
    // steps built on them could lead to a false digit. With solution 7 and marks 2 and 5, no marks
    // are used. This pass ends before the next one changes a candidate, so marks are taken in full
    // or not at all.
    for (int cell = 0; cell < kCells; ++cell) {
        const DigitSet marks = game.marks(cell);
        const int truth = digit_in(game.solution(), cell);
        if (game.digit(cell) == 0 && marks != 0 && (marks & digit_bit(truth)) == 0) return board;
    }
    for (int cell = 0; cell < kCells; ++cell) {
        const DigitSet marks = game.marks(cell);
        // A cell without marks counts as not pencilled and keeps its candidates; masking it would
        // leave none. Marks can only narrow: candidates 2, 5, 7 with marks 2, 7, 9 become 2 and 7.
        if (game.digit(cell) == 0 && marks != 0) {
            auto& candidates = board.candidates[static_cast<std::size_t>(cell)];
            candidates = static_cast<rater::Mask>(candidates & marks);
        }
    }
    return board;
}

// The comparison covers marks as well as digits, so toggling one mark hides the hint and undoing
// that shows it again at the same stage.
const Hint* Hints::shown(const Game& game) const {
    return active_ && game.position() == hinted_ ? &hint_ : nullptr;
}

void Hints::start(const Game& game) {
    active_ = true;
    hinted_ = game.position();
    hint_ = Hint{};
    hint_.stage = 1;
    step_.clear();
    wrong_.clear();
    if (game.solved()) {
        hint_.kind = HintKind::kSolved;
        return;
    }
    // Wrong digits come before any step, because reasoning from them would lead astray.
    wrong_ = game.wrong_cells();
    if (!wrong_.empty()) {
        hint_.kind = HintKind::kWrongDigits;
        return;
    }
    // Kept for the later stages and for apply, which work on the board the step was found on.
    board_ = board_for(game);
    if (!board_.broken && rater::next_step(board_, step_)) {
        hint_.kind = HintKind::kStep;
        return;
    }
    // Stuck: a digit of the solution for the first empty cell.
    Grid solution = game.solution();
    // The stored solution need not agree with the player's digits when there are several, so the
    // solver is asked for a completion of the current grid.
    if (!game.one_solution()) count_solutions(game.position().grid, 1, &solution);
    hint_.kind = HintKind::kFromSolution;
    // There is no reasoning to reveal bit by bit, so the hint opens at its last stage.
    hint_.stage = kLastHintStage;
    for (int cell = 0; cell < kCells; ++cell) {
        if (game.digit(cell) == 0) {
            step_.cell = cell;
            step_.digit = digit_in(solution, cell);
            break;
        }
    }
}

const Hint& Hints::advance(Game& game) {
    if (shown(game) == nullptr) {
        start(game);
        // Counted once when a hint starts: its further stages are free, and so is the answer that
        // the grid is solved.
        if (hint_.kind != HintKind::kSolved) game.count_hint();
    } else if (hint_.kind == HintKind::kStep && hint_.stage < kLastHintStage) {
        ++hint_.stage;
    }
    describe();
    return hint_;
}

// Builds everything anew for the current stage, so the lines of earlier stages are repeated above
// the new ones. Until the last stage of a step, applicable stays false and apply refuses it.
void Hints::describe() {
    hint_.lines.clear();
    hint_.area.clear();
    hint_.pattern.clear();
    hint_.targets.clear();
    hint_.applicable = false;
    switch (hint_.kind) {
        case HintKind::kNone:
            return;
        case HintKind::kSolved:
            hint_.lines.emplace_back(text::kHintSolved);
            return;
        case HintKind::kWrongDigits:
            hint_.lines.push_back(
                filled(wrong_.size() == 1 ? text::kHintWrongOne : text::kHintWrongMany,
                       {{"cells", cells_text(wrong_)}}));
            hint_.lines.emplace_back(text::kHintWrongApply);
            hint_.area = wrong_;
            hint_.targets = wrong_;
            hint_.applicable = true;
            return;
        case HintKind::kFromSolution:
            hint_.lines.push_back(filled(text::kHintNoStep, {{"digit", std::to_string(step_.digit)},
                                                             {"cell", cell_text(step_.cell)}}));
            hint_.lines.emplace_back(text::kHintApply);
            hint_.targets = {step_.cell};
            hint_.applicable = step_.cell >= 0;
            return;
        case HintKind::kStep:
            break;
    }
    // The texts are the rater's staged hint, so that the game and the rater teach the same;
    // what is highlighted at each stage is worked out here, on the player's own board.
    const rater::StagedHint staged = rater::staged_hint(step_);
    // A step either places a digit, with cell set, or removes candidates, with cell negative;
    // apply tells them apart in the same way.
    const bool placement = step_.cell >= 0;
    std::vector<int> pattern;
    for (const rater::Removal& use : step_.uses) pattern.push_back(use.cell);
    int unit = step_.unit;
    DigitSet digits = 0;
    if (placement) {
        pattern = single_pattern(board_, step_, unit);
    } else {
        // The cells listed by the step take precedence; they are inferred only when it lists none.
        if (pattern.empty()) pattern = inferred_pattern(board_, step_);
        for (const rater::Removal& removal : step_.removals)
            digits = static_cast<DigitSet>(digits | removal.digits);
        if (unit < 0) unit = common_unit(pattern, step_.technique == Technique::kPointing);
    }
    // The area is the widest hint: the unit if one is known, else the cell to be filled. For
    // removals without a unit, a single digit such as 4 shows every cell with candidate 4, while
    // removals of 4 and 6 show the pattern's cells.
    if (unit >= 0) {
        hint_.area = unit_cells(unit);
    } else if (placement) {
        hint_.area = {step_.cell};
    } else if (std::popcount(digits) == 1) {
        for (int cell = 0; cell < kCells; ++cell) {
            if ((board_.candidates[static_cast<std::size_t>(cell)] & digits) != 0)
                hint_.area.push_back(cell);
        }
    } else {
        hint_.area = pattern;
    }
    hint_.lines.push_back(staged.look);
    // The first stage stops at the area and where to look; the pattern comes next, and the
    // targets, the move and the explanation only at the last stage.
    if (hint_.stage < 2) {
        hint_.lines.emplace_back(text::kHintMore);
        return;
    }
    hint_.pattern = pattern;
    hint_.lines.push_back(staged.pattern);
    if (hint_.stage < kLastHintStage) {
        hint_.lines.emplace_back(text::kHintMore);
        return;
    }
    if (placement) {
        hint_.targets = {step_.cell};
    } else {
        for (const rater::Removal& removal : step_.removals) hint_.targets.push_back(removal.cell);
    }
    hint_.lines.push_back(staged.move);
    hint_.lines.push_back(rater::explain_step(step_));
    hint_.lines.emplace_back(text::kHintApply);
    hint_.applicable = true;
}

bool Hints::apply(Game& game) {
    const Hint* hint = shown(game);
    if (hint == nullptr || !hint->applicable) return false;
    // The hint is spent even if the game then reports no change. The pointer stays usable, as
    // hint_ itself is not touched.
    active_ = false;
    if (hint->kind == HintKind::kWrongDigits) return game.clear_cells(wrong_) == Move::kDone;
    // Serves both a placement step and a digit taken from a solution, since start stores either in
    // step_.
    if (step_.cell >= 0) return game.place(step_.cell, step_.digit) == Move::kDone;
    // Cells without marks receive these candidates less the removed digits. In a puzzle with one
    // solution, board_for reads such marks back, so the next search can go on from this removal
    // instead of finding it again.
    Marks candidates{};
    std::copy(board_.candidates.begin(), board_.candidates.end(), candidates.begin());
    return game.remove_marks(removals_of(step_), candidates) == Move::kDone;
}

}  // namespace tessarin::game
