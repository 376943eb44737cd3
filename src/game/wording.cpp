// Template filling and cell names.
#include "game/wording.h"

#include "game/game.h"

namespace tessarin::game {

std::string filled(std::string_view pattern,
                   std::initializer_list<std::pair<std::string_view, std::string>> values) {
    std::string text(pattern);
    // Pairs are applied in turn to the whole text, so a later pair also fills its key inside a
    // value an earlier one put in.
    for (const auto& [name, value] : values) {
        const std::string key = "{" + std::string(name) + "}";
        for (std::size_t at = text.find(key); at != std::string::npos;
             at = text.find(key, at + value.size())) {
            text.replace(at, key.size(), value);
        }
    }
    return text;
}

std::string cell_text(int cell) {
    return "r" + std::to_string(row_of(cell) + 1) + "c" + std::to_string(column_of(cell) + 1);
}

}  // namespace tessarin::game
