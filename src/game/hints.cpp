// The hint's stages over a rater::Step: what it names, highlights and says at each.
#include "game/hints.h"

#include <algorithm>
#include <array>
#include <bit>
#include <string_view>

#include "engine/engine.h"
#include "game/wording.h"
#include "rater/ladder.h"
#include "text/hint_texts.h"

namespace tessarin::game {

namespace {

using rater::kTables;
using rater::Technique;

// Units as the rater numbers them: rows 0-8, columns 9-17, boxes 18-26.
std::string unit_text(int unit) {
    static constexpr std::array<std::string_view, 3> kKinds = {"row ", "column ", "box "};
    return std::string(kKinds[static_cast<std::size_t>(unit / kSide)]) +
           std::to_string(unit % kSide + 1);
}

// "a", "a and b", "a, b and c".
std::string listed(const std::vector<std::string>& items) {
    std::string text;
    for (std::size_t index = 0; index < items.size(); ++index) {
        if (index > 0) text += index + 1 == items.size() ? " and " : ", ";
        text += items[index];
    }
    return text;
}

std::string cells_text(const std::vector<int>& cells) {
    std::vector<std::string> names;
    names.reserve(cells.size());
    for (const int cell : cells) names.push_back(cell_text(cell));
    return listed(names);
}

std::string digits_text(DigitSet digits) {
    std::vector<std::string> names;
    for (int digit = 1; digit <= kMaxDigit; ++digit) {
        if ((digits & digit_bit(digit)) != 0) names.push_back(std::to_string(digit));
    }
    return listed(names);
}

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
    std::array<int, 3> order = units_of(cells.front());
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
        bool sees_all = true;
        for (const rater::Removal& removal : step.removals)
            sees_all = sees_all && sees(cell, removal.cell);
        if (sees_all) cells.push_back(cell);
    }
    if (cells.empty()) {
        for (const rater::Removal& removal : step.removals) cells.push_back(removal.cell);
    }
    return cells;
}

// For a placement: the unit that makes it (the one with a single empty cell for a full house,
// the one where the digit has a single place for a hidden single); -1 for a naked single.
int placing_unit(const rater::Board& board, const rater::Step& step) {
    for (const int unit : units_of(step.cell)) {
        int empty = 0;
        int places = 0;
        for (const std::uint8_t cell : kTables.cells[static_cast<std::size_t>(unit)]) {
            if (board.value[cell] == 0) ++empty;
            if ((board.candidates[cell] & digit_bit(step.digit)) != 0) ++places;
        }
        if (step.technique == Technique::kFullHouse && empty == 1) return unit;
        if (step.technique == Technique::kHiddenSingle && places == 1) return unit;
    }
    return -1;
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
                blocks = blocks ||
                         (board.value[static_cast<std::size_t>(cell)] == step.digit &&
                          member != step.cell && board.value[member] == 0 && sees(cell, member));
            }
            if (blocks) cells.push_back(cell);
        }
        return cells;
    }
    if (step.technique == Technique::kNakedSingle) {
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
    return unit >= 0 ? unit_cells(unit) : std::vector<int>{step.cell};
}

