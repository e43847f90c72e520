// Where the skulls look, as the runner composes them: the tower's skull keeps its eyes on the player's
// head or a hand (a hand waved fast and near wins it over), glances at a thing the player grabs and lets
// go of and at a thing a voice command changes, its eyes turning to each; the courtyard's skull, made
// there from the same template, watches the player too. And a held ball knocked on the floor kicks the
// hand holding it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "GameBoot.h"
#include "apps/wild-weave/composition/CourtyardScene.h"
#include "engine/core/Random.h"
#include "engine/input/HeadsetRuntime.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/courtyard/KickBackCollisionDetector.h"
#include "game/courtyard/KickBackEvent.h"
#include "game/flow/events/SceneEvents.h"
#include "game/skull/Skull.h"
#include "game/skull/gaze/BonewickGazeBehavior.h"
#include "game/skull/gaze/EntityStartedGazingEvent.h"
#include "game/skull/gaze/GazeReactions.h"
#include "game/voice/MultiplierVoiceEvents.h"
#include "packages/common/assets/AssetRegistry.h"
#include "packages/common/types/Hand.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/dispatch/EntityEventInvokeBuilder.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"
#include "packages/input/actions/InputSource.h"
#include "packages/input/haptics/HapticActionSO.h"
#include "packages/interaction/grabbing/UserGrabHandler.h"
#include "packages/interaction/interactables/Grabbable.h"
#include "packages/locomotion/ILocomotionManager.h"
#include "packages/scene/user/IUserInfo.h"

namespace SkullGazeBootTests {

namespace {

using Engine::Vector3;
using Verrin::Entities::Entity;
using Verrin::Input::InputSource;
using WildWeave::BonewickGazeBehavior;
using WildWeave::EntityStartedGazingEvent;
using Part = BonewickGazeBehavior::UserPart;

// The palm's trigger sphere lies 0.05 ahead of the hand.
constexpr Vector3 Palm{0, 0, 0.05f};

class SkullGazeBootTest : public GameTest::GameBoot {
protected:
    void SetUp() override {
        GameBoot::SetUp();
        Engine::Random::InitState(21);
    }
    // The skull of the loaded scene with its gaze parts, and a record of its glances.
    void FindSkull() {
        const auto skulls = Engine::SceneManager::FindObjectsOfType<WildWeave::Skull>();
        ASSERT_EQ(skulls.size(), 1u);
        skull = skulls.front();
        bonewick = skull->entity();
        gaze = skull->sceneObject().GetComponent<BonewickGazeBehavior>();
        reactions = skull->sceneObject().GetComponent<WildWeave::GazeReactions>();
        ASSERT_NE(gaze, nullptr);
        ASSERT_NE(reactions, nullptr);
        EXPECT_EQ(gaze->entity(), bonewick);
        EXPECT_EQ(reactions->entity(), bonewick);
        target = gaze->_REF_GazeTarget.Get();
        eye = gaze->_centerEye.Get();
        ASSERT_NE(target, nullptr);
        ASSERT_NE(eye, nullptr);
        eyes = skull->transform().Find("Eyes");
        ASSERT_NE(eyes, nullptr);
        glances.clear();
        Verrin::Entities::Events::EntityEventListenerDelegateExtensions::SubscribeTo<EntityStartedGazingEvent>(
            bonewick, Engine::Delegate<void(EntityStartedGazingEvent&)>::FromLambda(
                          this, [this](EntityStartedGazingEvent& e) { glances.push_back(e); }));
    }
    static Verrin::Scene::User::IUserInfo& User() { return *Scene().Resolve<Verrin::Scene::User::IUserInfo>(); }
    // Where a controller must be tracked for its hand's palm to reach `world`.
    static Vector3 ControllerFor(Vector3 world) {
        const Engine::Transform& space = Engine::SceneObject::Find("TrackingSpace")->transform();
        return space.InverseTransformPoint(world) - Palm;
    }
    // The player moved to stand `distance` in front of the skull, facing it.
    void StandBefore(float distance) const {
        Vector3 at = skull->transform().position() + skull->transform().forward() * distance;
        at.y = 0.0f;
        Scene().Resolve<Verrin::Locomotion::ILocomotionManager>()->SetPosition(
            at, Engine::Quaternion::LookRotation(-skull->transform().forward()));
        Frames(2);
    }
    // The user part the target stands at now (within the glance radius), or None.
    Part Watched() const {
        const Vector3 at = target->position();
        const std::pair<Part, Vector3> parts[] = {{Part::Head, User().Head()->Transform().position()},
                                                  {Part::LeftHand, User().LeftHand()->Transform().position()},
                                                  {Part::RightHand, User().RightHand()->Transform().position()}};
        for (const auto& [part, position] : parts)
            if (Vector3::Distance(at, position) <= gaze->randomGazeRadius + 1e-3f) return part;
        return Part::None;
    }
    // Degrees between where the eyes face and the target.
    float EyesOff() const { return Vector3::Angle(eyes->forward(), target->position() - eyes->position()); }
    static Vector3 PositionOf(Entity e) { return Verrin::Entities::Components::GetTransform(e)->position(); }

