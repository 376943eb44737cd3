// Names of the techniques and levels, and applying and printing a step.
#include "rater/step.h"

#include <array>

#include "rater/ladder_table.h"

namespace tessarin::rater {

namespace {

// Indexed by Level.
constexpr std::array<std::string_view, static_cast<std::size_t>(Level::kUnrated) + 1> kLevelNames =
    {"easy", "medium", "hard", "unrated"};

// "r3c5": rows and columns count from 1, so each is one digit.
void append_cell(std::string& text, int cell) {
    text += 'r';
    text += static_cast<char>('1' + row_of(cell));
    text += 'c';
    text += static_cast<char>('1' + column_of(cell));
}

}  // namespace

std::string_view technique_name(Technique technique) {
    return rung_of(technique).name;
}

std::string_view level_name(Level level) {
    return kLevelNames[static_cast<std::size_t>(level)];
}

std::optional<Level> level_named(std::string_view name) {
    for (std::size_t level = 0; level < kLevelNames.size(); ++level) {
        const auto named = static_cast<Level>(level);
        if (named != Level::kUnrated && kLevelNames[level] == name) return named;
    }
    return std::nullopt;
}

Level level_of(Technique technique) {
    return rung_of(technique).level;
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
