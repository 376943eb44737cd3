// Drawing the session on a canvas: the start menu, the board with its highlights, the panel
// beside it, the status line and the key reminder. No terminal here, only the canvas.
#pragma once

#include "tui/canvas.h"
#include "tui/session.h"

namespace tessarin::tui {

// Where the board and the panel go on a screen of the size given.
struct Layout {
    bool fits = false;
    bool large = false;  // pencil marks inside the cells, in three rows of three
    int cell_width = 0;
    int cell_height = 0;
    int board_top = 1;
    int board_left = 0;
    int board_width = 0;
    int board_height = 0;
    int panel_top = 1;
    int panel_left = 0;
    int panel_width = 0;
    int panel_height = 0;
};

// The smallest screen the game fits, and the one where the marks go inside the cells.
inline constexpr int kLeastRows = 16;
inline constexpr int kLeastColumns = 52;
inline constexpr int kLargeRows = 40;
inline constexpr int kLargeColumns = 80;

Layout layout_for(int rows, int columns);

void draw(const Session& session, Canvas& canvas);

}  // namespace tessarin::tui
