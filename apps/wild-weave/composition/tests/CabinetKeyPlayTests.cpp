// The courtyard's skull through the game's own composition on the headset: shaken in the hand while
// the scavenger hunt asks for it, it complains, coughs up the cabinet key out of its mouth and the hunt
// moves on to the cabinet; held still in front of it while the player looks, a thumbs-up draws that
// sign's line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "GameBoot.h"
#include "apps/wild-weave/composition/CourtyardScene.h"
#include "engine/audio/AudioClip.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/flow/events/SceneEvents.h"
#include "game/scavenger/ScavengerManager.h"
#include "game/skull/Skull.h"
#include "game/skull/courtyard/BonewickCourtyardSpawner.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"
#include "packages/interaction/interactables/Grabbable.h"
#include "packages/scene/user/IUserInfo.h"

namespace CabinetKeyPlayTests {

namespace {

using Engine::Quaternion;
using Engine::Vector3;
using Scavenger_Update::ScavengerClue;
using Scavenger_Update::ScavengerManager;
using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEvents;
using Verrin::Input::InputSource;

// A controller's palm point, in its own space.
constexpr Vector3 Palm{0, 0, 0.05f};

class CabinetKeyPlayTest : public GameTest::GameBoot {
protected:
    // The headset in the courtyard, the skull made and its greeting over.
    void BootInCourtyard() {
        Boot(true);
        bonewick = EnterCourtyardWithSkull();
        ASSERT_FALSE(bonewick.IsNull()) << "in the courtyard, with the skull made";
        object = Verrin::Entities::Components::GetGameObject(bonewick);
        ASSERT_NE(object, nullptr);
        skull = object->GetComponent<WildWeave::Skull>();
        body = object->GetComponent<Engine::RigidBody>();
        ASSERT_NE(skull, nullptr);
        skull->LineStarted().Add(WildWeave::Skull::LineEvent::DelegateType::FromLambda(
            this, [this](Engine::AudioClip* clip, std::string_view) { lines.push_back(clip->name()); }));
        Until([&] { return Said("Bonewick Courtyard Hello") > 0; }, 6.0f);
        For(2.0f);
    }
    int Said(const std::string& line) const { return static_cast<int>(std::count(lines.begin(), lines.end(), line)); }
    float UntilSaid(const std::string& line, float limit) {
        return Until([&] { return Said(line) > 0; }, limit);
    }
    static Engine::Transform& TrackingSpace() { return Engine::SceneObject::Find("TrackingSpace")->transform(); }
    static void LookAt(Vector3 world) {
        const Vector3 head = Scene().Resolve<Verrin::Scene::User::IUserInfo>()->Head()->Transform().position();
        const Vector3 local = TrackingSpace().InverseTransformDirection(world - head);
        TrackNode(Engine::HeadsetNode::EyeCenter, Runtime({0.0f, 1.6f, 0.0f}), Runtime(Quaternion::LookRotation(local)));
    }
    // The skull put in the right hand's palm at `rest` (rig space) and the grip closed on it.
    void GrabSkull(Vector3 rest) {
        Move(InputSource::RightHand, rest);
        For(0.2f);
        const Vector3 palm = TrackingSpace().TransformPoint(rest + Palm);
        body->SetVelocity(Vector3::zero());
        body->SetAngularVelocity(Vector3::zero());
        body->SetPosition(palm);
        object->transform().SetPosition(palm);
        Close(InputSource::RightHand, true);
        auto* grabbable = object->GetComponent<Verrin::Interaction::Interactables::Grabbable>();
        Until([&] { return grabbable->IsGrabbed(); }, 0.6f);
        ASSERT_TRUE(grabbable->IsGrabbed()) << "in the right hand";
    }
    // The closed hand swung sideways 0.3 m at 3 m/s, back and forth, for `seconds`.
    static void Shake(Vector3 rest, float seconds) {
        const int frames = static_cast<int>(seconds / FrameDelta + 0.5f);
        const float speed = 3.0f;
        float x = 0.0f;
        float direction = 1.0f;
        for (int i = 0; i < frames; ++i) {
            x += direction * speed * FrameDelta;
            if (std::abs(x) >= 0.15f) direction = -direction;
            Move(InputSource::RightHand, rest + Vector3(x, 0.0f, 0.0f), Vector3(direction * speed, 0.0f, 0.0f));
            Frame();
        }
        Move(InputSource::RightHand, rest);
    }

