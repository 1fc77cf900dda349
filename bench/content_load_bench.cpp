// SPDX-License-Identifier: MIT
// Loading every template and scene of the game: from the parsed content kept beside the
// note (ContentPack) against the baseline, reading, parsing and checking each JSON file,
// in turn in every iteration. "x_parsed" is the packed load's time over the parsed one's;
// the time shown is the packed load's. And the JSON reading alone: the quick reader
// against the JSON library's own parser on the same files ("x_library").
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/json_read.h"
#include "engine/core/template.h"
#include "engine/core/template_pack.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const std::string kContent = std::string(PAW_SOURCE_DIR) + "/content";

// Sums the direct child counts of each root. The total means little in itself; it gives the caller
// one value that depends on every template and scene having been fetched.
std::size_t loadAll(paw::Content& content) {
    std::size_t nodes = 0;
    for (const std::string& name : content.templateNames()) nodes += content.templateNamed(name)->root.children.size();
    for (const int index : content.sceneIndices()) nodes += content.scene(index)->root.children.size();
    return nodes;
}

void BM_ContentLoadPackedVsParsed(benchmark::State& state) {
    // The process id in the name keeps two benchmark runs at the same time from writing to one
    // file.
    const fs::path pack = fs::temp_directory_path() / ("content_load_bench_" + std::to_string(getpid()));
    // The same string goes to both write and open, so the pack is opened under the digest it was
    // written with.
    const std::string digest(32, '0');
    {
        // Validation comes before the write, which takes what this Content holds as loaded. The
        // block ends its life before any timing starts.
        paw::Content checked(kContent);
        if (!checked.validateAll().empty()) state.SkipWithError("the content is not sound");
        paw::ContentPack::write(pack.string(), digest, checked.loadedTemplates(), checked.loadedScenes());
    }
    double packed = 0, parsed = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        {
            // A new Content in each iteration keeps earlier loads from being reused. Opening the
            // pack and destroying the Content both fall before t1, so they count as packed time.
            paw::Content content(kContent);
            content.setCheckedBefore(true);
            std::string why;
            content.usePack(paw::ContentPack::open(pack.string(), digest, why));
            if (!content.hasPack()) state.SkipWithError(why.c_str());
            benchmark::DoNotOptimize(loadAll(content));
        }
        auto t1 = Clock::now();
        {
            paw::Content content(kContent);
            benchmark::DoNotOptimize(loadAll(content));
        }
        auto t2 = Clock::now();
        const double p = std::chrono::duration<double>(t1 - t0).count();
        packed += p;
        parsed += std::chrono::duration<double>(t2 - t1).count();
        // Only the packed span is reported; the parsed one reaches the results through the
        // counters alone.
        state.SetIterationTime(p);
    }
    fs::remove(pack);
    // At least 1, so that a run skipped before its first iteration does not divide by zero.
    const double n = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["parsed_ms"] = parsed / n * 1000;
    // A ratio of totals: 20 ms packed against 80 ms parsed gives 0.25, and below 1 the pack is
    // faster.
    state.counters["x_parsed"] = parsed > 0 ? packed / parsed : 0;
}
BENCHMARK(BM_ContentLoadPackedVsParsed)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_JsonQuickReaderVsLibrary(benchmark::State& state) {
    std::vector<std::string> texts;
    for (const char* folder : {"templates", "scenes"}) {
        for (const auto& e : fs::directory_iterator(kContent + "/" + folder)) {
            std::ifstream in(e.path(), std::ios::binary);
            // Whole files are held in memory before the loop, so neither reader's time includes
            // disk access.
            texts.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
    }
    double quick = 0, library = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        // Each result is a temporary freed within the loop, so both readers' times include
        // destroying what they built.
        for (const std::string& t : texts) benchmark::DoNotOptimize(paw::readJson(t));
        auto t1 = Clock::now();
        for (const std::string& t : texts) benchmark::DoNotOptimize(nlohmann::json::parse(t));
        auto t2 = Clock::now();
        const double q = std::chrono::duration<double>(t1 - t0).count();
        quick += q;
        library += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(q);
    }
    const double n = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    // Milliseconds for one pass over all the files, not for one file.
    state.counters["library_ms"] = library / n * 1000;
    state.counters["x_library"] = library > 0 ? quick / library : 0;
}
BENCHMARK(BM_JsonQuickReaderVsLibrary)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
