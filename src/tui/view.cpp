// The screens drawn from the session's state.
#include "tui/view.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "game/timer.h"
#include "game/wording.h"
#include "rater/step.h"
#include "text/game_texts.h"

namespace tessarin::tui {

namespace {

using game::Game;

constexpr int kPanelGap = 2;
constexpr int kLeastPanelWidth = 19;
constexpr int kCompactCellWidth = 3;
constexpr int kLargeCellWidth = 5;
constexpr int kLargeCellHeight = 3;

// The lines of the board: each junction, and the runs between them, for lines between boxes
// (major) and between cells of one box (minor).
struct Glyphs {
    std::string_view horizontal_major, horizontal_minor, vertical_major, vertical_minor;
    // [top, middle, bottom][left, middle, right] where both lines are major.
    std::array<std::array<std::string_view, 3>, 3> major;
    std::string_view top_minor, bottom_minor;  // a minor vertical line meets the frame
    std::string_view left_minor, right_minor;  // a minor horizontal line meets the frame
    std::string_view cross_h_major, cross_v_major, cross_minor;
    std::string_view marked_empty;  // an empty cell holding pencil marks, in the compact board
};

constexpr Glyphs kUnicodeGlyphs = {
    "═", "─", "║", "│", {{{"╔", "╦", "╗"}, {"╠", "╬", "╣"}, {"╚", "╩", "╝"}}}, "╤", "╧", "╟", "╢",
    "╪", "╫", "┼", "·",
};
constexpr Glyphs kAsciiGlyphs = {
    "-", ".", "|", ":", {{{"+", "+", "+"}, {"+", "+", "+"}, {"+", "+", "+"}}}, "+", "+", "+", "+",
    "+", "+", ".", ".",
};

std::vector<std::string> wrapped(std::string_view text, int width) {
    std::vector<std::string> lines;
    if (width <= 0) return lines;
    const auto limit = static_cast<std::size_t>(width);
    std::string line;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t space = text.find(' ', at);
        const std::size_t end = space == std::string_view::npos ? text.size() : space;
        std::string_view word = text.substr(at, end - at);
        at = end + 1;
        while (word.size() > limit) {
            if (!line.empty()) lines.push_back(std::move(line));
            line.clear();
            lines.emplace_back(word.substr(0, limit));
            word.remove_prefix(limit);
        }
        if (!line.empty() && line.size() + 1 + word.size() > limit) {
            lines.push_back(std::move(line));
            line.clear();
        }
        if (!line.empty()) line += ' ';
        line += word;
    }
    if (!line.empty()) lines.push_back(std::move(line));
    return lines;
}

bool contains(const std::vector<int>& cells, int cell) {
    return std::find(cells.begin(), cells.end(), cell) != cells.end();
}

// ---- The board ---------------------------------------------------------------------------------

// The y of grid line i (0 to 9) from the board's top, and likewise x.
int line_y(const Layout& layout, int line) {
    return layout.large ? line * (layout.cell_height + 1) : line / kBoxSide * (kBoxSide + 1);
}
int line_x(const Layout& layout, int line) {
    return layout.large ? line * (layout.cell_width + 1)
                        : line / kBoxSide * (kBoxSide * layout.cell_width + 1);
}
bool has_line(const Layout& layout, int line) {
    return layout.large || line % kBoxSide == 0;
}
int cell_y(const Layout& layout, int row) {
    return layout.large ? line_y(layout, row) + 1 : row + row / kBoxSide + 1;
}
int cell_x(const Layout& layout, int column) {
    return layout.large ? line_x(layout, column) + 1
                        : column * layout.cell_width + column / kBoxSide + 1;
}

std::string_view junction(const Glyphs& glyphs, int h_line, int v_line) {
    const bool h_major = h_line % kBoxSide == 0;
    const bool v_major = v_line % kBoxSide == 0;
    const int vertical_place = h_line == 0 ? 0 : (h_line == kSide ? 2 : 1);
    const int horizontal_place = v_line == 0 ? 0 : (v_line == kSide ? 2 : 1);
    if (h_major && v_major) {
        return glyphs.major[static_cast<std::size_t>(vertical_place)]
                           [static_cast<std::size_t>(horizontal_place)];
    }
    if (h_major) {
        if (vertical_place == 0) return glyphs.top_minor;
        return vertical_place == 2 ? glyphs.bottom_minor : glyphs.cross_h_major;
    }
    if (v_major) {
        if (horizontal_place == 0) return glyphs.left_minor;
        return horizontal_place == 2 ? glyphs.right_minor : glyphs.cross_v_major;
    }
    return glyphs.cross_minor;
}

void draw_lines(const Layout& layout, const Glyphs& glyphs, Canvas& canvas) {
    const Style frame{Role::kFrame};
    for (int h = 0; h <= kSide; ++h) {
        if (!has_line(layout, h)) continue;
        const int y = layout.board_top + line_y(layout, h);
        const std::string_view run =
            h % kBoxSide == 0 ? glyphs.horizontal_major : glyphs.horizontal_minor;
        for (int x = 0; x < layout.board_width; ++x)
            canvas.put(y, layout.board_left + x, run, frame);
        for (int v = 0; v <= kSide; ++v) {
            if (has_line(layout, v))
                canvas.put(y, layout.board_left + line_x(layout, v), junction(glyphs, h, v), frame);
        }
    }
    for (int v = 0; v <= kSide; ++v) {
        if (!has_line(layout, v)) continue;
        const int x = layout.board_left + line_x(layout, v);
        const std::string_view run =
            v % kBoxSide == 0 ? glyphs.vertical_major : glyphs.vertical_minor;
        for (int row = 0; row < kSide; ++row) {
            for (int dy = 0; dy < layout.cell_height; ++dy)
                canvas.put(layout.board_top + cell_y(layout, row) + dy, x, run, frame);
        }
    }
}

// The highlight of a cell, strongest first.
Role back_of(const Session& session, int cell) {
    const Game& game = *session.game();
    if (const game::Hint* hint = session.hint()) {
        if (contains(hint->targets, cell)) return Role::kTarget;
        if (contains(hint->pattern, cell)) return Role::kPattern;
        if (contains(hint->area, cell)) return Role::kArea;
    }
    const int cursor = session.cursor();
    const int digit = game.digit(cursor);
    if (digit != 0 && game.digit(cell) == digit) return Role::kSameDigit;
    if (game::row_of(cell) == game::row_of(cursor) ||
        game::column_of(cell) == game::column_of(cursor) ||
        box_of(game::row_of(cell), game::column_of(cell)) ==
            box_of(game::row_of(cursor), game::column_of(cursor))) {
        return Role::kHouse;
    }
    return Role::kPlain;
}

// The cell's digit with its markers: "[5]" a given, "!5!" a clash, "*5*" wrong at the last
// check, " 5 " a digit placed.
std::string digit_text(const Game& game, int cell, Role& ink) {
    const char digit = static_cast<char>('0' + game.digit(cell));
    char left = ' ';
    char right = ' ';
    ink = Role::kPlaced;
    if (game.is_given(cell)) {
        left = '[';
        right = ']';
        ink = Role::kGiven;
    }
    if (game.flagged(cell)) {
        left = right = '*';
        ink = Role::kWrong;
    } else if (game.in_conflict(cell)) {
        left = right = '!';
        ink = Role::kConflict;
    }
    return {left, digit, right};
}

void draw_cell(const Session& session, const Layout& layout, const Glyphs& glyphs, int cell,
               Canvas& canvas) {
    const Game& game = *session.game();
    const int y = layout.board_top + cell_y(layout, game::row_of(cell));
    const int x = layout.board_left + cell_x(layout, game::column_of(cell));
    Style style{Role::kPlain, back_of(session, cell), cell == session.cursor()};
    const std::string blank(static_cast<std::size_t>(layout.cell_width), ' ');
    for (int dy = 0; dy < layout.cell_height; ++dy) canvas.put(y + dy, x, blank, style);
    const int middle = layout.cell_height / 2;
    if (game.digit(cell) != 0) {
        style.ink = Role::kPlaced;
        const std::string text = digit_text(game, cell, style.ink);
        canvas.put(y + middle, x + (layout.cell_width - 3) / 2, text, style);
        return;
    }
    const DigitSet marks = game.marks(cell);
    if (marks == 0) return;
    style.ink = Role::kMark;
    if (!layout.large) {
        canvas.put(y, x + 1, glyphs.marked_empty, style);
        return;
    }
    for (int band = 0; band < kBoxSide; ++band) {
        std::string text;
        for (int index = 0; index < kBoxSide; ++index) {
            const int digit = band * kBoxSide + index + 1;
            if (index > 0) text += ' ';
            text += (marks & digit_bit(digit)) != 0 ? static_cast<char>('0' + digit) : ' ';
        }
        canvas.put(y + band, x, text, style);
    }
}

void draw_board(const Session& session, const Layout& layout, const Glyphs& glyphs,
                Canvas& canvas) {
    draw_lines(layout, glyphs, canvas);
    if (session.screen() == Screen::kPaused) {
        const int y = layout.board_top + layout.board_height / 2;
        const int x = layout.board_left +
                      (layout.board_width - static_cast<int>(text::kPausedText.size())) / 2;
        canvas.put(y, std::max(x, layout.board_left + 1), text::kPausedText, Style{Role::kMessage});
        return;
    }
    for (int cell = 0; cell < kCells; ++cell) draw_cell(session, layout, glyphs, cell, canvas);
}

// ---- The text around it ------------------------------------------------------------------------

std::string status_text(const Session& session) {
    const Game& game = *session.game();
    const game::GameDetails& details = session.details();
    std::string status(text::kGameProgram);
    if (!details.level.empty()) status += "  " + details.level;
    if (details.rating_tenths >= 0) status += " " + rater::rating_text(details.rating_tenths);
    if (details.seed) status += "  seed " + std::to_string(*details.seed);
    status += "  " + game::clock_text(session.elapsed_milliseconds());
    status += "  checks " + std::to_string(game.checks());
    status += "  hints " + std::to_string(game.hints());
    if (session.note_mode()) status += "  NOTES";
    return status;
}

std::string marks_text(const Game& game, int cell) {
    std::string text = game::cell_text(cell);
    const DigitSet marks = game.marks(cell);
    if (game.digit(cell) == 0 && marks != 0) {
        text += " notes:";
        for (int digit = 1; digit <= kMaxDigit; ++digit) {
            if ((marks & digit_bit(digit)) != 0) text += " " + std::to_string(digit);
        }
    }
    return text;
}

// The panel's paragraphs: the cursor's cell, the prompt or the message, the hint.
std::vector<std::pair<std::string, Role>> panel_paragraphs(const Session& session,
                                                           const Layout& layout) {
    std::vector<std::pair<std::string, Role>> paragraphs;
    const Game& game = *session.game();
    if (session.screen() == Screen::kSolved) {
        paragraphs.emplace_back(
            game::filled(text::kSolvedText,
                         {{"time", game::clock_text(session.elapsed_milliseconds())},
                          {"hints", std::to_string(game.hints())},
                          {"checks", std::to_string(game.checks())}}),
            Role::kTitle);
        paragraphs.emplace_back(text::kSolvedKeys, Role::kPlain);
    } else if (!layout.large || session.note_mode()) {
        paragraphs.emplace_back(marks_text(game, session.cursor()), Role::kPlain);
    }
    switch (session.screen()) {
        case Screen::kSaveName:
            paragraphs.emplace_back(std::string(text::kSaveNamePrompt) + session.input() + "_",
                                    Role::kTitle);
            break;
        case Screen::kConfirmReplace:
            paragraphs.emplace_back(game::filled(text::kReplacePrompt, {{"name", session.input()}}),
                                    Role::kTitle);
            break;
        case Screen::kConfirmQuit:
            paragraphs.emplace_back(text::kQuitPrompt, Role::kTitle);
            break;
        default:
            break;
    }
    if (!session.message().empty()) paragraphs.emplace_back(session.message(), Role::kMessage);
    if (const game::Hint* hint = session.hint()) {
        for (const std::string& line : hint->lines) paragraphs.emplace_back(line, Role::kPlain);
    }
    return paragraphs;
}

void draw_panel(const Session& session, const Layout& layout, Canvas& canvas) {
    int y = layout.panel_top;
    const int bottom = layout.panel_top + layout.panel_height;
    for (const auto& [paragraph, role] : panel_paragraphs(session, layout)) {
        for (const std::string& line : wrapped(paragraph, layout.panel_width)) {
            if (y >= bottom) return;
            canvas.put(y++, layout.panel_left, line, Style{role});
        }
        ++y;
    }
}

void draw_game(const Session& session, Canvas& canvas) {
    const Layout layout = layout_for(canvas.rows(), canvas.columns());
    if (!layout.fits) {
        const std::string have =
            std::to_string(canvas.columns()) + "x" + std::to_string(canvas.rows());
        const std::string need = std::to_string(kLeastColumns) + "x" + std::to_string(kLeastRows);
        const std::string message = game::filled(text::kTooSmall, {{"have", have}, {"need", need}});
        int y = 0;
        for (const std::string& line : wrapped(message, canvas.columns()))
            canvas.put(y++, 0, line, Style{Role::kMessage});
        return;
    }
    const Glyphs& glyphs = canvas.unicode() ? kUnicodeGlyphs : kAsciiGlyphs;
    canvas.put(0, 0, status_text(session), Style{Role::kTitle});
    draw_board(session, layout, glyphs, canvas);
    draw_panel(session, layout, canvas);
    canvas.put(canvas.rows() - 1, 0, text::kReminder, Style{});
}

// ---- The other screens -------------------------------------------------------------------------

int put_lines(Canvas& canvas, int y, std::string_view text, Style style) {
    for (const std::string& line : wrapped(text, canvas.columns())) canvas.put(y++, 0, line, style);
    return y;
}

void draw_menu(const Session& session, Canvas& canvas) {
    canvas.put(0, 0, text::kMenuTitle, Style{Role::kTitle});
    int y = 2;
    for (int entry = 0; entry < static_cast<int>(MenuEntry::kCount); ++entry) {
        const bool chosen = entry == session.menu_choice();
        const std::string line =
            std::string(chosen ? "> " : "  ") + std::string(text::kMenuEntries[entry]);
        canvas.put(y++, 0, line, Style{Role::kPlain, Role::kPlain, chosen});
    }
    put_lines(canvas, y + 1, session.message(), Style{Role::kMessage});
    canvas.put(canvas.rows() - 1, 0, text::kMenuKeys, Style{});
}

void draw_list(const Session& session, Canvas& canvas) {
    canvas.put(0, 0, text::kSavedListTitle, Style{Role::kTitle});
    const int room = std::max(1, canvas.rows() - 4);
    const int count = static_cast<int>(session.saved_names().size());
    const int first = std::clamp(session.list_choice() - room / 2, 0, std::max(0, count - room));
    for (int index = first; index < count && index < first + room; ++index) {
        const bool chosen = index == session.list_choice();
        canvas.put(2 + index - first, 0,
                   std::string(chosen ? "> " : "  ") +
                       session.saved_names()[static_cast<std::size_t>(index)],
                   Style{Role::kPlain, Role::kPlain, chosen});
    }
    canvas.put(canvas.rows() - 1, 0, text::kSavedListKeys, Style{});
}

void draw_entry(const Session& session, Canvas& canvas) {
    canvas.put(0, 0, text::kEntryTitle, Style{Role::kTitle});
    int y = put_lines(canvas, 2, text::kEntryExplained, Style{});
    // The end of a long line stays in sight as it is typed.
    const std::string shown = session.input() + "_";
    const auto width = static_cast<std::size_t>(std::max(1, canvas.columns()));
    const std::size_t skip = shown.size() > width ? shown.size() - width : 0;
    canvas.put(y + 1, 0, std::string_view(shown).substr(skip), Style{Role::kTitle});
    put_lines(canvas, y + 3, session.message(), Style{Role::kMessage});
    canvas.put(canvas.rows() - 1, 0, text::kEntryKeys, Style{});
}

void draw_help(Canvas& canvas) {
    canvas.put(0, 0, text::kHelpTitle, Style{Role::kTitle});
    int y = 2;
    for (const std::string_view line : text::kHelpLines) {
        if (y >= canvas.rows()) break;
        y = put_lines(canvas, y, line, Style{});
        if (line.empty()) ++y;
    }
}

}  // namespace

