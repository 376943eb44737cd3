// The temporary-file-and-rename replacement, on POSIX file descriptors.
//
// The new content is written to an unnamed file (O_TMPFILE), which a crash or a power cut
// simply drops; only once it is whole on disk is it linked under a unique temporary name and
// renamed over the path, so a temporary name exists for two system calls. Where the file system
// refuses unnamed files, a named temporary made by mkstemp takes its place. Either way an
// interrupt while a temporary name exists removes it before the program ends.
#include "console/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <optional>

#include "console/save_faults.h"
#include "safe_write/interrupt_cleanup.h"
#include "safe_write/temporary_name.h"

namespace tessarin {

namespace {

constexpr mode_t kNewFileMode = 0666;
constexpr mode_t kPermissionBits = S_IRWXU | S_IRWXG | S_IRWXO;

// A temporary name ends in six random characters, never in ".txt", so it can never be taken for
// a saved game nor collide with one.
constexpr std::string_view kTemporaryStem = ".tessarin-save-";
constexpr int kNameAttempts = 100;

// The permission bits to give the new file: those of the regular file it replaces, or none
// (the new file then gets the permissions any new file of the player gets). A symbolic link is
// replaced, not written through, so its target's bits, which may belong to any file of the
// system, are not the game's.
std::optional<mode_t> permissions_to_keep(const std::string& path) {
    struct stat status {};
    if (lstat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
    return status.st_mode & kPermissionBits;
}

// A file the player could not open for writing is one the player protected: it is not
// replaced, exactly as opening it for writing would have failed. Root may write anything.
bool may_replace(const std::string& path) {
    return faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0 || errno == ENOENT;
}

bool write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        if (!save_faults::step_succeeds()) return false;
        const ssize_t written = write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Writes the bytes, sets the permission bits when given, and flushes the file to disk.
bool fill(int fd, std::string_view bytes, std::optional<mode_t> mode) {
    if (!write_all(fd, bytes)) return false;
    if (mode && fchmod(fd, *mode) != 0) return false;
    return save_faults::step_succeeds() && fsync(fd) == 0;
}

bool sync_directory(const std::string& directory) {
    const int fd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = fsync(fd) == 0;
    close(fd);
    return synced;
}

// Renames the armed temporary over the path, or removes it; either way nothing is armed after.
bool rename_or_remove(const std::string& temporary, const std::string& path) {
    const bool go_ahead = save_faults::step_succeeds();
    const InterruptsHeld held;
    const bool renamed = go_ahead && rename(temporary.c_str(), path.c_str()) == 0;
    if (!renamed) unlink(temporary.c_str());
    keep_on_interrupt();
    return renamed;
}

// Gives the filled unnamed file a unique temporary name, armed for removal; nothing when it
// cannot be linked (that needs /proc, or the privilege to link a file by its descriptor).
std::optional<std::string> link_unnamed(int fd, const std::string& directory) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        std::string temporary = temporary_name(directory, kTemporaryStem);
        const InterruptsHeld held;
        if (!remove_on_interrupt(temporary)) return std::nullopt;
        if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temporary.c_str(), AT_SYMLINK_FOLLOW) == 0 ||
            linkat(fd, "", AT_FDCWD, temporary.c_str(), AT_EMPTY_PATH) == 0) {
            return temporary;
        }
        const bool clash = errno == EEXIST;
        keep_on_interrupt();
        if (!clash) return std::nullopt;
    }
    return std::nullopt;
}

enum class Outcome {
    kReplaced,
    kFailed,
    kUnsupported,  // unnamed files cannot be used here: try a named temporary
};

Outcome replace_through_unnamed_file(const std::string& directory, const std::string& path,
                                     std::string_view bytes, std::optional<mode_t> mode) {
    if (!save_faults::unnamed_files_allowed()) return Outcome::kUnsupported;
    if (!save_faults::step_succeeds()) return Outcome::kFailed;
    // Created with the permissions any new file of the player gets (the umask applies).
    const int fd = open(directory.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, kNewFileMode);
    if (fd < 0) {
        const bool unsupported = errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL;
        return unsupported ? Outcome::kUnsupported : Outcome::kFailed;
    }
    if (!fill(fd, bytes, mode)) {
        close(fd);
        return Outcome::kFailed;
    }
    if (!save_faults::step_succeeds()) {
        close(fd);
        return Outcome::kFailed;
    }
    const std::optional<std::string> temporary = link_unnamed(fd, directory);
    close(fd);
    // The bytes are few: writing them again through a named temporary costs nothing.
    if (!temporary) return Outcome::kUnsupported;
    return rename_or_remove(*temporary, path) ? Outcome::kReplaced : Outcome::kFailed;
}

bool replace_through_named_file(const std::string& directory, const std::string& path,
                                std::string_view bytes, std::optional<mode_t> mode) {
    if (!save_faults::step_succeeds()) return false;
    std::string temporary = directory;
    temporary += kTemporaryStem;
    temporary += "XXXXXX";
    int fd = -1;
    {
        const InterruptsHeld held;
        fd = mkstemp(temporary.data());
        if (fd < 0) return false;
        if (!remove_on_interrupt(temporary)) {
            close(fd);
            unlink(temporary.c_str());
            return false;
        }
    }
    if (!mode) {
        // mkstemp makes the file private; give it the permissions any new file of the player
        // gets.
        const mode_t mask = umask(0);
        umask(mask);
        mode = kNewFileMode & ~mask;
    }
    bool filled = fill(fd, bytes, mode);
    filled = close(fd) == 0 && filled;
    if (!filled) {
        const InterruptsHeld held;
        unlink(temporary.c_str());
        keep_on_interrupt();
        return false;
    }
    return rename_or_remove(temporary, path);
}

}  // namespace

bool replace_file_atomically(const std::string& directory, const std::string& path,
                             std::string_view bytes) {
    if (!may_replace(path)) return false;
    const std::optional<mode_t> mode = permissions_to_keep(path);
    Outcome outcome = replace_through_unnamed_file(directory, path, bytes, mode);
    if (outcome == Outcome::kUnsupported) {
        outcome = replace_through_named_file(directory, path, bytes, mode) ? Outcome::kReplaced
                                                                           : Outcome::kFailed;
    }
    if (outcome != Outcome::kReplaced) return false;
    // The rename is done: the new game is in place even if the directory cannot be synced.
    sync_directory(directory);
    return true;
}

}  // namespace tessarin
