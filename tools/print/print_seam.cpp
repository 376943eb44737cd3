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

int files_begun = 0;
int files_finished = 0;

// Pauses when the environment variable holds the count, until standard input ends or a signal
// ends the process.
void pause_at(const char* variable, int count) {
    const char* wanted = std::getenv(variable);
    if (wanted == nullptr || std::to_string(count) != wanted) return;
    // The test waits for this line, then sends its signal or changes the folder and goes on.
    static constexpr char kPaused[] = "paused\n";
    if (write(STDOUT_FILENO, kPaused, sizeof kPaused - 1) < 0) _exit(1);
    char ignored = 0;
    while (read(STDIN_FILENO, &ignored, 1) > 0) {
    }
}

}  // namespace

void file_begun() {
    ++files_begun;
}

void bytes_written() {
    pause_at("TESSARIN_PRINT_PAUSE_WRITING_FILE", files_begun);
}

void file_finished() {
    pause_at("TESSARIN_PRINT_PAUSE_AFTER_FILES", ++files_finished);
}

bool unnamed_files_allowed() {
    return std::getenv("TESSARIN_PRINT_REFUSE_UNNAMED") == nullptr;
}

#else

void file_begun() {}

void bytes_written() {}

void file_finished() {}

bool unnamed_files_allowed() {
    return true;
}

#endif

}  // namespace tessarin::print_tool::seam
