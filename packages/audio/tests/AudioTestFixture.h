/*
 * Builds the same small audio world before each test and takes it down afterwards, because the
 * engine, pools and context registry keep static state that would carry over. Tests derive from
 * the fixture, play through its spawner and advance time only by stepping frames.
 */
#pragma once
// A booted engine on a manual clock with a scene injection context, an audio-source template, a mixer
// with the four groups and an audio spawner over them.
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/di/SceneContext.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/ManualClock.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "packages/audio/AudioSpawner.h"
#include "packages/common/timing/LoadTimeHooks.h"
#include "packages/common/timing/VerrinTime.h"
#include "packages/scene/PoolManager.h"
#include "packages/scene/SceneContextRegistry.h"

namespace AudioTest {

class AudioFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Application::Reset();
        Engine::Physics::Reset();
        Engine::Audio::Reset();
        Engine::Log::SetEchoToStderr(false);
        // A manual clock keeps wall time out of the tests, so real-time timers also follow the
        // stepped frames.
        Engine::Time::SetClock(std::make_shared<Engine::ManualClock>());
        Verrin::Scene::PoolManager::ClearCache();
        Verrin::Scene::SceneContextRegistry::Clear();
        Engine::SceneManager::RegisterScene("Level", [](Engine::Scene&) {});
        // The hooks run after a scene load, so they must be registered before Boot loads the
        // level.
        Verrin::Common::RegisterLoadTimeHooks();
        Engine::Application::Boot("Level");
        context = std::make_shared<Engine::DI::SceneContext>(nullptr);
        // Needs the active scene, which exists only after Boot.
        Verrin::Scene::SceneContextRegistry::Register(*Engine::SceneManager::GetActiveScene(), context);

        sourceTemplate = &Engine::ObjectTemplate::Create("Source")->root();
        // Keeps sources made from the template from starting by themselves; the spawner decides
        // when they play.
        sourceTemplate->AddComponent<Engine::AudioSource>()->SetPlayOnAwake(false);
        mixer = Engine::AudioMixer::Create("Mixer");
        sfx = mixer->AddGroup("SFX");
        music = mixer->AddGroup("Music");
        dialog = mixer->AddGroup("Dialog");
        spawner = std::make_unique<Verrin::Audio::AudioSpawner>(Verrin::Audio::AudioSpawner::References{
            sourceTemplate, mixer->masterGroup(), sfx, music, dialog});
        // 4000 samples at 1000 per second, in one channel.
        clip = Engine::AudioClip::Create("clip", 4000, 1, 1000); // 4 s
    }
    void TearDown() override {
        // The pause is static, so a test that failed while paused would otherwise freeze the next
        // one.
        Verrin::Common::VerrinTime::SetPause(false);
        // The spawner goes before the pools and the engine objects its references point to.
        spawner.reset();
        Verrin::Scene::PoolManager::ClearCache();
        Verrin::Scene::SceneContextRegistry::Clear();
        Engine::Application::Reset();
        Engine::Audio::Reset();
        Engine::Physics::Reset();
    }

    // Frames of 0.02 s.
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::FrameLoop::Step(0.02f);
    }

    // The raw pointers below are not deleted here; SetUp assigns them again for each test.
    std::shared_ptr<Engine::DI::SceneContext> context;
    Engine::SceneObject* sourceTemplate = nullptr;
    Engine::AudioMixer* mixer = nullptr;
    Engine::AudioMixerGroup* sfx = nullptr;
    Engine::AudioMixerGroup* music = nullptr;
    Engine::AudioMixerGroup* dialog = nullptr;
    std::unique_ptr<Verrin::Audio::AudioSpawner> spawner;
    Engine::AudioClip* clip = nullptr;
};

} // namespace AudioTest
