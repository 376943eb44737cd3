// The Python module tessarin._tessarin: the library's functions, their batch forms on threads
// without the interpreter's lock, and what the cluster runner needs (the tools' reader and
// lines). The package tessarin re-exports the public part.
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "batch.h"
#include "puzzle_reader.h"
#include "tessarin/tessarin.h"
#include "tool_lines.h"

namespace py = pybind11;

namespace {

using tessarin::python::default_threads;
using tessarin::python::run_batch;

// Passes a given number on unchecked, 0 and negatives included, because run_batch raises anything
// below 1 to one thread. Only a missing value asks for the processor count.
int threads_or_default(std::optional<int> threads) {
    return threads ? *threads : default_threads();
}

// The body handles C++ strings alone: pybind11 has copied the Python list into the vector before
// the call, and turns the result into a list after it. That is what allows the threads to run
// without the interpreter's lock.
std::vector<std::string> solve_many(const std::vector<std::string>& puzzles,
                                    std::optional<int> threads) {
    // One slot per puzzle exists before the threads start. Each call writes only its own element
    // and the vector never grows meanwhile, so the slots need no mutex and the answers keep the
    // order of the input.
    std::vector<std::string> completions(puzzles.size());
    // The destructor takes the lock back on return and also when run_batch rethrows, so pybind11
    // holds it again when it translates the exception or builds the list.
    const py::gil_scoped_release unlocked;
    run_batch(puzzles.size(), threads_or_default(threads),
              [&](std::size_t i) { completions[i] = tessarin::solve(puzzles[i]); });
    return completions;
}

// Works as solve_many does. If one puzzle has no form, the exception leaves the whole call and the
// forms already found are dropped with the vector.
std::vector<std::string> canon_many(const std::vector<std::string>& puzzles,
                                    std::optional<int> threads) {
    std::vector<std::string> forms(puzzles.size());
    const py::gil_scoped_release unlocked;
    run_batch(puzzles.size(), threads_or_default(threads),
              [&](std::size_t i) { forms[i] = tessarin::canon(puzzles[i]); });
    return forms;
}

std::vector<tessarin::Rating> rate_many(const std::vector<std::string>& puzzles,
                                        std::optional<int> threads) {
    // Default-built ratings hold the places until the threads assign over them. They become Python
    // objects after the return, when the lock is held again.
    std::vector<tessarin::Rating> ratings(puzzles.size());
    const py::gil_scoped_release unlocked;
    run_batch(puzzles.size(), threads_or_default(threads),
              [&](std::size_t i) { ratings[i] = tessarin::rate(puzzles[i]); });
    return ratings;
}

// The tools' lines for a chunk of puzzles, joined, as one worker of the cluster answers them.
std::string tool_lines(const std::string& mode_name, const std::vector<std::string>& puzzles,
                       std::optional<int> threads) {
    // Resolved before the lock is released and before the puzzles are looked at, so an unknown
    // mode raises even for an empty list.
    const tessarin::python::ToolMode mode = tessarin::python::tool_mode(mode_name);
    // Each call appends to its own empty string. Appending straight to one shared string would be
    // a data race and would leave the order to the threads.
    std::vector<std::string> lines(puzzles.size());
    {
        const py::gil_scoped_release unlocked;
        run_batch(puzzles.size(), threads_or_default(threads), [&](std::size_t i) {
            tessarin::python::append_tool_line(mode, puzzles[i], lines[i]);
        });
    }
    std::string joined;
    // append_tool_line has ended each line with its newline, so no separator is added here. An
    // empty list gives an empty string.
    for (const std::string& line : lines) joined += line;
    return joined;
}

std::string generate(const std::string& level, std::optional<std::uint64_t> seed) {
    const tessarin::Level chosen = tessarin::level_named(level);
    // Tests whether a seed was given, not its value, so a seed of 0 is used as it stands.
    if (!seed) {
        std::random_device entropy;
        // Two draws fill the upper and lower 32 bits: draws of 1 and 2 give 4294967298. The cast
        // must come before the shift, since shifting a 32-bit value by 32 places is undefined.
        seed = (static_cast<std::uint64_t>(entropy()) << 32) ^ entropy();
    }
    // Released here in the body rather than by a call guard at the binding. The level and seed are
    // plain C++ values by now, so nothing below needs the interpreter.
    const py::gil_scoped_release unlocked;
    return tessarin::generate(chosen, *seed);
}

// Wraps the rating's own line: a line L with 3 steps gives <tessarin.Rating 'L', 3 steps>. The
// line goes in as it is, without escaping.
std::string rating_repr(const tessarin::Rating& rating) {
    return "<tessarin.Rating '" + rating.line + "', " + std::to_string(rating.steps.size()) +
           " steps>";
}

// Attributes bound with def_readonly cannot be assigned from Python. With pybind11/stl.h a
// standard container is copied into a new Python object at each read, so changing a list taken
// from a rating leaves the rating as it was.
void bind_ratings(py::module_& m) {
    py::class_<tessarin::CellCandidates>(m, "Candidates",
                                         "The candidates of one cell that a step names.")
        .def_readonly("row", &tessarin::CellCandidates::row, "Row, 1 to 9.")
        .def_readonly("column", &tessarin::CellCandidates::column, "Column, 1 to 9.")
        .def_readonly("digits", &tessarin::CellCandidates::digits, "The digits, smallest first.")
        .def("__repr__", [](const tessarin::CellCandidates& cell) {
            // Row 3, column 5 with the digits 2 and 7 reads r3c5:27. The digits follow each other
            // without a separator, which stays readable because each is a single character.
            std::string text = "r" + std::to_string(cell.row) + "c" + std::to_string(cell.column);
            text += ':';
            for (const int digit : cell.digits) text += static_cast<char>('0' + digit);
            return text;
        });
    py::class_<tessarin::Step>(m, "Step", "One step of the rater's solve.")
        .def_readonly("technique", &tessarin::Step::technique, "Its name, as 'hidden-pair'.")
        .def_readonly("rating", &tessarin::Step::rating, "Its rating, as 2.3.")
        .def_readonly("row", &tessarin::Step::row, "The row of the cell placed; 0 for removals.")
        .def_readonly("column", &tessarin::Step::column, "The column of the cell placed, or 0.")
        .def_readonly("digit", &tessarin::Step::digit, "The digit placed; 0 for removals.")
        .def_readonly("removals", &tessarin::Step::removals, "The candidates it removes.")
        .def_readonly("uses", &tessarin::Step::uses, "The candidates its pattern rests on.")
        .def_readonly("length", &tessarin::Step::length, "A chain's links; 0 otherwise.")
        .def_readonly("text", &tessarin::Step::text, "The tool's description of the step.")
        .def("__repr__", [](const tessarin::Step& step) { return step.text; });
    // str() gives the bare line, the same text append_tool_line writes in rate mode before its
    // newline, while repr() adds the number of steps.
    py::class_<tessarin::Rating>(m, "Rating", "A puzzle rated by the hardest step it needs.")
        .def_readonly("level", &tessarin::Rating::level,
                      "'easy' ... 'extreme', 'unrated' or 'invalid' (not one completion).")
        .def_readonly("rating", &tessarin::Rating::rating,
                      "The hardest step's rating, as 2.3; 0.0 when unrated or invalid.")
        .def_readonly("technique", &tessarin::Rating::technique,
                      "The hardest step's technique ('none' for a full grid); '' when unrated "
                      "or invalid.")
        .def_readonly("steps", &tessarin::Rating::steps, "Every step taken, in order.")
        .def_readonly("line", &tessarin::Rating::line,
                      "What tessarin-generate --rate writes for the puzzle.")
        .def("__str__", [](const tessarin::Rating& rating) { return rating.line; })
        .def("__repr__", &rating_repr);
}

// A chunk's error lines as (index of the puzzle each comes before, line as bytes).
py::list error_lines(const std::vector<tessarin::python::ErrorLine>& errors) {
    // Creates Python objects, so the caller must hold the interpreter's lock. The lines go out as
    // bytes because a str would have to be valid UTF-8, which text taken from file names or input
    // need not be.
    py::list lines;
    for (const auto& error : errors)
        lines.append(py::make_tuple(error.before, py::bytes(error.line)));
    return lines;
}

void bind_cluster_support(py::module_& m) {
    py::class_<tessarin::python::PuzzleReader>(
        m, "_PuzzleReader",
        "The tools' reader over files ('-' for standard input), for the cluster runner.")
        .def(py::init([](std::vector<std::string> inputs, const std::string& mode_name,
                         bool keep_going) {
                 // One lookup gives both the program name and the check, so the two cannot
                 // disagree. Returning the reader by value may move it, which is fine at this
                 // point: the callback that holds its address is not installed until next() opens
                 // an input.
                 const auto mode = tessarin::python::tool_mode(mode_name);
                 return tessarin::python::PuzzleReader(
                     std::move(inputs), tessarin::python::tool_program(mode),
                     tessarin::python::tool_check(mode), keep_going);
             }),
             py::arg("inputs"), py::arg("mode"), py::arg("keep_going") = false)
        .def(
            "next",
            [](tessarin::python::PuzzleReader& reader, std::size_t most,
               const std::optional<py::function>& while_waiting) {
                // Stays empty when Python passes None, and PuzzleReader::next then installs no
                // hook, so the read simply waits.
                tessarin::python::PuzzleReader::WhileWaiting hook;
                if (while_waiting) {
                    hook = [&while_waiting](tessarin::python::Chunk& so_far) {
                        // The hook is called from inside reader.next, which runs with the lock
                        // released, so it must be taken again before any Python object is made or
                        // called.
                        const py::gil_scoped_acquire locked;
                        const py::object busy =
                            (*while_waiting)(py::cast(so_far.puzzles), error_lines(so_far.errors),
                                             py::bytes(so_far.message));
                        // Cleared after the call has returned, since its arguments are copies made
                        // from these fields. Emptying the chunk also restarts the count towards
                        // most, and the puzzle indices of later error lines start from 0 again.
                        so_far.puzzles.clear();
                        so_far.errors.clear();
                        so_far.message.clear();
                        // Truthiness decides: a function that returns nothing gives None, which
                        // pybind11 reads as False, and the read then waits.
                        return busy.cast<bool>();
                    };
                }
                tessarin::python::Chunk chunk;
                {
                    // Reading may block on a pipe, so other Python threads are let run meanwhile.
                    // The block ends before the tuple is built, because that needs the lock again.
                    const py::gil_scoped_release unlocked;
                    chunk = reader.next(most, hook);
                }
                return py::make_tuple(std::move(chunk.puzzles), error_lines(chunk.errors),
                                      py::bytes(chunk.message), chunk.last);
            },
            py::arg("most"), py::arg("while_waiting") = py::none(),
            "(puzzles, errors, message, last): up to most puzzles (as 81 digits) and error "
            "lines, the error lines of a run that keeps going as (index of the puzzle each "
            "comes before, line as bytes), the messages (bytes) that follow their answers, and "
            "whether the inputs have ended. While the input would wait, while_waiting(puzzles, "
            "errors, message) is called with what was read so far, which it takes; it returns "
            "True while answers are under way.")
        .def_property_readonly("status", &tessarin::python::PuzzleReader::status,
                               "The exit status the run calls for so far.");
    m.def(
        "_tool_program",
        [](const std::string& mode) {
            return std::string(tessarin::python::tool_program(tessarin::python::tool_mode(mode)));
        },
        py::arg("mode"), "The tool whose messages a run in the mode writes.");
    // The default here is one thread, unlike the batch forms; passing None asks for one per
    // processor.
    m.def("_tool_lines", &tool_lines, py::arg("mode"), py::arg("puzzles"), py::arg("threads") = 1,
          "The lines the tool writes for the puzzles in mode 'solve', 'count', 'rate' or "
          "'canon'.");
    // Keeps the interpreter's lock, as arming just sets fields under the rendezvous mutex. The
    // waiting is done later by the threads of a batch.
    m.def("_arm_rendezvous", &tessarin::python::arm_rendezvous, py::arg("threads"),
          py::arg("seconds") = 10.0,
          "Test hook: every thread of the next batches waits before its first puzzle until "
          "this many threads wait, for the seconds given at most; 0 threads disarms it.");
    m.def("_rendezvous_met", &tessarin::python::rendezvous_met,
          "Test hook: whether the armed number of threads met.");
}

}  // namespace

