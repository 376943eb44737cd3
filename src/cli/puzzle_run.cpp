// The run's own thread reads the inputs and writes the answers; the worker threads answer.
#include "cli/puzzle_run.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "cli/json_line.h"
#include "cli/line_reader.h"
#include "cli/messages.h"
#include "cli/output.h"
#include "cli/progress.h"
#include "cli/puzzle_input.h"
#include "cli/workers.h"

namespace tessarin::cli {

namespace {

using Clock = std::chrono::steady_clock;

// What a batch should take a thread: long enough that handing batches over costs nothing
// beside it, short enough that the threads share out even a small input.
constexpr auto kBatchTime = std::chrono::milliseconds(20);
// The first batches, before any time is known: small, in case every puzzle takes long.
constexpr std::size_t kFirstBatchPuzzles = 4;

constexpr std::string_view kCandidatesNotRead = "candidates given, which this tool does not read";

// An error takes exactly one line in the output, like an answer would: a JSON object with the
// single key "error", or plain text such as "error: FILE:LINE: PROBLEM".
void write_error(const std::string& error, Format format, std::string& output) {
    if (format == Format::kJson) {
        JsonObject object;
        object["error"] = error;
        append_json_line(object, output);
        return;
    }
    output += "error: ";
    output += error;
    output += '\n';
}

// Walks the puzzles and the sparse extras side by side, so the extras must stand in rising order
// of index. With extras for 1 and 4, next_extra stays at the first while index is 0, moves on at
// 1, and then waits until 4.
void answer_each(Batch& batch, const PuzzleAnswer& answer, const RunSettings& settings) {
    std::size_t next_extra = 0;
    bool first_answer = true;
    for (std::size_t index = 0; index < batch.size(); ++index) {
        const PuzzleExtra* extra = nullptr;
        if (next_extra < batch.extras.size() && batch.extras[next_extra].index == index)
            extra = &batch.extras[next_extra++];
        if (extra != nullptr && !extra->error.empty()) {
            write_error(extra->error, settings.format, batch.output);
            continue;
        }
        // The puzzle given to the answer refers to this local grid and to the batch's extras, so
        // an answer must not keep any of it after it returns.
        const Grid givens = batch.puzzle(index);
        InputPuzzle puzzle{.givens = givens, .candidates = nullptr, .fields = {}, .text = {}};
        if (extra != nullptr) {
            if (extra->restricted) puzzle.candidates = &extra->candidates;
            puzzle.fields = extra->fields;
            puzzle.text = extra->text;
        }
        if (!settings.timed) {
            answer(puzzle, batch.output);
            continue;
        }
        const auto start = Clock::now();
        const std::uint64_t effort = answer(puzzle, batch.output);
        const auto took = Clock::now() - start;
        // first_answer lets an effort of 0 claim the index. If entry 0 is an error and entry 1
        // takes effort 0, the index becomes 1 instead of staying on the error. On equal efforts
        // the earlier puzzle stays.
        if (first_answer || effort > batch.most_effort) {
            batch.most_effort = effort;
            batch.most_effort_index = index;
        }
        first_answer = false;
        batch.solving += took;
        if (took > batch.slowest) {
            batch.slowest = took;
            batch.slowest_index = index;
        }
    }
}

// The time taken here covers the whole batch and is measured even when single puzzles are not
// timed, because learn_from() sizes later batches from it.
void answer_batch(Batch& batch, const PuzzleAnswer& answer, const RunSettings& settings) {
    const auto batch_start = Clock::now();
    answer_each(batch, answer, settings);
    batch.took = Clock::now() - batch_start;
}

// Runs one set of inputs from a single thread: read_input() fills batch_, send() gives it to the
// workers, and write() takes batches back in the order they were given. All members but the
// workers' own belong to that thread and need no lock. The inputs, the settings and the answer are
// held by reference and must outlive the run.
class Run {
  public:
    Run(const std::vector<std::string>& inputs, const PuzzleAnswer& answer,
        const RunSettings& settings, bool givens_only)
        : inputs_(inputs),
          settings_(settings),
          givens_only_(givens_only),
          workers_(settings.threads,
                   [&answer, &settings](Batch& batch) { answer_batch(batch, answer, settings); }) {
        output_.clear_before_writes(&progress_);
    }

