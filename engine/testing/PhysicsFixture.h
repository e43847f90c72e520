/*
 * Gives physics tests a freshly reset world and short ways to fill and step it. Box, Sphere and
 * Ball build on Node, adding a collider and, for Ball, a rigid body, and Steps then advances the
 * frame loop by the fixed time step. A ContactLog added to an object collects the messages that
 * arrive during those steps, for the test to take and compare.
 */
#pragma once
// A clean engine and physics world per test, stepped one physics step per frame with a manual clock;
// helpers that make plain, box, sphere and ball objects, and a component that logs contact messages.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/ManualClock.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace PhysicsTest {

// Records the contact messages its object receives, as "<Kind>:<other object's name>".
struct ContactLog : Engine::SceneComponent {
    // Collision and trigger messages together, in the order received.
    std::vector<std::string> events;
    // Copies of the collision arguments, for checks on their details. Trigger messages add nothing
    // here and Take does not clear it, so indices need not match events: a TriggerEnter followed
    // by a CollisionEnter gives two events but one collision.
    std::vector<Engine::Collision> collisions;

    void OnCollisionEnter(const Engine::Collision& c) override { Note("CollisionEnter", c); }
    void OnCollisionStay(const Engine::Collision& c) override { Note("CollisionStay", c); }
    void OnCollisionExit(const Engine::Collision& c) override { Note("CollisionExit", c); }
    void OnTriggerEnter(Engine::Collider& other) override { events.push_back("TriggerEnter:" + other.sceneObject().name()); }
    void OnTriggerStay(Engine::Collider& other) override { events.push_back("TriggerStay:" + other.sceneObject().name()); }
    void OnTriggerExit(Engine::Collider& other) override { events.push_back("TriggerExit:" + other.sceneObject().name()); }

    // Swapping leaves events empty, so the next call returns only what came in between.
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        out.swap(events);
        return out;
    }

private:
    void Note(const char* kind, const Engine::Collision& c) {
        events.push_back(std::string(kind) + ":" + c.collider()->sceneObject().name());
        collisions.push_back(c);
    }
};

class PhysicsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Application::Reset();
        Engine::Physics::Reset();
        Engine::Log::SetEchoToStderr(false);
        // Each test gets a new clock, set after the reset so that the reset cannot replace it.
        clock = std::make_shared<Engine::ManualClock>();
        Engine::Time::SetClock(clock);
    }
    void TearDown() override {
        Engine::Application::Reset();
        Engine::Physics::Reset();
    }

    // One frame per physics step.
    static void Steps(int count) {
        // The step length is read anew for every frame, so a change made during one frame counts
        // from the next.
        for (int i = 0; i < count; ++i) Engine::FrameLoop::Step(Engine::Time::fixedDeltaTime());
    }

    // The parent is handed to Create, so the object is already attached when its position is set.
    // Without a parent it is created with a null parent transform.
    static Engine::SceneObject* Node(const std::string& name, Engine::Vector3 position = Engine::Vector3::zero(),
                                     Engine::SceneObject* parent = nullptr) {
        Engine::SceneObject* o = Engine::SceneObject::Create(name, parent == nullptr ? nullptr : &parent->transform());
        o->transform().SetPosition(position);
        return o;
    }
    // Adds only a collider, no rigid body; a test that wants the box to have one adds it itself.
    static Engine::SceneObject* Box(const std::string& name, Engine::Vector3 position, Engine::Vector3 size) {
        Engine::SceneObject* o = Node(name, position);
        o->AddComponent<Engine::BoxCollider>()->SetSize(size);
        return o;
    }
    static Engine::SceneObject* Sphere(const std::string& name, Engine::Vector3 position, float radius) {
        Engine::SceneObject* o = Node(name, position);
        o->AddComponent<Engine::SphereCollider>()->SetRadius(radius);
        return o;
    }
    // A sphere with a rigid body of the given mass.
    static Engine::RigidBody* Ball(const std::string& name, Engine::Vector3 position, float radius, float mass = 1.0f) {
        // The body is added last, when the object already has its position and its collider with
        // the final radius.
        auto* body = Sphere(name, position, radius)->AddComponent<Engine::RigidBody>();
        body->SetMass(mass);
        return body;
    }

    // The same clock that Time uses, kept so that a test can reach it directly.
    std::shared_ptr<Engine::ManualClock> clock;
};

} // namespace PhysicsTest
