#pragma once
// A loaded scene (with an injection context for pools), the framework's destruction and hierarchy
// listeners, and a stepped frame loop, for the tests of scene-object proxies.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/di/SceneContext.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/ManualClock.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "packages/entities/core/components/EntityDestroyComponentAdder.h"
#include "packages/entities/hierarchy/ParentEntityComponent.h"
#include "packages/scene/PoolManager.h"
#include "packages/scene/SceneContextRegistry.h"

namespace ProxyTest {

class ProxyFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Application::Reset();
        Engine::Physics::Reset();
        Engine::Log::SetEchoToStderr(false);
        Engine::Time::SetClock(std::make_shared<Engine::ManualClock>());
        Verrin::Scene::PoolManager::ClearCache();
        Verrin::Scene::SceneContextRegistry::Clear();
        Verrin::Entities::Components::EntityDestroyComponentAdder::OnInitialize();
        Verrin::Entities::Components::ParentEntityComponent::OnInitialize();
        Engine::SceneManager::RegisterScene("Level", [](Engine::Scene&) {});
        ASSERT_TRUE(Engine::SceneManager::LoadScene("Level"));
    }
    void TearDown() override {
        Verrin::Scene::PoolManager::ClearCache();
        Verrin::Scene::SceneContextRegistry::Clear();
        Engine::Application::Reset();
        Engine::Physics::Reset();
    }

    // Pools make their instances through the active scene's injection context.
    void AddSceneContext() {
        _context = std::make_shared<Engine::DI::SceneContext>(nullptr);
        Verrin::Scene::SceneContextRegistry::Register(*Engine::SceneManager::GetActiveScene(), _context);
    }

    static void Step() { Engine::FrameLoop::Step(0.02f); }

    // An object made inactive before anything is added to it, so nothing wakes.
    static Engine::SceneObject* Inactive(const std::string& name, Engine::Transform* parent = nullptr) {
        Engine::SceneObject* made = Engine::SceneObject::Create(name, parent);
        made->SetActive(false);
        return made;
    }

private:
    std::shared_ptr<Engine::DI::SceneContext> _context;
};

} // namespace ProxyTest
