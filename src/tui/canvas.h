// What the game's screen is drawn on: a grid of character cells with a style each. The
// terminal is one kind; a buffer in memory is the other, for the tests and the benchmark.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tessarin::tui {

// The part a piece of text plays on the screen; a terminal with colours gives each its colour,
// one without falls back to attributes.
enum class Role : std::uint8_t {
    kPlain,
    kTitle,
    kFrame,
    kGiven,
    kPlaced,
    kMark,
    kConflict,
    kWrong,
    kHouse,      // a cell in the cursor's row, column or box
    kSameDigit,  // a cell holding the cursor's digit
    kArea,       // a hint's row, column, box or digit
    kPattern,    // a hint's pattern
    kTarget,     // the cells a hint's move changes
    kMessage,
    kCount,
};

// The ink is what the text is (a given, a placed digit, a clash); the back what the cell is
// highlighted as (the cursor's house, a hint's pattern), kPlain for none.
struct Style {
    Role ink = Role::kPlain;
    Role back = Role::kPlain;
    bool cursor = false;
    bool operator==(const Style&) const = default;
};

class Canvas {
  public:
    virtual ~Canvas() = default;
    virtual int rows() const = 0;
    virtual int columns() const = 0;
    // Whether text may hold the box-drawing characters of UTF-8.
    virtual bool unicode() const = 0;
    virtual void clear() = 0;
    // Text of characters one column wide each, clipped at the right edge.
    virtual void put(int row, int column, std::string_view text, Style style) = 0;
};

// A canvas in memory.
class BufferCanvas final : public Canvas {
  public:
    BufferCanvas(int rows, int columns, bool unicode);
    int rows() const override { return rows_; }
    int columns() const override { return columns_; }
    bool unicode() const override { return unicode_; }
    void clear() override;
    void put(int row, int column, std::string_view text, Style style) override;

    // One row as text, trailing blanks dropped.
    std::string row_text(int row) const;
    std::string text() const;  // all rows, each ending in a newline
    Style style_at(int row, int column) const;

  private:
    int rows_;
    int columns_;
    bool unicode_;
    std::vector<std::string> glyphs_;  // one character (its UTF-8 bytes) a cell
    std::vector<Style> styles_;
};

// The length in bytes of the UTF-8 character that starts with byte c.
constexpr std::size_t utf8_length(unsigned char c) {
    if (c >= 0xF0U) return 4;
    if (c >= 0xE0U) return 3;
    if (c >= 0xC0U) return 2;
    return 1;
}

}  // namespace tessarin::tui
