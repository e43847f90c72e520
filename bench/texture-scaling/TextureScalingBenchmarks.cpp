// Halving a 2048 x 2048 texture (to 1024 x 1024) with its rows on one worker per core, against the
// same on the calling thread alone. The source is restored outside the timing before each scaling.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <thread>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "engine/math/Color.h"
#include "engine/render/Texture2D.h"
#include "packages/texture-scaling/TextureScale.h"

namespace TextureScalingBenchmarks {

namespace {

constexpr int Side = 2048;

// Shared body of both benchmarks; `cores` is the only thing that differs between them, so their
// times compare directly.
void Scale(benchmark::State& state, int cores) {
    auto* texture = new Engine::Texture2D(Side, Side, Engine::TextureFormat::RGBA32, false);
    // Red and green ramp from 0 to 1 over 256 pixels and start again: x = 255 gives 1.0, x = 256
    // gives 0. The pattern repeats 8 times along each side.
    for (int y = 0; y < Side; ++y)
        for (int x = 0; x < Side; ++x)
            texture->SetPixel(x, y, Engine::Color(static_cast<float>(x % 256) / 255.0f, static_cast<float>(y % 256) / 255.0f, 0.5f, 1.0f));
    // A copy, because the scaling works on the texture itself and leaves it at 1024 x 1024.
    const std::vector<std::uint8_t> source(texture->GetRawTextureData().begin(), texture->GetRawTextureData().end());
    {
        Bench::AllocationScope allocations(state);
        for (auto _ : state) {
            state.PauseTiming();
            // Back to full size first, so that the source bytes fit the texture they are loaded
            // into.
            texture->Reinitialize(Side, Side);
            texture->LoadRawTextureData(source);
            state.ResumeTiming();
            Verrin::TextureScaling::TextureScale::Bilinear(texture, Side / 2, Side / 2, cores);
            benchmark::DoNotOptimize(texture->GetPixel(0, 0));
        }
    }
    // The started workers of the last scaling, plus one for the calling thread.
    state.counters["threads"] = static_cast<double>(Verrin::TextureScaling::TextureScale::LastStartedThreads() + 1);
    Engine::Object::DestroyImmediate(texture);
}

void BM_TextureScaleAllCores(benchmark::State& state) {
    const unsigned cores = std::thread::hardware_concurrency();
    // hardware_concurrency may return 0 when the number is unknown; one core is used then.
    Scale(state, cores == 0 ? 1 : static_cast<int>(cores));
}
// Wall time, because the calling thread's CPU time would leave out the work done on the other
// threads.
BENCHMARK(BM_TextureScaleAllCores)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TextureScaleOneCore(benchmark::State& state) { Scale(state, 1); }
BENCHMARK(BM_TextureScaleOneCore)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

} // namespace TextureScalingBenchmarks
