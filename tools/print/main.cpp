// tessarin-print: reads puzzles one a line from the files named (standard input when none or
// for "-") and prints them as the pages of a puzzle book, in PDF, SVG or PNG: each puzzle with
// a caption giving its number, level and rating, and the solutions on pages after them when
// asked. All the puzzles are read first, so that a malformed line leaves nothing half written
// and the number of pages is known before the first is drawn.
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "captions.h"
#include "cli/line_reader.h"
#include "cli/messages.h"
#include "cli/options.h"
#include "cli/output.h"
#include "cli/puzzle_input.h"
#include "cli/version.h"
#include "cli/workers.h"
#include "destination.h"
#include "print/book.h"
#include "print/fonts.h"
#include "print/layout.h"
#include "print/render.h"
#include "staged_files.h"
#include "text/print_tool.h"
#include "utf8.h"

namespace {

using tessarin::Grid;
namespace cli = tessarin::cli;
namespace print = tessarin::print;
using tessarin::print_tool::Destination;
using tessarin::print_tool::StagedFiles;
using tessarin::text::kPrintProgram;

constexpr cli::OptionRule kOptionRules[] = {
    {"format", 'f', true}, {"output", 'o', true}, {"per-page", 0, true}, {"solutions"},
    {"page", 0, true},     {"title", 0, true},    {"no-rating"},         {"dpi", 0, true},
    {"jobs", 'j', true},   {"help", 'h'},         {"version"},
};

// A book holds at most this many puzzles: what is read is kept until the pages are drawn.
constexpr std::size_t kMostPuzzles = 10000;
constexpr std::size_t kLongestTitle = 200;  // bytes; a longer one runs off the page anyway
constexpr int kFewestDots = 30;
constexpr int kMostDots = 600;
constexpr int kDefaultDots = 150;
constexpr int kMostJobs = 1024;

struct Options {
    std::optional<print::Format> format;
    std::string output;  // empty for standard output
    int per_page = 4;
    bool solutions = false;
    print::Paper paper = print::kA4;
    std::string title;
    bool rating = true;
    int dots_per_inch = kDefaultDots;
    int jobs = 0;  // 0: one for each processor this process may run on
    bool help = false;
    bool version = false;
    std::vector<std::string> files;
};

bool parse_whole(std::string_view text, int& number) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    return error == std::errc{} && stop == end;
}

std::optional<print::Format> format_named(std::string_view name) {
    if (name == "pdf") return print::Format::kPdf;
    if (name == "svg") return print::Format::kSvg;
    if (name == "png") return print::Format::kPng;
    return std::nullopt;
}

// The format a file name's ending asks for, if any.
std::optional<print::Format> format_of_name(std::string_view name) {
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos) return std::nullopt;
    return format_named(name.substr(dot + 1));
}

std::optional<std::string> take_option(const cli::GivenOption& given, Options& options) {
    const std::string& value = given.value;
    if (given.name == "help") options.help = true;
    if (given.name == "version") options.version = true;
    if (given.name == "solutions") options.solutions = true;
    if (given.name == "no-rating") options.rating = false;
    if (given.name == "output") {
        if (value.empty()) return std::string("--output needs a file name");
        options.output = value == "-" ? std::string() : value;
    }
    if (given.name == "format") {
        options.format = format_named(value);
        if (!options.format) return "unknown format '" + value + "' (pdf, svg, png)";
    }
    if (given.name == "per-page") {
        const bool allowed = parse_whole(value, options.per_page) &&
                             std::ranges::find(print::kPerPageChoices, options.per_page) !=
                                 std::end(print::kPerPageChoices);
        if (!allowed) return "--per-page needs 1, 2, 4 or 6, not '" + value + "'";
    }
    if (given.name == "page") {
        if (value == "a4") {
            options.paper = print::kA4;
        } else if (value == "letter") {
            options.paper = print::kLetter;
        } else {
            return "unknown page size '" + value + "' (a4, letter)";
        }
    }
    if (given.name == "title") {
        if (value.size() > kLongestTitle)
            return "--title takes at most " + std::to_string(kLongestTitle) + " bytes";
        if (!tessarin::print_tool::is_utf8_text(value))
            return std::string("--title needs UTF-8 text without control characters");
        options.title = value;
    }
    if (given.name == "dpi" &&
        (!parse_whole(value, options.dots_per_inch) || options.dots_per_inch < kFewestDots ||
         options.dots_per_inch > kMostDots)) {
        return "--dpi needs a whole number from " + std::to_string(kFewestDots) + " to " +
               std::to_string(kMostDots) + ", not '" + value + "'";
    }
    if (given.name == "jobs" &&
        (!parse_whole(value, options.jobs) || options.jobs < 1 || options.jobs > kMostJobs)) {
        return "--jobs needs a whole number from 1 to " + std::to_string(kMostJobs) + ", not '" +
               value + "'";
    }
    return std::nullopt;
}

