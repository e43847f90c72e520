// The distance limiter's update over 512 managed sources, with heap allocations per update: the
// listener standing still (nothing switches), and the listener moving to and fro so that every
// update switches half the sources off and the other half back on.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/support/AllocationCounter.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/environment-audio/DisableAudioSourceByDistance.h"
#include "packages/common/timing/LoadTimeHooks.h"

namespace {

constexpr int SourceCount = 512;

struct World {
    Engine::AudioListener* listener = nullptr;
    std::vector<Engine::AudioSource*> sources;
};

// 512 looping sources on a line, 1 m apart, each with its own limiter and a maximum distance of
// 10 m; one listener.
World& Setup() {
    static World world = [] {
        World w;
        Engine::SceneManager::RegisterScene("Bench", [](Engine::Scene&) {});
        Verrin::Common::RegisterLoadTimeHooks();
        Engine::Application::Boot("Bench");
        Engine::AudioClip* clip = Engine::AudioClip::Create("loop", 48000, 1, 48000);
        for (int i = 0; i < SourceCount; ++i) {
            Engine::SceneObject* o = Engine::SceneObject::Create("Torch");
            o->transform().SetPosition({static_cast<float>(i), 0, 0});
            Engine::AudioSource* source = o->AddComponent<Engine::AudioSource>();
            source->SetPlayOnAwake(false);
            source->SetMaxDistance(10.0f);
            source->SetClip(clip);
            source->SetLoop(true);
            source->Play();
            o->AddComponent<WildWeave::DisableAudioSourceByDistance>();
            w.sources.push_back(source);
        }
        w.listener = Engine::SceneObject::Create("Ears")->AddComponent<Engine::AudioListener>();
        WildWeave::DisableAudioSourceByDistance::UpdateSources();
        Engine::FrameLoop::Step(0.02f);
        return w;
    }();
    return world;
}

void BM_DistanceLimiterSteady(benchmark::State& state) {
    World& w = Setup();
    w.listener->transform().SetPosition({100, 0, 0});
    WildWeave::DisableAudioSourceByDistance::UpdateSources();
    Bench::AllocationScope allocations(state);
    for (auto _ : state) WildWeave::DisableAudioSourceByDistance::UpdateSources();
}
BENCHMARK(BM_DistanceLimiterSteady);

// The listener jumps between the two halves of the line: 256 sources off and 255 on per update.
void BM_DistanceLimiterSwitchingHalf(benchmark::State& state) {
    World& w = Setup();
    const Engine::Vector3 ends[2] = {{128, 0, 0}, {384, 0, 0}};
    int side = 0;
    // From either end the listener hears one half of the line, so each jump switches nearly all of them.
    for (Engine::AudioSource* source : w.sources) source->SetMaxDistance(128.5f);
    w.listener->transform().SetPosition(ends[0]);
    WildWeave::DisableAudioSourceByDistance::UpdateSources();
    Bench::AllocationScope allocations(state);
    for (auto _ : state) {
        side ^= 1;
        w.listener->transform().SetPosition(ends[side]);
        WildWeave::DisableAudioSourceByDistance::UpdateSources();
    }
    for (Engine::AudioSource* source : w.sources) source->SetMaxDistance(10.0f);
}
BENCHMARK(BM_DistanceLimiterSwitchingHalf);

} // namespace
