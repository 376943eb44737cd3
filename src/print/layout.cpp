// The grids' slots: the page less its margins, header and footer, cut into equal slots, each
// holding a caption band and the largest square that fits beside the gutter.
#include "print/layout.h"

#include <algorithm>

namespace tessarin::print {

Arrangement arrangement_for(int grids_per_page) {
    switch (grids_per_page) {
        case 1:
            return {1, 1};
        case 2:
            return {1, 2};
        case 4:
            return {2, 2};
        case 6:
            return {2, 3};
        default:
            return {3, 4};  // the solutions' page
    }
}

namespace {

double caption_size_for(double cell) {
    return std::clamp(cell * kCaptionPerCell, kSmallestCaption, kLargestCaption);
}

}  // namespace

std::vector<GridBox> grid_boxes(Paper paper, int grids_per_page) {
    const Arrangement arrangement = arrangement_for(grids_per_page);
    const double area_left = kMargin;
    const double area_top = kMargin + kHeaderHeight;
    const double area_width = paper.width - 2 * kMargin;
    const double area_height = paper.height - 2 * kMargin - kHeaderHeight - kFooterHeight;
    const double slot_width = area_width / arrangement.columns;
    const double slot_height = area_height / arrangement.rows;

    // The caption band depends on the side and the side on the band: take the band of the
    // largest caption, then size the caption from the side that leaves.
    const double band = kLargestCaption * kCaptionBand;
    const double side = std::min(slot_width - kGutter, slot_height - kGutter - band);
    const double caption_size = caption_size_for(side / 9.0);
    const double block_height = caption_size * kCaptionBand + side;

    std::vector<GridBox> boxes;
    for (int row = 0; row < arrangement.rows; ++row) {
        for (int column = 0; column < arrangement.columns; ++column) {
            const double slot_left = area_left + column * slot_width;
            const double slot_top = area_top + row * slot_height;
            const double block_top = slot_top + (slot_height - block_height) / 2;
            GridBox box{};
            box.x = slot_left + (slot_width - side) / 2;
            box.y = block_top + caption_size * kCaptionBand;
            box.side = side;
            box.caption_size = caption_size;
            box.caption_baseline = box.y - caption_size * kCaptionRise;
            boxes.push_back(box);
        }
    }
    return boxes;
}

GridStyle style_for(const GridBox& box) {
    const double cell = box.cell();
    return {
        .thin = std::max(cell * kThinPerCell, kThinnest),
        .thick = std::max(cell * kThickPerCell, kThickest),
        .digit_size = cell * kDigitPerCell,
    };
}

}  // namespace tessarin::print
