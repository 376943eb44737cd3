// Scratch space for the fuzz targets that need files: a fresh directory under the system's
// temporary directory, removed when the fuzzer ends (at exit, or by a target's own check before
// it aborts; only a crash that a sanitizer reports can leave it behind).
#pragma once

#include <cstdlib>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace tessarin::fuzz {

class ScratchDirectory {
  public:
    explicit ScratchDirectory(const std::string& stem) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / (stem + "-XXXXXX")).string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~ScratchDirectory() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

}  // namespace tessarin::fuzz
