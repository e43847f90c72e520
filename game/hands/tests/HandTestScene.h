/*
 * SetUp loads an empty scene. A test then places balls with Ball and builds the hand with
 * MakeHand, in either order. After that it steers the hand through the shared grab, pose and hand
 * tracking inputs and reads the collision switches back from the collider recorder. Frames steps
 * the engine so that physics and timed behaviour can catch up with what was scripted.
 */
#pragma once
// A hand on the real physics: a grab handler with a palm and a finger trigger, scripted input and
// hand tracking, the hand's entity with its grab wrapper, and grabbable balls that have entities.
#include <map>
#include <memory>
#include <string>

#include "engine/base/Delegate.h"
#include "engine/core/CallbackList.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneManager.h"
#include "game/hands/GrabHandlerEntityWrapper.h"
#include "game/hands/HandTrackingGrabbing.h"
#include "packages/common/timing/CoroutineStarter.h"
#include "packages/entities/core/components/EntityDestroyComponentAdder.h"
#include "packages/entities/hierarchy/ParentEntityComponent.h"
#include "packages/entities/proxies/EntityBehavior.h"
#include "packages/input/actions/testing/InputActionTestSupport.h"
#include "packages/input/hand-tracking/HandJointsExtensions.h"
#include "packages/input/hand-tracking/testing/HandTrackingTestSupport.h"
#include "packages/interaction/grabbing/UserGrabHandler.h"
#include "packages/interaction/grabbing/testing/GrabTestSupport.h"

namespace HandsTest {

using Engine::Vector3;
using Verrin::Common::Finger;
using Verrin::Input::HandTrackingLevel;
using Verrin::Input::InputSource;

class ScriptedHandTracking final : public Verrin::Input::Tests::ScriptedHandTracking {
public:
    // Both hands start tracked with an identity root, so pads given in the hand's space need no
    // conversion until a test sets another root pose.
    ScriptedHandTracking() { data = {{InputSource::LeftHand, Root()}, {InputSource::RightHand, Root()}}; }

    // Puts a finger's pad at a point of the hand's space (the tip on the distal joint, turned upright).
    void SetPad(InputSource source, Finger finger, Vector3 pad) {
        Verrin::Input::HandJoints& joints = data[source].Joints();
        // The joints sit 5 mm above the wanted pad, so a pad at y = 0.1 puts distal and tip at y =
        // 0.105. The identity rotation keeps that offset along y.
        const Engine::Pose pose(pad + Vector3{0.0f, 0.005f, 0.0f}, Engine::Quaternion::identity());
        Verrin::Input::HandJointsExtensions::GetDistalRef(joints, finger).Pose = pose;
        Verrin::Input::HandJointsExtensions::GetTipRef(joints, finger).Pose = pose;
    }
    // Thumb at `thumb`, the other four fingers in a row from `fingers` along x, 1 cm apart.
    void SetPads(InputSource source, Vector3 thumb, Vector3 fingers) {
        SetPad(source, Finger::Thumb, thumb);
        // The cast relies on the four fingers having the values 1 to 4. With `fingers` at x = 0.3
        // they land at 0.30, 0.31, 0.32 and 0.33, so only the first is straight across from a
        // thumb at x = 0.3.
        for (int i = 0; i < 4; ++i)
            SetPad(source, static_cast<Finger>(i + 1), fingers + Vector3{0.01f * static_cast<float>(i), 0.0f, 0.0f});
    }

private:
    static Verrin::Input::HandTrackingData Root() {
        Verrin::Input::HandTrackingData d;
        d.RootPose() = Verrin::Common::PoseScale::Identity();
        d.SetIsTracked(true);
        return d;
    }
};

// Stands in for the hand's own colliders: it keeps the last flag set for each collider and leaves
// physics alone, so a test sees collisions switched off and later back on without any change in
// how the bodies collide.
class RecordingHandColliders final : public Verrin::Interaction::Hand::IHandColliders {
public:
    bool IsEnabled() const override { return true; }
    void SetIsEnabled(bool) override {}
    void SetIgnoreCollisionWith(Engine::Collider* collider, bool ignore) override { ignored[collider] = ignore; }
    std::map<Engine::Collider*, bool> ignored;
};

class HandScene : public GrabbingTests::GrabScene {
protected:
    void SetUp() override {
        GrabScene::SetUp();
        Verrin::Common::CoroutineStarter::Initialize();
        Verrin::Entities::Components::EntityDestroyComponentAdder::OnInitialize();
        Verrin::Entities::Components::ParentEntityComponent::OnInitialize();
        Engine::SceneManager::RegisterScene("Level", [](Engine::Scene&) {});
        // A fatal failure in SetUp makes googletest skip the test body, so no test runs without
        // its scene.
        ASSERT_TRUE(Engine::SceneManager::LoadScene("Level"));
    }

    // Not a plain lookup: an object without an entity proxy gets one here, and later calls reuse
    // it.
    static Verrin::Entities::Entity EntityOf(Engine::SceneObject* o) {
        auto* proxy = o->GetComponent<Verrin::Entities::EntityBehavior>();
        if (proxy == nullptr) proxy = o->AddComponent<Verrin::Entities::EntityBehavior>();
        return proxy->Entity();
    }

