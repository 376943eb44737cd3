// A grid as players expect it on paper: thin lines between cells, thick ones between boxes and
// round the border, each digit centred on its cell by its ink, not by its advance.
#include "print/draw.h"

#include <string>

#include "print/layout.h"
#include "text/print_tool.h"

namespace tessarin::print {

namespace {

// The face and size stay on the context until the next call, so a font is chosen before text is
// measured or shown with it.
void use_font(cairo_t* context, double size, bool bold) {
    cairo_select_font_face(context, text::kPrintFontFamily, CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(context, size);
}

// Draws text with its ink centred on the point across and its baseline on the point down.
void show_centred_across(cairo_t* context, const std::string& text, double x, double baseline) {
    cairo_text_extents_t extents;
    cairo_text_extents(context, text.c_str(), &extents);
    // The x bearing runs from the text's origin to the left edge of its ink. With x 100, a bearing
    // of 1 and a width of 6, the origin goes to 96 and the ink spans 97 to 103.
    cairo_move_to(context, x - extents.x_bearing - extents.width / 2, baseline);
    cairo_show_text(context, text.c_str());
}

// Draws a digit with its ink's centre on the point.
void show_centred(cairo_t* context, char digit, double x, double y) {
    const char text[2] = {digit, '\0'};
    cairo_text_extents_t extents;
    cairo_text_extents(context, text, &extents);
    // Down the page y grows, so the y bearing of ink above the baseline is negative. For y 50, a
    // bearing of -10 and a height of 10, the baseline lands at 55 and the ink spans 45 to 55.
    cairo_move_to(context, x - extents.x_bearing - extents.width / 2,
                  y - extents.y_bearing - extents.height / 2);
    cairo_show_text(context, text);
}

// The lines at the given multiples of the cell, across and down, stroked as one path.
void stroke_lines(cairo_t* context, const GridBox& box, const int (&at)[6], int used,
                  double width) {
    // Only the first used entries count; an array with fewer multiples is padded with zeros, which
    // would otherwise draw lines along the top and left edges.
    for (int index = 0; index < used; ++index) {
        const double offset = at[index] * box.cell();
        cairo_move_to(context, box.x + offset, box.y);
        cairo_line_to(context, box.x + offset, box.y + box.side);
        cairo_move_to(context, box.x, box.y + offset);
        cairo_line_to(context, box.x + box.side, box.y + offset);
    }
    cairo_set_line_width(context, width);
    // Stroking also clears the path, so the next set of lines does not draw these again at its own
    // width.
    cairo_stroke(context);
}

void draw_lines(cairo_t* context, const GridBox& box, const GridStyle& style) {
    cairo_set_source_rgb(context, 0, 0, 0);
    // Butt caps end each line exactly on the grid's edge, where the border covers the ends.
    cairo_set_line_cap(context, CAIRO_LINE_CAP_BUTT);
    constexpr int kBetweenCells[6] = {1, 2, 4, 5, 7, 8};
    constexpr int kBetweenBoxes[6] = {3, 6};
    stroke_lines(context, box, kBetweenCells, 6, style.thin);
    stroke_lines(context, box, kBetweenBoxes, 2, style.thick);
    // The border is one closed rectangle rather than four lines, so that its corners are joined,
    // and the mitre keeps them square.
    cairo_set_line_join(context, CAIRO_LINE_JOIN_MITER);
    cairo_rectangle(context, box.x, box.y, box.side, box.side);
    cairo_set_line_width(context, style.thick);
    cairo_stroke(context);
}

// The digits of the grid; those that are not givens (on a solutions page) in grey.
void draw_digits(cairo_t* context, const GridBox& box, const GridStyle& style, const Grid& shown,
                 const Grid& givens) {
    use_font(context, style.digit_size, false);
    for (std::size_t row = 0; row < shown.size(); ++row) {
        for (std::size_t column = 0; column < shown[row].size(); ++column) {
            const int value = shown[row][column];
            // Zero is an empty cell; any other value outside 1 to 9 is left blank too, since
            // adding it to '0' would give a character that is no digit.
            if (value < 1 || value > kMaxDigit) continue;
            // On a puzzle page both grids are the givens, so every digit is black; on a solutions
            // page a digit is black only where it equals the given of its cell.
            const double grey = givens[row][column] == value ? 0.0 : kFilledGrey;
            cairo_set_source_rgb(context, grey, grey, grey);
            show_centred(context, static_cast<char>('0' + value),
                         box.x + (static_cast<double>(column) + 0.5) * box.cell(),
                         box.y + (static_cast<double>(row) + 0.5) * box.cell());
        }
    }
}

void draw_caption(cairo_t* context, const GridBox& box, const std::string& caption) {
    cairo_set_source_rgb(context, 0, 0, 0);
    use_font(context, box.caption_size, false);
    cairo_move_to(context, box.x, box.caption_baseline);
    cairo_show_text(context, caption.c_str());
}

std::string heading_of(const Book& book, const PageContent& page) {
    if (!page.solutions) return book.title;
    std::string heading = book.title;
    if (!heading.empty()) heading += text::kCaptionSeparator;
    heading += text::kSolutionsHeading;
    return heading;
}

}  // namespace

void draw_page(cairo_t* context, const Book& book, const PageContent& page) {
    // The page is painted white first because an image surface starts out as zeros, which is black
    // in RGB24, and the lines and digits would not show.
    cairo_set_source_rgb(context, 1, 1, 1);
    cairo_paint(context);

    const std::string heading = heading_of(book, page);
    cairo_set_source_rgb(context, 0, 0, 0);
    if (!heading.empty()) {
        use_font(context, kHeadingSize, true);
        show_centred_across(context, heading, book.paper.width / 2, kMargin + kHeadingSize);
    }
    use_font(context, kPageNumberSize, false);
    show_centred_across(context, std::to_string(page.number), book.paper.width / 2,
                        book.paper.height - kMargin);

    const std::vector<GridBox> boxes =
        grid_boxes(book.paper, page.solutions ? kSolutionsPerPage : book.per_page);
    // The last page of a run may hold fewer puzzles than slots: five puzzles at four to a page
    // leave one on the second, and its other slots stay blank.
    for (std::size_t slot = 0; slot < page.count && slot < boxes.size(); ++slot) {
        const PrintedPuzzle& puzzle = book.puzzles[page.first + slot];
        const GridBox& box = boxes[slot];
        const GridStyle style = style_for(box);
        draw_caption(context, box, page.solutions ? puzzle.solution_caption : puzzle.caption);
        draw_lines(context, box, style);
        // The givens go along on either kind of page, as the digits' colour is decided against
        // them.
        draw_digits(context, box, style, page.solutions ? puzzle.solution : puzzle.givens,
                    puzzle.givens);
    }
}

}  // namespace tessarin::print
