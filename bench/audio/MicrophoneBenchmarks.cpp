// The microphone stand-in fed per frame: samples written into its input, the capture brought up to
// the frame's time into the 2-second looping clip, and the last 3000 samples read back across
// the clip's end as a loudness window does; with heap allocations per frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/Microphone.h"
#include "engine/core/Log.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/ManualClock.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"

namespace {

constexpr int32_t Rate = 16000;
constexpr double FrameSeconds = 1.0 / 64.0; // 250 samples a frame, exactly
constexpr int32_t PerFrame = 250;
constexpr int32_t Window = 3000;

struct Capture {
    Engine::AudioClip* clip = nullptr;
    std::vector<float> voice;  // one frame of input
    std::vector<float> window; // the read-back
};

Capture& Setup() {
    static Capture c = [] {
        Capture capture;
        Engine::Log::SetEchoToStderr(false);
        Engine::SceneManager::RegisterScene("Bench", [](Engine::Scene&) {});
        Engine::Application::Boot("Bench");
        Engine::Time::SetClock(std::make_shared<Engine::ManualClock>());
        Engine::Microphone::SetDevices(std::vector<std::string>{"Headset"});
        capture.clip = Engine::Microphone::Start("", true, 2, Rate);
        for (int32_t i = 0; i < PerFrame; ++i) capture.voice.push_back(0.25f * std::sin(0.05f * static_cast<float>(i)));
        capture.window.resize(Window);
        return capture;
    }();
    return c;
}

float ReadWindow(Capture& c) {
    const int32_t position = Engine::Microphone::GetPosition("");
    int32_t start = (position - Window) % c.clip->samples();
    if (start < 0) start += c.clip->samples();
    c.clip->GetData(c.window, start);
    return c.window[Window - 1];
}

// One whole (empty) frame of the loop, at whose start the capture runs, with the input written before
// it and the window read after it.
void BM_MicrophoneFrame(benchmark::State& state) {
    Capture& c = Setup();
    auto frame = [&] {
        Engine::Microphone::WriteInput("", c.voice, Rate);
        Engine::FrameLoop::Step(static_cast<float>(FrameSeconds));
        benchmark::DoNotOptimize(ReadWindow(c));
    };
    for (int i = 0; i < 1000; ++i) frame();
    {
        Bench::AllocationScope allocations(state);
        for (auto _ : state) frame();
    }
}
BENCHMARK(BM_MicrophoneFrame);

} // namespace
