// Whether text given on the command line can be drawn: cairo takes only well-formed UTF-8.
#pragma once

#include <string_view>

namespace tessarin::print_tool {

// Well-formed UTF-8 (no overlong forms, surrogates or code points past U+10FFFF) holding no
// control character.
bool is_utf8_text(std::string_view text);

}  // namespace tessarin::print_tool
