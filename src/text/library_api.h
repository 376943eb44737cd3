// The fixed texts of the library's errors that no tool writes (the rest are the tools' own).
#pragma once

#include <string_view>

namespace tessarin::text {

inline constexpr std::string_view kNoPuzzle = "no puzzle: the text is empty or a comment";
inline constexpr std::string_view kSeveralPuzzles = "more than one puzzle in the text";
inline constexpr std::string_view kCountLimit = "the limit of a count must be 1 or more";

}  // namespace tessarin::text
