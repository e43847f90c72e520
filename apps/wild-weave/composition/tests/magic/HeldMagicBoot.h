#pragma once
// The held magic of the booted game on the scripted headset: the game booted as the runner boots it,
// and the parts its scene files placed found for the test (the user and its entities, the held magic,
// its hand energy effects, its default cast and throw detection). The hands are the headset's
// controllers, or its tracked hands once TrackHands() is called (skeletons, hand states whose finger
// bones curl into a fist); the gestures below drive whichever is in use. The cast events are recorded
// from the boot on. The left hand rests at the side, away from the right: with both hands before the
// chest the charged spells would arm and take the throws.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "apps/wild-weave/composition/tests/magic/MagicBoot.h"
#include "engine/input/HeadsetRuntime.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "game/magic/WildWeaveCastEvent.h"
#include "game/magic/WildWeavePower.h"
#include "game/magic/WildWeaveSettings.h"
#include "game/magic/cast/WildWeaveEffectCast.h"
#include "game/magic/held/HandEnergyCastingEffect.h"
#include "game/magic/held/WildWeaveBehavior.h"
#include "game/magic/throw/WildWeaveThrow.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/hierarchy/UserEntities.h"
#include "packages/input/actions/InputSource.h"
#include "packages/scene/user/UserInfo.h"

namespace HeldMagicBootTest {

using Engine::Quaternion;
using Engine::SceneObject;
using Engine::Vector3;
using Verrin::Input::InputSource;
using WildWeave::WildWeavePower;

class HeldMagicBoot : public GameTest::MagicBoot {
public:
    static constexpr Vector3 LeftRest{-0.4f, 0.9f, 0.0f};
    static constexpr Vector3 RightRest{0.2f, 1.2f, 0.3f};

protected:
    // Boots the game on the headset with the hands at their rest points and finds the held magic's parts.
    void BootHeadset() {
        Boot(true);
        PlaceController(InputSource::LeftHand, LeftRest);
        PlaceController(InputSource::RightHand, RightRest);
        Frames(3);
        FindPlayerAndMagic();
        ASSERT_TRUE(user->IsLoaded());
        ASSERT_NE(behavior->GetSettings(), nullptr);
        for (WildWeave::HandEnergyCastingEffect* energy :
             Engine::SceneManager::FindObjectsOfType<WildWeave::HandEnergyCastingEffect>())
            (energy->handType() == InputSource::LeftHand ? energyL : energyR) = energy;
        ASSERT_NE(energyL, nullptr);
        ASSERT_NE(energyR, nullptr);
        cast = TheOne<WildWeave::WildWeaveEffectCast>();
        ASSERT_NE(cast, nullptr);
        thrower = TheOne<WildWeave::WildWeaveThrow>();
        ASSERT_NE(thrower, nullptr);
        // The hand energy effects catch up with the hands (their follow eases in over the game's first
        // fifth of a second) and their flick detection settles.
        For(0.5f);
    }

    Engine::ParticleSystem* Held() const { return behavior->MainParticleSystem(); }
    const WildWeave::WildWeaveSettings& Settings() const { return *behavior->GetSettings(); }
    // What one gather puts in a hand, by the shipped settings.
    int GatherCount() const { return Settings().CastParticlesAmountOnSingleThrow(); }

    int Count(WildWeavePower power) const {
        int n = 0;
        for (WildWeavePower p : casts) n += p == power ? 1 : 0;
        return n;
    }

    // The controller (or the tracked hand once TrackHands() was called) at a point, still or moving.
    void PlaceController(InputSource hand, Vector3 position, Vector3 velocity = Vector3::zero()) {
        if (_tracked) {
            Engine::HeadsetNodeState& node =
                Feed().node(hand == InputSource::LeftHand ? Engine::HeadsetNode::HandLeft : Engine::HeadsetNode::HandRight);
            node.orientationTracked = node.positionTracked = true;
            node.pose = Engine::Pose(Runtime(position), Runtime(Quaternion::identity()));
            node.velocity = Runtime(velocity);
            node.angularVelocity = Vector3::zero();
        } else {
            GameBoot::PlaceController(hand, position, Quaternion::identity(), velocity);
        }
    }
    // Tracked hands instead of controllers from now on: the runtime tracks both hands with skeletons
    // of the runtime's 24 bones (a flat hand, fingers straight ahead), open and at rest.
    void TrackHands() {
        _tracked = true;
        Feed().handTrackingEnabled = true;
        Feed().leftTouch.connected = Feed().rightTouch.connected = false;
        Feed().leftHand.connected = Feed().rightHand.connected = true;
        for (Engine::SkeletonType type : {Engine::SkeletonType::HandLeft, Engine::SkeletonType::HandRight}) {
            Engine::HeadsetSkeleton skeleton;
            skeleton.type = type;
            for (int i = 0; i < static_cast<int>(Engine::HandBone::Max); ++i) {
                Engine::SkeletonBone bone;
                bone.id = static_cast<int16_t>(i);
                bone.pose.position = i == 0 ? Vector3::zero() : Vector3(0.0f, 0.0f, 0.02f);
                skeleton.bones.push_back(bone);
            }
            Engine::HeadsetRuntime::SetSkeleton(skeleton);
        }
        TrackedFist(InputSource::LeftHand, false);
        TrackedFist(InputSource::RightHand, false);
        PlaceController(InputSource::LeftHand, _leftAt);
        PlaceController(InputSource::RightHand, _rightAt);
    }
    // The controller's hand trigger, or a tracked hand's fist: the hand closes (or opens).
    void Close(InputSource hand, bool closed) {
        if (_tracked)
            TrackedFist(hand, closed);
        else
            GameBoot::Close(hand, closed);
    }