    Entity bonewick;
    Engine::SceneObject* object = nullptr;
    WildWeave::Skull* skull = nullptr;
    Engine::RigidBody* body = nullptr;
    std::vector<std::string> lines;
};

} // namespace

TEST_F(CabinetKeyPlayTest, ShakenInTheHuntsShakeStepTheSkullComplainsThenCoughsUpTheCabinetKey) {
    BootInCourtyard();
    if (HasFatalFailure()) return;
    const auto hunt = Scene().Resolve<ScavengerManager>();
    hunt->RevealClue(ScavengerClue::None, ScavengerClue::ShakeBonewick);
    Engine::SceneObject* key = nullptr;
    for (std::size_t i = 0; i < object->transform().childCount(); ++i)
        if (object->transform().GetChild(i).sceneObject().name() == "Cabinet Key") key = &object->transform().GetChild(i).sceneObject();
    ASSERT_NE(key, nullptr) << "the key waits inside the skull";
    ASSERT_FALSE(key->activeSelf());

    const Vector3 rest(0.2f, 1.3f, 0.4f);
    GrabSkull(rest);
    if (HasFatalFailure()) return;
    lines.clear();

    // A short shake says nothing yet; a longer one the complaint, once.
    Shake(rest, 0.3f);
    EXPECT_EQ(Said("Bonewick Shake Stop Shaking Me"), 0);
    Shake(rest, 1.2f);
    EXPECT_EQ(Said("Bonewick Shake Stop Shaking Me"), 1);
    Shake(rest, 2.5f);
    EXPECT_EQ(Said("Bonewick Shake Cough Up Key"), 1) << "past 3 s of shaking";
    EXPECT_EQ(Said("Bonewick Shake Stop Shaking Me"), 1);
    EXPECT_EQ(hunt->NextClue(), ScavengerClue::ShakeBonewick) << "the key waits for the cough";

    Until([&] { return key->activeSelf(); }, 2.0f);
    ASSERT_TRUE(key->activeSelf()) << "the key came out";
    EXPECT_EQ(key->transform().parent(), nullptr) << "free of the skull";
    EXPECT_EQ(hunt->NextClue(), ScavengerClue::Cabinet);
    EXPECT_EQ(hunt->PreviousClue(), ScavengerClue::ShakeBonewick);
    const Vector3 mouth = object->transform().position();
    For(0.3f);
    EXPECT_GT((key->transform().position() - mouth).magnitude(), 0.2f) << "it flew out";

    // Past the shake step more shaking does nothing.
    Shake(rest, 4.0f);
    EXPECT_EQ(Said("Bonewick Shake Cough Up Key"), 1);
    EXPECT_EQ(Said("Bonewick Shake Stop Shaking Me"), 1);
    Close(InputSource::RightHand, false);
    Frame();
}

TEST_F(CabinetKeyPlayTest, OutsideTheShakeStepShakingTheSkullSaysNothingAndKeepsTheKey) {
    BootInCourtyard();
    if (HasFatalFailure()) return;
    const Vector3 rest(0.2f, 1.3f, 0.4f);
    GrabSkull(rest);
    if (HasFatalFailure()) return;
    lines.clear();
    Shake(rest, 4.0f);
    For(2.0f);
    EXPECT_EQ(Said("Bonewick Shake Stop Shaking Me"), 0);
    EXPECT_EQ(Said("Bonewick Shake Cough Up Key"), 0);
    EXPECT_EQ(Scene().Resolve<ScavengerManager>()->NextClue(), ScavengerClue::None);
    Close(InputSource::RightHand, false);
    Frame();
}

TEST_F(CabinetKeyPlayTest, AThumbsUpHeldInFrontOfTheSkullsEyesWhileLookingAtItDrawsAThumbsUpLine) {
    BootInCourtyard();
    if (HasFatalFailure()) return;
    // The skull still at eye height a metre ahead, facing the player.
    const Vector3 at = TrackingSpace().TransformPoint({0.0f, 1.5f, 1.0f});
    const Vector3 head = Scene().Resolve<Verrin::Scene::User::IUserInfo>()->Head()->Transform().position();
    body->SetIsKinematic(true);
    body->SetVelocity(Vector3::zero());
    const Quaternion facing = Quaternion::LookRotation(head - at);
    object->transform().SetPositionAndRotation(at, facing);
    body->SetPosition(at);
    body->SetRotation(facing);
    LookAt(at);
    lines.clear();

    // The right controller half a metre from its eyes: grip closed, index on the trigger, thumb up.
    Move(InputSource::RightHand, {0.05f, 1.45f, 0.5f});
    Controller(InputSource::RightHand).handTrigger = 1.0f;
    Controller(InputSource::RightHand).touches = Engine::HeadsetTouch::PrimaryIndexTrigger;
    const float took = Until([&] {
        return Said("Bonewick Sign Thumbs Up Thanks") + Said("Bonewick Sign Thumbs Up Right Back At You") > 0;
    }, 3.0f);
    EXPECT_LT(took, 3.0f);
    EXPECT_GE(took, 0.5f) << "held for its time first";

    // Looking away, the same sign says nothing more.
    const int said = static_cast<int>(lines.size());
    LookAt(TrackingSpace().TransformPoint({5.0f, 1.6f, 0.0f}));
    For(5.0f);
    EXPECT_EQ(static_cast<int>(lines.size()), said);
    Controller(InputSource::RightHand).handTrigger = 0.0f;
    Controller(InputSource::RightHand).touches = 0;
    body->SetIsKinematic(false);
}

} // namespace CabinetKeyPlayTests
