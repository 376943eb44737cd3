// A UTF-8 check by the table of well-formed byte sequences.
#include "utf8.h"

#include <cstddef>

namespace tessarin::print_tool {

namespace {

constexpr unsigned kLastControl = 0x1F;
constexpr unsigned kDelete = 0x7F;

// The range the second byte of a sequence may take, given its first byte.
bool second_byte_fits(unsigned first, unsigned second) {
    if (first == 0xE0) return second >= 0xA0 && second <= 0xBF;  // no overlong form
    if (first == 0xED) return second >= 0x80 && second <= 0x9F;  // no surrogate
    if (first == 0xF0) return second >= 0x90 && second <= 0xBF;  // no overlong form
    if (first == 0xF4) return second >= 0x80 && second <= 0x8F;  // not past U+10FFFF
    return second >= 0x80 && second <= 0xBF;
}

}  // namespace

bool is_utf8_text(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size()) {
        const auto first = static_cast<unsigned char>(text[at]);
        std::size_t length = 0;
        if (first < 0x80) {
            if (first <= kLastControl || first == kDelete) return false;
            ++at;
            continue;
        }
        if (first >= 0xC2 && first <= 0xDF) {
            length = 2;
        } else if (first >= 0xE0 && first <= 0xEF) {
            length = 3;
        } else if (first >= 0xF0 && first <= 0xF4) {
            length = 4;
        } else {
            return false;
        }
        if (at + length > text.size()) return false;
        if (!second_byte_fits(first, static_cast<unsigned char>(text[at + 1]))) return false;
        for (std::size_t next = 2; next < length; ++next) {
            const auto byte = static_cast<unsigned char>(text[at + next]);
            if (byte < 0x80 || byte > 0xBF) return false;
        }
        // C1 controls, U+0080 to U+009F.
        if (first == 0xC2 && static_cast<unsigned char>(text[at + 1]) <= 0x9F) return false;
        at += length;
    }
    return true;
}

}  // namespace tessarin::print_tool