    // The shipped gather gesture: a quick snatch, the hand sweeping faster than 1 m/s as it closes into
    // an empty fist; then it comes to rest at its rest point, still closed.
    void Gather(InputSource hand) {
        const Vector3 rest = RestOf(hand);
        for (int i = 0; i < 5; ++i) {
            PlaceController(hand, rest + Vector3(0.0f, 0.0f, 0.03f * static_cast<float>(i - 5)), {0.0f, 0.0f, 1.5f});
            Frame();
        }
        Close(hand, true);
        PlaceController(hand, rest, {0.0f, 0.0f, 1.5f});
        Frames(2);
        Rest(hand);
        Frames(3);
    }
    // A throw ahead with a fast release: out of the gather's cast delay, the closed hand pushes forward
    // at 3 m/s for two frames and opens there, held for two frames (a tracked hand's fist takes that
    // long to read as open), then rests.
    void Throw(InputSource hand) {
        Close(hand, true);
        For(0.6f);
        Sweep(hand, {0.0f, 0.0f, 3.0f}, 2);
        Close(hand, false);
        Frames(2);
        Rest(hand);
    }
    void ThrowBoth() {
        Close(InputSource::LeftHand, true);
        Close(InputSource::RightHand, true);
        For(0.6f);
        SweepBoth({0.0f, 0.0f, 3.0f}, 2);
        Close(InputSource::LeftHand, false);
        Close(InputSource::RightHand, false);
        Frames(2);
        Rest(InputSource::LeftHand);
        Rest(InputSource::RightHand);
    }
    // The hand moves at that velocity for that many frames, from where it is (its rest point at first).
    void Sweep(InputSource hand, Vector3 velocity, int frames) {
        Vector3& at = hand == InputSource::LeftHand ? _leftAt : _rightAt;
        for (int i = 0; i < frames; ++i) {
            at += velocity * FrameDelta;
            PlaceController(hand, at, velocity);
            Frame();
        }
    }
    void SweepBoth(Vector3 velocity, int frames) {
        for (int i = 0; i < frames; ++i) {
            _leftAt += velocity * FrameDelta;
            _rightAt += velocity * FrameDelta;
            PlaceController(InputSource::LeftHand, _leftAt, velocity);
            PlaceController(InputSource::RightHand, _rightAt, velocity);
            Frame();
        }
    }
    // Back at its rest point, still.
    void Rest(InputSource hand) {
        Vector3& at = hand == InputSource::LeftHand ? _leftAt : _rightAt;
        at = RestOf(hand);
        PlaceController(hand, at);
    }
    // Where the hand rests from now on (the left hand raised before the chest for a two-handed case).
    void SetRest(InputSource hand, Vector3 rest) {
        (hand == InputSource::LeftHand ? _leftRest : _rightRest) = rest;
        Rest(hand);
    }
    // The tower's red ball held up at a point without gravity (where a hand will close on it).
    static SceneObject* HoldUpTheRedBall(Vector3 at) {
        SceneObject* ball = SceneObject::Find("Red Ball");
        EXPECT_NE(ball, nullptr);
        if (ball == nullptr) return nullptr;
        auto* body = ball->GetComponent<Engine::RigidBody>();
        body->SetUseGravity(false);
        body->SetPosition(at);
        ball->transform().SetPosition(at);
        return ball;
    }
    // The voice ring the player finds before the chest, which a hand closing near it picks up: taken out
    // of the scene for a case whose hands must close empty there.
    static void PutTheRingAway() {
        SceneObject* ring = SceneObject::Find("Ring Of Voice");
        ASSERT_NE(ring, nullptr);
        ring->SetActive(false);
    }
    Vector3 RestOf(InputSource hand) const { return hand == InputSource::LeftHand ? _leftRest : _rightRest; }

    WildWeave::HandEnergyCastingEffect* energyL = nullptr;
    WildWeave::HandEnergyCastingEffect* energyR = nullptr;
    WildWeave::WildWeaveEffectCast* cast = nullptr;
    WildWeave::WildWeaveThrow* thrower = nullptr;

private:
    // A tracked hand's middle, ring and little fingers curl into a fist (75 degrees at each joint about
    // the bones' up axis), or straighten.
    static void TrackedFist(InputSource hand, bool closed) {
        Engine::HeadsetHandState state;
        state.status = Engine::HeadsetHandState::HandTracked | Engine::HeadsetHandState::InputStateValid;
        state.handConfidence = Engine::HandConfidence::High;
        using B = Engine::HandBone;
        for (B bone : {B::Middle1, B::Middle2, B::Middle3, B::Ring1, B::Ring2, B::Ring3, B::Pinky1, B::Pinky2, B::Pinky3})
            state.boneRotations[static_cast<std::size_t>(bone)] = Quaternion::AngleAxis(closed ? 75.0f : 0.0f, Vector3::up());
        (hand == InputSource::LeftHand ? Feed().leftHandState : Feed().rightHandState) = state;
    }

    bool _tracked = false;
    Vector3 _leftRest = LeftRest;
    Vector3 _rightRest = RightRest;
    Vector3 _leftAt = LeftRest;
    Vector3 _rightAt = RightRest;
};

} // namespace HeldMagicBootTest
