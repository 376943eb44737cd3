// The fixed texts of the game's hints. In a template, {digit}, {digits}, {unit}, {cell} and
// {cells} stand for what the step is about.
#pragma once

#include <string_view>

namespace tessarin::text {

inline constexpr std::string_view kHintWrongOne = "{cells} holds a digit the solution does not.";
inline constexpr std::string_view kHintWrongMany = "{cells} hold digits the solution does not.";
inline constexpr std::string_view kHintWrongApply = "Enter clears it; then ask again.";
inline constexpr std::string_view kHintSolved = "The grid is solved: nothing left to hint.";
inline constexpr std::string_view kHintNoStep =
    "No technique of the ladder applies here; the solution has {digit} in {cell}.";

inline constexpr std::string_view kHintLook = "{technique}: look at {unit}.";
inline constexpr std::string_view kHintPattern = "The highlighted cells form the pattern.";
inline constexpr std::string_view kHintPlace = "Place {digit} in {cell}.";
inline constexpr std::string_view kHintRemove = "Remove {removals}.";
inline constexpr std::string_view kHintRemoval = "{digits} from {cell}";
inline constexpr std::string_view kHintRemovalsApart = "; ";
inline constexpr std::string_view kHintDigitArea = "digit {digits}";
inline constexpr std::string_view kHintAroundArea = "the cells around {cell}";
inline constexpr std::string_view kHintApply = "Enter applies it.";
inline constexpr std::string_view kHintMore = "H again shows more.";

inline constexpr std::string_view kWhyFullHouse =
    "{cell} is the last empty cell of {unit}, which still lacks {digit}.";
inline constexpr std::string_view kWhyHiddenSingle = "{digit} has no other place in {unit}.";
inline constexpr std::string_view kWhyNakedSingle =
    "Every other digit is already in the row, column or box of {cell}.";
inline constexpr std::string_view kWhyPointing =
    "In {unit} the {digits} can only go in the highlighted cells, all on one line, so the rest "
    "of that line cannot hold it.";
inline constexpr std::string_view kWhyClaiming =
    "In {unit} the {digits} can only go in the highlighted cells, all in one box, so the rest "
    "of that box cannot hold it.";
inline constexpr std::string_view kWhyNakedSubset =
    "The highlighted cells of {unit} hold only the digits {digits} between them, so those "
    "digits go there and nowhere else in {unit}.";
inline constexpr std::string_view kWhyHiddenSubset =
    "In {unit} some digits can only go in the highlighted cells, so those cells hold nothing "
    "else.";
inline constexpr std::string_view kWhyFish =
    "The {digits} is confined to the highlighted cells along parallel lines, so it fills the "
    "crossing lines from them and leaves the other cells there.";
inline constexpr std::string_view kWhySingleDigit =
    "Whichever way the {digits} falls in the highlighted cells, one of them takes it, and "
    "every cell that sees those ends loses it.";
inline constexpr std::string_view kWhyWing =
    "Whatever the highlighted cells hold, one of them takes the digit removed, and the cells "
    "changed see them.";
inline constexpr std::string_view kWhyUniqueness =
    "Otherwise the highlighted cells could swap their digits for a second solution, and the "
    "puzzle has only one.";
inline constexpr std::string_view kWhyChain =
    "Along the highlighted chain one end or the other is true, and the cells changed see both "
    "ends.";
inline constexpr std::string_view kWhyForcing =
    "Every choice in the highlighted cells leads by singles to the same result, or the "
    "opposite leads to a contradiction.";

}  // namespace tessarin::text
