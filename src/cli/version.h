// The version every tool reports for --version, the project's own from the build.
#pragma once

#include <string>
#include <string_view>

namespace tessarin::cli {

// "PROGRAM (Tessarin) VERSION" and a newline.
std::string version_line(std::string_view program);

}  // namespace tessarin::cli
