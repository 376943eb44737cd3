// Reading the puzzle forms of formats.h. The puzzle line, the form of nearly every input, is
// tried first and read in one pass over a lookup table; the other forms are tried only when it
// does not fit.
#include "grid/formats.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>

namespace tessarin {

namespace {

constexpr int kCandidateLine = kCells * kSide;  // characters of a candidate line
constexpr std::uint8_t kNotCell = 0xFF;
// More than a frame needs: one above, one below and two between the bands, doubled.
constexpr int kMostSeparators = 8;

enum CharClass : std::uint8_t {
    kCell = 1,      // a cell of a puzzle line or a row: 0-9 . * _ -
    kFieldGap = 2,  // ends a puzzle line before its fields
    kRowGap = 4,    // may stand between the cells or the groups of a row
    kFrame = 8,     // may make up a separator line
    kRule = 16,     // a separator line holds one at least
};

struct CharTables {
    std::array<std::uint8_t, 256> value{};  // a cell's digit, 0 for empty, kNotCell
    std::array<std::uint8_t, 256> classes{};

    constexpr CharTables() {
        value.fill(kNotCell);
        for (char c = '0'; c <= '9'; ++c) set(c, static_cast<std::uint8_t>(c - '0'), kCell);
        for (const char c : {'.', '*', '_', '-'}) set(c, 0, kCell);
        for (const char c : {' ', '\t'}) classes[index(c)] |= kFieldGap | kRowGap | kFrame;
        classes[index(',')] |= kFieldGap;
        classes[index('|')] |= kRowGap | kFrame;
        for (const char c : {'-', '+', '=', '.', ':', '\''}) classes[index(c)] |= kFrame;
        for (const char c : {'-', '='}) classes[index(c)] |= kRule;
    }
    static constexpr std::size_t index(char c) { return static_cast<unsigned char>(c); }
    constexpr void set(char c, std::uint8_t digit, std::uint8_t kind) {
        value[index(c)] = digit;
        classes[index(c)] |= kind;
    }
};
constexpr CharTables kChars;

std::uint8_t value_of(char c) {
    return kChars.value[CharTables::index(c)];
}
bool is(char c, CharClass kind) {
    return (kChars.classes[CharTables::index(c)] & kind) != 0;
}

// The length of the run of cells the line starts with.
std::size_t leading_cells(std::string_view line) {
    std::size_t length = 0;
    while (length < line.size() && is(line[length], kCell)) ++length;
    return length;
}

// Whether the line ends at the position given or goes on there with fields.
bool ends_or_fields_at(std::string_view line, std::size_t position) {
    return position == line.size() || is(line[position], kFieldGap);
}

std::string fields_after(std::string_view line, std::size_t position) {
    while (position < line.size() && is(line[position], kFieldGap)) ++position;
    return std::string(line.substr(position));
}

std::string describe_character(char c, std::size_t position) {
    char text[64];
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= ' ' && byte < 0x7F) {
        std::snprintf(text, sizeof text, "bad character '%c' at column %zu", c, position + 1);
    } else {
        std::snprintf(text, sizeof text, "bad character 0x%02X at column %zu", byte, position + 1);
    }
    return text;
}

// The first 81 characters as the cells of a puzzle line; false when one is not a cell.
bool read_puzzle_cells(std::string_view line, Grid& grid) {
    std::uint8_t seen = 0;
    const char* next = line.data();
    for (auto& row : grid) {
        for (std::int32_t& cell : row) {
            const std::uint8_t value = value_of(*next++);
            seen |= value;
            cell = value;
        }
    }
    return seen != kNotCell && (seen & 0xF0) == 0;
}

// The first 729 characters as a candidate line; on a bad place, the problem.
bool read_candidate_line(std::string_view line, ReadPuzzle& puzzle, std::string& problem) {
    puzzle.restricted = false;
    for (int cell = 0; cell < kCells; ++cell) {
        DigitSet digits = 0;
        for (int place = 0; place < kSide; ++place) {
            const int at = cell * kSide + place;
            const auto position = static_cast<std::size_t>(at);
            const char c = line[position];
            if (c == '1' + place) {
                digits |= digit_bit(place + 1);
            } else if (c != '.' && c != '0') {
                problem = describe_character(c, position) + ": place " + std::to_string(place + 1) +
                          " of a cell holds " + std::to_string(place + 1) + ", . or 0";
                return false;
            }
        }
        const bool given = digits != 0 && (digits & (digits - 1)) == 0;
        at_cell(puzzle.givens, cell) = given ? std::countr_zero(digits) + 1 : 0;
        puzzle.candidates[static_cast<std::size_t>(cell)] = digits;
        if (!given && digits != kNineDigits) puzzle.restricted = true;
    }
    return true;
}

// Splits off the next group of a row: the characters up to the next gap.
std::string_view next_group(std::string_view& rest) {
    std::size_t begin = 0;
    while (begin < rest.size() && is(rest[begin], kRowGap)) ++begin;
    std::size_t end = begin;
    while (end < rest.size() && !is(rest[end], kRowGap)) ++end;
    const std::string_view group = rest.substr(begin, end - begin);
    rest.remove_prefix(end);
    return group;
}

// The digits of a group of candidates; 0 when it is not one (empty, another character, or a
// digit twice).
DigitSet group_digits(std::string_view group) {
    DigitSet digits = 0;
    for (const char c : group) {
        if (c < '1' || c > '9') return 0;
        const DigitSet bit = digit_bit(c - '0');
        if ((digits & bit) != 0) return 0;
        digits |= bit;
    }
    return digits;
}

// What is wrong with a line that is no form at all; inside a grid, it was meant for a row.
std::string problem_of(std::string_view line, bool in_grid) {
    const std::size_t run = leading_cells(line);
    // A run of cells alone, or one too long for a row, was meant for a puzzle line.
    if (!in_grid && ends_or_fields_at(line, run) &&
        (run > static_cast<std::size_t>(kSide) || run == line.size())) {
        const int expected =
            run > static_cast<std::size_t>(kCandidateLine / 2) ? kCandidateLine : kCells;
        return "wrong length: " + std::to_string(run) + " cells, " + std::to_string(expected) +
               " expected";
    }
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (!is(line[i], kCell) && !is(line[i], kRowGap)) return describe_character(line[i], i);
    }
    // Groups of digits (one of them longer than a digit) were meant for candidates.
    int groups = 0;
    int cells = 0;
    bool digit_groups = true;
    bool long_group = false;
    bool zero = false;
    bool twice = false;
    for (std::string_view rest = line; !rest.empty();) {
        const std::string_view group = next_group(rest);
        if (group.empty()) break;
        ++groups;
        cells += static_cast<int>(group.size());
        long_group = long_group || group.size() > 1;
        DigitSet seen = 0;
        for (const char c : group) {
            if (c < '0' || c > '9') {
                digit_groups = false;
                break;
            }
            zero = zero || c == '0';
            const DigitSet bit = c == '0' ? 0 : digit_bit(c - '0');
            twice = twice || (seen & bit) != 0;
            seen |= bit;
        }
    }
    if (digit_groups && long_group) {
        if (zero) return "a group of candidates holds 0";
        if (twice) return "a group of candidates holds a digit twice";
        return "grid row of " + std::to_string(groups) + " groups of candidates, 9 expected";
    }
    return "grid row of " + std::to_string(cells) + " cells, 9 expected";
}

