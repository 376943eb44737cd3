// The main menu: the program's only loop at the top.
#pragma once

#include "console/console.h"
#include "console/edition.h"

namespace tessarin {

// Runs the menu until Exit or the end of input, and returns the exit status (0).
int main_menu(Console& console, Edition edition);

}  // namespace tessarin
