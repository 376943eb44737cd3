// Words joined as a sentence lists them: "a", "a and b", "a, b and c"; for the step sentences,
// the game's hints and the levels paragraph of the help.
#pragma once

#include <string>

namespace tessarin::rater {

template <typename Words>
std::string listed(const Words& items) {
    std::string text;
    for (std::size_t index = 0; index < items.size(); ++index) {
        if (index > 0) text += index + 1 == items.size() ? " and " : ", ";
        text += items[index];
    }
    return text;
}

}  // namespace tessarin::rater
