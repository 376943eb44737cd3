// Replacing a file so that a crash, a full disk or a failed write never leaves it half written.
#pragma once

#include <string>
#include <string_view>

namespace tessarin {

// Writes the bytes to a new temporary file in the directory, flushes it to disk, renames it
// over the path (which must lie in that directory) and syncs the directory. True when the new
// content is in place; on false the temporary file is gone and the old file is as it was.
// A regular file being replaced keeps its permission bits (a symbolic link is replaced by a
// file with the permissions of a new one); one the player may not write (as opening it
// for writing would find) is not replaced. An interrupt during the replacement leaves no
// temporary file; nothing else in the directory is ever removed.
bool replace_file_atomically(const std::string& directory, const std::string& path,
                             std::string_view bytes);

}  // namespace tessarin
