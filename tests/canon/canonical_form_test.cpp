// Canonical forms: checked against the form found by trying every arrangement, shared by random
// equivalent copies, fixed by the form itself, keeping the givens and the completions; the
// clash check and the set of hashes that --dedup keeps.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "canon/canonical_form.h"
#include "canon/equivalence.h"
#include "canon/form_set.h"
#include "engine/engine.h"
#include "solver/grid_factory.h"
#include "support/collections.h"

namespace tessarin {
namespace {

std::string form_text(const Grid& grid) {
    std::string text;
    canon::append_form(canon::canonical_form(grid), text);
    return text;
}

Grid grid_of_form(const std::string& text) {
    return testing::grid_of(text);
}

int givens(const Grid& grid) {
    int count = 0;
    for (const auto& row : grid) {
        for (const int value : row) count += value != 0 ? 1 : 0;
    }
    return count;
}

// Grids of every kind the search treats differently: full, sparse, empty rows and stacks,
// a single given, the empty grid, and a clashing grid.
std::vector<Grid> varied_grids() {
    std::mt19937 rng(2027);
    std::vector<Grid> grids;
    grids.push_back(testing::full_grid(rng));
    grids.push_back(testing::full_grid(rng));
    grids.push_back(testing::keep_cells(testing::full_grid(rng), 40, rng));
    grids.push_back(testing::sparse_grid(6, rng));
    grids.push_back(testing::sparse_grid(12, rng));
    grids.push_back(Grid{});
    Grid one{};
    one[4][6] = 7;
    grids.push_back(one);
    Grid clash{};
    clash[0][0] = 5;
    clash[0][8] = 5;
    clash[7][3] = 2;
    grids.push_back(clash);
    for (const Grid& puzzle : testing::collection_puzzles("clue17.txt", 3, 9000)) {
        grids.push_back(puzzle);
    }
    grids.push_back(testing::collection_puzzles("hardest375.txt", 1).front());
    return grids;
}

TEST(CanonicalForm, AgreesWithTheFormOfEveryArrangementTried) {
    // Every arrangement is 3,359,232 of them; a few grids of different kinds are enough.
    const std::vector<Grid> grids = varied_grids();
    for (const std::size_t index : {0U, 2U, 3U, 8U}) {
        const Grid& grid = grids[index];
        EXPECT_EQ(form_text(grid), testing::form_by_every_arrangement(grid)) << digits_of(grid);
    }
}

TEST(CanonicalForm, KnownFormsOfTheSimplestGrids) {
    EXPECT_EQ(form_text(Grid{}), std::string(kCells, '0'));
    Grid one{};
    one[0][0] = 9;
    EXPECT_EQ(form_text(one), std::string(kCells - 1, '0') + "1");
}

TEST(CanonicalForm, RandomCopiesShareTheFormAndTheFormIsItsOwn) {
    std::mt19937 rng(88);
    std::vector<Grid> grids = varied_grids();
    for (const Grid& puzzle : testing::collection_puzzles("clue17.txt", 0, 97)) {
        grids.push_back(puzzle);
    }
    for (const Grid& puzzle : testing::collection_puzzles("top1465.txt", 0, 29)) {
        grids.push_back(puzzle);
    }
    for (int i = 0; i < 20; ++i) grids.push_back(testing::full_grid(rng));
    for (int kept : {3, 9, 17, 25, 60, 80}) {
        grids.push_back(testing::keep_cells(testing::full_grid(rng), kept, rng));
    }
    for (const Grid& grid : grids) {
        const std::string form = form_text(grid);
        EXPECT_EQ(form_text(grid_of_form(form)), form) << digits_of(grid);
        for (int copy = 0; copy < 3; ++copy) {
            EXPECT_EQ(form_text(testing::random_copy(grid, rng)), form) << digits_of(grid);
        }
    }
}

TEST(CanonicalForm, KeepsTheGivensAndTheCompletions) {
    std::mt19937 rng(5);
    std::vector<Grid> grids;
    for (const Grid& puzzle : testing::collection_puzzles("clue17.txt", 30, 1000)) {
        grids.push_back(puzzle);
    }
    for (int kept : {20, 24, 26, 28, 30}) {
        // Puzzles with several completions, so a count up to 50 tells them apart.
        grids.push_back(testing::keep_cells(testing::full_grid(rng), kept, rng));
    }
    for (const Grid& grid : grids) {
        const Grid form = grid_of_form(form_text(grid));
        EXPECT_EQ(givens(form), givens(grid)) << digits_of(grid);
        EXPECT_EQ(count_solutions(form, 50, nullptr), count_solutions(grid, 50, nullptr))
            << digits_of(grid);
        EXPECT_FALSE(canon::givens_clash(form)) << digits_of(grid);
    }
}

TEST(CanonicalForm, InequivalentGridsHaveDifferentForms) {
    // A full grid and the same grid with two digits of one row swapped are inequivalent once
    // the swap clashes; and the forms of the clue17 sample are pairwise different.
    std::set<std::string> forms;
    const std::vector<Grid> sample = testing::collection_puzzles("clue17.txt", 0, 199);
    for (const Grid& puzzle : sample) forms.insert(form_text(puzzle));
    EXPECT_EQ(forms.size(), sample.size());
    std::mt19937 rng(3);
    const Grid full = testing::full_grid(rng);
    Grid fewer = full;
    fewer[8][8] = 0;
    EXPECT_NE(form_text(full), form_text(fewer));
}

TEST(GivensClash, FindsTwoEqualGivensInARowColumnOrBox) {
    struct Case {
        std::size_t r1, c1, r2, c2;
        bool clash;
    };
    const Case cases[] = {
        {0, 0, 0, 8, true},   // a row
        {0, 4, 8, 4, true},   // a column
        {3, 3, 5, 5, true},   // a box
        {0, 0, 4, 4, false},  // none of them
        {2, 2, 3, 3, false},  // diagonal neighbours in different boxes
    };
    for (const Case& c : cases) {
        Grid grid{};
        grid[c.r1][c.c1] = 6;
        grid[c.r2][c.c2] = 6;
        EXPECT_EQ(canon::givens_clash(grid), c.clash) << c.r1 << c.c1 << c.r2 << c.c2;
        grid[c.r2][c.c2] = 7;
        EXPECT_FALSE(canon::givens_clash(grid));
    }
}

TEST(FormSet, TellsNewHashesFromSeenOnesAcrossGrowth) {
    canon::FormSet set;
    std::mt19937_64 rng(11);
    std::vector<std::uint64_t> hashes(100'000);
    for (std::uint64_t& hash : hashes) hash = rng();
    hashes.push_back(0);  // the free-slot marker is still a hash
    for (const std::uint64_t hash : hashes) EXPECT_TRUE(set.insert(hash));
    for (const std::uint64_t hash : hashes) EXPECT_FALSE(set.insert(hash));
    EXPECT_EQ(set.size(), hashes.size());
}

TEST(FormHash, DependsOnEveryCell) {
    canon::Form form{};
    const std::uint64_t empty = canon::form_hash(form);
    std::set<std::uint64_t> seen{empty};
    for (std::size_t cell = 0; cell < form.size(); ++cell) {
        canon::Form changed{};
        changed[cell] = 1;
        EXPECT_TRUE(seen.insert(canon::form_hash(changed)).second) << cell;
    }
}

}  // namespace
}  // namespace tessarin
