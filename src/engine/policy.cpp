// The remedies by name, for the tools and tests that switch them.
#include "engine/policy.h"

#include <algorithm>

namespace tessarin::engine {

namespace {

using Remedies = SearchPolicy::Remedies;

// Each row ties a name to a pointer to member, so the table holds no on/off state: a caller
// applies a row to a policy of its own, as in policy.remedies.*(row.on) = false. Nothing checks
// the table against Remedies, so a bool added there without a row here compiles but cannot be
// found by name. Names must stay unique, since a lookup stops at the first match.
constexpr RemedySwitch kSwitches[] = {
    {"restarts", "a stalled count starts again, branching where its refutations happened",
     &Remedies::restarts},
    {"early-restart", "a count's first attempt stuck below a deep branch starts again early",
     &Remedies::early_restart},
    {"open-grids", "a count's first attempt on a grid with many open cells has a smaller budget",
     &Remedies::open_grids},
    {"places", "after a restart, a digit's two places in a unit are branched on as a cell",
     &Remedies::places},
    {"band-filling", "a stalled count asks whether every band and stack can still be filled",
     &Remedies::band_filling},
    {"crowded-units",
     "the later walk and the settling refute a unit of too few cells for its digits",
     &Remedies::crowded_units},
    {"settling", "a smallest completion the walk does not find is settled cell by cell",
     &Remedies::settling},
    {"asked-afresh", "a settling question that runs long is asked again with weights of its own",
     &Remedies::asked_afresh},
    {"digit-by-digit", "the settling asks about a cell's smaller digits one at a time",
     &Remedies::digit_by_digit},
    {"settling-walk", "the settling walks again from its cells once a question finds a digit",
     &Remedies::settling_walk},
    {"smaller-first", "the settling's questions try a cell's smaller digit first",
     &Remedies::smaller_first},
    {"first-walk", "a row-major walk before the count, for the smallest and a first completion",
     &Remedies::first_walk},
    {"hidden-pairs",
     "the settling's guided questions also take hidden pairs in boxes at every node",
     &Remedies::hidden_pairs},
    {"long-after-proof",
     "a settling question after a proof at its cell starts with the proof's attempt",
     &Remedies::long_after_proof},
    {"long-second-attempt", "a settling question its first attempt leaves open goes on long",
     &Remedies::long_second_attempt},
    {"open-questions", "a settling question's first attempt is longer the more cells are open",
     &Remedies::open_questions},
    {"stalled-pairs", "a count's first attempt takes hidden pairs in boxes once it has run long",
     &Remedies::stalled_pairs},
};

}  // namespace

// The span views the constant table itself, which lives as long as the program, so callers may
// keep it; its length follows the array's when rows are added.
std::span<const RemedySwitch> remedy_switches() {
    return kSwitches;
}

std::optional<RemedySwitch> find_remedy(std::string_view name) {
    // The match is exact, hyphens and case included: "open-grids" finds its row, while the
    // member's spelling "open_grids" finds none.
    const auto* found = std::find_if(std::begin(kSwitches), std::end(kSwitches),
                                     [name](const RemedySwitch& s) { return s.name == name; });
    // The end pointer is no row, so it must be ruled out before the dereference below.
    if (found == std::end(kSwitches)) return std::nullopt;
    // Returned as a copy, whose text views still point at string literals and so stay valid.
    return *found;
}

}  // namespace tessarin::engine
