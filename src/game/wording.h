// Putting values into the fixed texts' templates, and the names of cells as the player reads
// them.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace tessarin::game {

// The template with every {name} of the pairs replaced by its value.
std::string filled(std::string_view pattern,
                   std::initializer_list<std::pair<std::string_view, std::string>> values);

// "r3c5": rows and columns from 1.
std::string cell_text(int cell);

}  // namespace tessarin::game