std::string_view why_template(Technique technique) {
    switch (technique) {
        case Technique::kFullHouse:
            return text::kWhyFullHouse;
        case Technique::kHiddenSingle:
            return text::kWhyHiddenSingle;
        case Technique::kNakedSingle:
            return text::kWhyNakedSingle;
        case Technique::kPointing:
        case Technique::kDirectPointing:
            return text::kWhyPointing;
        case Technique::kClaiming:
        case Technique::kDirectClaiming:
            return text::kWhyClaiming;
        case Technique::kNakedPair:
        case Technique::kNakedTriple:
        case Technique::kNakedQuad:
            return text::kWhyNakedSubset;
        case Technique::kHiddenPair:
        case Technique::kHiddenTriple:
        case Technique::kHiddenQuad:
        case Technique::kDirectHiddenPair:
        case Technique::kDirectHiddenTriple:
            return text::kWhyHiddenSubset;
        case Technique::kXWing:
        case Technique::kSwordfish:
        case Technique::kJellyfish:
        case Technique::kFinnedXWing:
        case Technique::kFinnedSwordfish:
            return text::kWhyFish;
        case Technique::kSkyscraper:
        case Technique::kTwoStringKite:
        case Technique::kEmptyRectangle:
        case Technique::kSimpleColouring:
            return text::kWhySingleDigit;
        case Technique::kXYWing:
        case Technique::kXYZWing:
        case Technique::kWWing:
        case Technique::kAlsXZ:
            return text::kWhyWing;
        case Technique::kUniqueRectangle1:
        case Technique::kUniqueRectangle2:
        case Technique::kUniqueRectangle4:
        case Technique::kBugPlusOne:
            return text::kWhyUniqueness;
        case Technique::kXChain:
        case Technique::kXYChain:
        case Technique::kAlternatingChain:
            return text::kWhyChain;
        case Technique::kDigitForcingChain:
        case Technique::kForcingChain:
        case Technique::kNestedForcingChain:
            return text::kWhyForcing;
    }
    return text::kWhyForcing;
}

std::vector<std::pair<int, DigitSet>> removals_of(const rater::Step& step) {
    std::vector<std::pair<int, DigitSet>> removals;
    removals.reserve(step.removals.size());
    for (const rater::Removal& removal : step.removals)
        removals.emplace_back(removal.cell, removal.digits);
    return removals;
}

}  // namespace

std::string technique_title(Technique technique) {
    // Letters standing for words ("x", "xy", "als") are written in capitals and joined by a
    // hyphen to the wing or chain they name ("XY-Wing"); every other word follows a space.
    static constexpr std::array<std::string_view, 7> kLetterWords = {"x",   "xy",  "xyz", "w",
                                                                     "als", "bug", "xz"};
    static constexpr std::array<std::string_view, 2> kJoinedWords = {"wing", "chain"};
    const std::string_view name = rater::technique_name(technique);
    std::string title;
    bool after_letters = false;
    for (std::size_t start = 0; start <= name.size();) {
        std::size_t end = name.find('-', start);
        if (end == std::string_view::npos) end = name.size();
        const std::string_view word = name.substr(start, end - start);
        start = end + 1;
        const bool letters =
            std::find(kLetterWords.begin(), kLetterWords.end(), word) != kLetterWords.end();
        const bool joined = after_letters &&
                            (letters || std::find(kJoinedWords.begin(), kJoinedWords.end(), word) !=
                                            kJoinedWords.end());
        if (!title.empty()) title += joined ? '-' : ' ';
        for (std::size_t at = 0; at < word.size(); ++at) {
            const bool capital = letters || (at == 0 && (title.empty() || joined));
            const char c = word[at];
            title += capital && c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        }
        after_letters = letters;
    }
    return title;
}

