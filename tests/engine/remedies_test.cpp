// Every remedy of the search earns its place: for each, a grid that needs it, answered within a
// bound with the remedy on and taking at least a third more than that bound with it switched
// off through the policy, so the margin is checked, not assumed. The remedies are switched by
// the names the tools take.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <set>
#include <string>

#include "engine/engine.h"
#include "engine/policy.h"
#include "solver/grid_factory.h"

namespace tessarin {
namespace {

using engine::SearchPolicy;

enum class Target { kCount, kSmallest };

std::uint64_t nodes_for(const Grid& grid, Target target, const SearchPolicy& policy) {
    SearchEffort effort;
    if (target == Target::kCount) {
        count_solutions(grid, 2, nullptr, &effort, policy);
    } else {
        smallest_completion(grid, policy, &effort);
    }
    return effort.nodes;
}

TEST(Remedies, EachKeepsAGridThatNeedsItWellWithinBound) {
    struct Case {
        const char* remedy;
        Target target;
        const char* grid;
        std::uint64_t bound;
        // Remedies switched off in both runs: ones that would keep the grid from needing it.
        std::array<const char*, 4> also_off{};
    };
    const Case cases[] = {
        // Several completions; the first attempt is trapped below a branch with none.
        {"restarts", Target::kCount,
         "020000631000000000000400000000000000000040000000750490000000000000006083000000000",
         2'200},
        // The first attempt is trapped below a deep branch, refuting one subtree again and
        // again.
        {"early-restart",
         Target::kCount,
         "000000030000000000000000000000000000000000005009001204080000000070610080016007000",
         800,
         {"open-grids", "stalled-pairs"}},
        // An open grid whose first attempt keeps coming back to shallow branches, so that it is
        // never stuck below a deep one, and runs to its budget.
        {"open-grids", Target::kCount,
         "002000000000000008000000000400000006900000000000000004846100000000000100000000200", 300},
        // After the restart the refutations lie where cells keep many candidates.
        {"places", Target::kCount,
         "000002000000080007000004000000028000004000000008040500000000000000000000000000482",
         1'000},
        // Digits that each have a way through a band, but not all at once, in a first attempt
        // that runs to its budget.
        {"band-filling",
         Target::kCount,
         "520000100600000000000000000000000014900401200030805000000052400000000000000010000",
         1'000,
         {"early-restart", "open-grids", "stalled-pairs"}},
        // A digit early in the top rows leaves three digits two cells far below.
        {"crowded-units", Target::kSmallest,
         "000000000000007000000000300130000200200000000050000000000000000000000070002008000", 300},
        // The walk after the count is trapped below an early cell with no completion.
        {"settling", Target::kSmallest,
         "000000000050000006000000000600000008000705340000000009901800000008190000000000000",
         2'500},
        // A question's weights, learned on the questions before it, lead its proof astray, when
        // one question asks for every smaller digit at once.
        {"asked-afresh",
         Target::kSmallest,
         "000000000000400698000000000050000010000000804000000900008600000006850000004900000",
         4'500,
         {"digit-by-digit", "smaller-first", "hidden-pairs", "long-second-attempt"}},
        // Questions for every smaller digit at once find completions one digit smaller each.
        {"digit-by-digit",
         Target::kSmallest,
         "000000000000000009000000500000700300003000000090000000009840000000100030804000700",
         700,
         {"hidden-pairs"}},
        // The questions at the first cells pass the trap that kept the walk from the smallest
        // completion, and the questions at the cells after them each search anew.
        {"settling-walk",
         Target::kSmallest,
         "000000000009800000700000000000000000000000000020000000000000160961080007050002000",
         650,
         {"hidden-pairs"}},
        // The walk from the cells settled so far meets the smallest completion past early dead
        // ends, at a rate at which the first walk gives up.
        {"settling-walk",
         Target::kSmallest,
         "800000000002000000007000000000000000000000000060000000006500000200000090050003214",
         500,
         {"hidden-pairs"}},
        // Questions whose completions have larger digits than they need at the cells after
        // theirs, each of which then needs a question of its own.
        {"smaller-first",
         Target::kSmallest,
         "000100000000000000000000000007600000086200000000000000070510000000080490260000000",
         1'000,
         {"hidden-pairs", "long-after-proof", "long-second-attempt", "open-questions"}},
        // Many completions: the walk meets the smallest at once, where a count to two does not.
        {"first-walk", Target::kSmallest,
         "500000000000000008000004000007000084408000000000003500874900000000000010000000090", 100},
        // Several completions, found by the adversary: the settling's proofs that smaller digits
        // have no completion at its early cells take five times the nodes without hidden pairs.
        {"hidden-pairs", Target::kSmallest,
         "090000000000900000000001500000590000000020000000300000000030000920000005000000006", 500},
        // Four digits of one early cell each need a proof that no completion has them, and the
        // short attempts of each question before its long one are spent in vain.
        {"long-after-proof",
         Target::kSmallest,
         "090006000000000000002000800000000000000000000000237900000000700089000002030009008",
         1'200,
         {"long-second-attempt", "open-questions", "hidden-pairs"}},
        // A question whose first attempt gives up needs a proof, which a short second attempt
        // only begins.
        {"long-second-attempt",
         Target::kSmallest,
         "500000000000010800002003000000302000000500010000000000000800000000090000000000000",
         900,
         {"open-questions", "hidden-pairs"}},
        // Open boards, whose questions meet a completion just past the short first attempt.
        {"open-questions",
         Target::kSmallest,
         "000000000000100000000009200000001000700000000000000000000000000100450000000300000",
         700,
         {"hidden-pairs"}},
        // No completion, found by the adversary: the first attempt of the count refutes the grid
        // to the end of its budget without hidden pairs.
        {"stalled-pairs", Target::kCount,
         "000000000006007200000000104003000000070006002000000461150003000000002045400600000",
         1'000},
    };
    std::set<std::string> pinned;
    for (const Case& c : cases) {
        const std::optional<engine::RemedySwitch> remedy = engine::find_remedy(c.remedy);
        ASSERT_TRUE(remedy.has_value()) << c.remedy;
        pinned.insert(c.remedy);
        const Grid grid = testing::grid_of(c.grid);
        SearchPolicy with_policy;
        for (const char* also_off : c.also_off) {
            if (also_off == nullptr) continue;
            const std::optional<engine::RemedySwitch> other = engine::find_remedy(also_off);
            ASSERT_TRUE(other.has_value()) << also_off;
            with_policy.remedies.*other->on = false;
        }
        const std::uint64_t with = nodes_for(grid, c.target, with_policy);
        SearchPolicy without_policy = with_policy;
        without_policy.remedies.*remedy->on = false;
        const std::uint64_t without = nodes_for(grid, c.target, without_policy);
        EXPECT_LE(with, c.bound) << c.remedy;
        // The bound at least 25% under what the grid takes without the remedy.
        EXPECT_LE(4 * c.bound, 3 * without) << c.remedy << ": " << without << " nodes without it";
    }
    // Every remedy the tools can switch off is pinned by a row.
    for (const engine::RemedySwitch& remedy : engine::remedy_switches()) {
        EXPECT_TRUE(pinned.contains(std::string(remedy.name))) << remedy.name;
    }
}

// Whatever is switched off, the answers stay exact: only the work changes.
TEST(Remedies, SwitchedOffLeaveTheAnswersAsTheyAre) {
    const char* const lines[] = {
        "020000600400020000100000000000000000008000000000000000000000094013060000009000002",
        "000000000000007000000000300130000200200000000050000000000000000000000070002008000",
        "000000000000400698000000000050000010000000804000000900008600000006850000004900000",
        // No completion.
        "000000000000200000060007300000000080800000026256004000030000000005000600000825000",
        // One completion.
        "000000010400000000020000000000050407008000300001090000300400200050100000000806000",
    };
    for (const char* line : lines) {
        const Grid grid = testing::grid_of(line);
        const int completions = count_solutions(grid, 2, nullptr);
        const std::optional<Grid> smallest = smallest_completion(grid);
        for (const engine::RemedySwitch& remedy : engine::remedy_switches()) {
            if (remedy.name == "restarts" || remedy.name == "settling") continue;  // too slow here
            SearchPolicy policy;
            policy.remedies.*remedy.on = false;
            EXPECT_EQ(count_solutions(grid, 2, nullptr, nullptr, policy), completions)
                << remedy.name << " " << line;
            EXPECT_EQ(smallest_completion(grid, policy), smallest) << remedy.name << " " << line;
            EXPECT_EQ(find_completion(grid, nullptr, policy).has_value(), completions > 0)
                << remedy.name << " " << line;
        }
    }
}

}  // namespace
}  // namespace tessarin
