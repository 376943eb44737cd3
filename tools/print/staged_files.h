// The files of one run of tessarin-print, each written into a hidden temporary beside its
// destination and renamed into place only when every file of the run is whole on disk: a book
// appears whole or not at all, and an older one stays as it was when the run fails or is
// interrupted.
#pragma once

#include <string>
#include <vector>

namespace tessarin::print_tool {

class StagedFiles {
  public:
    StagedFiles() = default;
    // Removes every temporary not renamed into place.
    ~StagedFiles();
    StagedFiles(const StagedFiles&) = delete;
    StagedFiles& operator=(const StagedFiles&) = delete;

    // A temporary for the destination, open for writing: its descriptor, or -1 with errno set.
    int open(const std::string& destination);
    // The file last opened is written: flushes it to disk and closes it. False with errno set
    // (the file then is not renamed into place).
    bool finish(int fd);
    // Renames every finished temporary over its destination, in the order they were opened.
    // False with errno set and failed naming the destination that could not be replaced; the
    // files put in place before it are then taken back, the older ones returned to their names
    // (except on a file system that cannot exchange two names, where an older one is lost).
    bool commit(std::string& failed);

  private:
    struct File {
        std::string destination;
        std::string temporary;  // empty while the file has no name yet
        int fd = -1;
        bool unnamed = false;
    };
    bool give_name(File& file);
    void remove_temporaries();

    std::vector<File> files_;
};

// The folder part of a file name: empty or ending in '/'.
std::string directory_of(const std::string& name);

}  // namespace tessarin::print_tool