// Whether the line is nine cells with gaps between them, the first reading of a row.
bool is_row_of_cells(std::string_view line) {
    int cells = 0;
    for (const char c : line) {
        if (is(c, kRowGap)) continue;
        if (!is(c, kCell)) return false;
        ++cells;
    }
    return cells == kSide;
}

bool is_separator(std::string_view line) {
    bool rule = false;
    for (const char c : line) {
        if (!is(c, kFrame)) return false;
        rule = rule || is(c, kRule);
    }
    return rule;
}

}  // namespace

PuzzleReader::Outcome PuzzleReader::take(std::string_view line, long long number, bool cut) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!line.empty() && line.front() == '#') return {};
    if (open_) return grid_line(line, number, cut);
    if (line.empty()) {
        after_grid_ = false;
        return {};
    }
    line_ = number;
    constexpr auto kLine = static_cast<std::size_t>(kCells);
    if (line.size() >= kLine && read_puzzle_cells(line, puzzle_.givens)) {
        if (ends_or_fields_at(line, kLine)) {
            after_grid_ = false;
            puzzle_.restricted = false;
            puzzle_.fields.clear();
            if (line.size() > kLine) puzzle_.fields = fields_after(line, kLine);
            if (keep_text_) puzzle_.text = line;
            return {Read::kPuzzle};
        }
        constexpr auto kLong = static_cast<std::size_t>(kCandidateLine);
        if (line.size() >= kLong && leading_cells(line) == kLong &&
            ends_or_fields_at(line, kLong)) {
            after_grid_ = false;
            if (!read_candidate_line(line, puzzle_, problem_)) return {Read::kMalformed};
            puzzle_.fields.clear();
            if (line.size() > kLong) puzzle_.fields = fields_after(line, kLong);
            if (keep_text_) puzzle_.text = line;
            return {Read::kPuzzle};
        }
    }
    after_grid_ = after_grid_ && !cut && is_separator(line) && !is_row_of_cells(line);
    if (after_grid_) return {};
    if (!cut) {
        start_grid(number);
        switch (read_row(line, 0)) {
            case Row::kFilled:
                rows_ = 1;
                keep(line);
                return {};
            case Row::kSeparator:
                keep(line);
                return {};
            case Row::kOther:
                open_ = false;
                break;
        }
    }
    problem_ = problem_of(line, false);
    if (cut && !problem_.starts_with("bad")) {
        problem_ = "wrong length: more than " + std::to_string(line.size()) + " cells, " +
                   std::to_string(kCells) + " expected";
    }
    return {Read::kMalformed};
}

