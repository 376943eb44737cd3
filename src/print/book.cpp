// The book's pages: the puzzles in order, per_page to a page, then the solutions in the same
// order, kSolutionsPerPage to a page.
#include "print/book.h"

#include <algorithm>

namespace tessarin::print {

namespace {

void add_run(std::vector<PageContent>& pages, std::size_t puzzles, std::size_t per_page,
             bool solutions) {
    for (std::size_t first = 0; first < puzzles; first += per_page) {
        pages.push_back({.solutions = solutions,
                         .first = first,
                         .count = std::min(per_page, puzzles - first),
                         .number = static_cast<int>(pages.size()) + 1});
    }
}

}  // namespace

std::vector<PageContent> pages_of(const Book& book) {
    std::vector<PageContent> pages;
    add_run(pages, book.puzzles.size(), static_cast<std::size_t>(book.per_page), false);
    if (book.solutions) {
        add_run(pages, book.puzzles.size(), static_cast<std::size_t>(kSolutionsPerPage), true);
    }
    return pages;
}

}  // namespace tessarin::print
