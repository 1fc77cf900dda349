// The game binary's fixed cost: start-up and shutdown of a headless run that plays no
// game time (--seconds 0 on the cat screen, with a fresh store and a trace), against
// the empty SDL program (bench/empty_sdl_program.cpp) started the same way, in turn
// with it in every iteration. "x_empty_sdl" is the game's wall time over the empty
// program's; the time shown is the game's.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/support/treatment_bench.h"

namespace {

double secondsToRun(const std::string& cmd, bool& ok) {
    const auto start = std::chrono::steady_clock::now();
    ok = std::system(cmd.c_str()) == 0;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_BinaryFixedCost(benchmark::State& state) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("binary_cost_bench_" + std::to_string(getpid()));
    fs::create_directories(dir);
    const std::string prefix = "cd '" + dir.string() + "' && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '";
    const std::string game = prefix + paw::bench::siblingBinary("pawclinic") +
                             "' --headless --launch CATVIEW --store s.db --trace t.jsonl --seconds 0 > /dev/null 2>&1";
    const std::string empty = prefix + paw::bench::siblingBinary("paw_empty_sdl") + "' > /dev/null 2>&1";
    double gameSeconds = 0, emptySeconds = 0;
    for (auto _ : state) {
        fs::remove(dir / "s.db");
        bool ok = false;
        const double g = secondsToRun(game, ok);
        bool emptyOk = false;
        const double e = secondsToRun(empty, emptyOk);
        if (!ok || !emptyOk) {
            state.SkipWithError(ok ? "the empty SDL program failed" : "the game binary failed");
            break;
        }
        gameSeconds += g;
        emptySeconds += e;
        state.SetIterationTime(g);
    }
    fs::remove_all(dir);
    state.counters["empty_sdl_ms"] = emptySeconds * 1000.0 / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["x_empty_sdl"] = emptySeconds > 0 ? gameSeconds / emptySeconds : 0.0;
}
BENCHMARK(BM_BinaryFixedCost)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);

}  // namespace
