// The courtyard's trash frog and armor catcher, and the skull thrown about, as the runner plays them on
// the scripted headset: a ball tossed at the frog's mouth is pulled in, swallowed and dissolved; the
// skull thrown hard protests, and swallowed by the frog it is dumped out again through the lid; a ball
// held out into the armour's reach is caught, taken into its hand and thrown back to the player's
// hand; the skull the armour threw back, caught by the player, draws its line.
#include <gtest/gtest.h>

#include <algorithm>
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
#include "game/courtyard/armor-catcher/ArmorCatcher.h"
#include "game/courtyard/armor-catcher/ArmorCatcherComponents.h"
#include "game/courtyard/trash-frog/TrashFrog.h"
#include "game/flow/events/SceneEvents.h"
#include "game/skull/Skull.h"
#include "game/skull/courtyard/BonewickCourtyardSpawner.h"
#include "packages/common/types/Hand.h"
#include "packages/entities/components/InteractionComponents.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/hierarchy/UserEntities.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"
#include "packages/interaction/grabbing/UserGrabHandler.h"
#include "packages/interaction/interactables/Grabbable.h"
#include "packages/scene/user/IUserHand.h"
#include "packages/scene/user/IUserInfo.h"
#include "packages/speech/VoiceUserComponents.h"

namespace TrashFrogArmorCatcherPlayTests {

namespace {

using Engine::Vector3;
using Verrin::Entities::Entity;
using Verrin::Input::InputSource;
using WildWeave::ArmorCatcher;
using WildWeave::TrashFrog;
using FrogState = WildWeave::TrashFrog::TrashFrogState;

class TrashFrogArmorCatcherPlayTest : public GameTest::GameBoot {
protected:
    // On the headset in the courtyard, once the skull has been made and has greeted.
    void BootInCourtyard() {
        Boot(true);
        bonewick = EnterCourtyardWithSkull();
        ASSERT_FALSE(bonewick.IsNull()) << "in the courtyard, with the skull made";
        Engine::SceneObject* object = Verrin::Entities::Components::GetGameObject(bonewick);
        ASSERT_NE(object, nullptr);
        skull = object->GetComponent<WildWeave::Skull>();
        skullBody = object->GetComponent<Engine::RigidBody>();
        ASSERT_NE(skull, nullptr);
        skull->LineStarted().Add(WildWeave::Skull::LineEvent::DelegateType::FromLambda(
            this, [this](Engine::AudioClip* clip, std::string_view) { lines.push_back(clip->name()); }));
        Until([&] { return Said("Bonewick Courtyard Hello"); }, 6.0f);
        For(2.0f);
        frog = Only<TrashFrog>();
        catcher = Only<ArmorCatcher>();
        ASSERT_NE(frog, nullptr) << "the courtyard places one trash frog";
        ASSERT_NE(catcher, nullptr) << "the courtyard places one armor catcher";
        grip = Scene().Resolve<Verrin::Interaction::Handlers::UserGrabHandler>(Verrin::Common::Hand::Right);
        ball = Engine::SceneObject::Find("Small Red Ball");
        ASSERT_NE(ball, nullptr);
        ASSERT_TRUE(Verrin::Entities::TryGetEntity(*ball, ballEntity));
    }
    bool Said(const std::string& line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }
    static void Place(Engine::SceneObject& object, Vector3 at, Vector3 velocity = Vector3::zero()) {
        auto* body = object.GetComponent<Engine::RigidBody>();
        object.transform().SetPosition(at);
        body->SetPosition(at);
        body->SetAngularVelocity(Vector3::zero());
        body->SetVelocity(velocity);
    }
    // Where the right controller must be tracked for the grab point to be at `world`.
    Vector3 ControllerFor(Vector3 world) const {
        const Engine::Transform& space = Engine::SceneObject::Find("TrackingSpace")->transform();
        const Vector3 offset = grip->Transform().position() - Engine::SceneObject::Find("TrackingSpace")->transform().TransformPoint(RightRest);
        return space.InverseTransformPoint(world - offset);
    }
    // The right hand, at `at` (rig space), closes on `object` placed in its grip.
    void GrabWithRightHand(Engine::SceneObject& object, Vector3 at = RightRest) {
        Move(InputSource::RightHand, at);
        Frames(2);
        Place(object, grip->Transform().position());
        Frame();
        Close(InputSource::RightHand, true);
        Frames(3);
    }
    // The closed right hand swings at `velocity` (world = rig here) for three frames and opens.
    void ThrowWithRightHand(Vector3 velocity) {
        Vector3 at = RightRest;
        for (int i = 0; i < 3; ++i) {
            at += velocity * FrameDelta;
            Move(InputSource::RightHand, at, velocity);
            Frame();
        }
        Close(InputSource::RightHand, false);
        Frame();
        Move(InputSource::RightHand, RightRest);
    }
    // Held in the right hand and held out into the armour's reach: it is caught though the player looks
    // away, and the hand opens as the armour reaches for it.
    void HoldOutToTheArmour(Engine::SceneObject& object, Vector3 reach) {
        GrabWithRightHand(object);
        ASSERT_TRUE(grip->IsGrabbing());
        // A line said at the pickup (the skull's) ends first: a line queued as it ends would be dropped.
        if (Entity held; Verrin::Entities::TryGetEntity(object, held))
            EXPECT_LT(Until([&] { return !held.Has<Verrin::Speech::IsSpeakingComponent>(); }, 5.0f), 5.0f);
        Move(InputSource::RightHand, ControllerFor(reach));
        EXPECT_LT(Until([&] { return catcher->_CurrentState != ArmorCatcher::State::Idle; }, 1.0f), 1.0f);
        ASSERT_EQ(catcher->_CurrentState, ArmorCatcher::State::Grabbing);
        Close(InputSource::RightHand, false);
    }
    Vector3 Mouth() const { return frog->_mouthPoint.Get()->position(); }