PuzzleReader::Outcome PuzzleReader::grid_line(std::string_view line, long long number, bool cut) {
    if (line.empty()) return cut_short(false);
    // A puzzle line (or the start of one) is no row: the grid ends before it.
    if (leading_cells(line) >= static_cast<std::size_t>(kCells)) return cut_short(true);
    Row row = cut ? Row::kOther : read_row(line, rows_);
    // Endless separator lines would keep a grid open, and its text growing, for ever.
    const bool too_many = row == Row::kSeparator && ++separators_ > kMostSeparators;
    if (row == Row::kSeparator && !too_many) {
        keep(line);
        return {};
    }
    if (too_many) row = Row::kOther;
    ++rows_;
    Outcome outcome{};
    if (row == Row::kOther && !discarding_) {
        discarding_ = true;
        line_ = number;
        if (too_many) {
            problem_ =
                "more than " + std::to_string(kMostSeparators) + " separator lines in a grid";
        } else if (cut) {
            problem_ = "grid row longer than " + std::to_string(line.size()) + " characters";
        } else {
            problem_ = problem_of(line, true);
        }
        outcome.read = Read::kMalformed;
    }
    keep(line);
    if (rows_ == kSide) {
        open_ = false;
        after_grid_ = true;
        if (!discarding_) outcome.read = Read::kPuzzle;
    }
    return outcome;
}

PuzzleReader::Outcome PuzzleReader::finish() {
    if (!open_) return {};
    return cut_short(false);
}

PuzzleReader::Outcome PuzzleReader::cut_short(bool again) {
    open_ = false;
    after_grid_ = false;
    if (discarding_) return {Read::kNothing, again};
    problem_ = "grid cut short: " + std::to_string(rows_) + " of 9 rows";
    return {Read::kMalformed, again};
}

void PuzzleReader::start_grid(long long number) {
    open_ = true;
    discarding_ = false;
    rows_ = 0;
    separators_ = 0;
    line_ = number;
    puzzle_.restricted = false;
    puzzle_.fields.clear();
    puzzle_.text.clear();
}

void PuzzleReader::keep(std::string_view line) {
    if (!keep_text_) return;
    if (!puzzle_.text.empty()) puzzle_.text += '\n';
    puzzle_.text += line;
}

// Reads a line as row `row` of the open grid: nine cells, or nine groups of candidates.
PuzzleReader::Row PuzzleReader::read_row(std::string_view line, int row) {
    std::array<DigitSet, kSide> digits{};
    int cells = 0;
    bool only_cells = true;
    for (const char c : line) {
        if (is(c, kRowGap)) continue;
        const std::uint8_t value = value_of(c);
        if (value == kNotCell || cells == kSide) {
            only_cells = false;
            break;
        }
        digits[static_cast<std::size_t>(cells++)] = value == 0 ? kNineDigits : digit_bit(value);
    }
    if (!only_cells || cells != kSide) {
        int groups = 0;
        for (std::string_view rest = line; groups <= kSide;) {
            const std::string_view group = next_group(rest);
            if (group.empty()) break;
            const DigitSet set = group_digits(group);
            if (set == 0 || groups == kSide)
                return is_separator(line) ? Row::kSeparator : Row::kOther;
            digits[static_cast<std::size_t>(groups++)] = set;
        }
        if (groups != kSide) return is_separator(line) ? Row::kSeparator : Row::kOther;
    }
    for (int column = 0; column < kSide; ++column) {
        const DigitSet set = digits[static_cast<std::size_t>(column)];
        const bool given = (set & (set - 1)) == 0;
        const int cell = row * kSide + column;
        at_cell(puzzle_.givens, cell) = given ? std::countr_zero(set) + 1 : 0;
        puzzle_.candidates[static_cast<std::size_t>(cell)] = set;
        if (!given && set != kNineDigits) puzzle_.restricted = true;
    }
    return Row::kFilled;
}

}  // namespace tessarin
