// Where everything goes on a page of the puzzle book, in points (1/72 inch) from the page's top
// left corner: the paper sizes, the margins, how many grids a page holds and how they stand,
// and the line widths and type sizes that go with a grid's size. Every measure of a printed
// page is here.
#pragma once

#include <vector>

namespace tessarin::print {

struct Paper {
    double width;
    double height;
};

inline constexpr Paper kA4{595.276, 841.890};
inline constexpr Paper kLetter{612.0, 792.0};

inline constexpr double kMargin = 36.0;        // on every side of the page
inline constexpr double kHeaderHeight = 30.0;  // the band at the top for the heading
inline constexpr double kFooterHeight = 18.0;  // the band at the bottom for the page number
inline constexpr double kGutter = 18.0;        // at least this between two grids' slots
inline constexpr double kHeadingSize = 16.0;
inline constexpr double kPageNumberSize = 9.0;

// Captions are sized from the cell, within these bounds; the band above a grid that holds the
// caption is this many caption sizes high.
inline constexpr double kCaptionPerCell = 0.45;
inline constexpr double kSmallestCaption = 7.0;
inline constexpr double kLargestCaption = 12.0;
inline constexpr double kCaptionBand = 1.8;
inline constexpr double kCaptionRise = 0.5;  // the baseline above the grid's top

// A digit's height of type against its cell, and the grey of a solution's filled-in digits
// (0 black, 1 white) that sets them apart from the givens.
inline constexpr double kDigitPerCell = 0.6;
inline constexpr double kFilledGrey = 0.4;

// Line widths against the cell, each with a least width so that small grids still print.
inline constexpr double kThinPerCell = 0.02;
inline constexpr double kThinnest = 0.4;
inline constexpr double kThickPerCell = 0.07;
inline constexpr double kThickest = 1.2;  // the least width of a thick line

// The puzzles a page may hold, and the solutions a solutions page holds.
inline constexpr int kPerPageChoices[] = {1, 2, 4, 6};
inline constexpr int kSolutionsPerPage = 12;

struct Arrangement {
    int columns;
    int rows;
};

// The columns and rows of grids for a page of that many; 1, 2, 4, 6 or kSolutionsPerPage.
Arrangement arrangement_for(int grids_per_page);

// One grid's place: its top left corner, its side, and the caption's baseline above it.
struct GridBox {
    double x;
    double y;
    double side;
    double caption_baseline;
    double caption_size;

    double cell() const { return side / 9.0; }
};

// The grids' places on a page, in reading order (rows from the top, left to right).
std::vector<GridBox> grid_boxes(Paper paper, int grids_per_page);

struct GridStyle {
    double thin;   // the lines between cells
    double thick;  // the lines between boxes and the border
    double digit_size;
};

GridStyle style_for(const GridBox& box);

}  // namespace tessarin::print
