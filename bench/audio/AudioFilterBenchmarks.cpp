// One frame of 16 playing sources, each with a loudness filter on its object: the audio step cuts the
// frame's blocks, fills them from the clips and hands them to the audio thread, which runs the filters;
// the frame waits for them. Heap allocations per frame (the main thread's and the audio thread's).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioFilterReader.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioThread.h"
#include "engine/core/Log.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/SceneObject.h"

namespace AudioFilterBenchmarks {

using namespace Engine;

namespace {

// The root mean square of each block, handed over as one float.
struct Loudness : SceneComponent, IAudioFilterReader {
    void OnAudioFilterRead(std::span<float> data, int32_t channels) override {
        float sum = 0.0f;
        for (const float v : data) sum += v * v;
        level.store(std::sqrt(sum / static_cast<float>(channels) / static_cast<float>(data.size() / channels)),
                    std::memory_order_relaxed);
    }
    std::atomic<float> level{0.0f};
};

// At 60 frames a second: 800 output frames, a block every 1.28 frames per source.
void BM_FrameOf16FilteredSources(benchmark::State& state) {
    Application::Reset();
    Log::SetEchoToStderr(false);
    AudioClip* clip = AudioClip::Create("song", 48000 * 4, 2, 48000);
    std::vector<float> data(static_cast<std::size_t>(48000 * 4 * 2));
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = 0.5f * std::sin(0.01f * static_cast<float>(i));
    clip->SetData(data, 0);
    for (int i = 0; i < 16; ++i) {
        auto* source = SceneObject::Create("radio")->AddComponent<AudioSource>();
        source->SetClip(clip);
        source->SetLoop(true);
        source->sceneObject().AddComponent<Loudness>();
        source->Play();
    }
    for (int i = 0; i < 10; ++i) FrameLoop::Step(1.0f / 60.0f); // warm: the thread started, the blocks pooled
    AudioThread::WaitForBlocks();
    const int64_t before = AudioThread::blocksDone();
    int64_t frames = 0;
    {
        Bench::AllocationScope allocations(state);
        for (auto _ : state) {
            FrameLoop::Step(1.0f / 60.0f);
            AudioThread::WaitForBlocks();
            ++frames;
        }
    }
    state.counters["blocks/frame"] =
        frames > 0 ? static_cast<double>(AudioThread::blocksDone() - before) / static_cast<double>(frames) : 0.0;
    Application::Reset();
    Object::DestroyImmediate(clip);
}
BENCHMARK(BM_FrameOf16FilteredSources);

} // namespace

} // namespace AudioFilterBenchmarks
