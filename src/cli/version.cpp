// The version string, given by CMake as TESSARIN_VERSION from the project's version.
#include "cli/version.h"

namespace tessarin::cli {

std::string version_line(std::string_view program) {
    return std::string(program) + " (Tessarin) " TESSARIN_VERSION "\n";
}

}  // namespace tessarin::cli
