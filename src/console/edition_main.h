// The whole program of an edition around the main menu: the process's standard streams, a
// file-size limit that makes a save fail instead of ending the game, and the exit status that
// tells whether standard output could be written.
#pragma once

#include <string_view>

#include "console/edition.h"

namespace tessarin {

// Runs the edition's dialogue on standard input and output; 0, or 1 after a write error on
// standard output, reported on standard error as "PROGRAM: write error: REASON".
int run_edition(Edition edition, std::string_view program);

}  // namespace tessarin