rater::Board board_for(const Game& game) {
    rater::Board board = rater::board_from_grid(game.position().grid);
    board.one_solution = game.one_solution() && !board.broken;
    if (!game.one_solution()) return board;
    for (int cell = 0; cell < kCells; ++cell) {
        const DigitSet marks = game.marks(cell);
        const int truth = digit_in(game.solution(), cell);
        if (game.digit(cell) == 0 && marks != 0 && (marks & digit_bit(truth)) == 0) return board;
    }
    for (int cell = 0; cell < kCells; ++cell) {
        const DigitSet marks = game.marks(cell);
        if (game.digit(cell) == 0 && marks != 0) {
            auto& candidates = board.candidates[static_cast<std::size_t>(cell)];
            candidates = static_cast<rater::Mask>(candidates & marks);
        }
    }
    return board;
}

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
    wrong_ = game.wrong_cells();
    if (!wrong_.empty()) {
        hint_.kind = HintKind::kWrongDigits;
        return;
    }
    board_ = board_for(game);
    if (!board_.broken && rater::next_step(board_, step_)) {
        hint_.kind = HintKind::kStep;
        return;
    }
    // Stuck: a digit of the solution for the first empty cell.
    Grid solution = game.solution();
    if (!game.one_solution()) count_solutions(game.position().grid, 1, &solution);
    hint_.kind = HintKind::kFromSolution;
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
        if (hint_.kind != HintKind::kSolved) game.count_hint();
    } else if (hint_.kind == HintKind::kStep && hint_.stage < kLastHintStage) {
        ++hint_.stage;
    }
    describe();
    return hint_;
}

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
    const bool placement = step_.cell >= 0;
    std::vector<int> pattern;
    for (const rater::Removal& use : step_.uses) pattern.push_back(use.cell);
    int unit = -1;
    DigitSet digits = 0;
    if (placement) {
        unit = placing_unit(board_, step_);
        pattern = single_pattern(board_, step_, unit);
        digits = digit_bit(step_.digit);
    } else {
        if (pattern.empty()) pattern = inferred_pattern(board_, step_);
        for (const rater::Removal& removal : step_.removals)
            digits = static_cast<DigitSet>(digits | removal.digits);
        unit = common_unit(pattern, step_.technique == Technique::kPointing);
    }
    std::string where;
    if (unit >= 0) {
        where = unit_text(unit);
        hint_.area = unit_cells(unit);
    } else if (placement) {
        where = cell_text(step_.cell);
        hint_.area = {step_.cell};
    } else if (std::popcount(digits) == 1) {
        where = filled(text::kHintDigitArea, {{"digits", digits_text(digits)}});
        for (int cell = 0; cell < kCells; ++cell) {
            if ((board_.candidates[static_cast<std::size_t>(cell)] & digits) != 0)
                hint_.area.push_back(cell);
        }
    } else {
        where = filled(text::kHintAroundArea, {{"cell", cell_text(pattern.front())}});
        hint_.area = pattern;
    }
    const std::string title = technique_title(step_.technique);
    hint_.lines.push_back(filled(text::kHintLook, {{"technique", title}, {"unit", where}}));
    if (hint_.stage < 2) {
        hint_.lines.emplace_back(text::kHintMore);
        return;
    }
    hint_.pattern = pattern;
    hint_.lines.emplace_back(text::kHintPattern);
    if (hint_.stage < kLastHintStage) {
        hint_.lines.emplace_back(text::kHintMore);
        return;
    }
    if (placement) {
        hint_.targets = {step_.cell};
        hint_.lines.push_back(filled(text::kHintPlace, {{"digit", std::to_string(step_.digit)},
                                                        {"cell", cell_text(step_.cell)}}));
    } else {
        std::string removals;
        for (const rater::Removal& removal : step_.removals) {
            hint_.targets.push_back(removal.cell);
            if (!removals.empty()) removals += text::kHintRemovalsApart;
            removals += filled(text::kHintRemoval, {{"digits", digits_text(removal.digits)},
                                                    {"cell", cell_text(removal.cell)}});
        }
        hint_.lines.push_back(filled(text::kHintRemove, {{"removals", removals}}));
    }
    hint_.lines.push_back(filled(why_template(step_.technique),
                                 {{"cell", placement ? cell_text(step_.cell) : std::string()},
                                  {"unit", unit >= 0 ? unit_text(unit) : where},
                                  {"digit", std::to_string(step_.digit)},
                                  {"digits", digits_text(digits)}}));
    hint_.lines.emplace_back(text::kHintApply);
    hint_.applicable = true;
}

bool Hints::apply(Game& game) {
    const Hint* hint = shown(game);
    if (hint == nullptr || !hint->applicable) return false;
    active_ = false;
    if (hint->kind == HintKind::kWrongDigits) return game.clear_cells(wrong_) == Move::kDone;
    if (step_.cell >= 0) return game.place(step_.cell, step_.digit) == Move::kDone;
    Marks candidates{};
    std::copy(board_.candidates.begin(), board_.candidates.end(), candidates.begin());
    return game.remove_marks(removals_of(step_), candidates) == Move::kDone;
}

}  // namespace tessarin::game