    // A grabbable 5 cm ball with an entity.
    Verrin::Interaction::Interactables::Grabbable* Ball(const std::string& name, Vector3 position) {
        Engine::SceneObject* o = Prepared(name, position);
        o->AddComponent<Engine::SphereCollider>()->SetRadius(0.05f);
        // Without gravity the ball stays where the test put it. Gravity of 9.81 would drop it
        // about 0.2 m in ten frames, out of the pinch's reach.
        o->AddComponent<Engine::RigidBody>()->SetUseGravity(false);
        auto* grabbable = o->AddComponent<Verrin::Interaction::Interactables::Grabbable>();
        o->AddComponent<Verrin::Entities::EntityBehavior>();
        // Comes last, so the collider, body, grabbable and entity are all in place when the object
        // is switched on.
        o->SetActive(true);
        return grabbable;
    }

    // The left hand at the origin: palm trigger 10 cm, finger trigger 5 cm as made in the editor.
    void MakeHand(bool withTracking = true) {
        hand = Prepared("hand");
        // Both triggers start at the hand's origin and differ in reach. A ball at y = 0.12 has its
        // near side at 0.07, inside the palm's 0.1 but outside the finger's 0.05.
        palm = Trigger("palm", Vector3::zero(), hand, 0.1f);
        finger = Trigger("finger", Vector3::zero(), hand, 0.05f);
        handler = hand->AddComponent<Verrin::Interaction::Handlers::UserGrabHandler>();
        handler->SetInputSource(InputSource::LeftHand);
        handler->SetGrabTriggers({palm, finger});
        handler->SetGrabAction(grab);
        handler->SetPoseAction(pose);
        handler->SetHandColliders(colliders);
        // The link is set on both sides: the handler lists its triggers and each trigger points
        // back to it.
        palm->SetGrabHandler(handler);
        finger->SetGrabHandler(handler);
        handEntity = EntityOf(hand);
        wrapper = hand->AddComponent<WildWeave::GrabHandlerEntityWrapper>();
        // The scene object owns the handler, so the wrapper gets a pointer that doesn't own it; an
        // owning one would delete the component a second time.
        wrapper->SetGrabHandler(Engine::DI::NonOwning<Verrin::Interaction::Handlers::IGrabHandler>(*handler));
        wrapper->SetHandEntity(handEntity);
        // Without tracking, `tracking` stays null and the handler has only the scripted actions as
        // input.
        if (withTracking) {
            tracking = hand->AddComponent<WildWeave::HandTrackingGrabbing>();
            tracking->SetFingerTrigger(finger->sceneObject().GetComponent<Engine::SphereCollider>());
            tracking->SetPalmTrigger(palm->sceneObject().GetComponent<Engine::SphereCollider>());
            // In metres: a gap of 0.01 starts a pinch, 0.02 lies between the ends and keeps one
            // going, and 0.04 ends it.
            tracking->SetPinchGrabDistanceRange({0.015f, 0.03f});
            tracking->SetInputSource(InputSource::LeftHand);
            tracking->SetHandTrackingInput(handTracking);
            tracking->SetGrabHandler(handler);
            tracking->SetHandColliders(colliders);
            tracking->SetHandEntity(handEntity);
            tracking->SetGrabAction(grab);
        }
        hand->SetActive(true);
    }

    // Frames of 0.02 s (one physics step each).
    static void Frames(int count) {
        // Delays are tested as frame counts: 0.3 s is 15 frames, so 10 frames fall short of it and
        // 20 go past it.
        for (int i = 0; i < count; ++i) Engine::FrameLoop::Step(0.02f);
    }
    void ReportHandSpeed(float speed) {
        // Five equal reports with no frame between them, so an average over these samples is
        // `speed` too.
        for (int i = 0; i < 5; ++i) pose->Report(InputSource::LeftHand, {speed, 0.0f, 0.0f});
    }
    bool Ignored(Engine::Component* c) {
        // Uses find because operator[] would insert an entry; a collider that was never reported
        // counts as not ignored.
        auto it = colliders->ignored.find(c->sceneObject().GetComponent<Engine::Collider>());
        return it != colliders->ignored.end() && it->second;
    }

    std::shared_ptr<InputTest::TestBoolean> grab = std::make_shared<InputTest::TestBoolean>();
    std::shared_ptr<InputTest::TestPose> pose = std::make_shared<InputTest::TestPose>();
    std::shared_ptr<RecordingHandColliders> colliders = std::make_shared<RecordingHandColliders>();
    std::shared_ptr<ScriptedHandTracking> handTracking = std::make_shared<ScriptedHandTracking>();
    // The scene owns what these point to. They are null until MakeHand, and a test that destroys
    // one must not use its pointer afterwards.
    Engine::SceneObject* hand = nullptr;
    Verrin::Interaction::Handlers::BasicGrabTrigger* palm = nullptr;
    Verrin::Interaction::Handlers::BasicGrabTrigger* finger = nullptr;
    Verrin::Interaction::Handlers::UserGrabHandler* handler = nullptr;
    WildWeave::GrabHandlerEntityWrapper* wrapper = nullptr;
    WildWeave::HandTrackingGrabbing* tracking = nullptr;
    Verrin::Entities::Entity handEntity;
};

} // namespace HandsTest