    WildWeave::Skull* skull = nullptr;
    Entity bonewick;
    BonewickGazeBehavior* gaze = nullptr;
    WildWeave::GazeReactions* reactions = nullptr;
    Engine::Transform* target = nullptr;
    Engine::Transform* eye = nullptr;
    Engine::Transform* eyes = nullptr;
    std::vector<EntityStartedGazingEvent> glances;
};

} // namespace

TEST_F(SkullGazeBootTest, TheTowersSkullWatchesThePlayerAndAHandWavedCloseWinsItsEyes) {
    Boot(true);
    FindSkull();
    StandBefore(1.3f);
    // At rest the player's head is the most interesting part; the eyes follow the target.
    int headFrames = 0, onPlayer = 0, eyesOn = 0;
    const int frames = static_cast<int>(6.0f / FrameDelta);
    for (int i = 0; i < frames; ++i) {
        Frame();
        const Part watched = Watched();
        onPlayer += watched != Part::None;
        headFrames += watched == Part::Head;
        eyesOn += EyesOff() < 3.0f;
    }
    EXPECT_EQ(onPlayer, frames) << "the target stays on the player";
    EXPECT_GT(headFrames, frames / 2);
    EXPECT_GT(eyesOn, frames * 3 / 4) << "the eyes turn to the target as it moves";
    EXPECT_GT(gaze->InterestOf(Part::Head), gaze->InterestOf(Part::RightHand));

    // The right hand waved fast a hand's breadth from the skull's eyes.
    const Vector3 near = eye->position() + skull->transform().forward() * 0.3f + Vector3(0.0f, 0.1f, 0.0f);
    int handFrames = 0;
    for (int i = 0; i < static_cast<int>(10.0f / FrameDelta); ++i) {
        const float side = (i / 10) % 2 == 0 ? 0.1f : -0.1f;
        Move(InputSource::RightHand, ControllerFor(near + Vector3(side, 0.0f, 0.0f)), {side * 20.0f, 0.0f, 0.0f});
        Frame();
        handFrames += Watched() == Part::RightHand;
    }
    EXPECT_GT(gaze->InterestOf(Part::RightHand), gaze->InterestOf(Part::Head));
    EXPECT_GT(handFrames, 0) << "the waving hand is watched";
}

TEST_F(SkullGazeBootTest, TheTowersSkullGlancesAtAGrabAReleaseAndAThingAVoiceCommandChanges) {
    Boot(true);
    FindSkull();
    StandBefore(1.3f);
    Engine::SceneObject* ballObject = Engine::SceneObject::Find("Red Ball");
    ASSERT_NE(ballObject, nullptr);
    auto* grabbable = ballObject->GetComponent<Verrin::Interaction::Interactables::Grabbable>();
    Entity ball;
    ASSERT_TRUE(Verrin::Entities::TryGetEntity(*ballObject, ball));
    const auto hand = Scene().Resolve<Verrin::Interaction::Handlers::UserGrabHandler>(Verrin::Common::Hand::Right);
    Move(InputSource::RightHand, ControllerFor(eye->position() + skull->transform().forward() * 0.6f));
    ballObject->transform().SetPosition(eye->position() + skull->transform().forward() * 0.6f);
    Frames(2);
    glances.clear();

    hand->ForceStartGrab(*grabbable);
    Frame();
    ASSERT_TRUE(grabbable->IsGrabbed());
    ASSERT_EQ(glances.size(), 1u) << "the grab";
    EXPECT_EQ(glances[0].GazeTarget, ball);
    EXPECT_FLOAT_EQ(glances[0].GazeDuration, 1.0f);
    EXPECT_TRUE(gaze->isInGlanceLoop());
    For(0.4f);
    EXPECT_LT(Vector3::Distance(target->position(), ballObject->transform().position()), 0.05f);
    EXPECT_LT(EyesOff(), 3.0f);
    EXPECT_LT(Vector3::Angle(eyes->forward(), ballObject->transform().position() - eyes->position()), 5.0f)
        << "the eyes are on the ball";
    For(0.8f);
    EXPECT_FALSE(gaze->isInGlanceLoop()) << "a second later the player has the eyes again";
    EXPECT_NE(Watched(), Part::None);

    hand->ForceStopGrab();
    Frame();
    ASSERT_EQ(glances.size(), 2u) << "the release";
    EXPECT_EQ(glances[1].GazeTarget, ball);
    EXPECT_TRUE(gaze->isInGlanceLoop());
    For(1.2f);

    ball.Event(Verrin::WildWeave::Voice::MakeGrowVoiceEvent{}).Invoke();
    Frame();
    ASSERT_EQ(glances.size(), 3u) << "a listed voice command on the ball";
    EXPECT_EQ(glances[2].GazeTarget, ball);
    EXPECT_FLOAT_EQ(glances[2].GazeDuration, 2.0f);
    For(1.5f);
    EXPECT_TRUE(gaze->isInGlanceLoop());
    EXPECT_LT(Vector3::Distance(target->position(), ballObject->transform().position()), 0.05f);
    For(0.6f);
    EXPECT_FALSE(gaze->isInGlanceLoop());
}

TEST_F(SkullGazeBootTest, TheCourtyardsSkullMadeFromTheTemplateWatchesThePlayerToo) {
    Boot(true);
    Verrin::Entities::Events::EntityEvents::Invoke(Verrin::WildWeave::LoadCourtyardSceneEvent{});
    for (int i = 0; i < 400 && Engine::SceneManager::GetActiveScene()->name() != WildWeave::CourtyardSceneName; ++i) Frame();
    ASSERT_EQ(Engine::SceneManager::GetActiveScene()->name(), WildWeave::CourtyardSceneName);
    for (int i = 0; i < 600 && Engine::SceneManager::FindObjectsOfType<WildWeave::Skull>().empty(); ++i) Frame();
    FindSkull();
    // The skull falls in at the window first; once it has come to rest it watches the player.
    For(6.0f);
    int onPlayer = 0;
    const int frames = static_cast<int>(3.0f / FrameDelta);
    for (int i = 0; i < frames; ++i) {
        Frame();
        onPlayer += Watched() != Part::None || gaze->isInGlanceLoop();
    }
    EXPECT_EQ(onPlayer, frames);
}

TEST_F(SkullGazeBootTest, AHeldBallKnockedOnTheFloorKicksTheHandHoldingIt) {
    Boot(true);
    Engine::SceneObject* ballObject = Engine::SceneObject::Find("Blue Ball");
    ASSERT_NE(ballObject, nullptr);
    ASSERT_NE(ballObject->GetComponent<WildWeave::KickBackCollisionDetector>(), nullptr);
    auto* kick = Verrin::Common::AssetRegistry::Find<Verrin::Input::HapticActionSO>("Kick Back Haptics");
    ASSERT_NE(kick, nullptr);
    std::vector<WildWeave::KickBackEvent> kicks;
    Verrin::Entities::Events::EntityEvents::SubscribeTo<WildWeave::KickBackEvent>(
        Engine::Delegate<void(WildWeave::KickBackEvent&)>::FromLambda(this, [&](WildWeave::KickBackEvent& e) { kicks.push_back(e); }));
    For(1.0f);
    EXPECT_TRUE(kicks.empty()) << "balls lying loose kick nobody";

    // Picked up where it lies and lifted clear of the floor.
    const Vector3 lying = ballObject->transform().position();
    Move(InputSource::RightHand, ControllerFor(lying));
    Frames(2);
    const auto hand = Scene().Resolve<Verrin::Interaction::Handlers::UserGrabHandler>(Verrin::Common::Hand::Right);
    hand->ForceStartGrab(*ballObject->GetComponent<Verrin::Interaction::Interactables::Grabbable>());
    const Vector3 above = lying + Vector3(0.0f, 0.5f, 0.0f);
    Move(InputSource::RightHand, ControllerFor(above));
    For(0.5f);
    ASSERT_TRUE(ballObject->GetComponent<Verrin::Interaction::Interactables::Grabbable>()->IsGrabbed());
    ASSERT_GT(ballObject->transform().position().y, lying.y + 0.3f) << "lifted";
    kicks.clear();

    // Down onto the floor, fast: the ball strikes it and the right hand feels it.
    bool felt = false;
    float strongest = 0.0f;
    for (int i = 0; i < 30 && kicks.empty(); ++i) {
        Move(InputSource::RightHand, ControllerFor(above - Vector3(0.0f, 0.04f * static_cast<float>(i), 0.0f)), {0.0f, -2.0f, 0.0f});
        Frame();
    }
    ASSERT_FALSE(kicks.empty()) << "the ball hit the floor";
    EXPECT_EQ(kicks[0].InputSource, InputSource::RightHand);
    EXPECT_TRUE(kicks[0].VelocityBased);
    for (int i = 0; i < 5; ++i) {
        felt = felt || kick->IsExecuting(InputSource::RightHand);
        strongest = std::max(strongest, Engine::HeadsetRuntime::vibration().Current(Engine::ControllerVibration::RightController).amplitude);
        Frame();
    }
    EXPECT_TRUE(felt) << "the kick-back haptic plays on the right hand";
    EXPECT_GT(strongest, 0.0f) << "and the right controller vibrates";
}

} // namespace SkullGazeBootTests
