// The temporaries of a run. Each file is written into an unnamed file (O_TMPFILE) in its
// destination's folder, which a crash or a kill simply drops; once whole and flushed to disk
// it gets a hidden temporary name, armed for removal on an interrupt, and waits there until
// the last file of the run is whole too. Where the file system refuses unnamed files (or /proc,
// through which one is named, is missing), a named temporary from mkstemp, armed from the
// start, takes its place.
//
// Each file is flushed to disk (fsync) before any rename, and the folder after: a rename that
// reaches the disk before the data would, after a power cut, put an empty file in place of the
// older book, the very loss the temporaries are there to prevent. A book's pages are written
// once per run, so the flush costs little beside drawing them.
//
// The files go into place together, with interrupts held: each takes its name by exchanging it
// with the older file's, so that when one cannot be put in place the others are taken back and
// the older files get their names again.
#include "staged_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <set>
#include <utility>

#include "print_seam.h"
#include "safe_write/interrupt_cleanup.h"
#include "safe_write/temporary_name.h"

namespace tessarin::print_tool {

namespace {

constexpr mode_t kNewFileMode = 0666;  // less the umask, as for any new file
// Hidden, and never ending in ".pdf", ".svg" or ".png".
constexpr std::string_view kTemporaryStem = ".tessarin-print-";
constexpr int kNameAttempts = 100;

// open(2) wants a folder name: "." for a name without one.
std::string folder_to_open(const std::string& directory) {
    return directory.empty() ? std::string(".") : directory;
}

// A named temporary, armed for removal from the moment it exists: its descriptor and its name,
// or -1 with errno set and nothing left behind.
int open_named(const std::string& directory, std::string& temporary) {
    std::string name = directory;
    name += kTemporaryStem;
    name += "XXXXXX";
    const mode_t mask = umask(0);
    umask(mask);
    const InterruptsHeld held;
    const int fd = mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) return -1;
    // mkstemp makes the file private; give it the permissions of any new file.
    int error = fchmod(fd, kNewFileMode & ~mask) == 0 ? 0 : errno;
    if (error == 0 && !also_remove_on_interrupt(name)) error = ENAMETOOLONG;
    if (error != 0) {
        close(fd);
        unlink(name.c_str());
        errno = error;
        return -1;
    }
    temporary = std::move(name);
    return fd;
}

void sync_directory(const std::string& directory) {
    const int fd = ::open(folder_to_open(directory).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

// How a file went into place, so that the run can take it back when a later one cannot.
enum class Placed {
    kNot,
    kNew,        // there was nothing at the destination
    kExchanged,  // the older file now waits under the temporary's name
    kReplaced,   // the older file is gone (a file system that cannot exchange names)
};

Placed place(const std::string& temporary, const std::string& destination) {
    const char* from = temporary.c_str();
    const char* to = destination.c_str();
    // A folder that took the file's name meanwhile is not the book's to replace.
    struct stat status {};
    if (lstat(to, &status) == 0 && S_ISDIR(status.st_mode)) {
        errno = EISDIR;
        return Placed::kNot;
    }
    if (renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return Placed::kNew;
    if (errno == EEXIST && renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_EXCHANGE) == 0)
        return Placed::kExchanged;
    // EINVAL: the file system knows neither way.
    if (errno != EINVAL) return Placed::kNot;
    return rename(from, to) == 0 ? Placed::kReplaced : Placed::kNot;
}

void take_back(Placed how, const std::string& temporary, const std::string& destination) {
    if (how == Placed::kNew) unlink(destination.c_str());
    if (how == Placed::kExchanged) {
        renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, destination.c_str(), RENAME_EXCHANGE);
    }
}

}  // namespace

std::string directory_of(const std::string& name) {
    const std::size_t slash = name.rfind('/');
    return slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
}

StagedFiles::~StagedFiles() {
    remove_temporaries();
}

int StagedFiles::open(const std::string& destination) {
    File file{destination, {}, -1, false};
    const std::string directory = directory_of(destination);
    if (seam::unnamed_files_allowed() && access("/proc/self/fd", X_OK) == 0) {
        file.fd = ::open(folder_to_open(directory).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC,
                         kNewFileMode);
        file.unnamed = file.fd >= 0;
        if (file.fd < 0 && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return -1;
    }
    if (file.fd < 0) file.fd = open_named(directory, file.temporary);
    if (file.fd < 0) return -1;
    seam::file_begun();
    files_.push_back(std::move(file));
    return files_.back().fd;
}

bool StagedFiles::give_name(File& file) {
    const std::string self = "/proc/self/fd/" + std::to_string(file.fd);
    const std::string directory = directory_of(file.destination);
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        std::string temporary = temporary_name(directory, kTemporaryStem);
        const InterruptsHeld held;
        if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temporary.c_str(), AT_SYMLINK_FOLLOW) == 0 ||
            linkat(file.fd, "", AT_FDCWD, temporary.c_str(), AT_EMPTY_PATH) == 0) {
            if (!also_remove_on_interrupt(temporary)) {
                unlink(temporary.c_str());
                errno = ENAMETOOLONG;
                return false;
            }
            file.temporary = std::move(temporary);
            return true;
        }
        if (errno != EEXIST) return false;
    }
    return false;
}

bool StagedFiles::finish(int fd) {
    File* file = nullptr;
    for (File& each : files_) {
        if (each.fd == fd) file = &each;
    }
    if (file == nullptr) {
        errno = EBADF;
        return false;
    }
    int error = 0;
    if (fsync(fd) != 0 || (file->unnamed && !give_name(*file))) error = errno;
    if (close(std::exchange(file->fd, -1)) != 0 && error == 0) error = errno;
    if (error != 0) {
        errno = error;
        return false;
    }
    seam::file_finished();
    return true;
}

bool StagedFiles::commit(std::string& failed) {
    int error = 0;
    {
        const InterruptsHeld held;
        std::vector<std::pair<File*, Placed>> placed;
        for (File& file : files_) {
            if (file.fd >= 0 || file.temporary.empty()) continue;  // not finished: not committed
            const Placed how = place(file.temporary, file.destination);
            if (how == Placed::kNot) {
                error = errno;
                failed = file.destination;
                break;
            }
            placed.emplace_back(&file, how);
        }
        for (const auto& [file, how] : placed) {
            // A file that cannot be put in place takes back those put before it.
            if (error != 0) take_back(how, file->temporary, file->destination);
            // After an exchange the temporary's name holds the older file, or the new one
            // taken back; otherwise the name is gone.
            if (how != Placed::kExchanged) file->temporary.clear();
        }
    }
    std::set<std::string> directories;
    for (const File& file : files_) directories.insert(directory_of(file.destination));
    remove_temporaries();
    for (const std::string& directory : directories) sync_directory(directory);
    errno = error;
    return error == 0;
}

void StagedFiles::remove_temporaries() {
    const InterruptsHeld held;
    for (File& file : files_) {
        if (file.fd >= 0) close(std::exchange(file.fd, -1));
        if (!file.temporary.empty()) unlink(file.temporary.c_str());
    }
    files_.clear();
    keep_on_interrupt();
}

}  // namespace tessarin::print_tool
