/*
 * Gives pool tests a clean start: the fixture resets application, physics, clock, pool cache and
 * context registry, then loads an empty "Level" scene. Callbacks under test append to one shared
 * list, which a test drains with Take() to check what ran since the last drain. A test that needs
 * injection calls AddSceneContext() itself, as SetUp registers no context.
 */
#pragma once
// A loaded scene with an injection context, and a call recorder for the pool's callbacks.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/di/SceneContext.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Application.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/ManualClock.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "packages/scene/PoolManager.h"
#include "packages/scene/SceneContextRegistry.h"

namespace PoolTest {

// The static sits in an inline function, so test files that include this header share one list.
inline std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

// Swapping with an empty vector hands over the recorded calls and clears the recorder, so a second
// Take() straight away returns nothing.
inline std::vector<std::string> Take() {
    std::vector<std::string> out;
    out.swap(Calls());
    return out;
}

class PoolFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Application::Reset();
        Engine::Physics::Reset();
        Engine::Log::SetEchoToStderr(false);
        Engine::Time::SetClock(std::make_shared<Engine::ManualClock>());
        Verrin::Scene::PoolManager::ClearCache();
        Verrin::Scene::SceneContextRegistry::Clear();
        Calls().clear();
        Engine::SceneManager::RegisterScene("Level", [](Engine::Scene&) {});
        // A fatal failure here makes GoogleTest skip the test body, so tests may rely on an active
        // scene.
        ASSERT_TRUE(Engine::SceneManager::LoadScene("Level"));
    }
    void TearDown() override {
        Verrin::Scene::PoolManager::ClearCache();
        Verrin::Scene::SceneContextRegistry::Clear();
        Engine::Application::Reset();
        Engine::Physics::Reset();
        Calls().clear();
    }

    // Registers an injection context for the active scene.
    std::shared_ptr<Engine::DI::SceneContext> AddSceneContext() {
        auto context = std::make_shared<Engine::DI::SceneContext>(nullptr);
        Verrin::Scene::SceneContextRegistry::Register(*Engine::SceneManager::GetActiveScene(), context);
        return context;
    }

    static void EndFrame() { Engine::FrameLoop::Step(0.02f); }
};

} // namespace PoolTest