Layout layout_for(int rows, int columns) {
    Layout layout;
    if (rows < kLeastRows || columns < kLeastColumns) return layout;
    layout.fits = true;
    layout.large = rows >= kLargeRows && columns >= kLargeColumns;
    layout.cell_width = layout.large ? kLargeCellWidth : kCompactCellWidth;
    layout.cell_height = layout.large ? kLargeCellHeight : 1;
    layout.board_width = line_x(layout, kSide) + 1;
    layout.board_height = line_y(layout, kSide) + 1;
    layout.panel_left = layout.board_width + kPanelGap;
    layout.panel_width = columns - layout.panel_left;
    layout.panel_height = rows - 2 - layout.panel_top;
    if (layout.panel_width < kLeastPanelWidth) layout.fits = false;
    return layout;
}

void draw(const Session& session, Canvas& canvas) {
    canvas.clear();
    switch (session.screen()) {
        case Screen::kMenu:
            draw_menu(session, canvas);
            return;
        case Screen::kSavedList:
            draw_list(session, canvas);
            return;
        case Screen::kEntry:
            draw_entry(session, canvas);
            return;
        case Screen::kWorking:
            put_lines(canvas, 0, session.work_title(), Style{Role::kTitle});
            return;
        case Screen::kHelp:
            draw_help(canvas);
            return;
        default:
            break;
    }
    if (session.game() != nullptr) draw_game(session, canvas);
}

}  // namespace tessarin::tui
