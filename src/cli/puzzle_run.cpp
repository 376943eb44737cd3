// The run's own thread reads the inputs and writes the answers; the worker threads answer.
#include "cli/puzzle_run.h"

#include <algorithm>
#include <cstdio>
#include <memory>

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

void answer_each(Batch& batch, const Answer& answer, bool timed) {
    for (std::size_t index = 0; index < batch.size(); ++index) {
        const Grid puzzle = batch.puzzle(index);
        if (!timed) {
            answer(puzzle, batch.output);
            continue;
        }
        const auto start = Clock::now();
        const std::uint64_t effort = answer(puzzle, batch.output);
        const auto took = Clock::now() - start;
        if (index == 0 || effort > batch.most_effort) {
            batch.most_effort = effort;
            batch.most_effort_index = index;
        }
        batch.solving += took;
        if (took > batch.slowest) {
            batch.slowest = took;
            batch.slowest_index = index;
        }
    }
}

void answer_batch(Batch& batch, const Answer& answer, bool timed) {
    const auto batch_start = Clock::now();
    answer_each(batch, answer, timed);
    batch.took = Clock::now() - batch_start;
}

class Run {
  public:
    Run(const std::vector<std::string>& inputs, const Answer& answer, const RunSettings& settings)
        : inputs_(inputs),
          settings_(settings),
          workers_(settings.threads, [&answer, timed = settings.timed](Batch& batch) {
              answer_batch(batch, answer, timed);
          }) {
        output_.clear_before_writes(&progress_);
    }

    RunTotals go() {
        const auto start = Clock::now();
        for (std::size_t input = 0; input < inputs_.size() && !stopped(); ++input) {
            read_input(input);
        }
        write_all();
        progress_.clear();
        output_.close();
        if (output_.failed()) totals_.status = kExitFileError;
        totals_.wall = Clock::now() - start;
        return totals_;
    }

  private:
    bool stopped() const { return ended_ || output_.failed(); }

    void read_input(std::size_t input) {
        LineReader reader{inputs_[input]};
        shown_[input] = reader.shown();
        // Input that comes slowly gets its answers as it comes.
        reader.while_waiting([&] {
            send();
            while (auto done = workers_.take_oldest_if_done()) write(std::move(done));
            output_.flush();
            return workers_.in_flight() > 0 && !output_.failed();
        });
        batch_ = std::make_unique<Batch>();
        batch_->input = input;
        Grid puzzle{};
        std::string problem;
        while (!stopped()) {
            switch (next_puzzle(reader, puzzle, problem)) {
                case Next::kPuzzle:
                    if (settings_.check) problem = settings_.check(puzzle).value_or("");
                    if (!problem.empty()) {
                        end_at_malformed(reader, problem);
                        return;
                    }
                    batch_->add(puzzle, reader.number());
                    if (batch_->size() >= batch_limit_) send();
                    break;
                case Next::kMalformed:
                    end_at_malformed(reader, problem);
                    return;
                case Next::kEnd:
                    if (reader.error() != 0) {
                        batch_->message = read_error_message(settings_.program, reader);
                        note_status(kExitFileError);
                    }
                    send();
                    return;
            }
        }
    }

    // The run ends after the answers to the lines before the malformed one.
    void end_at_malformed(const LineReader& reader, const std::string& problem) {
        batch_->message = malformed_message(settings_.program, reader, problem);
        note_status(kExitUsage);
        ended_ = true;
        send();
    }

    void note_status(int status) {
        if (status > totals_.status) totals_.status = status;
    }

    // Hands the batch being filled to the threads, once there is room, and starts another.
    void send() {
        if (batch_->size() == 0 && batch_->message.empty()) return;
        while (workers_.full()) write(workers_.take_oldest());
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
        if (batch.size() == 0) return;
        const auto each = batch.took / batch.size();
        const auto wanted = each.count() > 0 ? kBatchTime / each : kBatchPuzzles;
        batch_limit_ = std::clamp<std::size_t>(static_cast<std::size_t>(wanted), 1, kBatchPuzzles);
    }

    void write(std::unique_ptr<Batch> batch) {
        learn_from(*batch);
        if (settings_.in_order) settings_.in_order(batch->output);
        output_.pending() += batch->output;
        output_.flush_if_full();
        totals_.puzzles += static_cast<long long>(batch->size());
        totals_.solving += batch->solving;
        if (batch->size() > 0 && batch->slowest > totals_.slowest) {
            totals_.slowest = batch->slowest;
            totals_.slowest_at =
                shown_[batch->input] + ":" + std::to_string(batch->lines[batch->slowest_index]);
        }
        if (batch->size() > 0 &&
            (totals_.most_effort_at.empty() || batch->most_effort > totals_.most_effort)) {
            totals_.most_effort = batch->most_effort;
            totals_.most_effort_at =
                shown_[batch->input] + ":" + std::to_string(batch->lines[batch->most_effort_index]);
        }
        if (!batch->message.empty()) {
            // The answers before the message go out first, so the two streams read in order.
            output_.flush();
            progress_.clear();
            std::fputs(batch->message.c_str(), stderr);
        }
        progress_.update(totals_.puzzles);
    }

    const std::vector<std::string>& inputs_;
    std::vector<std::string> shown_{inputs_.size()};  // each input's name in messages
    const RunSettings& settings_;
    Output output_{settings_.program};
    Progress progress_{settings_.program, "puzzles", 0};
    Workers workers_;
    std::unique_ptr<Batch> batch_;
    std::size_t batch_limit_ = kFirstBatchPuzzles;
    bool ended_ = false;
    RunTotals totals_;
};

}  // namespace

RunTotals answer_inputs(const std::vector<std::string>& inputs, const Answer& answer,
                        const RunSettings& settings) {
    return Run{inputs, answer, settings}.go();
}

}  // namespace tessarin::cli