    static constexpr Vector3 RightRest{0.2f, 1.2f, 0.3f};
    Entity bonewick;
    WildWeave::Skull* skull = nullptr;
    Engine::RigidBody* skullBody = nullptr;
    TrashFrog* frog = nullptr;
    ArmorCatcher* catcher = nullptr;
    std::shared_ptr<Verrin::Interaction::Handlers::UserGrabHandler> grip;
    std::vector<std::string> lines;
    // The courtyard's small red ball.
    Engine::SceneObject* ball = nullptr;
    Entity ballEntity;
};

} // namespace

TEST_F(TrashFrogArmorCatcherPlayTest, ABallTossedAtTheFrogsMouthIsPulledInSwallowedAndDissolved) {
    BootInCourtyard();
    if (HasFatalFailure()) return;
    const Engine::Handle<Engine::SceneObject> live(ball);
    const Vector3 mouth = Mouth();
    const Vector3 forward = frog->_mouthPoint.Get()->forward();
    // Tossed from half a metre in front of the mouth, toward it.
    Place(*ball, mouth + forward * 0.6f, -forward * 1.5f);
    EXPECT_LT(Until([&] { return frog->frogState() == FrogState::Inhaling; }, 1.0f), 1.0f);
    EXPECT_EQ(frog->inhalingEntity(), ballEntity);
    EXPECT_LT(Until([&] { return frog->frogState() == FrogState::Munching; }, 4.0f), 4.0f) << "swallowed";
    const float scale = ball->transform().localScale().x;
    For(0.5f);
    ASSERT_NE(live.Get(), nullptr);
    EXPECT_LT(ball->transform().localScale().x, scale * 0.8f) << "dissolving at the bottom";
    EXPECT_LT(ball->transform().position().y, mouth.y - 0.15f) << "fallen to the bottom of the bin";
    For(1.0f);
    EXPECT_EQ(live.Get(), nullptr) << "gone";
    EXPECT_LT(Until([&] { return frog->frogState() == FrogState::Idle; }, 9.0f), 9.0f) << "burped and at rest";
}

TEST_F(TrashFrogArmorCatcherPlayTest, TheSkullThrownHardProtestsAndTheFrogDumpsItOutThroughTheLid) {
    BootInCourtyard();
    if (HasFatalFailure()) return;
    Engine::SceneObject& skullObject = skull->sceneObject();
    GrabWithRightHand(skullObject);
    ASSERT_TRUE(grip->IsGrabbing());
    lines.clear();
    ThrowWithRightHand(Vector3(0.0f, 3.0f, 10.0f));
    EXPECT_FALSE(grip->IsGrabbing());
    EXPECT_LT(Until([&] { return Said("Bonewick Thrown Aaaah"); }, 0.5f), 0.5f) << "a hard throw's line";
    For(2.0f);

    // Into the frog's mouth.
    const Vector3 forward = frog->_mouthPoint.Get()->forward();
    Place(skullObject, Mouth() + forward * 0.5f, -forward * 2.0f + Vector3(0.0f, 1.2f, 0.0f));
    EXPECT_LT(Until([&] { return frog->frogState() == FrogState::Munching; }, 4.0f), 4.0f);
    For(0.5f);
    EXPECT_TRUE(skullBody->isKinematic()) << "held at the bottom by the lid";
    const float bottom = skullObject.transform().position().y;
    EXPECT_LT(bottom, Mouth().y - 0.1f);
    EXPECT_LT(Until([&] { return !skullBody->isKinematic(); }, 10.0f), 10.0f) << "the lid opened";
    For(1.5f);
    EXPECT_FALSE(bonewick.IsDestroyed()) << "dumped, not dissolved";
    EXPECT_LT(skullObject.transform().position().y, bottom - 0.3f) << "fallen out below the bin";
}

TEST_F(TrashFrogArmorCatcherPlayTest, ABallHeldIntoTheArmoursReachIsCaughtAndThrownBackToThePlayersHand) {
    BootInCourtyard();
    if (HasFatalFailure()) return;
    auto* body = ball->GetComponent<Engine::RigidBody>();
    // The reach lies before the armour's chest.
    const Engine::Transform& armour = catcher->transform();
    const Vector3 reach = armour.position() + Vector3(0.0f, 1.2f, 0.0f) + armour.forward() * 0.55f;
    HoldOutToTheArmour(*ball, reach);
    if (HasFatalFailure()) return;
    EXPECT_LT(Until([&] { return ballEntity.Has<WildWeave::GrabbedByArmorCatcherComponent>(); }, 1.0f), 1.0f)
        << "taken by the armour";
    EXPECT_FALSE(grip->IsGrabbing());
    Move(InputSource::RightHand, RightRest);
    Frame();
    Frames(2);
    EXPECT_LT(Until([&] { return !ballEntity.Has<WildWeave::GrabbedByArmorCatcherComponent>(); }, 1.5f), 1.5f) << "thrown";
    const Vector3 from = body->position();
    // Aimed at the player's hand nearer to it.
    const auto user = Scene().Resolve<Verrin::Scene::User::IUserInfo>();
    const Vector3 left = user->LeftHand()->Transform().position();
    const Vector3 right = user->RightHand()->Transform().position();
    const Vector3 hand = (left - from).magnitude() < (right - from).magnitude() ? left : right;
    const Vector3 toHand = Vector3(hand.x - from.x, 0.0f, hand.z - from.z).normalized();
    const Vector3 flat = Vector3(body->velocity().x, 0.0f, body->velocity().z);
    EXPECT_GT(body->velocity().y, 0.0f) << "thrown upward in an arc";
    EXPECT_GT(Vector3::Dot(flat.normalized(), toHand), 0.95f) << "toward the player's hand";
    // It passes close by the hand it was thrown to.
    float nearest = (from - hand).magnitude();
    for (int frame = 0; frame < 240; ++frame) {
        Frame();
        nearest = std::min(nearest, (body->position() - hand).magnitude());
    }
    EXPECT_LT(nearest, 0.6f);
}

TEST_F(TrashFrogArmorCatcherPlayTest, TheSkullTheArmourThrewBackCaughtByThePlayerDrawsItsLine) {
    BootInCourtyard();
    if (HasFatalFailure()) return;
    Engine::SceneObject& skullObject = skull->sceneObject();
    const Engine::Transform& armour = catcher->transform();
    const Vector3 reach = armour.position() + Vector3(0.0f, 1.2f, 0.0f) + armour.forward() * 0.55f;
    HoldOutToTheArmour(skullObject, reach);
    if (HasFatalFailure()) return;
    EXPECT_LT(Until([&] { return bonewick.Has<WildWeave::GrabbedByArmorCatcherComponent>(); }, 1.0f), 1.0f);
    Move(InputSource::RightHand, RightRest);
    lines.clear();
    EXPECT_LT(Until([&] { return !bonewick.Has<WildWeave::GrabbedByArmorCatcherComponent>(); }, 1.5f), 1.5f);
    EXPECT_GT(skullBody->velocity().magnitude(), 1.0f) << "thrown";
    For(0.5f);
    EXPECT_TRUE(std::none_of(lines.begin(), lines.end(), [](const std::string& line) { return line.rfind("Bonewick Thrown", 0) == 0; }))
        << "the armour's throw is not the player's";
    // Caught by the player's right hand within the three seconds.
    const Entity rightHand = Scene().Resolve<Verrin::Entities::UserEntities>()->RightHand;
    bonewick.Add(Verrin::Entities::Components::Interaction::IsGrabbedComponent(rightHand));
    EXPECT_LT(Until([&] { return Said("Bonewick Caught After Armor Throw"); }, 1.0f), 1.0f);
    bonewick.Remove<Verrin::Entities::Components::Interaction::IsGrabbedComponent>();
}

} // namespace TrashFrogArmorCatcherPlayTests