PYBIND11_MODULE(_tessarin, m) {
    m.doc() = "The native core of the tessarin package.";
    // Derives from ValueError, so Python code may catch either. The translation also covers errors
    // that run_batch carries over from its helper threads, as they are rethrown on the calling
    // thread.
    auto& error = py::register_exception<tessarin::Error>(m, "Error", PyExc_ValueError);
    error.attr("__doc__") =
        "A string that holds no puzzle, or an argument out of range; the message is the tools'.";
    m.attr("__version__") = tessarin::version();
    // Comes before the functions because pybind11 writes a signature when a function is defined;
    // rate and rate_many can then show the Python name Rating instead of the C++ type.
    bind_ratings(m);

    // The guard covers just the C++ call: arguments are converted before it and the result after
    // it, both with the lock held. Do not add it to generate or the batch forms, which release the
    // lock themselves and would then give up one they no longer hold.
    const py::call_guard<py::gil_scoped_release> unlocked;
    m.def("solve", &tessarin::solve, py::arg("puzzle"), unlocked,
          "The smallest completion as 81 digits, '' when there is none.");
    // The answer is capped, so with the default limit a result of 2 means two or more.
    m.def("count", &tessarin::count, py::arg("puzzle"), py::arg("limit") = 2, unlocked,
          "The number of completions, stopping at limit (2 tells whether it is unique).");
    m.def("first", &tessarin::first, py::arg("puzzle"), unlocked,
          "The first completion the search finds (quicker than solve), '' when there is none.");
    m.def("rate", &tessarin::rate, py::arg("puzzle"), unlocked,
          "The puzzle rated as a person solves it: a Rating with level, rating, technique, "
          "steps.");
    m.def("generate", &generate, py::arg("level"), py::arg("seed") = py::none(),
          "A puzzle of the level ('easy' ... 'extreme') from the seed, as tessarin-generate "
          "makes it; a fresh seed when none is given.");
    m.def("canon", &tessarin::canon, py::arg("puzzle"), unlocked,
          "The canonical form as 81 digits, as tessarin-canon writes it: the smallest string of "
          "all the puzzles equivalent to this one; copies share it. Error for a puzzle given "
          "with candidates or whose givens clash.");
    // Bound to the wrapper above without the guard, as are rate_many and canon_many.
    m.def("solve_many", &solve_many, py::arg("puzzles"), py::arg("threads") = py::none(),
          "solve over a list, on threads (default: one per processor); the error of the first "
          "malformed puzzle is raised.");
    m.def("rate_many", &rate_many, py::arg("puzzles"), py::arg("threads") = py::none(),
          "rate over a list, on threads (default: one per processor); the error of the first "
          "malformed puzzle is raised.");
    m.def("canon_many", &canon_many, py::arg("puzzles"), py::arg("threads") = py::none(),
          "canon over a list, on threads (default: one per processor); the error of the first "
          "puzzle that has no form is raised.");
    bind_cluster_support(m);
}
