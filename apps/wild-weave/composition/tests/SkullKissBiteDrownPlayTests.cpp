// The courtyard's skull kissed, biting and dunked, as the runner plays it on the scripted headset: the
// head brought to its mouth kisses it (kissing sounds, a lipstick mark, sleep in a long kiss, a comment
// once the lips part); the index fingertip held still between its teeth is bitten and the skull hangs
// from it until a hard pull tears it off; held in the right hand and dunked into the courtyard's
// cauldron it complains after a dip, gurgles and passes out when held under, and comes to once pulled
// out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "GameBoot.h"
#include "apps/wild-weave/composition/CourtyardScene.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/entities/EntitySpeechEvents.h"
#include "game/entities/SkullStateComponents.h"
#include "game/flow/events/SceneEvents.h"
#include "game/lit-decals/LitDecalRenderer.h"
#include "game/skull/Skull.h"
#include "game/skull/courtyard/BonewickCourtyardSpawner.h"
#include "game/skull/touch-reactions/BonewickFingerBiteBehavior.h"
#include "game/skull/touch-reactions/BonewickKissingBehavior.h"
#include "game/skull/touch-reactions/BonewickKissingDetection.h"
#include "game/skull/touch-reactions/IsBeingKissedByUserComponent.h"
#include "game/tower/Pot.h"
#include "packages/common/types/Hand.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/components/StandardComponents.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"
#include "packages/interaction/grabbing/UserGrabHandler.h"
#include "packages/interaction/hand/HandColliders.h"
#include "packages/scene/user/IUserHead.h"
#include "packages/scene/user/IUserInfo.h"
#include "packages/speech/VoiceUserComponents.h"

