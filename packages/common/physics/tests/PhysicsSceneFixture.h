/*
 * Builds small physics scenes for GoogleTest cases. SetUp resets the application and physics and
 * installs a fresh manual clock, the static helpers then create objects with box or sphere
 * colliders, and Steps drives the frame loop over them. The scene is engine-wide state, so the
 * helpers need no fixture instance, and TearDown resets it again.
 */
#pragma once
// A clean engine and physics world per test, stepped physics step by physics step with a manual clock.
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
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace PhysicsScene {

class PhysicsSceneFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Application::Reset();
        Engine::Physics::Reset();
        Engine::Log::SetEchoToStderr(false);
        clock = std::make_shared<Engine::ManualClock>();
        Engine::Time::SetClock(clock);
    }
    void TearDown() override {
        Engine::Application::Reset();
        Engine::Physics::Reset();
    }

    // One frame per physics step.
    static void Steps(int count) {
        // Each frame lasts exactly one fixed time step, so a count of 3 advances time by three
        // fixed steps. A count of zero or less does nothing.
        for (int i = 0; i < count; ++i) Engine::FrameLoop::Step(Engine::Time::fixedDeltaTime());
    }

    static Engine::SceneObject* Node(const std::string& name, Engine::Vector3 position = Engine::Vector3::zero(),
                                     Engine::SceneObject* parent = nullptr) {
        // Create takes the parent's transform, not the object, so a null parent has to be tested
        // before it is dereferenced.
        Engine::SceneObject* o = Engine::SceneObject::Create(name, parent == nullptr ? nullptr : &parent->transform());
        o->transform().SetPosition(position);
        return o;
    }
    static Engine::SceneObject* Box(const std::string& name, Engine::Vector3 position, Engine::Vector3 size) {
        Engine::SceneObject* o = Node(name, position);
        o->AddComponent<Engine::BoxCollider>()->SetSize(size);
        return o;
    }
    // A sphere with a rigid body of the given mass.
    static Engine::RigidBody* Ball(const std::string& name, Engine::Vector3 position, float radius, float mass = 1.0f) {
        Engine::SceneObject* o = Node(name, position);
        o->AddComponent<Engine::SphereCollider>()->SetRadius(radius);
        auto* body = o->AddComponent<Engine::RigidBody>();
        body->SetMass(mass);
        return body;
    }

    // The same clock object that SetUp hands to Engine::Time, replaced by a new one for each test.
    std::shared_ptr<Engine::ManualClock> clock;
};

} // namespace PhysicsScene
