// Names of the techniques and levels, and applying and printing a step.
#include "rater/step.h"

#include <array>

namespace tessarin::rater {

namespace {

constexpr std::array<std::string_view, kTechniqueCount> kTechniqueNames = {
    "full-house", "hidden-single", "naked-single", "pointing",      "claiming",
    "naked-pair", "hidden-pair",   "naked-triple", "hidden-triple", "x-wing",
    "swordfish",  "xy-wing",       "xyz-wing",     "naked-quad",    "hidden-quad",
};

// "r3c5": rows and columns count from 1, so each is one digit.
void append_cell(std::string& text, int cell) {
    text += 'r';
    text += static_cast<char>('1' + row_of(cell));
    text += 'c';
    text += static_cast<char>('1' + column_of(cell));
}

}  // namespace

std::string_view technique_name(Technique technique) {
    return kTechniqueNames[static_cast<std::size_t>(technique)];
}

std::string_view level_name(Level level) {
    switch (level) {
        case Level::kEasy:
            return "easy";
        case Level::kMedium:
            return "medium";
        case Level::kHard:
            return "hard";
        case Level::kUnrated:
            break;
    }
    return "unrated";
}

Level level_of(Technique technique) {
    if (technique <= Technique::kNakedSingle) return Level::kEasy;
    if (technique <= Technique::kHiddenTriple) return Level::kMedium;
    return Level::kHard;
}

void apply_step(Board& board, const Step& step) {
    if (step.cell >= 0) {
        place_digit(board, step.cell, step.digit);
        return;
    }
    for (const Removal& removal : step.removals)
        remove_candidates(board, removal.cell, removal.digits);
}

std::string describe_step(const Step& step) {
    std::string text{technique_name(step.technique)};
    if (step.cell >= 0) {
        text += ' ';
        append_cell(text, step.cell);
        text += '=';
        text += static_cast<char>('0' + step.digit);
        return text;
    }
    for (const Removal& removal : step.removals) {
        text += ' ';
        append_cell(text, removal.cell);
        text += '-';
        for (Mask rest = removal.digits; rest != 0; rest &= static_cast<Mask>(rest - 1)) {
            text += static_cast<char>('0' + lowest_digit(rest));
        }
    }
    return text;
}

}  // namespace tessarin::rater