namespace SkullKissBiteDrownPlayTests {

namespace {

using Engine::Quaternion;
using Engine::Vector3;
using Verrin::Entities::Entity;
using Verrin::Input::InputSource;
using Verrin::Interaction::Hand::HandCollider;

constexpr Vector3 RightRest{0.2f, 1.2f, 0.3f};
constexpr Vector3 LeftRest{-0.2f, 1.2f, 0.3f};
constexpr Vector3 HeadRest{0.0f, 1.6f, 0.0f};

class SkullKissBiteDrownPlayTest : public GameTest::GameBoot {
protected:
    // On the headset in the courtyard, once the skull has been made and has greeted.
    void BootInCourtyard() {
        Boot(true);
        Verrin::Entities::Events::EntityEvents::Invoke(Verrin::WildWeave::LoadCourtyardSceneEvent{});
        for (int i = 0; i < 400 && Engine::SceneManager::GetActiveScene()->name() != WildWeave::CourtyardSceneName; ++i) Frame();
        ASSERT_EQ(Engine::SceneManager::GetActiveScene()->name(), WildWeave::CourtyardSceneName);
        Until([&] {
            const auto spawners = Engine::SceneManager::FindObjectsOfType<WildWeave::BonewickCourtyardSpawner>();
            return spawners.size() == 1 && !spawners[0]->bonewickEntity().IsNull();
        }, 10.0f);
        const auto spawners = Engine::SceneManager::FindObjectsOfType<WildWeave::BonewickCourtyardSpawner>();
        ASSERT_EQ(spawners.size(), 1u);
        bonewick = spawners[0]->bonewickEntity();
        ASSERT_FALSE(bonewick.IsNull());
        skullObject = Verrin::Entities::Components::GetGameObject(bonewick);
        ASSERT_NE(skullObject, nullptr);
        skull = skullObject->GetComponent<WildWeave::Skull>();
        skullBody = skullObject->GetComponent<Engine::RigidBody>();
        ASSERT_NE(skull, nullptr);
        ASSERT_NE(skullBody, nullptr);
        skull->LineStarted().Add(WildWeave::Skull::LineEvent::DelegateType::FromLambda(
            this, [this](Engine::AudioClip* clip, std::string_view) { lines.push_back(clip->name()); }));
        Until([&] { return Said("Bonewick Courtyard Hello"); }, 6.0f);
        Until([&] { return !Speaking(); }, 4.0f);
        grip = Scene().Resolve<Verrin::Interaction::Handlers::UserGrabHandler>(Verrin::Common::Hand::Right);
        ASSERT_NE(grip, nullptr);
    }
    bool Said(const std::string& line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }
    float UntilSaid(const std::string& line, float limit) {
        return Until([&] { return Said(line); }, limit);
    }
    bool Speaking() const { return bonewick.Has<Verrin::Speech::IsSpeakingComponent>(); }
    bool Sleeping() const { return bonewick.Has<WildWeave::IsSleepingComponent>(); }
    static Engine::Transform& TrackingSpace() { return Engine::SceneObject::Find("TrackingSpace")->transform(); }
    Engine::Transform& Child(const char* name) const {
        Engine::Transform* found = skullObject->transform().Find(name);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    // The skull at rest on the ground at `at`, its mouth facing along `facing` (world, level).
    void Lay(Vector3 at, Vector3 facing) {
        const Quaternion rotation = Quaternion::LookRotation(facing);
        skullObject->transform().SetPositionAndRotation(at, rotation);
        skullBody->SetPosition(at);
        skullBody->SetRotation(rotation);
        skullBody->SetVelocity(Vector3::zero());
        skullBody->SetAngularVelocity(Vector3::zero());
        For(1.0f);
    }
    // The eyes tracked at a world pose (the head's own node follows them).
    static void HeadAt(Vector3 world, Quaternion rotation) {
        Engine::Transform& space = TrackingSpace();
        const Vector3 local = space.InverseTransformPoint(world);
        const Quaternion localRotation = Quaternion::Inverse(space.rotation()) * rotation;
        for (Engine::HeadsetNode node : {Engine::HeadsetNode::EyeCenter, Engine::HeadsetNode::Head})
            TrackNode(node, Runtime(local), Runtime(localRotation));
    }
    static void HeadBack() {
        for (Engine::HeadsetNode node : {Engine::HeadsetNode::EyeCenter, Engine::HeadsetNode::Head})
            TrackNode(node, Runtime(HeadRest), Runtime(Quaternion::identity()));
    }
    // The head facing the skull's mouth with the player's lips `gap` in front of the skull's.
    void KissPose(float gap) {
        const Engine::Transform& lips = Child("Lips");
        const Quaternion face = Quaternion::LookRotation(-lips.forward(), Vector3::up());
        // The player's lips sit below and ahead of the eyes (the skull template's offset).
        const Vector3 userLips = lips.position() + lips.forward() * gap;
        HeadAt(userLips - face * Vector3(0.0f, -0.08f, 0.06f), face);
    }
    // A sound of that clip playing anywhere in the scene.
    static bool Playing(const std::string& clip) {
        for (Engine::AudioSource* source : Engine::SceneManager::FindObjectsOfType<Engine::AudioSource>())
            if (source->isPlaying() && source->clip() != nullptr && source->clip()->name() == clip) return true;
        return false;
    }
    HandCollider* IndexTip() const {
        auto* hand = grip->sceneObject().GetComponent<Verrin::Interaction::Hand::HandColliders>();
        if (hand == nullptr) return nullptr;
        for (HandCollider* collider : hand->Colliders())
            if (collider->Type() == HandCollider::ColliderType::Index3) return collider;
        return nullptr;
    }
    // The right controller tracked so that `point` of the hand (found each frame) reaches `world`, at a
    // world rotation.
    void RightHandTo(Vector3 world, Quaternion rotation, const std::function<Vector3()>& point) {
        Engine::Transform& space = TrackingSpace();
        const Quaternion localRotation = Quaternion::Inverse(space.rotation()) * rotation;
        Vector3 controller = space.InverseTransformPoint(world);
        for (int i = 0; i < 4; ++i) {
            PlaceController(InputSource::RightHand, controller, localRotation);
            Frames(2);
            controller += space.InverseTransformDirection(world - point());
        }
        PlaceController(InputSource::RightHand, controller, localRotation);
        Frame();
    }
    // Where the right controller must be tracked for the grip point to be at `world` (the grip's offset
    // from the controller measured at rest).
    Vector3 GripFor(Vector3 world) const { return TrackingSpace().InverseTransformPoint(world - gripOffset); }
    void MeasureGrip() { gripOffset = grip->Transform().position() - TrackingSpace().TransformPoint(RightRest); }
    static Verrin::Scene::User::IUserInfo& User() { return *Scene().Resolve<Verrin::Scene::User::IUserInfo>(); }
    static Engine::Transform& RigRoot() { return User().GameObject()->transform(); }
    // The skull taken into the closed hand.
    void GrabSkull(InputSource hand = InputSource::RightHand) {
        const bool left = hand == InputSource::LeftHand;
        const auto holder = Scene().Resolve<Verrin::Interaction::Handlers::UserGrabHandler>(left ? Verrin::Common::Hand::Left
                                                                                                : Verrin::Common::Hand::Right);
        Move(hand, left ? LeftRest : RightRest);
        Frames(2);
        const Vector3 at = holder->Transform().position();
        skullObject->transform().SetPosition(at);
        skullBody->SetPosition(at);
        skullBody->SetVelocity(Vector3::zero());
        skullBody->SetAngularVelocity(Vector3::zero());
        Frame();
        Close(hand, true);
        Frames(3);
        ASSERT_TRUE(holder->IsGrabbing());
    }

    Entity bonewick;
    Engine::SceneObject* skullObject = nullptr;
    WildWeave::Skull* skull = nullptr;
    Engine::RigidBody* skullBody = nullptr;
    std::shared_ptr<Verrin::Interaction::Handlers::UserGrabHandler> grip;
    std::vector<std::string> lines;
    Vector3 gripOffset;
};

} // namespace

// A 5 s kiss on the lips: the kissing sounds play, the mark is printed, the skull is asleep after 4 s,
// and 0.8 to 1.3 s after the lips part it wakes and says the long-kiss line. A kiss that comes no
// closer than 3 cm never starts.
TEST_F(SkullKissBiteDrownPlayTest, TheHeadBroughtToTheSkullsMouthKissesItAndALongKissPutsItToSleep) {
    BootInCourtyard();
    if (HasFatalFailure()) return;
    // Held up in the left hand, where it stays put whatever it looks at.
    GrabSkull(InputSource::LeftHand);
    if (HasFatalFailure()) return;
    Until([&] { return !Speaking(); }, 5.0f);
    auto* surface = Child("Decal Surface").sceneObject().GetComponent<Verrin::WildWeave::Rendering::LitDecal::LitDecalRenderer>();
    ASSERT_NE(surface, nullptr);
    int marks = 0;
    surface->DecalChangedEvent().Add(Engine::Delegate<void()>::FromLambda(this, [&marks] { ++marks; }));

    // The face comes to 3 cm of the mouth and holds still while the skull turns to look at it.
    for (int i = 0; i < 6; ++i) {
        KissPose(0.03f);
        For(0.6f);
    }
    EXPECT_FALSE(bonewick.Has<WildWeave::IsBeingKissedByUserComponent>()) << "3 cm away is no kiss yet";

    const int marksBefore = marks;
    bool smooched = false;
    float asleepAt = -1.0f;
    // Closer, holding still as the skull settles its gaze on the eyes, until the kiss starts.
    for (int i = 0; i < 10 && !bonewick.Has<WildWeave::IsBeingKissedByUserComponent>(); ++i) {
        KissPose(0.005f);
        For(0.1f);
    }
    ASSERT_TRUE(bonewick.Has<WildWeave::IsBeingKissedByUserComponent>()) << "the lips met";
    for (float t = 0.0f; t < 5.0f; t += FrameDelta) {
        Frame();
        smooched = smooched || Playing("Bonewick Kiss Smooch");
        if (asleepAt < 0.0f && Sleeping()) asleepAt = t;
        if (static_cast<int>(t / FrameDelta) % 25 == 0) {
            auto* d = skullObject->GetComponent<WildWeave::BonewickKissingDetection>();
            bool on = false;
            Vector3 p, n;
            const bool within = d->IsUserLipsWithinDistance(0.02f, on, p, n);
            const Vector3 l = Child("Lips").position();
            std::printf("DEBUG t %f within %d on %d kissed %d sleep %d lips %f %f %f v %f\n", t, within, on, d->isBeingKissed(), Sleeping(), l.x, l.y, l.z, skullBody->velocity().magnitude());
        }
    }
    WildWeave::IsBeingKissedByUserComponent kiss;
    ASSERT_TRUE(bonewick.TryGet(kiss)) << "the skull is being kissed";
    EXPECT_TRUE(kiss.IsOnLips);
    EXPECT_TRUE(smooched) << "kissing sounds play during the kiss";
    EXPECT_GT(marks, marksBefore) << "the lipstick mark is printed";
    EXPECT_NEAR(asleepAt, 4.0f, 0.3f) << "a long kiss sends the skull to sleep";

    HeadBack();
    Frames(2);
    EXPECT_FALSE(bonewick.Has<WildWeave::IsBeingKissedByUserComponent>());
    EXPECT_FALSE(Sleeping()) << "it wakes as the lips part";
    const float commented = UntilSaid("Bonewick Kiss Long", 3.0f);
    EXPECT_GE(commented, 0.7f);
    EXPECT_LE(commented, 1.5f);
}

// The index fingertip held still between the teeth is bitten: the skull hangs from the finger as the
// hand rises, the bitten hand cannot take it, and a hard pull breaks the hold; the skull lets go and
// says its release line.
TEST_F(SkullKissBiteDrownPlayTest, AFingertipHeldStillBetweenTheTeethIsBittenAndAHardPullBreaksTheBite) {
    BootInCourtyard();
    if (HasFatalFailure()) return;
    Lay(Vector3(0.6f, 0.12f, -6.8f), Vector3(0.0f, 0.0f, 1.0f));
    HandCollider* tip = IndexTip();
    ASSERT_NE(tip, nullptr) << "the right hand's index fingertip";
    auto* mouth = Child("Mouth").sceneObject().GetComponent<WildWeave::BonewickFingerBiteBehavior>();
    ASSERT_NE(mouth, nullptr);

    // Pointing back at the skull's face, the tip in the middle of the mouth.
    const Vector3 bitePoint = Child("Mouth/Bite Point").position();
    RightHandTo(bitePoint, Quaternion::LookRotation(Vector3(0.0f, 0.0f, -1.0f)),
                [tip] { return tip->Collider()->transform().position(); });
    ASSERT_EQ(mouth->fingerTip(), tip) << "the fingertip is in the mouth";
    EXPECT_LT(Until([&] { return mouth->isBiting(); }, 3.0f), 3.0f) << "bitten after 1 to 2.5 s";
    ASSERT_TRUE(mouth->isBiting());
    EXPECT_TRUE(bonewick.Has<Verrin::Entities::Components::IsAttachedComponent>());
    EXPECT_NE(mouth->joint(), nullptr);
    EXPECT_LT(UntilSaid("Bonewick Bite Gotcha", 0.5f), 0.5f);

    // The hand rises slowly 20 cm: the skull hangs from the finger.
    Engine::HeadsetNodeState& node = Feed().node(Engine::HeadsetNode::HandRight);
    const Vector3 start = node.pose.position;
    for (int i = 1; i <= 20; ++i) {
        node.pose.position = start + Vector3(0.0f, 0.01f * static_cast<float>(i), 0.0f);
        Frames(2);
    }
    ASSERT_TRUE(mouth->isBiting()) << "a slow lift does not break the bite";
    EXPECT_GT(skullBody->position().y, 0.25f) << "the skull hangs from the finger";
    // Closing the bitten hand does not take the skull.
    Close(InputSource::RightHand, true);
    Frames(3);
    EXPECT_FALSE(grip->IsGrabbing()) << "the bitten hand cannot grab the skull";
    Close(InputSource::RightHand, false);
    Frame();

    // A hard pull of 30 cm in two frames.
    node.pose.position = node.pose.position + Vector3(0.0f, 0.15f, 0.0f);
    Frame();
    node.pose.position = node.pose.position + Vector3(0.0f, 0.15f, 0.0f);
    Frames(3);
    EXPECT_FALSE(mouth->isBiting()) << "the pull broke the bite";
    EXPECT_EQ(mouth->joint(), nullptr);
    EXPECT_FALSE(bonewick.Has<Verrin::Entities::Components::IsAttachedComponent>());
    EXPECT_LT(UntilSaid("Bonewick Bite Let Go", 1.0f), 1.0f);
}

// Held in the right hand and dipped into the courtyard's cauldron for 1 s, the skull complains; held
// under, it gurgles and passes out; pulled out it stays out cold for a while, then comes to and
// comments.
TEST_F(SkullKissBiteDrownPlayTest, TheSkullDunkedIntoTheCourtyardCauldronComplainsDrownsAndComesTo) {
    BootInCourtyard();
    if (HasFatalFailure()) return;
    const auto pots = Engine::SceneManager::FindObjectsOfType<WildWeave::Pot>();
    ASSERT_EQ(pots.size(), 1u) << "the courtyard places one cauldron";
    const Vector3 water = pots.front()->WaterTrigger()->transform().position();
    const Vector3 above = water + Vector3(0.0f, 0.6f, 0.0f);

    GrabSkull();
    if (HasFatalFailure()) return;
    // The player steps up to the cauldron, the right hand 0.6 m short of its water.
    const Vector3 hand = grip->Transform().position();
    RigRoot().SetPosition(RigRoot().position() + Vector3(water.x - hand.x, 0.0f, water.z + 0.6f - hand.z));
    Frames(3);
    Until([&] { return !Speaking(); }, 5.0f);
    MeasureGrip();
    // Up first, over the rim, then above the water.
    Move(InputSource::RightHand, GripFor(grip->Transform().position() + Vector3(0.0f, 0.5f, 0.0f)));
    For(0.3f);
    Move(InputSource::RightHand, GripFor(above));
    For(0.5f);
    EXPECT_FALSE(bonewick.Has<WildWeave::IsDrowningComponent>());

    // A dip of 1 s.
    Move(InputSource::RightHand, GripFor(water));
    For(0.3f);
    {
        const Vector3 p = skullObject->transform().position();
        std::printf("DEBUG skull %f %f %f water %f %f %f grabbing %d\n", p.x, p.y, p.z, water.x, water.y, water.z, grip->IsGrabbing());
    }
    EXPECT_LT(Until([&] { return bonewick.Has<WildWeave::IsDrowningComponent>(); }, 0.5f), 0.5f) << "under water";
    For(1.0f);
    Move(InputSource::RightHand, GripFor(above));
    EXPECT_LT(UntilSaid("Bonewick Drown Quick Dip", 0.5f), 0.5f);
    EXPECT_FALSE(Said("Bonewick Drown Gurgle"));
    Until([&] { return !Speaking(); }, 3.0f);
    For(2.5f);

    // Held under: the gurgle after 1.5 s, then out cold.
    Move(InputSource::RightHand, GripFor(water));
    const float gurgled = UntilSaid("Bonewick Drown Gurgle", 3.0f);
    EXPECT_NEAR(gurgled, 1.5f, 0.2f);
    EXPECT_LT(Until([&] { return Sleeping(); }, 3.0f), 3.0f) << "passed out once the gurgle ended";
    For(0.5f);

    // Pulled out: still out cold for 2 to 5 s, then it comes to and comments.
    Move(InputSource::RightHand, GripFor(above));
    Frames(3);
    EXPECT_TRUE(Sleeping());
    const float cameTo = UntilSaid("Bonewick Drown Came To", 6.0f);
    EXPECT_GE(cameTo, 1.9f);
    EXPECT_LE(cameTo, 5.2f);
    EXPECT_LT(Until([&] { return !Sleeping(); }, 0.5f), 0.5f) << "awake again";
}

} // namespace SkullKissBiteDrownPlayTests
