// The saved game's two files: the editions' 162 digits, and the side file of lines
//
//   tessarin saved game 1
//   game <the 162 digits of the game file>
//   level <name or ->   seed <number or ->   rating <tenths>   time <milliseconds>
//   checks <count>      hints <count>
//   now <position>      past <count> and as many positions, oldest first
//   future <count> and as many positions, the next redo last
//   end
//
// one key a line, where a position is the 81 digits and, after a space, each cell's pencil
// marks as three hexadecimal digits (bit d - 1 for digit d).
#include "game/saved_game.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <memory>

#include "console/atomic_file.h"
#include "console/game_files.h"
#include "engine/engine.h"
#include "rater/ladder.h"
#include "text/dialogue.h"
#include "text/game_texts.h"

namespace tessarin::game {

namespace {

constexpr std::string_view kSideSuffix = ".tessarin";
constexpr std::string_view kSideHeader = "tessarin saved game 1";
constexpr std::string_view kNoValue = "-";
constexpr std::size_t kMostLevelNameBytes = 32;
constexpr int kMarkDigits = 3;
// Used both ways: the index of a character is its value. Only lower case is listed, so a side file
// with "1FF" for a cell's marks is refused where "1ff" is read.
constexpr std::string_view kHexDigits = "0123456789abcdef";
// Room for the whole history and a little more; anything longer is not a side file of ours.
constexpr std::size_t kMostSideBytes = 1U << 20U;
// For 81 cells this is 81 digits, one space and 81 * 3 mark digits: 325 bytes, without the
// newline.
constexpr std::size_t kPositionBytes = static_cast<std::size_t>(kCells) * (1 + kMarkDigits) + 1;

void append_position(std::string& bytes, const Position& position) {
    append_digits(position.grid, bytes);
    bytes += ' ';
    for (const DigitSet marks : position.marks) {
        // The highest four bits go first, with shifts 8, 4 and 0. Marks for digits 1 and 9 set
        // bits 0 and 8, so they are written as "101".
        for (int shift = (kMarkDigits - 1) * 4; shift >= 0; shift -= 4)
            bytes += kHexDigits[(marks >> static_cast<unsigned>(shift)) & 0xFU];
    }
}

// Reads the side file line by line; every read fails once one has.
class Lines {
  public:
    // Nothing is copied: the views handed out point into the caller's bytes, which must outlive
    // them.
    explicit Lines(std::string_view bytes) : rest_(bytes) {}

    std::optional<std::string_view> line() {
        if (!good_) return std::nullopt;
        // A line counts only with its newline, so a file cut off in the middle of a line fails
        // here instead of yielding a shortened value.
        const std::size_t end = rest_.find('\n');
        if (end == std::string_view::npos) {
            good_ = false;
            return std::nullopt;
        }
        const std::string_view line = rest_.substr(0, end);
        rest_.remove_prefix(end + 1);
        return line;
    }

    // The value of a "key value" line.
    std::optional<std::string_view> value(std::string_view key) {
        const std::optional<std::string_view> text = line();
        // The length is tested first, so that indexing the character after the key stays within
        // the line. The space must follow directly: "timer 5" is not a line for the key "time". An
        // empty value after the space passes here and is left to the caller to judge.
        if (!text || text->size() <= key.size() || text->substr(0, key.size()) != key ||
            (*text)[key.size()] != ' ') {
            good_ = false;
            return std::nullopt;
        }
        return text->substr(key.size() + 1);
    }

    // Parses the value as a decimal number of the caller's type. from_chars skips no blanks and
    // takes no plus sign, and reports a value too large for the type as an error. Requiring it to
    // stop at the end of the text also refuses "12x", which it would otherwise read as 12.
    template <typename Number>
    bool number(std::string_view key, Number& number) {
        const std::optional<std::string_view> text = value(key);
        if (!text) return false;
        const char* end = text->data() + text->size();
        const auto [stop, error] = std::from_chars(text->data(), end, number);
        good_ = good_ && error == std::errc{} && stop == end;
        return good_;
    }

    bool at_end() const { return good_ && rest_.empty(); }

