// One-character tokens to numbers.
#include "console/str2dig.h"

#include <cstdint>

namespace tessarin {

int str2dig(std::string_view token) {
    if (token.size() != 1) return -1;
    return static_cast<std::int8_t>(token.front()) - '0';
}

}  // namespace tessarin
