// One stage at a time, so that a slow stage shows: the classifier, each
// rewriting chain over every generated line, and the cost of one long line
// against the same bytes in ordinary lines.
#include "Core/CollectionOps.h"
#include "Core/Expr.h"
#include "Core/StringOps.h"
#include "Core/Translator.h"
#include "JavaGenerator.h"
#include "Rules/Java/JavaParser.h"
#include "Utils/Text.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

constexpr std::size_t kLines = 10000;

// The static is generated on first use and shared by the benchmarks below, so they measure the
// same text and views into it stay valid until the program ends.
const std::string& source() {
    static const std::string text = Bench::generateJava(kLines);
    return text;
}

// The pieces point into source() and copy nothing; calling this costs a full split, so the callers
// keep it out of their timed loops.
std::vector<std::string_view> lines() {
    return Utils::Text::split(source(), '\n');
}

// A new parser is made in each iteration, so its construction is part of the measured time and no
// state carries over from one parse to the next.
void BM_Classify(benchmark::State& state) {
    for (auto _ : state) {
        Rules::JavaParser parser;
        benchmark::DoNotOptimize(parser.parse(source()));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(lines().size()));
}
BENCHMARK(BM_Classify)->Unit(benchmark::kMillisecond);

// The chain is a template argument, so one body serves every rewriting function with the same
// signature. It is called once per line, and the items reported are lines.
template <std::string (*Chain)(std::string_view)>
void chain(benchmark::State& state) {
    std::vector<std::string_view> all = lines();
    for (auto _ : state) {
        for (std::string_view line : all)
            benchmark::DoNotOptimize(Chain(line));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(all.size()));
}
BENCHMARK(chain<Core::StringOps::toJs>)->Name("BM_StringOpsToJs")->Unit(benchmark::kMillisecond);
BENCHMARK(chain<Core::StringOps::toPy>)->Name("BM_StringOpsToPy")->Unit(benchmark::kMillisecond);
// The collection chains build their rule table and steps on the first call, so that cost falls
// into the first iteration that uses them.
BENCHMARK(chain<Core::CollectionOps::toJs>)
    ->Name("BM_CollectionOpsToJs")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(chain<Core::CollectionOps::toPy>)
    ->Name("BM_CollectionOpsToPy")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(chain<Core::Expr::toJs>)->Name("BM_ExprToJs")->Unit(benchmark::kMillisecond);
BENCHMARK(chain<Core::Expr::toPy>)->Name("BM_ExprToPy")->Unit(benchmark::kMillisecond);

// 1 MB as one line against 1 MB of ordinary lines, per target.
void longLine(benchmark::State& state, bool oneLine, const char* target) {
    std::string text;
    if (oneLine) {
        // Appends whole 45-byte statements without a line break, so the text ends at most 44 bytes
        // past 1 MB; the byte rate uses the real size.
        while (text.size() < (1u << 20))
            text += "total = total + items.get(i) * (int) factor; ";
    } else {
        // The shifts run left to right: 1048576 >> 5 asks for 32768 lines, enough for 1 MB at an
        // average of 32 bytes a line. The resize then cuts the text to exactly 1 MB, possibly in
        // the middle of a line.
        text = Bench::generateJava(1u << 20 >> 5);
        text.resize(1u << 20);
    }
    Core::Translator translator;
    for (auto _ : state)
        benchmark::DoNotOptimize(translator.translate(text, "java", target));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK_CAPTURE(longLine, OneLinePython, true, "python")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(longLine, ManyLinesPython, false, "python")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(longLine, OneLineJavaScript, true, "javascript")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(longLine, ManyLinesJavaScript, false, "javascript")
    ->Unit(benchmark::kMillisecond);

}  // namespace