std::optional<std::string> parse_options(int argc, char** argv, Options& options) {
    cli::Arguments arguments;
    const std::span<const char* const> words(argv + 1, static_cast<std::size_t>(argc - 1));
    if (auto problem = cli::parse_arguments(kOptionRules, words, arguments)) return problem;
    for (const cli::GivenOption& given : arguments.options) {
        if (auto problem = take_option(given, options)) return problem;
    }
    if (!options.format && !options.output.empty()) options.format = format_of_name(options.output);
    options.files = std::move(arguments.operands);
    if (options.files.empty()) options.files.emplace_back("-");
    return std::nullopt;
}

struct Reading {
    std::vector<Grid> puzzles;
    int status = cli::kExitOk;
};

// Reads every puzzle of the inputs; a malformed line, or one puzzle too many, ends the reading
// with status 2, and an input that cannot be read is reported and passed over with status 1.
Reading read_puzzles(const std::vector<std::string>& files) {
    Reading reading;
    for (const std::string& file : files) {
        cli::LineReader reader{file};
        cli::PuzzleInput input{reader};
        for (;;) {
            const cli::Next next = input.next();
            std::string problem = input.problem();
            // A page shows the givens; a candidate grid's candidates are not drawn.
            if (next == cli::Next::kPuzzle && reading.puzzles.size() < kMostPuzzles) {
                reading.puzzles.push_back(input.puzzle().givens);
                continue;
            }
            if (next == cli::Next::kPuzzle) {
                problem = "more than " + std::to_string(kMostPuzzles) +
                          " puzzles: a book holds at most " + std::to_string(kMostPuzzles);
            }
            if (next != cli::Next::kEnd) {
                std::fputs(
                    cli::malformed_message(kPrintProgram, reader.shown(), input.line(), problem)
                        .c_str(),
                    stderr);
                reading.status = cli::kExitUsage;
                return reading;
            }
            if (reader.error() != 0) {
                std::fputs(cli::read_error_message(kPrintProgram, reader).c_str(), stderr);
                reading.status = cli::kExitFileError;
            }
            break;
        }
    }
    return reading;
}

// Reports a failure to open or write the destination, or cairo's own; returns status 1.
int report_failure(const Destination& destination, const std::string& cairo_problem) {
    const std::string reason =
        destination.error() != 0 ? std::strerror(destination.error()) : cairo_problem;
    if (destination.name().empty()) {
        std::fprintf(stderr, "%s: write error: %s\n", kPrintProgram.data(), reason.c_str());
    } else if (destination.failed_writing() || destination.error() == 0) {
        std::fprintf(stderr, "%s: %s: write error: %s\n", kPrintProgram.data(),
                     destination.name().c_str(), reason.c_str());
    } else {
        std::fprintf(stderr, "%s: %s: %s\n", kPrintProgram.data(), destination.name().c_str(),
                     reason.c_str());
    }
    return cli::kExitFileError;
}

