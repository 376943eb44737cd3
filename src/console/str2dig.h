// The conversion of a typed token into a number, as the game's prompts use it.
#pragma once

#include <string_view>

namespace tessarin {

// A one-character token gives that character's code minus the code of '0' (the character read
// as a signed 8-bit value): digits give 0 to 9, X gives 40, x 72, S 35, s 67. Any other length
// gives -1.
int str2dig(std::string_view token);

}  // namespace tessarin
