// SPDX-License-Identifier: MIT
// The game binary's fixed cost: start-up and shutdown of a headless run that plays no
// game time (--seconds 0 on the cat screen, with a fresh store and a trace), against
// the empty SDL program (bench/empty_sdl_program.cpp: starts video, opens a window
// and a renderer, presents once), in turn with it in every iteration. Both are
// exec'd directly with the dummy video and audio drivers; only each process's life
// is timed (the old store is removed before the clock starts). "x_empty_sdl" is the
// median of the game's times over the median of the empty program's; the time shown
// is the game's.
// The cache folder is the benchmark's own. BM_BinaryFixedCost is every start after the
// content has been noted as checked (an untimed --validate notes it, as a first session
// long enough does). BM_BinaryFixedCostFirstRun empties the cache folder before each
// start (untimed): a new machine's first start, which checks what it loads as it loads
// it and begins a check of all the content that its quitting gives up.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/spawn.h"
#include "bench/support/treatment_bench.h"

namespace {

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void fixedCost(benchmark::State& state, bool firstRun) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("binary_cost_bench_" + std::to_string(getpid()));
    fs::create_directories(dir);
    const std::vector<std::pair<std::string, std::string>> env{
        {"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "dummy"}, {"XDG_CACHE_HOME", (dir / "cache").string()}};
    const std::vector<std::string> game{paw::bench::siblingBinary("pawclinic"), "--headless", "--launch", "CATVIEW",
                                        "--store", (dir / "s.db").string(), "--trace", (dir / "t.jsonl").string(),
                                        "--seconds", "0"};
    const std::vector<std::string> empty{paw::bench::siblingBinary("paw_empty_sdl")};
    const auto freshStore = [&] {
        for (const char* f : {"s.db", "s.db-wal", "s.db-shm"}) fs::remove(dir / f);
    };
    if (!firstRun && !paw::bench::spawnAndWait({game[0], "--validate"}, env).ok) state.SkipWithError("the content is not sound");
    std::vector<double> gameTimes, emptyTimes;
    for (auto _ : state) {
        state.PauseTiming();
        freshStore();
        if (firstRun) fs::remove_all(dir / "cache");
        state.ResumeTiming();
        const auto g = paw::bench::spawnAndWait(game, env);
        const auto e = paw::bench::spawnAndWait(empty, env);
        if (!g.ok || !e.ok) {
            state.SkipWithError(g.ok ? "the empty SDL program failed" : "the game binary failed");
            break;
        }
        gameTimes.push_back(g.seconds);
        emptyTimes.push_back(e.seconds);
        state.SetIterationTime(g.seconds);
    }
    fs::remove_all(dir);
    const double gm = median(gameTimes), em = median(emptyTimes);
    state.counters["game_median_ms"] = gm * 1000;
    state.counters["empty_sdl_ms"] = em * 1000;
    state.counters["x_empty_sdl"] = em > 0 ? gm / em : 0.0;
}
void BM_BinaryFixedCost(benchmark::State& state) { fixedCost(state, false); }
BENCHMARK(BM_BinaryFixedCost)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);

void BM_BinaryFixedCostFirstRun(benchmark::State& state) { fixedCost(state, true); }
BENCHMARK(BM_BinaryFixedCostFirstRun)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);

}  // namespace
