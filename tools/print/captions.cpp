// Each puzzle is looked at on its own, so the threads share only the index of the next one.
#include "captions.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <string>
#include <thread>

#include "engine/engine.h"
#include "rater/ladder.h"
#include "text/print_tool.h"

namespace tessarin::print_tool {

namespace {

// Solves, rates and captions puzzles in parallel while keeping their order. Threads in
// caption_puzzles claim indexes from an atomic counter, and each result of caption_one goes into
// its own slot, so no lock is needed. level_text is reached only for a puzzle with exactly one
// solution.
std::string level_text(const rater::Rating& rating) {
    std::string text(rater::level_name(rating.level));
    if (!text.empty())
        text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    if (rating.level != rater::Level::kUnrated) text += " " + rater::rating_text(rating.tenths);
    return text;
}

print::PrintedPuzzle caption_one(const Grid& puzzle, int number, bool rating) {
    print::PrintedPuzzle printed;
    printed.givens = puzzle;
    // Stands when there is no solution: the solution grid then repeats the givens.
    printed.solution = puzzle;
    const std::string name = std::to_string(number);
    const std::string separator(text::kCaptionSeparator);
    Grid completion{};
    const int solutions = count_solutions(puzzle, 2, &completion);
    if (solutions == 0) {
        printed.caption = name + separator + std::string(text::kNoSolutionNote);
        printed.solution_caption = printed.caption;
        return printed;
    }
    // With several solutions this is one of them, as its caption says.
    printed.solution = completion;
    if (solutions > 1) {
        printed.caption = name + separator + std::string(text::kSeveralSolutionsNote);
        printed.solution_caption = name + separator + std::string(text::kOneOfSeveralNote);
        return printed;
    }
    printed.caption = name;
    printed.solution_caption = name;
    if (rating) printed.caption += separator + level_text(rater::rate(puzzle));
    return printed;
}

}  // namespace

std::vector<print::PrintedPuzzle> caption_puzzles(const std::vector<Grid>& puzzles, bool rating,
                                                  int threads) {
    std::vector<print::PrintedPuzzle> printed(puzzles.size());
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t index = next++; index < puzzles.size(); index = next++) {
            printed[index] = caption_one(puzzles[index], static_cast<int>(index) + 1, rating);
        }
    };
    // With 8 threads asked for 3 puzzles, wanted is 3 and helpers 2; a thread count of 0 or less
    // becomes 1. No puzzles give 0, which the test on helpers keeps from wrapping round.
    const std::size_t wanted =
        std::min(puzzles.size(), static_cast<std::size_t>(std::max(threads, 1)));
    const std::size_t helpers = wanted > 0 ? wanted - 1 : 0;  // this thread works too
    std::vector<std::thread> team;
    team.reserve(helpers);
    for (std::size_t helper = 0; helper < helpers; ++helper) team.emplace_back(work);
    work();
    // The threads use puzzles, printed and next by reference, so all must end before this function
    // returns.
    for (std::thread& member : team) member.join();
    return printed;
}

}  // namespace tessarin::print_tool