// Writes one file of the run: opens the destination, lets draw write into it, closes it.
template <typename Draw>
int write_file(const std::string& name, StagedFiles& staged, const Draw& draw) {
    Destination destination{name, staged};
    if (!destination.open()) return report_failure(destination, {});
    const std::string problem = draw([&destination](const unsigned char* data, std::size_t size) {
        return destination.write(data, size);
    });
    const bool closed = destination.close();
    if (!problem.empty() || !closed) return report_failure(destination, problem);
    return cli::kExitOk;
}

// Writes every file of the book, then puts them all in place at once; a failure or an
// interrupt before that leaves none of them and every older file as it was.
int write_book(const Options& options, const print::Book& book) {
    StagedFiles staged;
    const print::Format format = options.format.value_or(print::Format::kPdf);
    if (format == print::Format::kPdf) {
        const int status = write_file(options.output, staged, [&](const print::ByteSink& sink) {
            return print::write_pdf(book, sink);
        });
        if (status != cli::kExitOk) return status;
    } else {
        const std::vector<print::PageContent> pages = print::pages_of(book);
        for (const print::PageContent& page : pages) {
            const std::string name = pages.size() == 1 ? options.output
                                                       : tessarin::print_tool::page_file_name(
                                                             options.output, page.number, format);
            const int status = write_file(name, staged, [&](const print::ByteSink& sink) {
                return format == print::Format::kSvg
                           ? print::write_svg_page(book, page, sink)
                           : print::write_png_page(book, page, options.dots_per_inch, sink);
            });
            if (status != cli::kExitOk) return status;
        }
    }
    std::string failed;
    if (!staged.commit(failed)) {
        std::fprintf(stderr, "%s: %s: %s\n", kPrintProgram.data(), failed.c_str(),
                     std::strerror(errno));
        return cli::kExitFileError;
    }
    return cli::kExitOk;
}

int run(const Options& options) {
    const print::Format format = options.format.value_or(print::Format::kPdf);
    if (options.output.empty() && format != print::Format::kSvg && ::isatty(STDOUT_FILENO) == 1) {
        return cli::usage_error(kPrintProgram,
                                "standard output is a terminal: name a file with --output");
    }
    Reading reading = read_puzzles(options.files);
    if (reading.status == cli::kExitUsage) return reading.status;
    if (reading.puzzles.empty()) {
        if (reading.status != cli::kExitOk) return reading.status;
        std::fprintf(stderr, "%s: no puzzle to print\n", kPrintProgram.data());
        return cli::kExitUsage;
    }
    print::Book book;
    book.paper = options.paper;
    book.per_page = options.per_page;
    book.solutions = options.solutions;
    book.title = options.title;
    const int threads = options.jobs > 0 ? options.jobs : cli::available_processors();
    book.puzzles = tessarin::print_tool::caption_puzzles(reading.puzzles, options.rating, threads);
    const std::size_t pages = print::pages_of(book).size();
    if (format != print::Format::kPdf && options.output.empty() && pages > 1) {
        return cli::usage_error(kPrintProgram, std::to_string(pages) +
                                                   " pages go to files, one a page: name one "
                                                   "with --output");
    }
    const int written = write_book(options, book);
    return written != cli::kExitOk ? written : reading.status;
}

}  // namespace

int main(int argc, char** argv) {
    // A file-size limit is a write error like a full disk, reported with the file's name.
    signal(SIGXFSZ, SIG_IGN);
    Options options;
    if (const auto problem = parse_options(argc, argv, options))
        return cli::usage_error(kPrintProgram, *problem);
    if (options.help) return cli::print_text(kPrintProgram, tessarin::text::kPrintHelp);
    if (options.version) return cli::print_text(kPrintProgram, cli::version_line(kPrintProgram));
    const print::FontCaches caches;
    if (!print::font_family_installed(tessarin::text::kPrintFontFamily)) {
        std::fprintf(stderr, "%s: %s\n", kPrintProgram.data(), tessarin::text::kFontMissing.data());
    }
    return run(options);
}
