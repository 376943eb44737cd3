// The in-memory canvas.
#include "tui/canvas.h"

namespace tessarin::tui {

// Keeps a screen in memory as two arrays, one of characters and one of styles, both row by row
// with a cell at row * columns_ + column. clear() gives both their size, so the constructor calls
// it before anything can be put or read. Negative sizes become 0, which makes an empty canvas
// where every row is out of range.
BufferCanvas::BufferCanvas(int rows, int columns, bool unicode)
    : rows_(rows > 0 ? rows : 0), columns_(columns > 0 ? columns : 0), unicode_(unicode) {
    clear();
}

void BufferCanvas::clear() {
    const auto size = static_cast<std::size_t>(rows_) * static_cast<std::size_t>(columns_);
    glyphs_.assign(size, " ");
    styles_.assign(size, Style{});
}

void BufferCanvas::put(int row, int column, std::string_view text, Style style) {
    if (row < 0 || row >= rows_) return;
    std::size_t at = 0;
    for (int x = column; at < text.size() && x < columns_; ++x) {
        // Steps by whole UTF-8 characters, so x counts cells while at counts bytes: a three-byte
        // frame character fills one cell.
        const std::size_t length = utf8_length(static_cast<unsigned char>(text[at]));
        // Characters left of the edge are passed over, not drawn: "abcd" at column -2 puts c in
        // column 0 and d in column 1.
        if (x >= 0) {
            const auto index = static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) +
                               static_cast<std::size_t>(x);
            glyphs_[index] = std::string(text.substr(at, length));
            styles_[index] = style;
        }
        at += length;
    }
}

std::string BufferCanvas::row_text(int row) const {
    std::string line;
    if (row < 0 || row >= rows_) return line;
    for (int x = 0; x < columns_; ++x) {
        line += glyphs_[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) +
                        static_cast<std::size_t>(x)];
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return line;
}

std::string BufferCanvas::text() const {
    std::string all;
    for (int row = 0; row < rows_; ++row) all += row_text(row) + "\n";
    return all;
}

Style BufferCanvas::style_at(int row, int column) const {
    if (row < 0 || row >= rows_ || column < 0 || column >= columns_) return {};
    return styles_[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) +
                   static_cast<std::size_t>(column)];
}

}  // namespace tessarin::tui
