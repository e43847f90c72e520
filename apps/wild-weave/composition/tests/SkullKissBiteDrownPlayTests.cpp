// The courtyard's skull kissed and dunked, as the runner plays it on the scripted headset: the head
// brought to its mouth kisses it (kissing sounds, a lipstick mark, sleep in a long kiss, a comment once
// the lips part); held in the right hand and dunked into the courtyard's cauldron it complains after a
// dip, gurgles and passes out when held under, and comes to once pulled out.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "GameBoot.h"
#include "apps/wild-weave/composition/CourtyardScene.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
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
#include "packages/scene/user/IUserHead.h"
#include "packages/scene/user/IUserInfo.h"
#include "packages/speech/VoiceUserComponents.h"

namespace SkullKissBiteDrownPlayTests {

namespace {

using Engine::Quaternion;
using Engine::Vector3;
using Verrin::Entities::Entity;
using Verrin::Input::InputSource;

constexpr Vector3 RightRest{0.2f, 1.2f, 0.3f};
constexpr Vector3 LeftRest{-0.2f, 1.2f, 0.3f};
constexpr Vector3 HeadRest{0.0f, 1.6f, 0.0f};

class SkullKissBiteDrownPlayTest : public GameTest::GameBoot {
protected:
    // On the headset in the courtyard, once the skull has been made and has greeted.
    void BootInCourtyard() {
        Boot(true);
        bonewick = EnterCourtyardWithSkull();
        ASSERT_FALSE(bonewick.IsNull()) << "in the courtyard, with the skull made";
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
    // The player's lips: the skull template's offset in the head's space.
    static Vector3 UserLips() {
        const auto& head = User().Head()->Transform();
        return head.position() + head.rotation() * Vector3::Scale(head.scale(), Vector3(0.0f, -0.08f, 0.06f));
    }
    // The head facing the skull's mouth with the player's lips `gap` in front of the skull's.
    void KissPose(float gap) {
        const Engine::Transform& lips = Child("Lips");
        const Quaternion face = Quaternion::LookRotation(-lips.forward(), Vector3::up());
        HeadAt(lips.position() + lips.forward() * gap - face * Vector3(0.0f, -0.08f, 0.06f), face);
    }
    // A sound of that clip playing anywhere in the scene.
    static bool Playing(const std::string& clip) {
        for (Engine::AudioSource* source : Engine::SceneManager::FindObjectsOfType<Engine::AudioSource>())
            if (source->isPlaying() && source->clip() != nullptr && source->clip()->name() == clip) return true;
        return false;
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
// and 0.8 to 1.3 s after the lips part it wakes and says the long-kiss line.
TEST_F(SkullKissBiteDrownPlayTest, TheHeadBroughtToTheSkullsMouthKissesItAndALongKissPutsItToSleep) {
    BootInCourtyard();
    if (HasFatalFailure()) return;
    // Held up in the left hand, where it stays put whatever it looks at.
    GrabSkull(InputSource::LeftHand);
    if (HasFatalFailure()) return;
    Until([&] { return !Speaking(); }, 5.0f);
    For(1.0f);
    auto* surface = Child("Decal Surface").sceneObject().GetComponent<Verrin::WildWeave::Rendering::LitDecal::LitDecalRenderer>();
    ASSERT_NE(surface, nullptr);
    int marks = 0;
    surface->DecalChangedEvent().Add(Engine::Delegate<void()>::FromLambda(this, [&marks] { ++marks; }));

    // The face comes in once, the player's lips 1.5 cm in front of the skull's as it rests in the hand.
    const int marksBefore = marks;
    bool smooched = false;
    float asleepAt = -1.0f;
    KissPose(0.015f);
    ASSERT_LT(Until([&] { return bonewick.Has<WildWeave::IsBeingKissedByUserComponent>(); }, 0.5f), 0.5f) << "the lips met";
    for (float t = 0.0f; t < 5.0f; t += FrameDelta) {
        Frame();
        smooched = smooched || Playing("Bonewick Kiss Smooch");
        if (asleepAt < 0.0f && Sleeping()) asleepAt = t;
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
