// The full-screen game's speed: a scripted game of a few hundred keys, each handled by the
// session and drawn on an 80x24 canvas in memory as the terminal would draw it (the time per
// key and the slowest key); a hint on an extreme puzzle, at its start and where its hardest
// step is next; and a new extreme puzzle from the generator, rated, as the menu makes it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "game/game.h"
#include "game/hints.h"
#include "game/new_game.h"
#include "rater/ladder.h"
#include "tui/canvas.h"
#include "tui/keys.h"
#include "tui/session.h"
#include "tui/view.h"

namespace {

namespace game = tessarin::game;
namespace tui = tessarin::tui;
using tessarin::rater::Level;

// The generator's first extreme puzzle for seed 1.
constexpr std::string_view kExtremePuzzle =
    "000000009170080006038006400400030602000104000805060004009800720300090065700000000";

// Moves over the whole board, digits and marks, every fifth key an undo or a redo, checks,
// and hints taken to their last stage and applied.
std::vector<int> script() {
    std::vector<int> keys;
    const std::string moves = "lllljjjhhkkjjjllllhhhhjj";
    for (int round = 0; round < 12; ++round) {
        for (const char move : moves.substr(static_cast<std::size_t>(round % 6), 6))
            keys.push_back(move);
        keys.push_back('1' + round % 9);
        keys.push_back('n');
        keys.push_back('1' + (round * 4) % 9);
        keys.push_back('1' + (round * 7) % 9);
        keys.push_back('n');
        keys.push_back(round % 2 == 0 ? 'u' : 'r');
        keys.push_back(tui::key::kDown);
        keys.push_back(tui::key::kRight);
        keys.push_back('0');
        keys.push_back('c');
        keys.push_back('a');
        keys.push_back('u');
        keys.push_back('H');
        keys.push_back('H');
        keys.push_back('H');
        keys.push_back(tui::key::kEnter);
    }
    return keys;
}

void scripted_game(benchmark::State& state) {
    const std::vector<int> keys = script();
    tui::BufferCanvas canvas(24, 80, true);
    double slowest = 0;
    for (auto _ : state) {
        tui::Session session({});
        session.play(game::game_from_line(kExtremePuzzle));
        for (const int key : keys) {
            const auto start = std::chrono::steady_clock::now();
            session.handle(key);
            tui::draw(session, canvas);
            const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
            slowest = std::max(slowest, took.count());
        }
        benchmark::DoNotOptimize(canvas.row_text(0));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(keys.size()));
    state.counters["keys"] = static_cast<double>(keys.size());
    state.counters["slowest_key_ms"] = slowest * 1000;
}

// The game of the puzzle with the rater's steps placed up to its hardest one.
game::Game before_hardest_step() {
    game::Game played = *game::game_from_line(kExtremePuzzle).game;
    std::vector<tessarin::rater::Step> trace;
    tessarin::rater::rate(played.puzzle(), &trace);
    std::size_t hardest = 0;
    for (std::size_t index = 0; index < trace.size(); ++index) {
        if (tessarin::rater::rating_tenths(trace[index]) >
            tessarin::rater::rating_tenths(trace[hardest]))
            hardest = index;
    }
    game::Hints hints;
    for (std::size_t index = 0; index < hardest; ++index) {
        // Each step through the hint itself, so its removals stay in the marks.
        hints.advance(played);
        hints.advance(played);
        hints.advance(played);
        hints.apply(played);
    }
    return played;
}

void hint(benchmark::State& state, bool at_hardest) {
    const game::Game start =
        at_hardest ? before_hardest_step() : *game::game_from_line(kExtremePuzzle).game;
    for (auto _ : state) {
        game::Game played = start;
        game::Hints hints;
        benchmark::DoNotOptimize(hints.advance(played).lines.size());
    }
    game::Game played = start;
    game::Hints hints;
    hints.advance(played);
    state.SetLabel(std::string(tessarin::rater::technique_name(hints.step().technique)));
}

// Seeds 1, 2, ... in turn: the slowest seed is the wait a player may meet.
void new_extreme_puzzle(benchmark::State& state) {
    std::uint64_t seed = 1;
    double slowest = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(game::generated_game(Level::kExtreme, seed++));
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        slowest = std::max(slowest, took.count());
    }
    state.counters["slowest_ms"] = slowest * 1000;
}

BENCHMARK(scripted_game)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(hint, extreme_start, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(hint, extreme_hardest, true)->Unit(benchmark::kMillisecond);
BENCHMARK(new_extreme_puzzle)->Unit(benchmark::kMillisecond)->Iterations(100);

}  // namespace

BENCHMARK_MAIN();
