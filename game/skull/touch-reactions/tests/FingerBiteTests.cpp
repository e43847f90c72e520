// The skull's mouth with a tracked hand whose bodies follow its bones: which colliders count as a
// fingertip, the still finger it bites, and how a dunk ends the bite.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/physics/FixedJoint.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "game/entities/EntitySpeechEvents.h"
#include "game/entities/SkullStateComponents.h"
#include "game/skull/reactions/testing/ReactionTestSkull.h"
#include "game/skull/touch-reactions/BonewickFingerBiteBehavior.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/components/StandardComponents.h"
#include "packages/interaction/hand/HandColliders.h"
#include "packages/interaction/hand/HandFakePhysics.h"
#include "packages/interaction/interactables/Grabbable.h"
#include "packages/snippets/LipSyncComponents.h"

namespace FingerBiteTests {

namespace {

using Engine::Vector3;
using ReactionTest::Spoken;
using Verrin::Interaction::Hand::HandColliders;
using WildWeave::BonewickFingerBiteBehavior;

// Where the mouth's trigger sits in front of the skull.
constexpr Vector3 MouthAt{0.0f, 0.0f, 0.15f};

class FingerBiteTest : public ReactionTest::SkullFixture {
protected:
    void SetUp() override {
        SkullFixture::SetUp();
        object->AddComponent<Engine::SphereCollider>()->SetRadius(0.1f);
        body = object->AddComponent<Engine::RigidBody>();
        body->SetUseGravity(false);
        object->AddComponent<Verrin::Interaction::Interactables::Grabbable>();
        Engine::SceneObject* mouthObject = Node("Mouth", MouthAt, object);
        auto* trigger = mouthObject->AddComponent<Engine::SphereCollider>();
        trigger->SetRadius(0.03f);
        trigger->SetIsTrigger(true);
        Engine::SceneObject* bitePoint = Node("Bite Point", MouthAt, object);
        mouth = mouthObject->AddComponent<BonewickFingerBiteBehavior>();
        mouth->_bonewickRigidbody = body;
        mouth->_biteTransformReference = &bitePoint->transform();
        mouth->_durationBeforeBite = {1.0f, 1.0f};
        mouth->_jointBreakForceOverTime = {0.0f, 0.05f};
        mouth->_biteAudio = Line("Gotcha", 0.5f);
        mouth->_whileBitingAudio = Line("Mmmph", 0.5f);
        mouth->_releaseAudio = Line("Let Go", 0.5f);
        object->SetActive(true);

        // A hand far off: a knuckle and the index tip, each on a bone of its own.
        hand = Node("Hand", Vector3(0.0f, 0.0f, 2.0f));
        hand->SetActive(false);
        auto finger = [this](const char* name, float z) {
            Engine::SceneObject* bone = Node(std::string(name) + " Bone", Vector3(0.0f, 0.0f, 2.0f + z), hand);
            auto* sphere = Node(name, Vector3(0.0f, 0.0f, 2.0f + z), bone)->AddComponent<Engine::SphereCollider>();
            sphere->SetRadius(0.01f);
            return sphere;
        };
        knuckle = finger("Knuckle", 0.0f);
        tip = finger("Tip", -0.05f);
        colliders = hand->AddComponent<HandColliders>();
        // Slots by bone: the knuckle is the index's first bone, the tip its last.
        colliders->SetFingerColliders({nullptr, nullptr, nullptr, knuckle, nullptr, tip});
        container->Bind<Verrin::Input::InputSource>().FromInstance(Verrin::Input::InputSource::RightHand);
        container->Inject(*colliders);
        hand->AddComponent<Verrin::Interaction::Hand::HandFakePhysics>();
        hand->SetActive(true);
        Seconds(0.1f);
    }
    // The hand moved so that the collider's bone puts it in the mouth, then on at `speed` along x.
    void Into(const Engine::SphereCollider* collider, float speed = 0.0f, float seconds = 0.0f) {
        const Vector3 offset = MouthAt - collider->transform().position();
        hand->transform().SetPosition(hand->transform().position() + offset);
        Seconds(0.05f);
        for (float t = 0.0f; t < seconds; t += 0.01f) {
            hand->transform().SetPosition(hand->transform().position() + Vector3(speed * 0.01f * (t < seconds / 2 ? 1.0f : -1.0f), 0, 0));
            Engine::FrameLoop::Step(0.01f);
        }
    }
    bool Carries(bool attached) const { return skullEntity.Has<Verrin::Entities::Components::IsAttachedComponent>() == attached; }

    Engine::RigidBody* body = nullptr;
    BonewickFingerBiteBehavior* mouth = nullptr;
    Engine::SceneObject* hand = nullptr;
    Engine::SphereCollider* knuckle = nullptr;
    Engine::SphereCollider* tip = nullptr;
    HandColliders* colliders = nullptr;
};

} // namespace

// A knuckle in the mouth is never bitten.
TEST_F(FingerBiteTest, AKnuckleInTheMouthStartsNoBite) {
    Into(knuckle);
    Seconds(3.0f);
    EXPECT_EQ(mouth->fingerTip(), nullptr);
    EXPECT_FALSE(mouth->isBiting());
}

// A tip moving at 0.2 m/s is not still: no bite however long; once it stops, the bite comes after the
// drawn 1 s, with the joint, the requests and the jaw held open, and its line.
TEST_F(FingerBiteTest, AMovingFingertipIsNeverBittenAndAStillOneIsBittenAfterTheWait) {
    Into(tip, 0.2f, 2.0f);
    ASSERT_NE(mouth->fingerTip(), nullptr) << "the tip is tracked";
    EXPECT_FALSE(mouth->isBiting());
    Seconds(0.9f);
    EXPECT_FALSE(mouth->isBiting());
    Seconds(0.2f);
    ASSERT_TRUE(mouth->isBiting());
    EXPECT_NE(mouth->joint(), nullptr);
    EXPECT_TRUE(Carries(true));
    EXPECT_TRUE(skullEntity.Has<WildWeave::MuteSpeechComponent>());
    Verrin::Snippets::LipSyncOverrideJawComponent jaw;
    ASSERT_TRUE(skullEntity.TryGet(jaw));
    EXPECT_FLOAT_EQ(jaw.OpenAmount, 0.2f);
    Seconds(0.05f);
    EXPECT_EQ(Spoken(), std::vector<std::string>{"Gotcha"});
}

// Dunked while biting, the skull lets go at once, says its release line 0.5 s later through the mute,
// and is unmuted 5 s after letting go.
TEST_F(FingerBiteTest, DunkingABitingSkullMakesItLetGoAtOnce) {
    Into(tip);
    Seconds(1.1f);
    ASSERT_TRUE(mouth->isBiting());
    Silence();
    Spoken().clear();
    skullEntity.Add(WildWeave::IsDrowningComponent{});
    Seconds(0.02f);
    EXPECT_FALSE(mouth->isBiting());
    EXPECT_TRUE(Carries(false));
    EXPECT_FALSE(skullEntity.Has<Verrin::Snippets::LipSyncOverrideJawComponent>());
    Seconds(0.6f);
    EXPECT_EQ(Spoken(), std::vector<std::string>{"Let Go"});
    EXPECT_TRUE(skullEntity.Has<WildWeave::MuteSpeechComponent>());
    Seconds(4.5f);
    EXPECT_FALSE(skullEntity.Has<WildWeave::MuteSpeechComponent>());
}

} // namespace FingerBiteTests
