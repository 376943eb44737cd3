// A puzzle book as it is to be printed: the puzzles with their captions and solutions, the
// paper, how many puzzles a page holds, the heading, and whether the solutions follow; and how
// its pages fall.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "grid/grid.h"
#include "print/layout.h"

namespace tessarin::print {

struct PrintedPuzzle {
    Grid givens{};
    // What the solutions page shows: the completion when there is one, else the givens alone.
    Grid solution{};
    std::string caption;           // above the puzzle
    std::string solution_caption;  // above its solution
};

struct Book {
    Paper paper = kA4;
    int per_page = 4;
    bool solutions = false;
    std::string title;  // empty for none
    std::vector<PrintedPuzzle> puzzles;
};

// One page: a run of the puzzles, drawn as puzzles or as their solutions.
struct PageContent {
    bool solutions = false;
    std::size_t first = 0;  // the index of its first puzzle
    std::size_t count = 0;
    int number = 0;  // the page's number in the book, from 1
};

// The puzzle pages, then the solutions pages when the book has them.
std::vector<PageContent> pages_of(const Book& book);

}  // namespace tessarin::print
