// The skull's lip sync per frame: the driver measuring 2048 samples of each output channel of a talking
// source and reporting its jaw to the skull, which smooths the mouth and pulses no hand; with heap
// allocations per frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/support/AllocationCounter.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "game/skull/Skull.h"
#include "packages/common/timing/CoroutineStarter.h"
#include "packages/common/timing/LoadTimeHooks.h"
#include "packages/entities/LoadTimeHooks.h"
#include "packages/entities/proxies/EntityBehavior.h"
#include "packages/snippets/LipSync.h"

namespace {

struct World {
    WildWeave::Skull* skull = nullptr;
    Verrin::Snippets::LipSync* lipSync = nullptr;
};

// A booted engine with a skull whose source plays a ten-minute clip of noise-like samples.
World& Setup() {
    static World world = [] {
        World w;
        Engine::Log::SetEchoToStderr(false);
        Engine::SceneManager::RegisterScene("Bench", [](Engine::Scene&) {});
        Verrin::Common::RegisterLoadTimeHooks();
        Verrin::Entities::RegisterLoadTimeHooks();
        Engine::Application::Boot("Bench");
        Verrin::Common::CoroutineStarter::Initialize();
        Engine::SceneObject* head = Engine::SceneObject::Create("Bonewick");
        head->AddComponent<Verrin::Entities::EntityBehavior>();
        Engine::SceneObject* jaw = Engine::SceneObject::Create("Jaw", &head->transform());
        auto* source = head->AddComponent<Engine::AudioSource>();
        source->SetPlayOnAwake(false);
        source->SetSpatialBlend(0.0f);
        constexpr int rate = 44100;
        Engine::AudioClip* clip = Engine::AudioClip::Create("Monologue", 600 * rate, 1, rate);
        std::vector<float> samples(600 * rate);
        for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<float>((i * 7919u) % 200u) / 100.0f - 1.0f;
        clip->SetData(samples, 0);
        w.lipSync = head->AddComponent<Verrin::Snippets::LipSync>();
        w.lipSync->AddJoint(&jaw->transform(), 400.0f, 20.0f);
        w.skull = head->AddComponent<WildWeave::Skull>();
        w.skull->SetMainAudioSource(source);
        Engine::FrameLoop::Step(0.02f);
        w.skull->PlayDialog(clip, false, false, true);
        Engine::FrameLoop::Step(0.5f);
        return w;
    }();
    return world;
}

void BM_LipSyncFrame(benchmark::State& state) {
    World& w = Setup();
    if (!w.skull->IsTalking()) state.SkipWithError("the skull is not talking");
    for (int i = 0; i < 16; ++i) w.lipSync->Drive();
    {
        Bench::AllocationScope allocations(state);
        for (auto _ : state) {
            w.lipSync->Drive();
            benchmark::DoNotOptimize(w.skull->currentLipSyncStrength());
        }
    }
}
BENCHMARK(BM_LipSyncFrame);

} // namespace
