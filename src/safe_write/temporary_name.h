// Unique names for temporary files beside the file they are to replace.
#pragma once

#include <string>
#include <string_view>

namespace tessarin {

// The directory (empty, or ending in '/') followed by the stem and six random letters and
// digits: random enough that a clash with another temporary is a rare retry. A stem that starts
// with '.' hides the file; the name never ends in a file's extension.
std::string temporary_name(const std::string& directory, std::string_view stem);

}  // namespace tessarin
