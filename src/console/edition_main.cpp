// The edition's process set-up, its dialogue and its exit.
#include "console/edition_main.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <iostream>

#include "console/console.h"
#include "console/main_menu.h"
#include "console/standard_input.h"
#include "text/dialogue.h"

namespace tessarin {

int run_edition(Edition edition, std::string_view program) {
    // Past a file-size limit a write then fails with EFBIG: the save says it failed and the game
    // goes on, as on a full disk.
    std::signal(SIGXFSZ, SIG_IGN);
    StandardInput input_buffer;
    std::istream input(&input_buffer);
    Console console{input, std::cout};
    main_menu(console, edition);
    errno = 0;
    std::cout.flush();
    if (console.write_error == 0 && !std::cout) console.write_error = errno != 0 ? errno : EIO;
    if (console.write_error == 0) return 0;
    std::fprintf(stderr, "%.*s%.*s%s\n", static_cast<int>(program.size()), program.data(),
                 static_cast<int>(text::kWriteError.size()), text::kWriteError.data(),
                 std::strerror(console.write_error));
    return 1;
}

}  // namespace tessarin
