// Unique rectangles whose way out of the swap lies beyond their corners (the floor and roof of
// uniqueness.cpp; every pattern here needs the puzzle to have one solution).
// Type 3: the roof's two corners share a unit, and one of them must hold a digit other than the
// pair, so together they act as one cell of those extra digits; with other cells of the unit
// they make a naked subset, whose digits the rest of the unit loses.
#include <vector>

#include "rater/rectangles.h"
#include "rater/techniques.h"

namespace tessarin::rater {

namespace {

using rectangles::exact_corners;
using rectangles::for_each_floor;
using rectangles::for_each_shared_unit;
using rectangles::roof_of;

constexpr int kLargestSubset = 4;

}  // namespace

bool find_unique_rectangle_3(const Board& board, Step& step) {
    step.technique = Technique::kUniqueRectangle3;
    if (!board.one_solution) return false;
    // The rectangles whose roof shares a unit, each with that unit, kept in the order met.
    struct Roofed {
        std::array<int, 4> corners;
        int unit;
        Mask extra;
    };
    std::vector<Roofed> roofed;
    for_each_floor(board, [&](const std::array<int, 4>& corners, Mask pair) {
        if (exact_corners(board, corners, pair) != 2) return false;
        const std::array<int, 2> roof = roof_of(board, corners, pair);
        const auto extra = static_cast<Mask>((board.candidates[static_cast<std::size_t>(roof[0])] |
                                              board.candidates[static_cast<std::size_t>(roof[1])]) &
                                             ~pair);
        for_each_shared_unit(roof[0], roof[1], [&](int unit) {
            roofed.push_back({corners, unit, extra});
        });
        return false;
    });
    // The smallest subset first: a larger one rates higher.
    for (int size = 2; size <= kLargestSubset; ++size) {
        for (const Roofed& rectangle : roofed) {
            const std::vector<int> roof = {rectangle.corners[0], rectangle.corners[1],
                                           rectangle.corners[2], rectangle.corners[3]};
            step.clear();
            if (!rectangles::join_naked_subset(board, rectangle.unit, rectangle.extra, roof, size,
                                               step)) {
                continue;
            }
            rectangles::record_first(board, rectangle.corners, step);
            return true;
        }
    }
    step.clear();
    return false;
}

}  // namespace tessarin::rater