    RunTotals go() {
        const auto start = Clock::now();
        if (workers_.start_error() != 0) {
            std::fputs(no_threads_message(settings_.program, workers_.start_error()).c_str(),
                       stderr);
        }
        for (std::size_t input = 0; input < inputs_.size() && !stopped(); ++input) {
            read_input(input);
        }
        // Runs after an early stop too, so that the answers to the puzzles before a malformed one,
        // and the message about it, still come out.
        write_all();
        progress_.clear();
        output_.close();
        // Checked only after close(), which can itself be the first write to fail. It replaces any
        // status noted before, since the answers did not arrive whole.
        if (output_.failed()) totals_.status = kExitFileError;
        totals_.wall = Clock::now() - start;
        return totals_;
    }

  private:
    bool stopped() const { return ended_ || output_.failed(); }

    void read_input(std::size_t input) {
        LineReader reader{inputs_[input]};
        // Set before any batch of this input is sent, because write() looks the name up by the
        // batch's input number.
        shown_[input] = reader.shown();
        // Input that comes slowly gets its answers as it comes.
        reader.while_waiting([&] {
            send();
            while (auto done = workers_.take_oldest_if_done()) write(std::move(done));
            output_.flush();
            return workers_.in_flight() > 0 && !output_.failed();
        });
        // The batch must exist before the first read, as the waiting callback calls send().
        // Nothing is lost by replacing the old one: the previous input ended with a send(), which
        // leaves an empty batch.
        batch_ = std::make_unique<Batch>();
        batch_->input = input;
        PuzzleInput puzzles{reader, settings_.keep_text};
        while (!stopped()) {
            switch (puzzles.next()) {
                case Next::kPuzzle:
                    // Answering from the givens alone would ignore the candidates, so the puzzle
                    // is refused here. The inner break leaves only the switch, and reading goes on
                    // with the next puzzle.
                    if (givens_only_ && puzzles.puzzle().restricted) {
                        if (!malformed(reader, puzzles.line(), kCandidatesNotRead)) return;
                        break;
                    }
                    if (settings_.check) {
                        if (const auto problem = settings_.check(puzzles.puzzle())) {
                            if (!malformed(reader, puzzles.line(), *problem)) return;
                            break;
                        }
                    }
                    batch_->add(puzzles.puzzle(), puzzles.line(), settings_.keep_text);
                    if (batch_->size() >= batch_limit_) send();
                    break;
                case Next::kMalformed:
                    if (!malformed(reader, puzzles.line(), puzzles.problem())) return;
                    break;
                case Next::kEnd:
                    if (reader.error() != 0) {
                        // The message travels with the batch instead of being printed now, so it
                        // appears after the answers to the lines already read. ended_ stays false,
                        // and the next input is still read.
                        batch_->message += read_error_message(settings_.program, reader);
                        note_status(kExitFileError);
                    }
                    send();
                    return;
            }
        }
    }

    // Reports a malformed puzzle; false when that ends the run.
    bool malformed(const LineReader& reader, long long line, std::string_view problem) {
        // Unlike the error entry below, the message goes to standard error, once the batch it
        // belongs to has been written.
        batch_->message += malformed_message(settings_.program, reader.shown(), line, problem);
        if (!settings_.keep_going) {
            note_status(kExitUsage);
            ended_ = true;
            send();
            return false;
        }
        note_status(kExitFileError);
        // The error takes a place in the batch like a puzzle, which keeps its line in input order
        // among the answers and counts towards the batch limit.
        batch_->add_error(reader.shown() + ":" + std::to_string(line) + ": " + std::string(problem),
                          line);
        if (batch_->size() >= batch_limit_) send();
        return true;
    }

    // Keeps the highest status seen, so a later, lower one cannot hide it.
    void note_status(int status) {
        if (status > totals_.status) totals_.status = status;
    }

