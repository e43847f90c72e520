// The offline recogniser on one core: a 3-second utterance recognised as the speech worker does it
// (512-byte chunks, a partial result after each, the final result), as a real-time factor; and one
// 512-byte chunk fed with its partial result, with heap allocations per chunk.
#include <benchmark/benchmark.h>

#include <sched.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "engine/speech/SpeechModel.h"
#include "engine/speech/SpeechRecognizer.h"
#include "engine/speech/testing/SpeechTesting.h"

namespace {

constexpr double UtteranceSeconds = 3.0;
constexpr std::size_t Chunk = 512;

// The thread stays on the core it runs on, so the figure is one core's.
void PinToOneCore() {
    const int cpu = sched_getcpu();
    if (cpu < 0) return;
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(cpu, &set);
    sched_setaffinity(0, sizeof set, &set);
}

struct Fixture {
    std::optional<Engine::SpeechModel> model;
    std::vector<uint8_t> utterance;
};

// A sentence of the grammar spoken slowly, padded or cut to exactly 3 s.
Fixture& Setup() {
    static Fixture fixture = [] {
        Fixture f;
        f.model.emplace(SpeechTest::LoadGameModel());
        f.utterance = SpeechTest::Speak("make everything heavier", 0.4, 1.0);
        f.utterance.resize(static_cast<std::size_t>(UtteranceSeconds * 16000) * 2, 0);
        return f;
    }();
    return fixture;
}

void BM_RecogniseThreeSecondUtterance(benchmark::State& state) {
    PinToOneCore();
    Fixture& f = Setup();
    double seconds = 0;
    std::size_t textLength = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        Engine::SpeechRecognizer recognizer(*f.model, 16000.0f);
        for (std::size_t at = 0; at < f.utterance.size(); at += Chunk) {
            const std::size_t n = std::min(Chunk, f.utterance.size() - at);
            if (recognizer.FeedWaveform(f.utterance.data() + at, static_cast<int32_t>(n)))
                textLength += recognizer.SegmentResult().size();
            else
                textLength += recognizer.PartialResult().size();
        }
        textLength += recognizer.FinalResult().size();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    benchmark::DoNotOptimize(textLength);
    state.counters["rtf"] = seconds / (static_cast<double>(state.iterations()) * UtteranceSeconds);
}
BENCHMARK(BM_RecogniseThreeSecondUtterance)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// Chunks of speech in a loop. The chunk that ends the segment (one a pass, which decodes the segment
// again) is timed but left out of the allocation count; the final result closing each pass is left
// out of both.
void BM_FeedChunkWithPartialResult(benchmark::State& state) {
    const bool partial = state.range(0) != 0;
    PinToOneCore();
    Fixture& f = Setup();
    Engine::SpeechRecognizer recognizer(*f.model, 16000.0f);
    std::size_t at = 0;
    std::uint64_t allocations = 0;
    std::uint64_t mallocs = 0;
    std::uint64_t chunks = 0;
    std::size_t textLength = 0;
    for (auto _ : state) {
        if (at >= f.utterance.size()) {
            state.PauseTiming();
            textLength += recognizer.FinalResult().size();
            at = 0;
            state.ResumeTiming();
        }
        const std::uint64_t news = Bench::AllocationCount();
        const std::uint64_t mallocsBefore = Bench::MallocCount();
        const bool ended = recognizer.FeedWaveform(f.utterance.data() + at, static_cast<int32_t>(Chunk));
        if (!ended) {
            if (partial) textLength += recognizer.PartialResult().size();
            allocations += Bench::AllocationCount() - news;
            mallocs += Bench::MallocCount() - mallocsBefore;
            ++chunks;
        }
        at += Chunk;
    }
    benchmark::DoNotOptimize(textLength);
    state.counters["allocs/chunk"] = static_cast<double>(allocations) / static_cast<double>(chunks ? chunks : 1);
    if (Bench::CountsMalloc())
        state.counters["mallocs/chunk"] = static_cast<double>(mallocs) / static_cast<double>(chunks ? chunks : 1);
}
BENCHMARK(BM_FeedChunkWithPartialResult)->Unit(benchmark::kMicrosecond)->Arg(1)->Arg(0);

} // namespace
