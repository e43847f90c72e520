#pragma once
// The effectors' tests: a clean engine on a manual clock, stepped in frames of 0.1 s, and still
// particles that live 10 s on a system without emission or gravity.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Jobs.h"
#include "engine/core/Log.h"
#include "engine/math/Vector3.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/ManualClock.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"

namespace ParticleEffectorsTest {

class ParticleEffectorTest : public ::testing::Test {
protected:
    static constexpr float Frame = 0.1f;

    void SetUp() override {
        Engine::Application::Reset();
        Engine::Physics::Reset();
        Engine::Log::SetEchoToStderr(false);
        Engine::Time::SetClock(std::make_shared<Engine::ManualClock>());
    }
    void TearDown() override {
        Engine::JobSystem::CompleteAll();
        Engine::Application::Reset();
        Engine::Physics::Reset();
    }

    static void Frames(int count) {
        for (int i = 0; i < count; ++i) Engine::FrameLoop::Step(Frame);
    }

    // A system on a new object that emits nothing and feels no gravity.
    static Engine::ParticleSystem* StillSystem(const char* name = "held") {
        auto* system = Engine::SceneObject::Create(name)->AddComponent<Engine::ParticleSystem>();
        system->Stop(true, Engine::ParticleSystemStopBehavior::StopEmittingAndClear);
        system->main().gravityModifier = 0.0f;
        system->emission().enabled = false;
        return system;
    }
    static Engine::Particle Still(Engine::Vector3 position) {
        Engine::Particle particle;
        particle.position = position;
        particle.startLifetime = particle.remainingLifetime = 10.0f;
        return particle;
    }
};

} // namespace ParticleEffectorsTest