  private:
    std::string_view rest_;
    bool good_ = true;
};

int hex_value(char c) {
    const std::size_t at = kHexDigits.find(c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

// A position of the puzzle: its givens kept, digits 0 to 9, marks of nine digits at most.
bool decode_position(std::string_view text, const Grid& puzzle, Position& position) {
    // The exact length is checked before anything else, which keeps every index below within the
    // text.
    if (text.size() != kPositionBytes || text[kCells] != ' ') return false;
    for (int cell = 0; cell < kCells; ++cell) {
        const char c = text[static_cast<std::size_t>(cell)];
        if (c < '0' || c > '9') return false;
        const int digit = c - '0';
        const int given = digit_in(puzzle, cell);
        // A given must come back as the same digit, while a cell empty in the puzzle may hold
        // anything from 0 to 9, right or wrong.
        if (given != 0 && digit != given) return false;
        digit_in(position.grid, cell) = digit;
        int marks = 0;
        for (int place = 0; place < kMarkDigits; ++place) {
            const int value = hex_value(text[static_cast<std::size_t>(kCells + 1) +
                                             static_cast<std::size_t>(cell * kMarkDigits + place)]);
            if (value < 0) return false;
            // Builds the value from the highest digit down: "1ff" goes 1, then 1 * 16 + 15 = 31,
            // then 31 * 16 + 15 = 511, which is all nine marks. Three hexadecimal digits can reach
            // 4095, hence the test after the loop.
            marks = marks * 16 + value;
        }
        if (marks > kNineDigits) return false;
        position.marks[static_cast<std::size_t>(cell)] = static_cast<DigitSet>(marks);
    }
    return true;
}

// A template because the past is read into a deque and the future into a vector. On failure the
// container may already hold some positions, so callers pass local ones and drop them.
template <typename Positions>
bool read_positions(Lines& lines, std::string_view key, const Grid& puzzle, Positions& positions) {
    std::size_t count = 0;
    // The count is bounded before the loop, so a huge number in the file cannot drive the reading;
    // a count of 0 is valid and is followed by no position lines.
    if (!lines.number(key, count) || count > kMostUndoSteps) return false;
    for (std::size_t index = 0; index < count; ++index) {
        const std::optional<std::string_view> text = lines.line();
        Position position;
        if (!text || !decode_position(*text, puzzle, position)) return false;
        positions.push_back(position);
    }
    return true;
}

// The whole file, when it is a regular file no longer than the limit.
std::optional<std::string> read_small_file(const std::string& path, std::size_t limit) {
    // O_NONBLOCK keeps the open from waiting when the path is a FIFO without a writer, and
    // O_NOCTTY keeps a terminal from becoming the controlling one. The type is then checked on the
    // open descriptor, so it is the type of the very file that is read.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat status {};
    std::optional<std::string> bytes;
    if (fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
        // One byte more than the limit is what reveals a longer file: if the buffer fills up,
        // filled is limit + 1 and the content is dropped. The size fstat reports is not relied on.
        std::string content(limit + 1, '\0');
        std::size_t filled = 0;
        bool failed = false;
        while (filled < content.size()) {
            const ssize_t got = read(fd, content.data() + filled, content.size() - filled);
            // A read interrupted by a signal is tried again. Any other error discards what was
            // read, and 0 means the end of the file; short reads just continue the loop.
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) failed = true;
            if (got <= 0) break;
            filled += static_cast<std::size_t>(got);
        }
        if (!failed && filled <= limit) {
            content.resize(filled);
            bytes = std::move(content);
        }
    }
    close(fd);
    return bytes;
}

}  // namespace

std::string paused_directory(const std::string& play_directory) {
    return play_directory + std::string(text::kPausedDir);
}

std::string game_path(const std::string& play_directory, std::string_view name) {
    return play_directory + saved_game_path(name);
}

std::string side_path(const std::string& play_directory, std::string_view name) {
    return paused_directory(play_directory) + std::string(name) + std::string(kSideSuffix);
}

// The header states the limit as a number of its own, so this stops the build if it ever differs
// from the one the editions' code uses.
static_assert(kMostNameBytes == kMaxSavedNameBytes);

bool is_good_name(std::string_view name) {
    return !name.empty() && is_safe_saved_name(name);
}

bool game_exists(const std::string& play_directory, std::string_view name) {
    struct stat status {};
    // lstat looks at the entry itself, so a symbolic link counts as existing even when its target
    // is gone. Any failure, not just a missing file, is answered with false.
    return lstat(game_path(play_directory, name).c_str(), &status) == 0;
}

std::string side_file_bytes(const Game& game, const GameDetails& details) {
    std::string bytes;
    // One position for now plus the history, each with its newline, and 512 bytes for the short
    // lines. This only saves reallocations; a longer result still fits.
    bytes.reserve((game.past().size() + game.future().size() + 1) * (kPositionBytes + 1) + 512);
    bytes += kSideHeader;
    bytes += "\ngame ";
    bytes += saved_game_bytes(game.position().grid, game.puzzle());
    bytes += "\nlevel ";
    bytes += details.level.empty() ? std::string(kNoValue) : details.level;
    bytes += "\nseed ";
    bytes += details.seed ? std::to_string(*details.seed) : std::string(kNoValue);
    bytes += "\nrating " + std::to_string(details.rating_tenths);
    bytes += "\ntime " + std::to_string(details.elapsed_milliseconds);
    bytes += "\nchecks " + std::to_string(game.checks());
    bytes += "\nhints " + std::to_string(game.hints());
    bytes += "\nnow ";
    append_position(bytes, game.position());
    // Up to here each line's newline is written in front of the next key. From the past on, each
    // position ends its own line, so "future" and "end" follow without a leading newline, also
    // when the history is empty.
    bytes += "\npast " + std::to_string(game.past().size()) + "\n";
    for (const Position& position : game.past()) {
        append_position(bytes, position);
        bytes += '\n';
    }
    bytes += "future " + std::to_string(game.future().size()) + "\n";
    for (const Position& position : game.future()) {
        append_position(bytes, position);
        bytes += '\n';
    }
    bytes += "end\n";
    return bytes;
}

// Everything is read into locals first, and game and details change only after the last check has
// passed. A new field has to keep to this, and to the order side_file_bytes writes, because lines
// are matched by position and not searched for by key.
bool read_side_file(std::string_view bytes, Game& game, GameDetails& details) {
    Lines lines(bytes);
    GameDetails read;
    const std::optional<std::string_view> header = lines.line();
    if (!header || *header != kSideHeader) return false;
    const std::optional<std::string_view> digits = lines.value("game");
    // The game must already hold the player's grid from the game file, since the copy is compared
    // with the grids it has now. One digit changed by a later save elsewhere makes the side file
    // count as foreign.
    if (!digits || *digits != saved_game_bytes(game.position().grid, game.puzzle())) return false;
    const std::optional<std::string_view> level = lines.value("level");
    if (!level || level->size() > kMostLevelNameBytes) return false;
    if (*level != kNoValue) read.level = std::string(*level);
    const std::optional<std::string_view> seed = lines.value("seed");
    if (!seed) return false;
    // The seed is parsed by hand because "-" is a valid value here, while Lines::number would
    // refuse it and fail every later read.
    if (*seed != kNoValue) {
        std::uint64_t number = 0;
        const auto [stop, error] =
            std::from_chars(seed->data(), seed->data() + seed->size(), number);
        if (error != std::errc{} || stop != seed->data() + seed->size()) return false;
        read.seed = number;
    }
    int checks = 0;
    int hints = 0;
    // The rating may be negative, as -1 stands for not rated; the time and both counts may not.
    if (!lines.number("rating", read.rating_tenths) ||
        !lines.number("time", read.elapsed_milliseconds) || !lines.number("checks", checks) ||
        !lines.number("hints", hints) || checks < 0 || hints < 0 || read.elapsed_milliseconds < 0) {
        return false;
    }
    const std::optional<std::string_view> now_text = lines.value("now");
    Position now;
    // decode_position checks only the givens, so the player's own digits are compared here with
    // the game's grid. What this line adds to the game is the pencil marks.
    if (!now_text || !decode_position(*now_text, game.puzzle(), now) ||
        now.grid != game.position().grid) {
        return false;
    }
    std::deque<Position> past;
    std::vector<Position> future;
    if (!read_positions(lines, "past", game.puzzle(), past) ||
        !read_positions(lines, "future", game.puzzle(), future)) {
        return false;
    }
    const std::optional<std::string_view> end = lines.line();
    // Requiring "end" with nothing after it catches both a file cut short between two lines and
    // one with extra bytes behind it.
    if (!end || *end != "end" || !lines.at_end()) return false;
    game.restore(now, std::move(past), std::move(future));
    game.set_counts(checks, hints);
    details = read;
    return true;
}

SaveResult save_game(const std::string& play_directory, std::string_view name, const Game& game,
                     const GameDetails& details) {
    if (!is_good_name(name)) return SaveResult::kBadName;
    const std::string directory = paused_directory(play_directory);
    // A folder that already exists is the usual case and no failure. The mode is narrowed by the
    // process's umask.
    if (mkdir(directory.c_str(), 0777) != 0 && errno != EEXIST) return SaveResult::kFailed;
    // The || stops at the first failure: if the side file cannot be written, the game file stays
    // as it was. If only the game file fails, the new side file stands beside the old game, and
    // read_side_file refuses it when the digits differ.
    if (!replace_file_atomically(directory, side_path(play_directory, name),
                                 side_file_bytes(game, details)) ||
        !replace_file_atomically(directory, game_path(play_directory, name),
                                 saved_game_bytes(game.position().grid, game.puzzle()))) {
        return SaveResult::kFailed;
    }
    return SaveResult::kSaved;
}

Resumed resume_game(const std::string& play_directory, std::string_view name) {
    Resumed resumed;
    if (!is_good_name(name)) {
        resumed.problem = text::kNoSuchGame;
        return resumed;
    }
    Grid puzzle{};
    Grid current{};
    switch (read_saved_game(game_path(play_directory, name), puzzle, current)) {
        case FileRead::kCannotOpen:
            resumed.problem = text::kNoSuchGame;
            return resumed;
        case FileRead::kDamaged:
            resumed.problem = text::kDamagedGame;
            return resumed;
        case FileRead::kRead:
            break;
    }
    Grid solution{};
    // Neither file stores the solution, so it is worked out again from the givens. A puzzle with
    // several solutions is still resumed, with the game told that its solution is not unique.
    const int solutions = count_solutions(puzzle, 2, &solution);
    if (solutions == 0) {
        resumed.problem = text::kGameWithoutSolution;
        return resumed;
    }
    Game game(puzzle, solution, solutions == 1);
    // Sets the player's grid with no marks and no history. This must come before read_side_file,
    // which compares against this grid, and it is the state that remains when the side file is
    // missing or refused.
    game.restore({current, {}}, {}, {});
    const std::optional<std::string> side =
        read_small_file(side_path(play_directory, name), kMostSideBytes);
    // A missing, oversized or refused side file is not an error: the game goes on without its
    // notes, and notes_restored tells the caller.
    resumed.notes_restored = side && read_side_file(*side, game, resumed.details);
    // Without a unique solution nothing is rated, just as for a new puzzle. The seed and the time
    // played keep their defaults, empty and 0, since the game file does not hold them.
    if (!resumed.notes_restored && solutions == 1) {
        // A game an edition saved: its level and rating are the rater's.
        const rater::Rating rating = rater::rate(puzzle);
        if (rating.level != rater::Level::kUnrated) {
            resumed.details.level = std::string(rater::level_name(rating.level));
            resumed.details.rating_tenths = rating.tenths;
        }
    }
    resumed.game = std::move(game);
    return resumed;
}

std::vector<std::string> saved_game_names(const std::string& play_directory) {
    std::vector<std::string> names;
    // The directory is closed on every return. When opendir fails the pointer is null, closedir is
    // not called, and the list is empty, as it is before the first save.
    const std::unique_ptr<DIR, int (*)(DIR*)> directory(
        opendir(paused_directory(play_directory).c_str()), closedir);
    if (!directory) return names;
    const std::string_view suffix = text::kFileSuffix;
    // Enough entries to find the games among other files, but never without end.
    constexpr std::size_t kMostEntries = 100000;
    for (std::size_t seen = 0; seen < kMostEntries && names.size() < kMostListed; ++seen) {
        const dirent* entry = readdir(directory.get());
        if (entry == nullptr) break;
        const std::string_view file = entry->d_name;
        // A file named just like the suffix would give an empty name and is passed over. Side
        // files end differently, so a game is listed once.
        if (file.size() <= suffix.size() || !file.ends_with(suffix)) continue;
        const std::string_view name = file.substr(0, file.size() - suffix.size());
        // The name is copied into the list here, because the next readdir may overwrite the entry
        // the view points into.
        if (is_good_name(name)) names.emplace_back(name);
    }
    // readdir gives no particular order. Sorting comes after the cap, so it orders the names
    // collected and does not choose them.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace tessarin::game
