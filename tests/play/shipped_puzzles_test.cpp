// The puzzles shipped in Easy/, Medium/ and Hard/: twenty files each, one 81-digit line, a
// single solution, symmetric givens, and the level of their folder.
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "generator/generator.h"
#include "grid/puzzle_line.h"
#include "rater/ladder.h"

namespace tessarin {
namespace {

constexpr int kPuzzlesPerLevel = 20;

struct Folder {
    const char* name;
    rater::Level level;
};

// GoogleTest finds this overload through the argument's namespace and uses it to name the
// parameter in failure messages, where it would otherwise dump the struct's bytes.
void PrintTo(const Folder& folder, std::ostream* out) {
    *out << folder.name;
}

class ShippedPuzzles : public ::testing::TestWithParam<Folder> {};

TEST_P(ShippedPuzzles, AreWellFormedUniqueSymmetricAndOfTheirLevel) {
    const Folder folder = GetParam();
    for (int number = 1; number <= kPuzzlesPerLevel; ++number) {
        const std::string path = std::string(TESSARIN_SOURCE_DIR) + "/" + folder.name + "/" +
                                 std::to_string(number) + ".txt";
        SCOPED_TRACE(path);
        // Binary mode keeps line endings as they are, so the size check below counts the bytes
        // really stored in the file.
        std::ifstream in{path, std::ios::binary};
        ASSERT_TRUE(in) << "missing";
        std::ostringstream text;
        text << in.rdbuf();
        const std::string content = text.str();
        // 81 digits and one newline make 82 bytes; a CR LF ending or a second line would give
        // more. This must stop the test on failure, because back() and substr() below rely on the
        // content having that length.
        ASSERT_EQ(content.size(), static_cast<std::size_t>(kCells) + 1);
        ASSERT_EQ(content.back(), '\n');
        const std::string line = content.substr(0, kCells);
        ASSERT_EQ(line.find_first_not_of("0123456789"), std::string::npos) << line;
        Grid puzzle{};
        ASSERT_EQ(parse_puzzle_line(line, puzzle).kind, LineKind::kPuzzle);
        // A limit of 2 is enough to tell a single solution from several, without counting the
        // rest.
        EXPECT_EQ(count_solutions(puzzle, 2, nullptr), 1);
        // Symmetry concerns only which cells are filled, not their digits: a cell and its mirror
        // must both be empty or both be given. Cells are numbered row by row, so with nine to a
        // row cell 10 is row 1, column 1.
        for (int cell = 0; cell < kCells; ++cell) {
            const int mirror = generator::mirror_cell(cell);
            EXPECT_EQ(puzzle[cell / kSide][cell % kSide] == 0,
                      puzzle[mirror / kSide][mirror % kSide] == 0);
        }
        EXPECT_EQ(rater::rate(puzzle).level, folder.level);
    }
}

// The last argument names each instance after its folder, so a failure reads as Easy, Medium or
// Hard instead of an index.
INSTANTIATE_TEST_SUITE_P(Folders, ShippedPuzzles,
                         ::testing::Values(Folder{"Easy", rater::Level::kEasy},
                                           Folder{"Medium", rater::Level::kMedium},
                                           Folder{"Hard", rater::Level::kHard}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// The set drops repeated lines, so two equal puzzles, even in different folders, leave fewer than
// 60 entries. Lines are compared as text: a puzzle with its digits renamed counts as a different
// one.
TEST(ShippedPuzzles, AreSixtyDifferentPuzzles) {
    std::set<std::string> lines;
    for (const char* folder : {"Easy", "Medium", "Hard"}) {
        for (int number = 1; number <= kPuzzlesPerLevel; ++number) {
            std::ifstream in{std::string(TESSARIN_SOURCE_DIR) + "/" + folder + "/" +
                             std::to_string(number) + ".txt"};
            std::string line;
            std::getline(in, line);
            lines.insert(line);
        }
    }
    EXPECT_EQ(lines.size(), static_cast<std::size_t>(3 * kPuzzlesPerLevel));
}

}  // namespace
}  // namespace tessarin