    // Hands the batch being filled to the threads, once there is room, and starts another.
    void send() {
        // A batch without puzzles is still sent when it carries a message, such as a read error on
        // the first line of a file.
        if (batch_->size() == 0 && batch_->message.empty()) return;
        while (workers_.full()) write(workers_.take_oldest());
        // Copied first because give() takes the batch away; the batch that follows belongs to the
        // same input.
        const std::size_t input = batch_->input;
        workers_.give(std::move(batch_));
        batch_ = std::make_unique<Batch>();
        batch_->input = input;
    }

    void write_all() {
        while (workers_.in_flight() > 0) write(workers_.take_oldest());
    }

    // The next batches are sized from the time this one took.
    void learn_from(const Batch& batch) {
        // A batch that carries only a message has no puzzles to divide the time by.
        if (batch.size() == 0) return;
        const auto each = batch.took / batch.size();
        // Ten puzzles in 5 ms make 0.5 ms each, so 40 are wanted, up to kBatchPuzzles. At 50 ms
        // each the division gives 0, which the clamp raises to 1. A time too short to measure asks
        // for the largest batch.
        const auto wanted = each.count() > 0 ? kBatchTime / each : kBatchPuzzles;
        batch_limit_ = std::clamp<std::size_t>(static_cast<std::size_t>(wanted), 1, kBatchPuzzles);
    }

    void write(std::unique_ptr<Batch> batch) {
        learn_from(*batch);
        // Batches reach this point in input order and on one thread, so the rewrite may carry
        // state from one batch to the next. It must come before the text joins the pending output.
        if (settings_.in_order) settings_.in_order(batch->output);
        output_.pending() += batch->output;
        output_.flush_if_full();
        // size() counts error entries too: a batch of 10 with 2 errors adds 8 puzzles.
        totals_.puzzles += static_cast<long long>(batch->size() - batch->errors);
        totals_.solving += batch->solving;
        if (batch->size() > 0 && batch->slowest > totals_.slowest) {
            totals_.slowest = batch->slowest;
            totals_.slowest_at =
                shown_[batch->input] + ":" + std::to_string(batch->lines[batch->slowest_index]);
        }
        // An empty place means nothing is recorded yet, so the first batch with entries is taken
        // even at effort 0. Later ones must exceed the maximum, which leaves a tie with the
        // earlier batch.
        if (batch->size() > 0 &&
            (totals_.most_effort_at.empty() || batch->most_effort > totals_.most_effort)) {
            totals_.most_effort = batch->most_effort;
            totals_.most_effort_at =
                shown_[batch->input] + ":" + std::to_string(batch->lines[batch->most_effort_index]);
        }
        if (!batch->message.empty()) {
            // The answers before the message go out first, so the two streams read in order.
            output_.flush();
            // The flush leaves the progress line standing when standard output is not the
            // terminal, so it is cleared here too, or the message would be written onto the end of
            // it.
            progress_.clear();
            std::fputs(batch->message.c_str(), stderr);
        }
        progress_.update(totals_.puzzles);
    }

    const std::vector<std::string>& inputs_;
    // Sized from inputs_, which must therefore stay declared above it; likewise settings_ must
    // stay above output_ and progress_, which take the program's name from it.
    std::vector<std::string> shown_{inputs_.size()};  // each input's name in messages
    const RunSettings& settings_;
    bool givens_only_;
    Output output_{settings_.program};
    Progress progress_{settings_.program, "puzzles", 0};
    Workers workers_;
    std::unique_ptr<Batch> batch_;
    std::size_t batch_limit_ = kFirstBatchPuzzles;
    bool ended_ = false;
    RunTotals totals_;
};

}  // namespace

RunTotals answer_inputs(const std::vector<std::string>& inputs, const PuzzleAnswer& answer,
                        const RunSettings& settings) {
    return Run{inputs, answer, settings, false}.go();
}

RunTotals answer_inputs(const std::vector<std::string>& inputs, const Answer& answer,
                        const RunSettings& settings) {
    // Drops everything but the givens. The true passed to Run makes puzzles with candidates
    // malformed, so none reaches this wrapper. The wrapper is held by reference and outlives the
    // run, which ends within the return statement.
    const PuzzleAnswer givens_only = [&answer](const InputPuzzle& puzzle, std::string& output) {
        return answer(puzzle.givens, output);
    };
    return Run{inputs, givens_only, settings, true}.go();
}

}  // namespace tessarin::cli
