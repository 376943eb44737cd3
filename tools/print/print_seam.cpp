// The two sides of the book files' seam: closed in the tool, open in the tests' build of it.
#include "print_seam.h"

#ifdef TESSARIN_PRINT_SEAM
#include <unistd.h>

#include <cstdlib>
#include <string>
#endif

namespace tessarin::print_tool::seam {

#ifdef TESSARIN_PRINT_SEAM

namespace {
int files_finished = 0;
}  // namespace

void file_finished() {
    ++files_finished;
    const char* pause_after = std::getenv("TESSARIN_PRINT_PAUSE_AFTER_FILES");
    if (pause_after == nullptr || std::to_string(files_finished) != pause_after) return;
    // The test waits for this line, then sends its signal.
    static constexpr char kPaused[] = "paused\n";
    if (write(STDOUT_FILENO, kPaused, sizeof kPaused - 1) < 0) _exit(1);
    for (;;) pause();
}

bool unnamed_files_allowed() {
    return std::getenv("TESSARIN_PRINT_REFUSE_UNNAMED") == nullptr;
}

#else

void file_finished() {}

bool unnamed_files_allowed() {
    return true;
}

#endif

}  // namespace tessarin::print_tool::seam
