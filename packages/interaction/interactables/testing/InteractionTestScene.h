/*
 * Gives interaction tests a hand they can script and short ways to build hands and grabbable balls
 * in a physics scene. A grab runs from the hand to the grabbable's internal interface, and the
 * hand records what it holds only once the grabbable has accepted. While the scene steps, the
 * hand's frame and physics updates raise the events that subscribers follow. Public fields set
 * what the hand reports, such as its throw velocities, and whether it agrees to let go.
 */
#pragma once
// Test support for the interaction packages: a physics scene stepped frame by frame and a scripted grab
// handler that raises its update events every frame and physics step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/CallbackList.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/PhysicsFixture.h"
#include "packages/common/transforms/TransformWrapper.h"
#include "packages/interaction/contracts/IGrabOffsetGrabHandler.h"
#include "packages/interaction/contracts/IGrabbable.h"
#include "packages/interaction/interactables/Grabbable.h"

namespace InteractionTests {

class TestGrabHandler : public Engine::SceneComponent, public Verrin::Interaction::GrabOffset::IGrabOffsetGrabHandler {
public:
    using IGrabbable = Verrin::Interaction::Interactables::IGrabbable;
    using Handler = Verrin::Interaction::Handlers::GrabHandlerEventHandler;
    using GrabHandler = Verrin::Interaction::Handlers::GrabEventHandler;

    // The wrapper is built on this component's own transform, so the hand's pose follows its scene
    // object.
    TestGrabHandler() : _wrapper(transform()) {}

    // Asks the grabbable; true when it accepted.
    bool Grab(IGrabbable& grabbable) {
        // The cast is to a reference, so a grabbable without the internal interface throws
        // std::bad_cast instead of failing quietly.
        auto& internal = dynamic_cast<Verrin::Interaction::Interactables::IInternalGrabbable&>(grabbable);
        if (!internal.TryStartGrab(*this)) return false;
        // Set after acceptance: callbacks that run inside TryStartGrab do not yet see this
        // grabbable as held by the hand.
        _grabbed = &grabbable;
        return true;
    }
    void Release() {
        if (_grabbed == nullptr) return;
        auto& internal = dynamic_cast<Verrin::Interaction::Interactables::IInternalGrabbable&>(*_grabbed);
        // Cleared before StopGrab, so stop callbacks find the hand empty and a nested Release
        // returns at the check above.
        _grabbed = nullptr;
        internal.StopGrab(*this);
    }

    // Start and stop subscriptions are dropped: this hand raises no such events, so tests listen
    // on the grabbable instead.
    void SubscribeStartGrabEvent(const GrabHandler&) override {}
    void UnsubscribeStartGrabEvent(const GrabHandler&) override {}
    void SubscribeStopGrabEvent(const GrabHandler&) override {}
    void UnsubscribeStopGrabEvent(const GrabHandler&) override {}
    void SubscribeUpdateEvent(const Handler& h) override { UpdateEvent.Add(h); }
    void UnsubscribeUpdateEvent(const Handler& h) override { UpdateEvent.Remove(h); }
    void SubscribeFixedUpdateEvent(const Handler& h) override { FixedUpdateEvent.Add(h); }
    void UnsubscribeFixedUpdateEvent(const Handler& h) override { FixedUpdateEvent.Remove(h); }
    bool IsGrabbing() const override { return _grabbed != nullptr; }
    IGrabbable* Grabbed() const override { return _grabbed; }
    bool HasGrabInput() const override { return _grabbed != nullptr; }
    Verrin::Common::ITransform& Transform() override { return _wrapper; }
    // The same wrapper as Transform(), so the grab point is the hand's own origin.
    Verrin::Common::ITransform& GrabTransform() override { return _wrapper; }
    bool IsMirrored() const override { return mirrored; }
    bool IsEnabled() const override { return enabled(); }
    void SetIsEnabled(bool value) override { SetEnabled(value); }
    bool HasGrabCandidate() const override { return false; }
    void ForceStartGrab(IGrabbable& grabbable) override { Grab(grabbable); }
    // The call is counted before the refusal check, so refused requests show up in forceStops too.
    // With nothing held, Release does nothing and the result is still true.
    bool ForceStopGrab() override {
        ++forceStops;
        if (refuseToLetGo) return false;
        Release();
        return true;
    }
    void GetThrowingVelocities(Engine::Vector3& velocity, Engine::Vector3& angularVelocity) override {
        velocity = throwVelocity;
        angularVelocity = throwAngularVelocity;
    }
    Verrin::Interaction::GrabOffset::GrabOffsetType* GrabOffsetType() const override { return offsetType; }

    // Raise the update events by hand.
    void RaiseUpdate() { UpdateEvent.Invoke(*this, parentMoved, parentVelocity); }
    void RaiseFixedUpdate() { FixedUpdateEvent.Invoke(*this, parentMoved, parentVelocity); }
    // Lets a test check that a subscriber has added or removed its physics step callback.
    std::size_t FixedUpdateListeners() const { return FixedUpdateEvent.Count(); }

    bool mirrored = false;
    bool refuseToLetGo = false;
    bool parentMoved = false;
    // When false, stepping the scene raises no update events, and a test decides with RaiseUpdate
    // and RaiseFixedUpdate when they occur.
    bool raiseEvents = true;
    int forceStops = 0;
    Engine::Vector3 parentVelocity;
    Engine::Vector3 throwVelocity;
    Engine::Vector3 throwAngularVelocity;
    Verrin::Interaction::GrabOffset::GrabOffsetType* offsetType = nullptr;

protected:
    void Update() override {
        if (raiseEvents) RaiseUpdate();
    }
    void FixedUpdate() override {
        if (raiseEvents) RaiseFixedUpdate();
    }

private:
    Verrin::Common::TransformWrapper _wrapper;
    // Not owned. Release is the only place that clears it, so the grabbable has to stop the grab
    // before it goes away.
    IGrabbable* _grabbed = nullptr;
    Engine::CallbackList<void(Verrin::Interaction::Handlers::IGrabHandler&, bool, Engine::Vector3)> UpdateEvent;
    Engine::CallbackList<void(Verrin::Interaction::Handlers::IGrabHandler&, bool, Engine::Vector3)> FixedUpdateEvent;
};

class InteractionScene : public PhysicsTest::PhysicsFixture {
protected:
    // An inactive object whose components are added first and woken together by Activate.
    static Engine::SceneObject* Prepared(const std::string& name, Engine::Vector3 position = Engine::Vector3::zero()) {
        Engine::SceneObject* o = Node(name, position);
        o->SetActive(false);
        return o;
    }
    // A 0.1 m ball with a rigid body (gravity as given) and a grabbable.
    static Verrin::Interaction::Interactables::Grabbable* GrabbableBall(const std::string& name, Engine::Vector3 position,
                                                                       bool useGravity = false) {
        // The grabbable is added last, so the collider and the body are already on the object when
        // it is created.
        Engine::SceneObject* o = Node(name, position);
        o->AddComponent<Engine::SphereCollider>()->SetRadius(0.1f);
        o->AddComponent<Engine::RigidBody>()->SetUseGravity(useGravity);
        return o->AddComponent<Verrin::Interaction::Interactables::Grabbable>();
    }
    static TestGrabHandler* Hand(const std::string& name, Engine::Vector3 position) {
        return Node(name, position)->AddComponent<TestGrabHandler>();
    }
};

} // namespace InteractionTests
