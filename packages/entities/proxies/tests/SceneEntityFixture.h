#pragma once
// A loaded scene with the framework's destruction and hierarchy listeners, a physics world stepped one
// physics step per frame, and entities made through scene-object proxies.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/ManualClock.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "packages/entities/proxies/EntityBehavior.h"
#include "packages/entities/core/EntityDestroyComponentAdder.h"
#include "packages/entities/hierarchy/ParentEntityComponent.h"

namespace SceneEntityTest {

class SceneEntityFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Application::Reset();
        Engine::Physics::Reset();
        Engine::Log::SetEchoToStderr(false);
        Engine::Time::SetClock(std::make_shared<Engine::ManualClock>());
        Verrin::Entities::Components::EntityDestroyComponentAdder::OnInitialize();
        Verrin::Entities::Components::ParentEntityComponent::OnInitialize();
        Engine::SceneManager::RegisterScene("Level", [](Engine::Scene&) {});
        ASSERT_TRUE(Engine::SceneManager::LoadScene("Level"));
    }
    void TearDown() override {
        Engine::Application::Reset();
        Engine::Physics::Reset();
    }

    // One frame per physics step.
    static void Steps(int count) {
        for (int i = 0; i < count; ++i) Engine::FrameLoop::Step(Engine::Time::fixedDeltaTime());
    }

    static Engine::SceneObject* Node(const std::string& name, Engine::Vector3 position = Engine::Vector3::zero(),
                                     Engine::SceneObject* parent = nullptr) {
        Engine::SceneObject* o = Engine::SceneObject::Create(name, parent == nullptr ? nullptr : &parent->transform());
        o->transform().SetPosition(position);
        return o;
    }
    // A unit sphere with a rigid body.
    static Engine::RigidBody* Ball(const std::string& name, Engine::Vector3 position,
                                   Engine::SceneObject* parent = nullptr) {
        Engine::SceneObject* o = Node(name, position, parent);
        o->AddComponent<Engine::SphereCollider>()->SetRadius(0.5f);
        return o->AddComponent<Engine::RigidBody>();
    }
    // The entity of the object's own proxy, made now; the proxy picks up a body already on the object.
    static Verrin::Entities::Entity EntityOf(Engine::SceneObject* o) {
        auto* proxy = o->GetComponent<Verrin::Entities::EntityBehavior>();
        if (proxy == nullptr) proxy = o->AddComponent<Verrin::Entities::EntityBehavior>();
        return proxy->Entity();
    }
    static Verrin::Entities::Entity EntityOf(Engine::Component* c) { return EntityOf(&c->sceneObject()); }
};

} // namespace SceneEntityTest
