// tessarin-print as a process: its SVG pages read back (every grid's lines, its digits in their
// cells, its caption), its PDF's page count for every --per-page with and without solutions,
// its PNG read back with cairo (the size for the resolution, ink along the lines), and the
// tools' conventions for options, inputs and output that cannot be written.
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "e2e/run_program.h"
#include "engine/engine.h"
#include "print/layout.h"
#include "print/page_reading.h"
#include "print/svg_reading.h"
#include "rater/ladder.h"
#include "solver/grid_factory.h"

namespace tessarin {
namespace {

using e2e::RunResult;

// One puzzle of each kind a caption tells apart: rated easy, rated extreme, several solutions,
// no solution (two 5s in the first row).
const std::string kEasy =
    "030060000806943500400002000910000370000000000063000015000300006005186907000090050";
const std::string kExtreme =
    "........8..3...4...9..2..6.....79.......612...6.5.2.7...8...5...1.....2.4.5.....3";
const std::string kSeveral =
    "1................................................................................";
const std::string kClashing =
    "55...............................................................................";

// The comment line takes up no number: kExtreme must still come out as puzzle 2, in the second
// place on the page.
const std::string kFourPuzzles =
    kEasy + "\n# a comment\n" + kExtreme + "\n" + kSeveral + "\n" + kClashing + "\n";

// Sets the program and the directory itself, overwriting whatever the command held, so test cases
// give only arguments, input and output path.
RunResult run(e2e::Command command, const e2e::TempDir& folder) {
    command.program = TESSARIN_PRINT_PATH;
    command.directory = folder.path;
    return e2e::run_program(command);
}

// For runs judged by status and streams alone: the folder belongs to this call, so the caller has
// no path to look for files in.
RunResult run(e2e::Command command) {
    const e2e::TempDir folder;
    return run(std::move(command), folder);
}

// Lets a list stand inside EXPECT_EQ: the preprocessor would split a bare braced list at its
// commas, but not one inside a call's parentheses.
std::vector<double> cells(std::initializer_list<double> at) {
    return at;
}

// The lines of a grid stand where players expect them: thin between cells, thick between boxes
// and round the border, all across the whole grid; so the lines make 81 equal cells.
void expect_lines_of_a_grid(const testing::ReadGrid& grid) {
    EXPECT_EQ(grid.thin_across, cells({1, 2, 4, 5, 7, 8}));
    EXPECT_EQ(grid.thin_down, cells({1, 2, 4, 5, 7, 8}));
    EXPECT_EQ(grid.thick_across, cells({0, 3, 6, 9}));
    EXPECT_EQ(grid.thick_down, cells({0, 3, 6, 9}));
    EXPECT_TRUE(grid.lines_span_the_square);
    EXPECT_TRUE(grid.glyphs_centred);
}

int givens_of(const Grid& grid) {
    int count = 0;
    for (const auto& row : grid) {
        for (const int value : row) count += value != 0 ? 1 : 0;
    }
    return count;
}

TEST(PrintTool, DrawsEachPuzzleOfASvgPageInItsPlaceWithItsGivens) {
    // Four puzzles at four a page make one page, which goes to standard output as no output file
    // is named.
    const RunResult result =
        run({.arguments = {"--format", "svg", "--per-page", "4", "--no-rating"},
             .input = kFourPuzzles});
    ASSERT_EQ(result.exit_status, 0) << result.err;
    const testing::Svg svg = testing::read_svg(result.out);
    EXPECT_NEAR(svg.width, print::kA4.width, 0.01);
    EXPECT_NEAR(svg.height, print::kA4.height, 0.01);
    const std::vector<testing::ReadGrid> grids = testing::read_grids(svg);
    ASSERT_EQ(grids.size(), 4U);
    // The plan and the grids read back are both in reading order, so the same index means the same
    // place on the page.
    const std::vector<print::GridBox> planned = print::grid_boxes(print::kA4, 4);
    const std::string lines[] = {kEasy, kExtreme, kSeveral, kClashing};
    for (std::size_t index = 0; index < grids.size(); ++index) {
        SCOPED_TRACE("puzzle " + std::to_string(index + 1));
        const testing::ReadGrid& grid = grids[index];
        EXPECT_NEAR(grid.x, planned[index].x, 0.01);
        EXPECT_NEAR(grid.y, planned[index].y, 0.01);
        EXPECT_NEAR(grid.side, planned[index].side, 0.01);
        expect_lines_of_a_grid(grid);
        const Grid givens = testing::grid_of(lines[index]);
        EXPECT_EQ(grid.digits, givens);
        // The digits could agree even if two glyphs lay on top of each other in one cell; the
        // count of glyphs rules that out.
        EXPECT_EQ(grid.glyphs_in_cells, givens_of(givens));
        // The caption: the number, then the note on a puzzle without exactly one solution.
        const std::string number = std::to_string(index + 1);
        EXPECT_EQ(grid.caption.substr(0, 1), number);
        // Letters and the dot are read back as '?', so only the length shows whether a note
        // follows the number. Without ratings the first two puzzles have the bare number, while
        // the third and fourth have a note.
        EXPECT_EQ(grid.caption.size() > 1, index >= 2) << grid.caption;
    }
}

TEST(PrintTool, PutsTheSolutionsOnPagesAfterThePuzzles) {
    const e2e::TempDir folder;
    const RunResult result =
        run({.arguments = {"--solutions", "--per-page", "4", "--no-rating", "-o", "book.svg"},
             .input = kFourPuzzles},
            folder);
    ASSERT_EQ(result.exit_status, 0) << result.err;
    // A book of several pages gets numbered files, so the plain name must not appear, nor a third
    // page after one of puzzles and one of solutions.
    EXPECT_EQ(e2e::read_file(folder.path + "/book.svg"), "<missing>");
    const testing::Svg puzzles = testing::read_svg(e2e::read_file(folder.path + "/book-1.svg"));
    const testing::Svg solutions = testing::read_svg(e2e::read_file(folder.path + "/book-2.svg"));
    EXPECT_EQ(e2e::read_file(folder.path + "/book-3.svg"), "<missing>");
    ASSERT_EQ(testing::read_grids(puzzles).size(), 4U);
    const std::vector<testing::ReadGrid> grids = testing::read_grids(solutions);
    ASSERT_EQ(grids.size(), 4U);
    // Solutions have a layout of their own, independent of --per-page: the four grids take the
    // first places of a page planned for kSolutionsPerPage, and so are smaller than the puzzles.
    const std::vector<print::GridBox> planned =
        print::grid_boxes(print::kA4, print::kSolutionsPerPage);
    const std::string lines[] = {kEasy, kExtreme, kSeveral, kClashing};
    for (std::size_t index = 0; index < grids.size(); ++index) {
        SCOPED_TRACE("solution " + std::to_string(index + 1));
        const testing::ReadGrid& grid = grids[index];
        EXPECT_NEAR(grid.side, planned[index].side, 0.01);
        EXPECT_LT(grid.side, testing::read_grids(puzzles)[index].side);
        expect_lines_of_a_grid(grid);
        const Grid givens = testing::grid_of(lines[index]);
        EXPECT_TRUE(testing::black_only_on_givens(solutions, grid, givens));
        EXPECT_EQ(grid.caption.substr(0, 1), std::to_string(index + 1));
        // With a single solution the page must show exactly what the engine finds.
        if (index < 2) {
            Grid solution{};
            ASSERT_EQ(count_solutions(givens, 2, &solution), 1);
            EXPECT_EQ(grid.digits, solution);
        } else if (index == 2) {
            // Many completions are right for this puzzle, so the test asks for any full valid grid
            // that keeps the givens rather than for a particular one.
            EXPECT_TRUE(testing::is_valid_full_grid(grid.digits));
            EXPECT_TRUE(testing::keeps_givens(givens, grid.digits));
        } else {
            EXPECT_EQ(grid.digits, givens);  // nothing to fill in
        }
    }
}

// The text of a PDF, as poppler reads it back.
std::string text_of_pdf(const std::string& path) {
    // The last argument, "-", makes pdftotext write to standard output, where run_program collects
    // it.
    const RunResult text = e2e::run_program(
        {.program = TESSARIN_PDFTOTEXT_PATH, .arguments = {"-enc", "UTF-8", path, "-"}});
    EXPECT_EQ(text.exit_status, 0) << text.err;
    return text.out;
}

// The expected caption is computed with the rater itself, so the test checks that the tool prints
// what the rater says and needs no change when ratings do. The level's name must start with a
// lower-case ASCII letter: 'e' - 'a' + 'A' gives 'E'.
std::string level_caption(const std::string& line) {
    const rater::Rating rating = rater::rate(testing::grid_of(line));
    std::string level(rater::level_name(rating.level));
    level[0] = static_cast<char>(level[0] - 'a' + 'A');
    return level + " " + rater::rating_text(rating.tenths);
}

TEST(PrintTool, CaptionsGiveTheNumberLevelAndRatingOrANote) {
    struct Case {
        std::vector<std::string> arguments;
        std::vector<std::string> captions;
    };
    const std::string dot = " \u00b7 ";
    // Each case lists texts that must occur somewhere in the PDF. Without ratings the first two
    // numbers must end a line. The title has a character beyond ASCII, which must survive into the
    // PDF both alone and in the heading of the solutions.
    const Case cases[] = {
        {{},
         {"1" + dot + level_caption(kEasy), "2" + dot + level_caption(kExtreme),
          "3" + dot + "several solutions", "4" + dot + "no solution"}},
        {{"--no-rating"},
         {"1\n", "2\n", "3" + dot + "several solutions", "4" + dot + "no solution"}},
        {{"--solutions", "--title", "Winter \u2744 book"},
         {"Winter \u2744 book", "Winter \u2744 book" + dot + "Solutions",
          "3" + dot + "one of several solutions"}},
    };
    // text_of_pdf cannot work without the program, so an empty path skips the test instead of
    // failing it.
    if (std::string(TESSARIN_PDFTOTEXT_PATH).empty()) GTEST_SKIP() << "no pdftotext";
    for (const Case& c : cases) {
        const e2e::TempDir folder;
        std::vector<std::string> arguments = c.arguments;
        arguments.insert(arguments.end(), {"-o", "book.pdf"});
        const RunResult result = run({.arguments = arguments, .input = kFourPuzzles}, folder);
        ASSERT_EQ(result.exit_status, 0) << result.err;
        const std::string text = text_of_pdf(folder.path + "/book.pdf");
        for (const std::string& caption : c.captions) {
            EXPECT_NE(text.find(caption), std::string::npos) << caption << " not in\n" << text;
        }
    }
    // Since the expected captions come from the rater, they would agree with the tool even if this
    // puzzle were rated otherwise; this pins the fixture to the level it stands for.
    EXPECT_EQ(level_caption(kExtreme).substr(0, 7), "Extreme") << "the extreme fixture is extreme";
}

int pdf_pages(const std::string& path) {
    const RunResult info =
        e2e::run_program({.program = TESSARIN_PDFINFO_PATH, .arguments = {path}});
    EXPECT_EQ(info.exit_status, 0) << info.err;
    const std::size_t at = info.out.find("Pages:");
    if (at == std::string::npos) return -1;
    // Skips the six characters of "Pages:"; stoi then passes over the blanks and stops after the
    // number. The -1 above matches no expected count, so output without that line fails the test.
    return std::stoi(info.out.substr(at + 6));
}

TEST(PrintTool, APdfHasAPageForEachPageOfPuzzlesAndOfSolutions) {
    // Thirteen puzzles: no --per-page fills its last page, and the solutions take two pages.
    std::string thirteen;
    for (int copy = 0; copy < 13; ++copy) thirteen += (copy % 2 == 0 ? kEasy : kExtreme) + "\n";
    struct Case {
        std::string per_page;
        bool solutions;
        int pages;
    };
    // Puzzle pages are 13 divided by the number a page, rounded up: at 6 a page that is 3, with
    // one puzzle on the last. Solutions add two pages whatever --per-page says, hence 15, 9, 6 and
    // 5.
    const Case cases[] = {
        {"1", false, 13}, {"2", false, 7}, {"4", false, 4}, {"6", false, 3},
        {"1", true, 15},  {"2", true, 9},  {"4", true, 6},  {"6", true, 5},
    };
    if (std::string(TESSARIN_PDFINFO_PATH).empty()) GTEST_SKIP() << "no pdfinfo";
    for (const Case& c : cases) {
        SCOPED_TRACE("--per-page " + c.per_page + (c.solutions ? " --solutions" : ""));
        const e2e::TempDir folder;
        std::vector<std::string> arguments = {"--no-rating", "--per-page", c.per_page, "-o",
                                              "book.pdf"};
        if (c.solutions) arguments.emplace_back("--solutions");
        const RunResult result = run({.arguments = arguments, .input = thirteen}, folder);
        ASSERT_EQ(result.exit_status, 0) << result.err;
        EXPECT_EQ(pdf_pages(folder.path + "/book.pdf"), c.pages);
    }
}

// Owns the surface and releases it once, which is why copying is ruled out. For a file it cannot
// load cairo returns a surface in an error state, not null, so read() must be asked before the
// size or the pixels are used.
struct Png {
    cairo_surface_t* surface = nullptr;
    explicit Png(const std::string& path)
        : surface(cairo_image_surface_create_from_png(path.c_str())) {}
    ~Png() { cairo_surface_destroy(surface); }
    Png(const Png&) = delete;
    Png& operator=(const Png&) = delete;
    bool read() const { return cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS; }
    int width() const { return cairo_image_surface_get_width(surface); }
    int height() const { return cairo_image_surface_get_height(surface); }
    // The brightest of the pixel's red, green and blue, 0 to 255.
    int light(double x, double y) const {
        const unsigned char* data = cairo_image_surface_get_data(surface);
        // Rows may be padded, so a row starts at a multiple of the stride, not of the width times
        // four.
        const int stride = cairo_image_surface_get_stride(surface);
        const auto column = static_cast<std::size_t>(x);
        const auto row = static_cast<std::size_t>(y);
        std::uint32_t pixel = 0;
        // A pixel is one 32-bit number in the machine's byte order with red in bits 16 to 23.
        // Copying it whole and shifting gives the right channels on any byte order. The
        // coordinates are cut down to a pixel and must lie inside the image.
        std::memcpy(&pixel, data + row * static_cast<std::size_t>(stride) + column * 4, 4);
        return static_cast<int>(
            std::max({(pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF}));
    }
};

TEST(PrintTool, APngPageHasThePapersSizeAtTheResolutionAndInkOnItsLines) {
    struct Case {
        std::string page;
        print::Paper paper;
        int dpi;
        int width;
        int height;
    };
    // Sizes round up to whole pixels: A4 is 210 mm or 595.28 points wide, which makes 596 pixels
    // at 72 dpi and, from 1240.16, 1241 at 150. Letter comes out even: 8.5 inches at 100 dpi are
    // 850.
    const Case cases[] = {
        {"a4", print::kA4, 72, 596, 842},
        {"a4", print::kA4, 150, 1241, 1754},
        {"letter", print::kLetter, 100, 850, 1100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page + " at " + std::to_string(c.dpi));
        const e2e::TempDir folder;
        const RunResult result =
            run({.arguments = {"--format=png", "--per-page=1", "--page", c.page, "--dpi",
                               std::to_string(c.dpi), "-o", "page.png"},
                 .input = kEasy + "\n"},
                folder);
        ASSERT_EQ(result.exit_status, 0) << result.err;
        const Png png(folder.path + "/page.png");
        ASSERT_TRUE(png.read());
        EXPECT_EQ(png.width(), c.width);
        EXPECT_EQ(png.height(), c.height);

        const print::GridBox box = print::grid_boxes(c.paper, 1).front();
        // The layout is in points, 72 to the inch, so 150 dpi means about 2.08 pixels a point.
        const double scale = c.dpi / 72.0;
        const double cell = box.cell() * scale;
        const double left = box.x * scale;
        const double top = box.y * scale;
        // Along each line, away from the lines crossing it: ink on it, none a fifth of a cell
        // beside it (where no digit reaches).
        int samples = 0;  // on each thick line; as many on each thin one
        int dark_on_thick = 0;
        int grey_on_thin = 0;
        int light_beside = 0;
        for (int line = 0; line <= 9; ++line) {
            const double at = line * cell;
            // The last line has no cell after it, so its neighbouring sample is taken on the inner
            // side.
            const double beside = line < 9 ? at + 0.2 * cell : at - 0.2 * cell;
            for (int step = 0; step < 180; ++step) {
                // Steps of 0.05 cells give 20 samples a cell, and the start at 0.01 keeps them off
                // the limits of the test below. That test drops those at 0.01, 0.06, 0.91 and
                // 0.96, near crossing lines, and leaves 16 a cell or 144 a line.
                const double along = 0.01 + step * 0.05;  // cells along the line
                const double off_line = std::fmod(along, 1.0);
                if (off_line < 0.1 || off_line > 0.9) continue;
                const double run = along * cell;
                // Reads the vertical and the horizontal line of the same number at once. Taking
                // the brighter of the two means that both must have ink for the sample to count.
                const int on =
                    std::max(png.light(left + at, top + run), png.light(left + run, top + at));
                if (line % 3 == 0) {
                    ++samples;
                    dark_on_thick += on < 64 ? 1 : 0;
                } else {
                    grey_on_thin += on < 200 ? 1 : 0;
                }
                // Here both places must be nearly white, the counterpart of the test for ink: a
                // smear beside either line loses the sample.
                const bool light = png.light(left + beside, top + run) > 240 &&
                                   png.light(left + run, top + beside) > 240;
                light_beside += light ? 1 : 0;
            }
        }
        // Keeps the comparisons below from passing as 0 equal to 0. There are four thick lines
        // with 144 samples each, so 576.
        ASSERT_GT(samples, 100);
        EXPECT_EQ(dark_on_thick, samples);
        // A quarter of the samples is one line's share, 144: six thin lines make 864, and all ten
        // lines make 1440 samples beside them.
        EXPECT_EQ(grey_on_thin, samples / 4 * 6);
        EXPECT_EQ(light_beside, samples / 4 * 10);
    }
}

TEST(PrintTool, FollowsTheToolsConventions) {
    struct Case {
        e2e::Command command;
        int status;
        std::string err;
        bool writes = false;  // whether standard output gets a page
    };
    // This hint follows mistakes in the options only; messages about the puzzles or about files
    // end without it.
    const std::string try_help = "Try 'tessarin-print --help'.\n";
    const std::string one = kEasy + "\n";
    // Status 2 stands for a wrong call or wrong input, 1 for a file that cannot be read or
    // written. An unreadable input does not stop the others: with missing.txt and standard input
    // the page is still written, yet the status is 1. The title of 201 bytes is one past the
    // limit.
    const Case cases[] = {
        {{.arguments = {"--color"}}, 2, "tessarin-print: unknown option '--color'\n" + try_help},
        {{.arguments = {"--per-page", "3"}},
         2,
         "tessarin-print: --per-page needs 1, 2, 4 or 6, not '3'\n" + try_help},
        {{.arguments = {"--format", "jpeg"}},
         2,
         "tessarin-print: unknown format 'jpeg' (pdf, svg, png)\n" + try_help},
        {{.arguments = {"--page", "a5"}},
         2,
         "tessarin-print: unknown page size 'a5' (a4, letter)\n" + try_help},
        {{.arguments = {"--dpi", "20"}},
         2,
         "tessarin-print: --dpi needs a whole number from 30 to 600, not '20'\n" + try_help},
        {{.arguments = {"--title", "bad \xff byte"}},
         2,
         "tessarin-print: --title needs UTF-8 text without control characters\n" + try_help},
        {{.arguments = {"--title", std::string(201, 'x')}},
         2,
         "tessarin-print: --title takes at most 200 bytes\n" + try_help},
        {{.arguments = {"-o"}}, 2, "tessarin-print: option '-o' needs a value\n" + try_help},
        {{.arguments = {"-f", "svg"}, .input = one + "12x\n"},
         2,
         "tessarin-print: <stdin>:2: bad character 'x' at column 3\n"},
        {{.arguments = {"-f", "svg"}, .input = "# nothing\n\n"},
         2,
         "tessarin-print: no puzzle to print\n"},
        {{.arguments = {"-f", "svg", "--per-page", "1"}, .input = one + one},
         2,
         "tessarin-print: 2 pages go to files, one a page: name one with --output\n" + try_help},
        {{.arguments = {"-f", "svg", "missing.txt", "-"}, .input = one},
         1,
         "tessarin-print: missing.txt: No such file or directory\n",
         true},
        {{.arguments = {"-f", "svg", "."}}, 1, "tessarin-print: .: Is a directory\n"},
        {{.arguments = {"-f", "svg"}, .input = one, .output_path = "/dev/full"},
         1,
         "tessarin-print: write error: No space left on device\n"},
        {{.arguments = {"-o", "/dev/full"}, .input = one},
         1,
         "tessarin-print: /dev/full: write error: No space left on device\n"},
        {{.arguments = {"-f", "png", "-o", "/dev/full"}, .input = one},
         1,
         "tessarin-print: /dev/full: write error: No space left on device\n"},
        {{.arguments = {"-o", "no/such/folder/book.pdf"}, .input = one},
         1,
         "tessarin-print: no/such/folder/book.pdf: No such file or directory\n"},
        {{.arguments = {"--help"}, .output_path = "/dev/full"},
         1,
         "tessarin-print: write error: No space left on device\n"},
    };
    for (const Case& c : cases) {
        // Each case runs in a fresh folder, so missing.txt and no/such/folder cannot happen to
        // exist there.
        const RunResult outcome = run(c.command);
        EXPECT_EQ(outcome.exit_status, c.status) << c.err;
        EXPECT_EQ(outcome.err, c.err);
        // Checked for failures too: except where a case says otherwise, standard output must not
        // begin a page.
        EXPECT_EQ(outcome.out.starts_with("<?xml"), c.writes) << c.err;
    }

    const RunResult help = run({.arguments = {"--help"}});
    EXPECT_EQ(help.exit_status, 0);
    EXPECT_TRUE(help.out.starts_with("Usage: tessarin-print ")) << help.out;
    const RunResult version = run({.arguments = {"--version"}});
    EXPECT_EQ(version.exit_status, 0);
    EXPECT_EQ(version.out, "tessarin-print (Tessarin) " TESSARIN_VERSION "\n");
}

TEST(PrintTool, WritesNothingWhenALineIsMalformedOrTheBookTooLong) {
    std::string too_many;
    for (int copy = 0; copy <= 10000; ++copy) too_many += kEasy + "\n";
    struct Case {
        std::string input;
        std::string err;
    };
    // In both cases good puzzles come before the bad line, so a tool that wrote as it read would
    // leave a file behind. The first case's second line has a digit too many, 82 cells.
    const Case cases[] = {
        {kEasy + "\n" + kEasy + "0\n",
         "tessarin-print: <stdin>:2: wrong length: 82 cells, 81 expected\n"},
        {too_many,
         "tessarin-print: <stdin>:10001: more than 10000 puzzles: a book holds at most 10000\n"},
    };
    for (const Case& c : cases) {
        const e2e::TempDir folder;
        const RunResult result = run({.arguments = {"-o", "book.pdf"}, .input = c.input}, folder);
        EXPECT_EQ(result.exit_status, 2);
        EXPECT_EQ(result.err, c.err);
        EXPECT_EQ(e2e::read_file(folder.path + "/book.pdf"), "<missing>");
    }
}

TEST(PrintTool, SaysSoWhenItsFontIsMissing) {
    // A fontconfig that knows no font at all still draws the page, with a stand-in.
    const e2e::TempDir folder;
    // The configuration lists no font folders, and the variable set through env makes fontconfig
    // read it for this run alone, leaving the machine's own fonts out of the test.
    e2e::write_files(folder.path, {{"fonts.conf", "<?xml version=\"1.0\"?>\n<fontconfig/>\n"}});
    const RunResult result =
        e2e::run_program({.program = "/usr/bin/env",
                          .arguments = {"FONTCONFIG_FILE=" + folder.path + "/fonts.conf",
                                        TESSARIN_PRINT_PATH, "-f", "svg"},
                          .directory = folder.path,
                          .input = kEasy + "\n"});
    // A missing font is a warning, not a failure: the message goes to standard error, while the
    // page is still written and the status stays 0.
    EXPECT_EQ(result.exit_status, 0);
    EXPECT_EQ(result.err,
              "tessarin-print: the font DejaVu Sans is not installed (Debian: fonts-dejavu-core); "
              "another is used\n");
    EXPECT_TRUE(result.out.starts_with("<?xml")) << result.out.substr(0, 100);
}

}  // namespace
}  // namespace tessarin
