#pragma once
// A clean engine and audio system per test, stepped with a manual clock. Clips and mixers made through
// the fixture are released after the test.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/ManualClock.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"

namespace AudioTest {

class AudioFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Application::Reset();
        Engine::Audio::Reset();
        Engine::Log::SetEchoToStderr(false);
        clock = std::make_shared<Engine::ManualClock>();
        Engine::Time::SetClock(clock);
    }
    void TearDown() override {
        Engine::Application::Reset();
        for (auto& h : objects)
            if (Engine::Object* o = h.Get()) Engine::Object::DestroyImmediate(o);
        Engine::Audio::Reset();
    }

    // Frames of `dt` seconds of real time each.
    static void Frames(int count, float dt = 0.1f) {
        for (int i = 0; i < count; ++i) Engine::FrameLoop::Step(dt);
    }

    // A mono 1 kHz clip of the given length.
    Engine::AudioClip* Clip(float seconds, const std::string& name = "clip") {
        Engine::AudioClip* clip = Engine::AudioClip::Create(name, static_cast<int32_t>(seconds * 1000.0f), 1, 1000);
        objects.emplace_back(clip);
        return clip;
    }
    Engine::AudioMixer* Mixer(const std::string& name = "Game") {
        Engine::AudioMixer* mixer = Engine::AudioMixer::Create(name);
        objects.emplace_back(mixer);
        return mixer;
    }
    // A source on a new object, playOnAwake off.
    static Engine::AudioSource* Source(Engine::AudioClip* clip, const std::string& name = "Source") {
        Engine::SceneObject* o = Engine::SceneObject::Create(name);
        auto* source = o->AddComponent<Engine::AudioSource>();
        source->SetPlayOnAwake(false);
        source->SetClip(clip);
        return source;
    }

    std::shared_ptr<Engine::ManualClock> clock;
    std::vector<Engine::Handle<Engine::Object>> objects;
};

} // namespace AudioTest
