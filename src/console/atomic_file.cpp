// The temporary-file-and-rename replacement, on POSIX file descriptors.
#include "console/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "console/save_faults.h"

namespace tessarin {

namespace {

bool write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        if (!save_faults::step_succeeds(save_faults::Step::kWrite)) return false;
        const ssize_t written = write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool sync_directory(const std::string& directory) {
    const int fd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = fsync(fd) == 0;
    close(fd);
    return synced;
}

}  // namespace

bool replace_file_atomically(const std::string& directory, const std::string& path,
                             std::string_view bytes) {
    // The temporary name ends in six random characters, never in ".txt", so it can never be
    // taken for a saved game nor collide with one.
    std::string temporary = directory + ".tessarin-save-XXXXXX";
    if (!save_faults::step_succeeds(save_faults::Step::kOpen)) return false;
    const int fd = mkstemp(temporary.data());
    if (fd < 0) return false;
    // mkstemp makes the file private; give it the permissions any new file of the player gets.
    const mode_t mask = umask(0);
    umask(mask);
    (void)fchmod(fd, static_cast<mode_t>(0666) & ~mask);
    bool ok = write_all(fd, bytes);
    ok = ok && save_faults::step_succeeds(save_faults::Step::kFlush) && fsync(fd) == 0;
    ok = close(fd) == 0 && ok;
    ok = ok && save_faults::step_succeeds(save_faults::Step::kRename) &&
         rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok) {
        unlink(temporary.c_str());
        return false;
    }
    // The rename is done: the new game is in place even if the directory cannot be synced.
    sync_directory(directory);
    return true;
}

}  // namespace tessarin
