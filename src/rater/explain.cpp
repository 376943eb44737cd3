// Sentences for the steps, built from what each step records: its unit, its pattern's cells
// and candidates (for a chain, its nodes in order, strong link first), its fish lines, and what
// it places or removes.
#include "rater/explain.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "rater/word_list.h"

namespace tessarin::rater {

namespace {

// "2, 4 or 7".
std::string listed_digits(Mask digits) {
    std::string text;
    // Each pass clears the lowest bit of rest, so the digits come out in ascending order. A digit
    // is the last when clearing it leaves nothing: for {2, 4, 7} the pieces are "2", ", 4" and "
    // or 7". A single digit gets no separator, and an empty mask gives an empty text.
    for (Mask rest = digits; rest != 0; rest &= static_cast<Mask>(rest - 1)) {
        const bool last = (rest & static_cast<Mask>(rest - 1)) == 0;
        if (!text.empty()) text += last ? " or " : ", ";
        text += std::to_string(lowest_digit(rest));
    }
    return text;
}

// The cells in order of first use, each named once: a pattern may record a cell in several entries
// with different digits, and the sentence should not repeat it.
std::string cells_of(const std::vector<Removal>& uses) {
    std::vector<std::string> cells;
    for (const Removal& use : uses) {
        const std::string cell = cell_name(use.cell);
        if (std::find(cells.begin(), cells.end(), cell) == cells.end()) cells.push_back(cell);
    }
    return listed(cells);
}

// Unlike cells_of this keeps every entry, repeats included, because each carries its own digits:
// two entries read like "r1c4:5 r2c4:7".
std::string candidates_of(const std::vector<Removal>& uses) {
    std::string text;
    for (const Removal& use : uses) {
        if (!text.empty()) text += ' ';
        text += cell_name(use.cell);
        text += ':';
        text += digits_text(use.digits);
    }
    return text;
}

// "a, b and c" for units of one kind: "rows 2 and 6".
std::string units_text(const std::vector<int>& units) {
    // The kind is read from the front unit below, so an empty list has to leave here.
    if (units.empty()) return "";
    std::vector<std::string> numbers;
    for (const int unit : units) {
        const std::string name = unit_name(unit);
        // A unit's name is its kind, a space and its number, so the text after the space is the
        // number: "row 2" gives "2". The word before the space is taken from the first unit alone
        // and stands for the whole list, which is why the units must be of one kind.
        numbers.push_back(name.substr(name.find(' ') + 1));
    }
    const std::string kind = unit_name(units.front()).substr(0, unit_name(units.front()).find(' '));
    return kind + (units.size() > 1 ? "s " : " ") + listed(numbers);
}

// One "loses" clause for each entry of the step's removals, so a cell entered twice is named
// twice.
std::string removals_text(const Step& step) {
    std::vector<std::string> items;
    for (const Removal& removal : step.removals) {
        items.push_back(cell_name(removal.cell) + " loses " + digits_text(removal.digits));
    }
    return listed(items);
}

// A step that places a digit has its cell set (zero or more) and is told by that placement alone;
// with a negative cell the step is told by its removals.
std::string move_text(const Step& step) {
    if (step.cell >= 0) return cell_name(step.cell) + " is " + std::to_string(step.digit);
    return removals_text(step);
}

// The union of the digits in the pattern's entries, and 0 when there are none. It sees only what
// the finder recorded in uses, not all the candidates the cells have on the board.
Mask digits_used(const Step& step) {
    Mask digits = 0;
    for (const Removal& use : step.uses) digits |= use.digits;
    return digits;
}

// A chain's nodes with their links: strong (=) and weak (-) in turn, strong first.
std::string chain_text(const Step& step) {
    std::string text;
    for (std::size_t index = 0; index < step.uses.size(); ++index) {
        // The link before an odd node is strong and the one before an even node is weak: nodes 0
        // to 3 read "a = b - c = d". The text is right only if uses keeps the nodes in chain order
        // with one entry to a node, as find_chain writes them.
        if (index > 0) text += index % 2 == 1 ? " = " : " - ";
        text += cell_name(step.uses[index].cell) + ":" + digits_text(step.uses[index].digits);
    }
    return text;
}

// Declared ahead because link_text and path_text call each other: a removal made by an inner chain
// tells that chain's paths, whose links may hold inner paths in turn. The recursion ends at links
// without any.
std::string path_text(const BranchPath& path, const Step& step);

// "r2c4 is 5 (the only place for 5 in box 2)", "r1c4 is 4 (its last candidate)", or for an
// inner chain's removal "r5c5 loses 3 [if it were 3: ...]".
std::string link_text(const ChainLink& link, const Step& step) {
    const std::string cell = cell_name(link.cell);
    const std::string digit = std::to_string(link.digit);
    // A placement with a unit is a hidden single there; a negative unit means that the cell had
    // come down to one candidate.
    if (link.placed) {
        return cell + " is " + digit +
               (link.unit >= 0
                    ? " (the only place for " + digit + " in " + unit_name(link.unit) + ")"
                    : " (its last candidate)");
    }
    // A link that is not a placement is a removal. Its inner paths all start from the assumption
    // that the removed digit is true in this cell, so each is introduced by the same "if it were".
    std::string text = cell + " loses " + digit;
    for (const BranchPath& inner : link.inner) {
        text += " [if it were " + digit + ": " + path_text(inner, step) + "]";
    }
    return text;
}

// A contradiction is told by the cell or the digit and unit where it shows. A path that ends in
// the removals takes their text from the step, which is why the step is handed down through
// link_text and path_text.
std::string end_text(const BranchPath& path, const Step& step) {
    switch (path.end) {
        case PathEnd::kEmptyCell:
            return cell_name(path.end_cell) + " has no candidate left";
        case PathEnd::kNoPlace:
            return std::to_string(path.end_digit) + " has no place left in " +
                   unit_name(path.end_unit);
        case PathEnd::kRemovals:
            break;
    }
    return removals_text(step);
}

// The links of the path in order, then its end: "r2c4 is 5 (...), then r1c5 loses 4".
std::string path_text(const BranchPath& path, const Step& step) {
    std::string text;
    // Every link is followed by ", then ", the last one too, since the end always comes after it.
    // A path without links is its end alone.
    for (const ChainLink& link : path.links) text += link_text(link, step) + ", then ";
    return text + end_text(path, step);
}

// ": if r3c7 is 2, r2c4 is 5 (...), then r1c5 loses 4; if r3c7 is 4, ..." for the branches of a
// forcing chain; from the branch ends alone when no paths were traced.
std::string branches_text(const Step& step) {
    std::string text;
    // The text continues a sentence begun by the caller, so the first branch opens with a colon
    // and the later ones with semicolons, and no period is added.
    for (const BranchPath& path : step.branch_paths) {
        text += (text.empty() ? ": if " : "; if ") + cell_name(path.cell) + " is " +
                std::to_string(path.digit) + ", " + path_text(path, step);
    }
    // Traced paths say more than the branch ends, so the ends are read only when there are no
    // paths.
    if (!step.branch_paths.empty()) return text;
    std::vector<std::string> ends;
    for (const BranchEnd& end : step.branch_ends) {
        std::string item = cell_name(end.cell) + "=" + std::to_string(end.digit);
        // The contradiction is tested before the cause: a branch that refutes itself supports any
        // conclusion and needs no placement to account for the removal. Of the others, a cause
        // cell of zero or more names the placement responsible, and a negative one leaves only the
        // chain inside the branch.
        if (end.contradiction) {
            item += " contradicts itself";
        } else if (end.cause_cell >= 0) {
            item += " places " + cell_name(end.cause_cell) + "=" + std::to_string(end.cause_digit);
        } else {
            item += " removes it through a chain inside the branch";
        }
        ends.push_back(item);
    }
    // With neither paths nor ends the result is empty, and the caller's sentence still reads on to
    // its period.
    return ends.empty() ? "" : "; " + listed(ends);
}

// The techniques whose uses are nodes joined by strong and weak links in turn, the form chain_text
// prints. Forcing chains record the candidates they start from instead and have their own
// sentences in explain_step.
bool is_chain(Technique technique) {
    return technique == Technique::kXChain || technique == Technique::kXYChain ||
           technique == Technique::kAlternatingChain;
}

// For locked candidates, the other unit the pattern's cells share: the line of a box's
// candidates, or the box of a line's.
int shared_unit(const Step& step) {
    // Without cells there is no second unit to work out, so the step's own unit is returned.
    if (step.uses.empty()) return step.unit;
    const int first = step.uses.front().cell;
    // Units below kFirstBoxUnit are rows and columns. A line's candidates confined to one box
    // share the box of any of them, so the first cell is enough.
    if (step.unit < kFirstBoxUnit) return kFirstBoxUnit + box_of_cell(first);
    // Here the unit is a box, and the cells share a row or a column. Only the row is tested: r1c1
    // and r1c3 give row 1, while r1c1 and r3c1 fail the test and are taken to share column 1.
    // Cells that shared no line would still be given the first cell's column.
    const bool one_row = std::all_of(step.uses.begin(), step.uses.end(), [&](const Removal& use) {
        return row_of(use.cell) == row_of(first);
    });
    return one_row ? row_of(first) : kFirstColumnUnit + column_of(first);
}

// Fish are known by what the step records, not by their technique, so a step with base lines gets
// the fish wording in explain_step and staged_hint unless an earlier case there has taken it.
bool is_fish(const Step& step) {
    return !step.base_units.empty();
}

// The row, column or box that holds every cell the step uses; -1 when none does.
int unit_of_uses(const Step& step) {
    // Units are tried in number order, rows, then columns, then boxes, and the first that fits
    // wins. Cells r1c1 and r1c3 lie in both row 1 and box 1 and are reported as row 1. The answer
    // means something only for a step with uses: over an empty list the test holds at once and
    // gives unit 0.
    for (int unit = 0; unit < kUnits; ++unit) {
        const auto& cells = kTables.cells[static_cast<std::size_t>(unit)];
        const bool all = std::all_of(step.uses.begin(), step.uses.end(), [&](const Removal& use) {
            return std::find(cells.begin(), cells.end(), use.cell) != cells.end();
        });
        if (all) return unit;
    }
    return -1;
}

// The uniqueness patterns past the unique rectangles of types 1, 2 and 4: a rectangle's corners
// or a loop's cells (then the cells of the subset they join), or the cells off a bivalue grave
// with the digits that take them off it (then the subset's cells).
std::vector<Removal> uses_between(const Step& step, std::size_t first, std::size_t last) {
    // Both bounds are cut to the size of uses, last before first, so the range can be neither
    // reversed nor past the end. With five uses, asking for 4 to 9 gives one entry and asking for
    // 6 to 9 gives none.
    last = std::min(last, step.uses.size());
    first = std::min(first, last);
    return {step.uses.begin() + static_cast<std::ptrdiff_t>(first),
            step.uses.begin() + static_cast<std::ptrdiff_t>(last)};
}

// The digits that every entry holds. The start value is all digits, so an empty list returns all
// of them, not 0.
Mask common_digits(const std::vector<Removal>& uses) {
    Mask common = kAllDigits;
    for (const Removal& use : uses) common &= use.digits;
    return common;
}

// "r1c4 or r2c4".
std::string either_of(const std::vector<Removal>& uses) {
    std::string text;
    for (std::size_t index = 0; index < uses.size(); ++index) {
        if (index > 0) text += index + 1 == uses.size() ? " or " : ", ";
        text += cell_name(uses[index].cell);
    }
    return text;
}

// The cells of a swap and the ones of them holding more than its two digits.
std::string swap_text(const std::vector<Removal>& cells, Mask pair, const std::string& name,
                      const std::string& exit) {
    // The sentence stops after the caller's exit without a period: explain_swap adds either the
    // removals or the text of the subset.
    return "Were " + cells_of(cells) + " (" + name + ": " + candidates_of(cells) + ") only " +
           digits_text(pair) +
           ", two to a unit, the two digits could swap for a second solution; " + "so " + exit;
}

// The cells with extra digits act together as one cell that holds one of them. With extras {3, 7}
// and subset cells {3, 8} and {7, 8}, that is three cells for the digits 3, 7 and 8, so the rest
// of the unit loses all three. The text opens with a semicolon to continue the sentence from
// explain_swap or explain_grave, and it needs the step's unit set.
std::string subset_text(const Step& step, const std::vector<Removal>& subset, Mask extra) {
    Mask digits = extra;
    for (const Removal& use : subset) digits |= use.digits;
    return "; with " + cells_of(subset) + " that makes a naked subset of " + digits_text(digits) +
           " in " + unit_name(step.unit) + ", whose other cells lose them: " + removals_text(step) +
           ".";
}

// The first pattern_cells entries of uses are the rectangle or loop, and the rest are the subset's
// cells. The caller gives the count because nothing in the entries marks the border.
std::string explain_swap(const Step& step, std::size_t pattern_cells) {
    const std::string name{technique_name(step.technique)};
    const std::vector<Removal> cells = uses_between(step, 0, pattern_cells);
    // The swap's two digits are not recorded, so they are recovered as the digits common to all
    // its cells: {2, 5}, {2, 5}, {2, 5, 7} and {2, 5, 7} give {2, 5}. A cell holding only the pair
    // keeps a shared extra digit, like the 7 here, out of the result.
    const Mask pair = common_digits(cells);
    std::vector<Removal> roof;
    Mask extra = 0;
    for (const Removal& use : cells) {
        // The pair is common to all the cells, so one whose digits differ from it holds more.
        // Those cells form the roof, and extra gathers what they hold beyond the pair: {2, 5, 7}
        // adds 7.
        if (use.digits == pair) continue;
        roof.push_back(use);
        extra |= static_cast<Mask>(use.digits & ~pair);
    }
    switch (step.technique) {
        case Technique::kUniqueLoop1:
            return swap_text(cells, pair, name, either_of(roof) + " holds another digit: ") +
                   removals_text(step) + ".";
        case Technique::kUniqueLoop2:
            return swap_text(cells, pair, name,
                             either_of(roof) + " holds " + digits_text(extra) +
                                 ", and a cell that sees them all loses it: ") +
                   removals_text(step) + ".";
        // The unit named here is the one where one digit of the pair is confined to the roof
        // cells, so the step must carry it.
        case Technique::kUniqueLoop4:
            return swap_text(cells, pair, name,
                             either_of(roof) + " holds another digit; in " + unit_name(step.unit) +
                                 " one of them holds the digit that has " +
                                 "no other place there, so neither holds the other: ") +
                   removals_text(step) + ".";
        // The type 3 patterns, rectangle and loop, come here. They are the ones with entries after
        // the pattern's cells, which subset_text joins to the roof's extra digits.
        default:
            return swap_text(cells, pair, name,
                             either_of(roof) + " holds one of " + digits_text(extra)) +
                   subset_text(step, uses_between(step, pattern_cells, step.uses.size()), extra);
    }
}

std::string explain_grave(const Step& step) {
    const std::string name{technique_name(step.technique)};
    // For type 3 the length is the size of the subset, with the cells off the pattern counted as
    // one, so length - 1 entries at the end of uses are subset cells. With length 3 and four uses,
    // the last two are the subset and the first two are off the pattern. The other types have no
    // such tail.
    const std::size_t subset_cells =
        step.technique == Technique::kBugType3 ? static_cast<std::size_t>(step.length - 1) : 0;
    const std::vector<Removal> off =
        uses_between(step, 0, step.uses.size() - std::min(subset_cells, step.uses.size()));
    // These entries already hold just the digits beyond the pattern, so nothing has to be taken
    // out first, unlike in explain_swap.
    Mask extra = 0;
    for (const Removal& use : off) extra |= use.digits;
    const std::string opening =
        "Without " + candidates_of(off) +
        " every empty cell would hold two digits and every digit two places in each unit, a " +
        "pattern with two solutions (" + name + "); so ";
    switch (step.technique) {
        case Technique::kBugType2:
            return opening + either_of(off) + " is " + digits_text(extra) +
                   ", and a cell that sees them all loses it: " + removals_text(step) + ".";
        case Technique::kBugType4:
            return opening + either_of(off) + " holds its digit beyond the pattern; in " +
                   unit_name(step.unit) +
                   " the other holds the digit they share, which has no other place there, so " +
                   "neither holds its last digit of the pattern: " + removals_text(step) + ".";
        // Type 3: the entries after the cells off the pattern are the subset that their extra
        // digits complete.
        default:
            return opening + either_of(off) + " holds one of " + digits_text(extra) +
                   subset_text(step, uses_between(step, off.size(), step.uses.size()), extra);
    }
}

}  // namespace

// The switch gives a technique its own sentence where it has one. A case that leaves the switch by
// break, because the step lacks the shape its sentence needs, goes on to the wordings below, which
// depend on what the step records; the last of them fits any pattern. A new technique therefore
// gets a sentence even before it has a case.
std::string explain_step(const Step& step) {
    const std::string name{technique_name(step.technique)};
    const std::string digit = std::to_string(step.digit);
    switch (step.technique) {
        case Technique::kFullHouse:
            return cell_name(step.cell) + " is the last empty cell of " + unit_name(step.unit) +
                   ", so it takes the missing " + digit + ".";
        case Technique::kHiddenSingle:
            return digit + " has one place left in " + unit_name(step.unit) + ", " +
                   cell_name(step.cell) + ", so " + cell_name(step.cell) + " is " + digit + ".";
        case Technique::kNakedSingle:
            return cell_name(step.cell) + " has one candidate left, " + digit + ", so it is " +
                   digit + ".";
        // The step's unit is where the digit is confined, and shared_unit finds the one that loses
        // it. With the 5s of box 1 only in r1c1 and r1c3, the unit is box 1 and the shared one row
        // 1; claiming runs the other way, from a line to a box.
        case Technique::kPointing:
        case Technique::kDirectPointing:
        case Technique::kClaiming:
        case Technique::kDirectClaiming:
            return "In " + unit_name(step.unit) + " the " + digits_text(digits_used(step)) +
                   "s lie only in " + cells_of(step.uses) + ", all in " +
                   unit_name(shared_unit(step)) + " (" + name + "), so the rest of " +
                   unit_name(shared_unit(step)) + " loses it: " + removals_text(step) + ".";
        case Technique::kNakedPair:
        case Technique::kNakedTriple:
        case Technique::kNakedQuad:
            return cells_of(step.uses) + " of " + unit_name(step.unit) + " hold only " +
                   digits_text(digits_used(step)) + " between them (" + name +
                   "), so the cells that see them all lose those digits: " + removals_text(step) +
                   ".";
        // The digits named come from uses, so for a hidden subset its entries must hold the
        // subset's digits only. The cells' other candidates belong in the removals.
        case Technique::kHiddenPair:
        case Technique::kDirectHiddenPair:
        case Technique::kHiddenTriple:
        case Technique::kDirectHiddenTriple:
        case Technique::kHiddenQuad:
            return "In " + unit_name(step.unit) + " the digits " + digits_text(digits_used(step)) +
                   " can go only in " + cells_of(step.uses) + " (" + name +
                   "), so those cells lose their other candidates: " + removals_text(step) + ".";
        case Technique::kXYWing:
        case Technique::kXYZWing:
            // The order of uses carries the roles: the pivot first, then the two pincers. With
            // another number of entries the step gets the general pattern sentence at the end.
            if (step.uses.size() == 3) {
                return "Pivot " + candidates_of({step.uses[0]}) + " sees pincers " +
                       candidates_of({step.uses[1]}) + " and " + candidates_of({step.uses[2]}) +
                       " (" + name +
                       "): whichever digit the pivot holds, one of them holds the digit they "
                       "share, so a cell that sees them all loses it: " +
                       removals_text(step) + ".";
            }
            break;
        case Technique::kForcingChain:
        case Technique::kNestedForcingChain:
            // A forcing chain has three forms, told apart by uses. One candidate alone is an
            // assumption that was refuted; one cell with several digits branches over its
            // candidates; several entries branch over the places of a digit. This test comes first
            // because the next one, a single entry, would accept it as well.
            if (step.uses.size() == 1 && count_digits(step.uses[0].digits) == 1) {
                return "Assuming " + cell_name(step.uses[0].cell) + " is " +
                       digits_text(step.uses[0].digits) + ", the singles" +
                       (step.technique == Technique::kNestedForcingChain
                            ? " and the forcing chains inside the branch"
                            : "") +
                       " lead to a contradiction within " + std::to_string(step.length) +
                       " rounds (" + name + ")" +
                       (step.branch_paths.size() == 1
                            ? ": " + path_text(step.branch_paths.front(), step) + "; so "
                            : ", so ") +
                       removals_text(step) + ".";
            }
            if (step.uses.size() == 1) {
                return "Whichever candidate " + cell_name(step.uses[0].cell) + " holds (" +
                       listed_digits(step.uses[0].digits) +
                       "), following it through the singles gives the same (" + name + ")" +
                       branches_text(step) + ". So " + removals_text(step) + ".";
            }
            return "Wherever " + digits_text(digits_used(step)) + " goes among " +
                   cells_of(step.uses) + ", following it through the singles gives the same (" +
                   name + ")" + branches_text(step) + ". So " + removals_text(step) + ".";
        case Technique::kDigitForcingChain:
            // A traced path tells each placement in turn. Without one, the sentence below is built
            // from the removal and the cells placed.
            if (step.branch_paths.size() == 1) {
                const BranchPath& path = step.branch_paths.front();
                const std::string assumed = std::to_string(path.digit);
                return "Assuming " + cell_name(path.cell) + " is " + assumed +
                       " and following only the " + assumed + "s (" + name +
                       "): " + path_text(path, step) + "; so " + removals_text(step) + ".";
            }
            if (step.removals.size() == 1) {
                // The candidate removed is the one assumed true, so it supplies both the cell and
                // the digit of the assumption. The finder records exactly one removal, the first
                // cell it placed.
                const std::string assumed = digits_text(step.removals.front().digits);
                return "Assuming " + cell_name(step.removals.front().cell) + " is " + assumed +
                       " and following only the " + assumed + "s through " + cells_of(step.uses) +
                       ", some unit is left without a place for " + assumed + " (" + name +
                       "); so " + removals_text(step) + ".";
            }
            break;
        case Technique::kUniqueRectangle3:
            // A rectangle has four corners whatever else the step records, so entries from the
            // fifth on are the subset's.
            return explain_swap(step, 4);
        case Technique::kUniqueLoop1:
        case Technique::kUniqueLoop2:
        case Technique::kUniqueLoop3:
        case Technique::kUniqueLoop4:
            // For a loop, length is the number of its cells. The field has other meanings
            // elsewhere: links for a chain, rounds for a forcing chain, the subset's size for
            // kBugType3.
            return explain_swap(step, static_cast<std::size_t>(step.length));
        case Technique::kBugType2:
        case Technique::kBugType3:
        case Technique::kBugType4:
            return explain_grave(step);
        default:
            break;
    }
    if (is_fish(step)) {
        const std::string digits = digits_text(digits_used(step));
        // Fins change both halves of the sentence: the digit may also lie in the fins, and only
        // cells in the fins' box that see them lose it. Without fins the cover lines lose it
        // everywhere outside the base lines: with base rows 2 and 6 and cover columns 3 and 7,
        // "columns 3 and 7 outside rows 2 and 6 lose 5".
        const bool finned = step.technique == Technique::kFinnedXWing ||
                            step.technique == Technique::kFinnedSwordfish;
        const std::string covers = units_text(step.cover_units);
        return "The " + digits + "s of " + units_text(step.base_units) + " lie only in " + covers +
               (finned ? " or in fins inside one box" : "") + " (" + name + ": " +
               candidates_of(step.uses) + "), so " +
               (finned ? "the cells of " + covers + " that share the fins' box and see them"
                       : covers + " outside " + units_text(step.base_units)) +
               " lose " + digits + ": " + removals_text(step) + ".";
    }
    if (is_chain(step.technique)) {
        return "The chain " + chain_text(step) + " (" + name +
               ", = strong, - weak) makes one of its ends true, so what sees both is false: " +
               removals_text(step) + ".";
    }
    // The last two sentences go through move_text, so they serve steps that place a digit as well
    // as steps that remove some.
    if (step.uses.empty()) return name + ": " + move_text(step) + ".";
    return "The pattern " + candidates_of(step.uses) + " (" + name + ") gives " + move_text(step) +
           ".";
}

// Splits the technique's name at its hyphens and writes the words one by one, each looking back
// only at the word before it. The words "xy" and "wing" become "XY-Wing", "hidden" and "single"
// become "Hidden single", and "bug" followed by "type" takes a space, since "type" is not a joined
// word.
std::string technique_title(Technique technique) {
    // Letters standing for words ("x", "xy", "als") are written in capitals and joined by a
    // hyphen to the wing or chain they name ("XY-Wing"); every other word follows a space.
    static constexpr std::array<std::string_view, 7> kLetterWords = {"x",   "xy",  "xyz", "w",
                                                                     "als", "bug", "xz"};
    static constexpr std::array<std::string_view, 2> kJoinedWords = {"wing", "chain"};
    const std::string_view name = rater::technique_name(technique);
    std::string title;
    bool after_letters = false;
    for (std::size_t start = 0; start <= name.size();) {
        std::size_t end = name.find('-', start);
        if (end == std::string_view::npos) end = name.size();
        const std::string_view word = name.substr(start, end - start);
        // After the last word end is the size of the name, so start passes it and the loop stops.
        start = end + 1;
        const bool letters =
            std::find(kLetterWords.begin(), kLetterWords.end(), word) != kLetterWords.end();
        const bool joined = after_letters &&
                            (letters || std::find(kJoinedWords.begin(), kJoinedWords.end(), word) !=
                                            kJoinedWords.end());
        if (!title.empty()) title += joined ? '-' : ' ';
        for (std::size_t at = 0; at < word.size(); ++at) {
            // Letter words are capitals throughout. Of the other words, only the first of the
            // title and one joined by a hyphen get a capital, and only on their first character.
            const bool capital = letters || (at == 0 && (title.empty() || joined));
            const char c = word[at];
            // Only a to z are shifted, so digits, as in a type number, pass through unchanged.
            title += capital && c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        }
        after_letters = letters;
    }
    return title;
}

// Three hints that give away more each time: the technique and roughly where to look, then the
// pattern's candidates, then the move itself.
StagedHint staged_hint(const Step& step) {
    StagedHint hint;
    std::string where;
    const bool forcing = step.technique == Technique::kForcingChain ||
                         step.technique == Technique::kNestedForcingChain;
    // The places are tried from the most telling to the vaguest, and the first that fits is used.
    // A forcing chain whose cells share no unit falls through to the box of its first cell, and a
    // step with nothing recorded gets no place at all.
    if (step.unit >= 0) {
        where = " in " + unit_name(step.unit);
    } else if (is_fish(step)) {
        where = " on " + digits_text(digits_used(step)) + " in " + units_text(step.base_units);
    } else if (step.technique == Technique::kDigitForcingChain && !step.removals.empty()) {
        // It follows one digit from the candidate it removes.
        where = " on " + digits_text(step.removals.front().digits) + " from " +
                cell_name(step.removals.front().cell);
    } else if (forcing && step.uses.size() == 1) {
        // A forcing chain starts from a cell's candidates, or from a digit's places in a unit.
        where = " from " + cell_name(step.uses.front().cell);
    } else if (forcing && unit_of_uses(step) >= 0) {
        where =
            " from the " + digits_text(digits_used(step)) + "s of " + unit_name(unit_of_uses(step));
    } else if (!step.uses.empty()) {
        where = " around " + unit_name(kFirstBoxUnit + box_of_cell(step.uses.front().cell));
    } else if (step.cell >= 0) {
        where = " at " + cell_name(step.cell);
    }
    const std::string title = technique_title(step.technique);
    // "an X-Wing", "an ALS-XZ", "a hidden single": by the sound of the title's first letter.
    const bool vowel_sound =
        std::string_view("AEIOXaeio").find(title.front()) != std::string_view::npos;
    std::string lower_title = title;
    // A small second letter marks an ordinary word, which loses its capital inside the sentence:
    // "Hidden single" becomes "hidden single". In "X-Wing" the second character is a hyphen and in
    // "ALS-XZ" a capital, so both stay as they are.
    if (lower_title.size() > 1 && lower_title[1] >= 'a' && lower_title[1] <= 'z') {
        lower_title[0] = static_cast<char>(lower_title[0] - 'A' + 'a');
    }
    // The article was chosen from the title before its first letter was made small. X counts as a
    // vowel because its name starts with one, and U does not, which gives "a unique". The place
    // brings its own leading space, so an empty one leaves no gap before the period.
    hint.look = std::string("Look for ") + (vowel_sound ? "an " : "a ") + lower_title + where + ".";
    // A step without pattern entries, such as a single, is pointed to by the cell it fills.
    hint.pattern = step.uses.empty() ? "The cell: " + cell_name(step.cell) + "."
                                     : "The pattern: " + candidates_of(step.uses) + ".";
    hint.move = "So " + move_text(step) + ".";
    return hint;
}

}  // namespace tessarin::rater
