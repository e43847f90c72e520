// Pools and pooled sound: a spawn and despawn from a prewarmed pool (with and without callbacks), a
// clip played on a pooled source and taken back, and a sound entity's whole life, with heap
// allocations per operation.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/support/AllocationCounter.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/di/SceneContext.h"
#include "engine/scene/Application.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/SceneManager.h"
#include "game/entities/AudioClipComponentExtensions.h"
#include "game/entities/AudioEntitySpawner.h"
#include "packages/audio/AudioSpawner.h"
#include "packages/common/scene-objects/IDespawnable.h"
#include "packages/common/scene-objects/ISpawnable.h"
#include "packages/common/timing/LoadTimeHooks.h"
#include "packages/entities/LoadTimeHooks.h"
#include "packages/scene/PoolManager.h"
#include "packages/scene/SceneContextRegistry.h"

namespace {

struct Resets : Engine::SceneComponent, Verrin::Common::ISpawnable, Verrin::Common::IDespawnable {
    int spawns = 0;
    void OnSpawned(bool) override { ++spawns; }
    void OnDespawned() override { --spawns; }
};

struct World {
    Engine::SceneObject* prop = nullptr;
    Engine::SceneObject* sourceTemplate = nullptr;
    Engine::AudioClip* clip = nullptr;
    std::shared_ptr<Verrin::Audio::AudioSpawner> spawner;
};

// A booted engine with a scene injection context, a prop template with callbacks, an audio-source
// template and the scene's audio entity spawner; both pools prewarmed.
World& Setup() {
    static World world = [] {
        World w;
        Engine::Log::SetEchoToStderr(false);
        Engine::SceneManager::RegisterScene("Bench", [](Engine::Scene&) {});
        Verrin::Common::RegisterLoadTimeHooks();
        Verrin::Entities::RegisterLoadTimeHooks();
        Engine::Application::Boot("Bench");
        Verrin::Scene::SceneContextRegistry::Register(*Engine::SceneManager::GetActiveScene(),
                                                      std::make_shared<Engine::DI::SceneContext>(nullptr));
        Engine::ComponentTypes::Register<Resets>();
        w.prop = &Engine::ObjectTemplate::Create("Prop")->root();
        w.prop->AddComponent<Resets>();
        Engine::SceneObject* child = Engine::SceneObject::Create("Child", &w.prop->transform());
        child->AddComponent<Resets>();
        Verrin::Scene::PoolManager::Prewarm(w.prop, 20);

        w.sourceTemplate = &Engine::ObjectTemplate::Create("Source")->root();
        w.sourceTemplate->AddComponent<Engine::AudioSource>()->SetPlayOnAwake(false);
        w.spawner = std::make_shared<Verrin::Audio::AudioSpawner>(
            Verrin::Audio::AudioSpawner::References{w.sourceTemplate, {}, {}, {}, {}});
        Verrin::Scene::PoolManager::Prewarm(w.sourceTemplate, 20);
        Engine::SceneObject::Create("Audio")->AddComponent<WildWeave::AudioEntitySpawner>()->_audioSpawner = w.spawner;
        w.clip = Engine::AudioClip::Create("clip", 48000, 1, 48000);
        // One play before the frame puts the audio system's record into the loop, as in a running game.
        Engine::AudioSource* first = w.spawner->PlayOwnedClipAt(w.clip, {0, 1, 0}, 1, Verrin::Audio::AudioGroup::SFX, 0, 1,
                                                                1, 0, 0, 15, true, nullptr, false);
        Verrin::Scene::PoolManager::Despawn(&first->sceneObject(), true);
        Engine::FrameLoop::Step(0.02f);
        return w;
    }();
    return world;
}

// Arg: whether the spawn and despawn tell the instance's callbacks.
void BM_PoolSpawnDespawn(benchmark::State& state) {
    World& w = Setup();
    const bool callbacks = state.range(0) != 0;
    auto cycle = [&] {
        Engine::SceneObject* made = Verrin::Scene::PoolManager::Spawn(w.prop, {1, 2, 3}, Engine::Quaternion::identity(),
                                                                      nullptr, callbacks);
        Verrin::Scene::PoolManager::Despawn(made, callbacks);
    };
    for (int i = 0; i < 64; ++i) cycle();
    {
        Bench::AllocationScope allocations(state);
        for (auto _ : state) cycle();
    }
}
BENCHMARK(BM_PoolSpawnDespawn)->ArgName("callbacks")->Arg(0)->Arg(1);

// A looping clip on a pooled source (no timer), handed back by its owner.
void BM_PlayPooledClip(benchmark::State& state) {
    World& w = Setup();
    auto cycle = [&] {
        Engine::AudioSource* source = w.spawner->PlayOwnedClipAt(w.clip, {0, 1, 0}, 1, Verrin::Audio::AudioGroup::SFX, 0,
                                                                 1, 1, 0, 0, 15, true, nullptr, false);
        Verrin::Scene::PoolManager::Despawn(&source->sceneObject(), true);
    };
    for (int i = 0; i < 64; ++i) cycle();
    {
        Bench::AllocationScope allocations(state);
        for (auto _ : state) cycle();
    }
}
BENCHMARK(BM_PlayPooledClip);

// A sound entity built, played on a pooled source and stopped (its entity destroyed, its source back).
void BM_PlaySoundEntity(benchmark::State& state) {
    World& w = Setup();
    auto cycle = [&] {
        WildWeave::AudioEntity sound = WildWeave::AudioClipComponentExtensions::AsNewEntity(
                                           w.clip, Verrin::Audio::AudioGroup::SFX, nullptr)
                                           .WithVolumeMultiplier(0.5f)
                                           .WithPosition({0, 1, 0})
                                           .WithLooping(true)
                                           .Play();
        sound.Stop();
    };
    for (int i = 0; i < 64; ++i) cycle();
    {
        Bench::AllocationScope allocations(state);
        for (auto _ : state) cycle();
    }
}
BENCHMARK(BM_PlaySoundEntity);

} // namespace
