// The library's ratings and puzzles from the rater and the generator, as tessarin-generate gives
// them. (Kept apart from the engine's answers: the rater's headers have locals named like them.)
#include <string>

#include "api/puzzle_text.h"
#include "api/rating_view.h"
#include "generator/generator.h"
#include "rater/ladder.h"
#include "tessarin/tessarin.h"
#include "text/generate_tool.h"

namespace tessarin {

// The rater fills the trace while it solves, and plain_rating turns that trace and the rating into
// the public structs. Text that cannot be read as one puzzle throws in read_puzzle, before the
// rater runs.
Rating rate(std::string_view puzzle) {
    std::vector<rater::Step> trace;
    const ReadPuzzle read = api::read_puzzle(puzzle);
    // A puzzle given with candidates is rated within them; rating its givens alone could bring
    // back digits the input had ruled out.
    const rater::Rating rating = read.restricted ? rater::rate(read.givens, read.candidates, &trace)
                                                 : rater::rate(read.givens, &trace);
    return api::plain_rating(rating, trace);
}

Level level_named(std::string_view name) {
    const auto level = rater::level_named(name);
    if (!level) {
        throw Error(std::string(text::kUnknownLevelStart) + std::string(name) +
                    std::string(text::kUnknownLevelEnd));
    }
    // The default takes kExtreme, so a level added to the rater's names would come out as extreme
    // until it has a case here.
    switch (*level) {
        case rater::Level::kEasy:
            return Level::easy;
        case rater::Level::kMedium:
            return Level::medium;
        case rater::Level::kHard:
            return Level::hard;
        case rater::Level::kExpert:
            return Level::expert;
        default:
            return Level::extreme;
    }
}

std::string generate(Level level, std::uint64_t seed) {
    // Indexed by the public Level, so the order must match that enum: easy is 0 and extreme is 4.
    static constexpr rater::Level kLevels[] = {rater::Level::kEasy, rater::Level::kMedium,
                                               rater::Level::kHard, rater::Level::kExpert,
                                               rater::Level::kExtreme};
    const auto index = static_cast<std::size_t>(level);
    // Catches a Level cast from some other integer. A negative one becomes a huge unsigned index,
    // so this one comparison covers both ends, and the message shows the number in place of a
    // name.
    if (index >= std::size(kLevels)) {
        throw Error(std::string(text::kUnknownLevelStart) + std::to_string(index) +
                    std::string(text::kUnknownLevelEnd));
    }
    std::string puzzle;
    // The puzzle leaves through the callback, whose capture by reference is sound because the
    // string outlives the call. Were the callback never run, the result would be an empty string.
    generator::generate_each(kLevels[index], 1, seed, [&puzzle](const Grid& made) {
        puzzle = digits_of(made);
        return false;
    });
    return puzzle;
}

}  // namespace tessarin
