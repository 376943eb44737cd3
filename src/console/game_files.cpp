// Reading puzzle files and saved games, and writing a saved game.
#include "console/game_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "console/atomic_file.h"
#include "text/dialogue.h"

namespace tessarin {

namespace {

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// NUL, the other C0 bytes (a carriage return, an escape) and DEL: in a file name they would
// move a terminal's cursor or colour the listing of whoever looks at the directory.
bool is_control(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
}

// Decodes 81 digit characters into a grid; false at the first non-digit.
bool decode_cells(std::string_view cells, Grid& grid) {
    for (int cell = 0; cell < kCells; ++cell) {
        const char c = cells[static_cast<std::size_t>(cell)];
        if (!is_digit(c)) return false;
        grid[cell / kSide][cell % kSide] = c - '0';
    }
    return true;
}

}  // namespace

bool decode_puzzle_line(std::string_view line, Grid& puzzle) {
    return line.size() >= kPuzzleFileCells && decode_cells(line, puzzle);
}

bool decode_saved_game_line(std::string_view line, Grid& puzzle, Grid& current) {
    if (line.size() < kSavedGameBytes) return false;
    Grid decoded_puzzle{};
    Grid decoded_current{};
    if (!decode_cells(line.substr(0, kPuzzleFileCells), decoded_puzzle) ||
        !decode_cells(line.substr(kPuzzleFileCells), decoded_current)) {
        return false;
    }
    for (int row = 0; row < kSide; ++row) {
        for (int column = 0; column < kSide; ++column) {
            const int given = decoded_puzzle[row][column];
            if (given != 0 && decoded_current[row][column] != given) return false;
        }
    }
    puzzle = decoded_puzzle;
    current = decoded_current;
    return true;
}

bool read_first_line(const std::string& path, std::size_t limit, std::string& line) {
    // Opening without blocking and then insisting on a regular file keeps a FIFO, a device or a
    // directory put where a puzzle or a saved game should be from hanging or misleading the
    // game: none of them is a file that can be opened.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat status {};
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(fd);
        return false;
    }
    line.assign(limit, '\0');
    std::size_t filled = 0;
    while (filled < limit) {
        const ssize_t got = read(fd, line.data() + filled, limit - filled);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        const auto newline = line.find('\n', filled);
        filled += static_cast<std::size_t>(got);
        if (newline < filled) {
            filled = newline;
            break;
        }
    }
    close(fd);
    line.resize(filled);
    return true;
}

FileRead read_puzzle_file(const std::string& path, Grid& puzzle) {
    std::string line;
    if (!read_first_line(path, kPuzzleFileCells, line)) return FileRead::kCannotOpen;
    return decode_puzzle_line(line, puzzle) ? FileRead::kRead : FileRead::kDamaged;
}

FileRead read_saved_game(const std::string& path, Grid& puzzle, Grid& current) {
    std::string line;
    if (!read_first_line(path, kSavedGameBytes, line)) return FileRead::kCannotOpen;
    return decode_saved_game_line(line, puzzle, current) ? FileRead::kRead : FileRead::kDamaged;
}

bool is_safe_saved_name(std::string_view name) {
    if (name.size() > kMaxSavedNameBytes || name.find_first_of("/\\") != std::string_view::npos) {
        return false;
    }
    return std::ranges::none_of(name, is_control);
}

std::string saved_game_path(std::string_view name) {
    std::string path(text::kPausedDir);
    path += name;
    path += text::kFileSuffix;
    return path;
}

std::string saved_game_bytes(const Grid& current, const Grid& puzzle) {
    std::string bytes;
    bytes.reserve(kSavedGameBytes);
    append_digits(puzzle, bytes);
    append_digits(current, bytes);
    return bytes;
}

SaveOutcome pauseAndSave(Console& console, const Grid& current, const Grid& puzzle) {
    say(console, text::kEnterName);
    std::string name;
    if (!discard_char(console) || !read_line(console, name, kKeptNameBytes))
        return SaveOutcome::kEndOfInput;
    if (!is_safe_saved_name(name)) {
        say(console, text::kInvalidName);
        return SaveOutcome::kRefused;
    }
    if (!replace_file_atomically(std::string(text::kPausedDir), saved_game_path(name),
                                 saved_game_bytes(current, puzzle))) {
        say(console, text::kSaveFailed);
        return SaveOutcome::kRefused;
    }
    say(console, text::kSaveSuccessful);
    return SaveOutcome::kSaved;
}

}  // namespace tessarin
