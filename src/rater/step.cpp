// Names of the techniques and levels, and applying and printing a step.
#include "rater/step.h"

#include <algorithm>
#include <array>
#include <string>

#include "rater/ladder_table.h"

namespace tessarin::rater {

namespace {

// Indexed by Level.
constexpr std::array<std::string_view, static_cast<std::size_t>(Level::kUnrated) + 1> kLevelNames =
    {"easy", "medium", "hard", "expert", "extreme", "unrated"};

// "r3c5": rows and columns count from 1, so each is one digit.
void append_cell(std::string& text, int cell) {
    text += 'r';
    text += static_cast<char>('1' + row_of(cell));
    text += 'c';
    text += static_cast<char>('1' + column_of(cell));
}

// Clearing the lowest set bit on each pass makes the digits come out in ascending order, so a mask
// of 7 and 2 gives "27"; an empty mask appends nothing.
void append_digits(std::string& text, Mask digits) {
    for (Mask rest = digits; rest != 0; rest &= static_cast<Mask>(rest - 1)) {
        text += static_cast<char>('0' + lowest_digit(rest));
    }
}

// "r2", "c4", "b7": a unit as a link of a branch path names it.
void append_short_unit(std::string& text, int unit) {
    // Rows, columns and boxes follow each other in blocks of nine, so the block picks the letter
    // and the remainder the number: unit 10 is in the column block and 10 % 9 is 1, which gives
    // "c2". The unit must not be negative.
    text += unit < kFirstColumnUnit ? 'r' : unit < kFirstBoxUnit ? 'c' : 'b';
    text += static_cast<char>('1' + unit % kSide);
}

void append_removals(std::string& text, const std::vector<Removal>& removals) {
    for (std::size_t index = 0; index < removals.size(); ++index) {
        if (index > 0) text += ' ';
        append_cell(text, removals[index].cell);
        text += '-';
        append_digits(text, removals[index].digits);
    }
}

// "r3c7=2 > r2c4=5[b2] > r1c4=4[n] => r1c5-4": the assumption, each link (a placement with the
// unit of its hidden single or [n] for a naked one, or a removal with its inner chain in
// braces), then the end.
void append_path(std::string& text, const BranchPath& path, const std::vector<Removal>& removals) {
    append_cell(text, path.cell);
    text += '=';
    text += static_cast<char>('0' + path.digit);
    for (const ChainLink& link : path.links) {
        text += " > ";
        append_cell(text, link.cell);
        text += link.placed ? '=' : '-';
        text += static_cast<char>('0' + link.digit);
        if (link.placed) {
            text += '[';
            if (link.unit >= 0) {
                append_short_unit(text, link.unit);
            } else {
                text += 'n';
            }
            text += ']';
        }
        // An inner chain is printed by the same function, so nesting of any depth comes out as
        // nested braces. A link with no inner paths adds nothing here.
        for (const BranchPath& inner : link.inner) {
            text += '{';
            append_path(text, inner, removals);
            text += '}';
        }
    }
    text += " => ";
    // The end decides which fields are read: end_cell for an empty cell, end_digit and end_unit
    // for a digit without a place. For removals the path holds no list of its own, so the step's
    // list is handed down through every call.
    switch (path.end) {
        case PathEnd::kEmptyCell:
            append_cell(text, path.end_cell);
            text += " empty";
            break;
        case PathEnd::kNoPlace:
            text += "no ";
            text += static_cast<char>('0' + path.end_digit);
            text += " in ";
            append_short_unit(text, path.end_unit);
            break;
        case PathEnd::kRemovals:
            append_removals(text, removals);
            break;
    }
}

// A puzzle is made at a level only when some technique of the ladder belongs to it.
constexpr bool is_made(Level level) {
    for (const Rung& rung : kLadder) {
        if (rung.level == level) return true;
    }
    return false;
}

}  // namespace

std::string_view technique_name(Technique technique) {
    return rung_of(technique).name;
}

std::string_view level_name(Level level) {
    // The level indexes the array unchecked, so a new level needs its name added at the same
    // position.
    return kLevelNames[static_cast<std::size_t>(level)];
}

std::optional<Level> level_named(std::string_view name) {
    for (std::size_t level = 0; level < kLevelNames.size(); ++level) {
        const auto named = static_cast<Level>(level);
        if (is_made(named) && kLevelNames[level] == name) return named;
    }
    return std::nullopt;
}

Level level_of(Technique technique) {
    return rung_of(technique).level;
}

int length_tenths(int links, const Lengthening& lengthening) {
    // Zero links means that length adds nothing to this technique. Returning here also keeps the
    // division at the end from dividing by zero.
    if (lengthening.links == 0) return 0;
    if (lengthening.growth == Growth::kByThresholds) {
        // The thresholds go free, 3/2 free, 2 free, 3 free, ...: each the one two before it
        // doubled.
        int passed = 0;
        // With 4 free links the thresholds run 4, 6, 8, 12, 16 and so on. An odd number of free
        // links rounds the half down.
        std::array<int, 2> thresholds{lengthening.free_links,
                                      lengthening.free_links + lengthening.free_links / 2};
        // The two slots take turns, each doubling once passed. With 4 free links, a chain of 9
        // passes 4, 6 and 8 and stops at 12, so it gains three times the tenths; a chain of
        // exactly 4 gains nothing. The test for a positive threshold ends the loop when no links
        // are free, since zero doubled stays zero.
        for (std::size_t next = 0; thresholds[next] > 0 && links > thresholds[next];
             next = 1 - next) {
            ++passed;
            thresholds[next] *= 2;
        }
        return std::min(lengthening.most_extra_tenths, passed * lengthening.tenths);
    }
    // A chain shorter than the free links must not lower the rating, hence the floor at zero.
    // Multiplying before dividing rounds down only once: 3 links beyond, at 1 tenth for every 2,
    // gain 1.
    const int beyond = std::max(0, links - lengthening.free_links);
    return std::min(lengthening.most_extra_tenths, beyond * lengthening.tenths / lengthening.links);
}

int most_links_below(Technique technique, int tenths) {
    const Rung& rung = rung_of(technique);
    const Lengthening& lengthening = rung.lengthening;
    constexpr int kAnyLength = kCells * kSide * 2;
    // The extra is capped, so without this return the loop below would never end for a rating that
    // the cap keeps out of reach.
    if (rung.rating_tenths + lengthening.most_extra_tenths < tenths) return kAnyLength;
    // Tries one more link at a time, relying on the extra never falling as links grow. With a
    // rating of 50, 4 free links and 1 tenth for each link beyond, a limit of 52 gives 5: five
    // links rate 51, six reach 52.
    int links = 0;
    while (rung.rating_tenths + length_tenths(links + 1, lengthening) < tenths) ++links;
    return links;
}

int rating_tenths(const Step& step) {
    const Rung& rung = rung_of(step.technique);
    // Rows and columns are numbered before the boxes, so one bound covers both; the lower bound
    // leaves out steps without a unit.
    const bool in_line = step.unit >= 0 && step.unit < kFirstBoxUnit;
    return rung.rating_tenths + (in_line ? rung.line_extra_tenths : 0) +
           length_tenths(step.length, rung.lengthening);
}

std::string rating_text(int tenths) {
    constexpr int kTenths = 10;
    return std::to_string(tenths / kTenths) + "." + std::to_string(tenths % kTenths);
}

void apply_step(Board& board, const Step& step) {
    // The cell alone tells a placement from removals, so a step reused for removals has to be
    // cleared first, or a leftover cell would be placed instead.
    if (step.cell >= 0) {
        place_digit(board, step.cell, step.digit);
        return;
    }
    for (const Removal& removal : step.removals)
        remove_candidates(board, removal.cell, removal.digits);
}

std::string unit_name(int unit) {
    // Unit 19 is "box 2": 19 % 9 + 1 is 2. A step's unit of -1 has no name, so callers test for it
    // first, as describe_step does.
    const int index = unit % kSide + 1;
    const char* kind = unit < kFirstColumnUnit ? "row " : unit < kFirstBoxUnit ? "column " : "box ";
    return kind + std::to_string(index);
}

std::string cell_name(int cell) {
    std::string text;
    append_cell(text, cell);
    return text;
}

std::string digits_text(Mask digits) {
    std::string text;
    append_digits(text, digits);
    return text;
}

std::string describe_step(const Step& step) {
    std::string text{technique_name(step.technique)};
    // The same test as in apply_step, so the text matches what is applied. A placement returns
    // early, without its uses or branch paths.
    if (step.cell >= 0) {
        text += ' ';
        append_cell(text, step.cell);
        text += '=';
        text += static_cast<char>('0' + step.digit);
        if (step.unit >= 0) text += " in " + unit_name(step.unit);
        return text;
    }
    for (const Removal& removal : step.removals) {
        text += ' ';
        append_cell(text, removal.cell);
        text += '-';
        append_digits(text, removal.digits);
    }
    if (!step.uses.empty()) text += " using";
    for (const Removal& use : step.uses) {
        text += ' ';
        append_cell(text, use.cell);
        text += ':';
        append_digits(text, use.digits);
    }
    for (const BranchPath& path : step.branch_paths) {
        text += " ; ";
        append_path(text, path, step.removals);
    }
    return text;
}

}  // namespace tessarin::rater
