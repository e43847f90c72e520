#pragma once
// The physics fixture with a loaded scene and the framework's destruction and hierarchy listeners, and
// entities made through scene-object proxies.
#include <gtest/gtest.h>

#include <string>

#include "engine/math/Vector3.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/PhysicsFixture.h"
#include "packages/entities/core/components/EntityDestroyComponentAdder.h"
#include "packages/entities/hierarchy/ParentEntityComponent.h"
#include "packages/entities/proxies/EntityBehavior.h"

namespace SceneEntityTest {

class SceneEntityFixture : public PhysicsTest::PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        Verrin::Entities::Components::EntityDestroyComponentAdder::OnInitialize();
        Verrin::Entities::Components::ParentEntityComponent::OnInitialize();
        Engine::SceneManager::RegisterScene("Level", [](Engine::Scene&) {});
        ASSERT_TRUE(Engine::SceneManager::LoadScene("Level"));
    }

    // A unit sphere with a rigid body (hides the fixture's sized ball).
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
