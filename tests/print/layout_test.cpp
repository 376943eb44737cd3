// The layout of a page for every paper and every number of grids a page holds: the grids and
// their captions stay inside the margins and clear of the heading and the page number, no two
// overlap, and a page of more grids has smaller ones.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "print/layout.h"

namespace tessarin::print {
namespace {

// The rectangle a grid takes with its caption band above it.
struct Area {
    double left, top, right, bottom;
};

Area area_of(const GridBox& box) {
    return {box.x, box.caption_baseline - box.caption_size, box.x + box.side, box.y + box.side};
}

bool overlap(const Area& a, const Area& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

TEST(PrintLayout, GridsStayOnTheirPartOfThePageApartFromEachOther) {
    const std::pair<std::string, Paper> papers[] = {{"a4", kA4}, {"letter", kLetter}};
    std::vector<int> counts(std::begin(kPerPageChoices), std::end(kPerPageChoices));
    counts.push_back(kSolutionsPerPage);
    for (const auto& [name, paper] : papers) {
        double last_side = paper.width;
        for (const int count : counts) {
            SCOPED_TRACE(name + ", " + std::to_string(count) + " a page");
            const std::vector<GridBox> boxes = grid_boxes(paper, count);
            ASSERT_EQ(boxes.size(), static_cast<std::size_t>(count));
            for (std::size_t one = 0; one < boxes.size(); ++one) {
                const Area area = area_of(boxes[one]);
                EXPECT_GE(area.left, kMargin);
                EXPECT_LE(area.right, paper.width - kMargin);
                EXPECT_GE(area.top, kMargin + kHeaderHeight);
                EXPECT_LE(area.bottom, paper.height - kMargin - kFooterHeight);
                EXPECT_LT(boxes[one].caption_baseline, boxes[one].y);
                EXPECT_EQ(boxes[one].side, boxes.front().side);
                for (std::size_t other = one + 1; other < boxes.size(); ++other) {
                    EXPECT_FALSE(overlap(area, area_of(boxes[other]))) << one << " and " << other;
                    // Reading order: rows from the top, left to right within a row.
                    const bool later =
                        boxes[other].y > boxes[one].y ||
                        (boxes[other].y == boxes[one].y && boxes[other].x > boxes[one].x);
                    EXPECT_TRUE(later) << one << " and " << other;
                }
            }
            EXPECT_LT(boxes.front().side, last_side);
            last_side = boxes.front().side;
        }
    }
}

TEST(PrintLayout, LinesAndDigitsGrowWithTheGridButKeepTheirLeastWidths) {
    GridBox large{};
    large.side = 500;
    GridBox small{};
    small.side = 60;
    const GridStyle big = style_for(large);
    const GridStyle little = style_for(small);
    EXPECT_GT(big.thick, big.thin);
    EXPECT_GT(little.thick, little.thin);
    EXPECT_GT(big.digit_size, little.digit_size);
    EXPECT_EQ(little.thin, kThinnest);
    EXPECT_EQ(little.thick, kThickest);
    EXPECT_LT(big.digit_size, large.cell());
}

}  // namespace
}  // namespace tessarin::print
