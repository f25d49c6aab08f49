// Whole-engine throughput: Translator.translate for each target over
// generated Java of 1k to 1M lines.
#include "Core/Translator.h"
#include "JavaGenerator.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

namespace {

// The text and the translator are built before the loop, so only the translate calls are timed;
// one translator serves all iterations of a run.
void translate(benchmark::State& state, const char* target) {
    std::string source = Bench::generateJava(static_cast<std::size_t>(state.range(0)));
    // The generator finishes its last block and overshoots the requested size, so the rate is
    // based on the newlines really present.
    auto lines = std::count(source.begin(), source.end(), '\n');
    Core::Translator translator;
    for (auto _ : state) {
        benchmark::DoNotOptimize(translator.translate(source, "java", target));
    }
    state.SetItemsProcessed(state.iterations() * lines);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(source.size()));
}

void BM_TranslateToPython(benchmark::State& state) {
    translate(state, "python");
}
void BM_TranslateToJavaScript(benchmark::State& state) {
    translate(state, "javascript");
}

// A multiplier of 10 over this range gives four sizes: 1000, 10000, 100000 and 1000000 lines.
BENCHMARK(BM_TranslateToPython)
    ->RangeMultiplier(10)
    ->Range(1000, 1000000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TranslateToJavaScript)
    ->RangeMultiplier(10)
    ->Range(1000, 1000000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
