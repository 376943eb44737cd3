// The two editions of Tessarin, which differ only in the game's number prompt.
#pragma once

namespace tessarin {

enum class Edition {
    kCorvala,   // current edition: 0 at the number prompt empties a cell
    kBellwick,  // earlier edition: only 1 to 9 at the number prompt
};

}  // namespace tessarin
