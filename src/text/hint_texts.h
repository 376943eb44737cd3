// The fixed texts of the game's hints that the rater's staged hint does not give: a wrong
// digit, a solved grid, a position no technique moves, and the keys. In a template, {digit},
// {cell} and {cells} stand for what the hint is about.
#pragma once

#include <string_view>

namespace tessarin::text {

inline constexpr std::string_view kHintWrongOne = "{cells} holds a digit the solution does not.";
inline constexpr std::string_view kHintWrongMany = "{cells} hold digits the solution does not.";
inline constexpr std::string_view kHintWrongApply = "Enter clears it; then ask again.";
inline constexpr std::string_view kHintSolved = "The grid is solved: nothing left to hint.";
inline constexpr std::string_view kHintNoStep =
    "No technique of the ladder applies here; the solution has {digit} in {cell}.";

inline constexpr std::string_view kHintApply = "Enter applies it.";
inline constexpr std::string_view kHintMore = "H again shows more.";

}  // namespace tessarin::text
