// The courtyard's golf through the game's own composition: the scripted right hand takes the club,
// which goes over to the held club's layer, and putts the ball from the tee; the club's hit sends it
// down the fairway into the cup, which rewards it. A ball rolling by just beside the cup is bent toward
// it by the cup's force field.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "GameBoot.h"
#include "apps/wild-weave/composition/CourtyardScene.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/concepts/events/ObjectUsedEvent.h"
#include "game/courtyard/golf/AngleOnHit.h"
#include "game/courtyard/golf/ForceField.h"
#include "game/courtyard/golf/GolfBallComponent.h"
#include "game/courtyard/golf/GolfHole.h"
#include "game/courtyard/golf/GolfLayers.h"
#include "game/courtyard/golf/GolfRewards.h"
#include "game/courtyard/golf/ShrinkClub.h"
#include "game/flow/events/SceneEvents.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/interaction/interactables/Grabbable.h"
#include "packages/locomotion/ILocomotionManager.h"

namespace GolfPlayTests {

namespace {

using Engine::Quaternion;
using Engine::Vector3;
using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEvents;
using Verrin::Input::InputSource;

struct Used {
    Entity target, source;
};
std::vector<Used>& UsedLog() {
    static std::vector<Used> used;
    return used;
}
void OnUsed(WildWeave::ObjectUsedEvent&, Entity target, Entity source) { UsedLog().push_back({target, source}); }
using UsedHandler = Engine::Delegate<void(WildWeave::ObjectUsedEvent&, Entity, Entity)>;

// The palm's trigger sphere lies 0.05 ahead of the hand.
constexpr Vector3 Palm{0, 0, 0.05f};
// The top of the course, and the club's head below its grip.
constexpr float Green = 0.12f;
constexpr float HeadDrop = 0.82f;

class GolfPlayTest : public GameTest::GameBoot {
protected:
    void SetUp() override {
        GameBoot::SetUp();
        UsedLog().clear();
        EntityEvents::SubscribeTo<WildWeave::ObjectUsedEvent>(UsedHandler::From(&OnUsed));
    }
    void TearDown() override {
        EntityEvents::UnsubscribeFrom<WildWeave::ObjectUsedEvent>(UsedHandler::From(&OnUsed));
        GameBoot::TearDown();
    }
    void BootInCourtyard() {
        Boot(true);
        ASSERT_TRUE(EnterCourtyard()) << "the courtyard loads";
        rewards = Only<WildWeave::GolfRewards>();
        ASSERT_NE(rewards, nullptr) << "the courtyard places one golf hole";
        cup = rewards->transform().parent()->position();
        Engine::SceneObject* ballObject = Engine::SceneObject::Find("Golf Ball");
        ASSERT_NE(ballObject, nullptr);
        ball = ballObject->GetComponent<Engine::RigidBody>();
        ASSERT_TRUE(Verrin::Entities::TryGetEntity(*ballObject, ballEntity));
        club = Engine::SceneObject::Find("Golf Club");
        ASSERT_NE(club, nullptr);
    }
    static Engine::Transform& TrackingSpace() { return Engine::SceneObject::Find("TrackingSpace")->transform(); }
    static Vector3 ControllerFor(Vector3 world) { return TrackingSpace().InverseTransformPoint(world) - Palm; }
    // The right hand goes from `from` to `to` (its palm, in the world) in `frames` even steps.
    static void Glide(Vector3 from, Vector3 to, int frames) {
        for (int i = 1; i <= frames; ++i) {
            const Vector3 at = Vector3::Lerp(from, to, static_cast<float>(i) / static_cast<float>(frames));
            Move(InputSource::RightHand, ControllerFor(at), (to - from) / (static_cast<float>(frames) * FrameDelta));
            Frame();
        }
    }
    static bool Playing(const std::string& clip) {
        for (Engine::AudioSource* source : Engine::SceneManager::FindObjectsOfType<Engine::AudioSource>())
            if (source->isPlaying() && source->clip() != nullptr && source->clip()->name() == clip) return true;
        return false;
    }
    bool Rewarded() const {
        return std::any_of(UsedLog().begin(), UsedLog().end(),
                           [this](const Used& used) { return used.target == rewards->Entity() && used.source == ballEntity; });
    }
    void PlaceBall(Vector3 at, Vector3 velocity) {
        ball->SetPosition(at);
        ball->transform().SetPosition(at);
        ball->SetVelocity(velocity);
        ball->SetAngularVelocity(Vector3::zero());
    }

    WildWeave::GolfRewards* rewards = nullptr;
    Vector3 cup;
    Engine::RigidBody* ball = nullptr;
    Entity ballEntity;
    Engine::SceneObject* club = nullptr;
};

} // namespace

TEST_F(GolfPlayTest, TheClubInTheRightHandPuttsTheBallDownTheFairwayIntoTheCupWhichRewardsIt) {
    BootInCourtyard();
    if (HasFatalFailure()) return;
    EXPECT_EQ(ball->sceneObject().layer(), WildWeave::GolfLayers::Ball);
    EXPECT_TRUE(ballEntity.Has<WildWeave::GolfBallComponent>());
    EXPECT_EQ(club->layer(), WildWeave::GolfLayers::Ball) << "a club lying on the course is on the balls' layer";

    // The player beside the tee; the ball on the tee, in line with the cup.
    const Vector3 tee(cup.x, Green + 0.021f, cup.z + 3.2f);
    Scene().Resolve<Verrin::Locomotion::ILocomotionManager>()->SetPosition({cup.x - 0.5f, 0, tee.z + 0.1f}, Quaternion::identity());
    Frames(3);
    PlaceBall(tee, Vector3::zero());

    // The right hand at the grip, the club put upright in it behind the ball, and the grip closed.
    const Vector3 grip(tee.x, tee.y + HeadDrop, tee.z + 0.12f);
    Move(InputSource::RightHand, ControllerFor(grip));
    For(0.2f);
    auto* body = club->GetComponent<Engine::RigidBody>();
    auto* grabbable = club->GetComponent<Verrin::Interaction::Interactables::Grabbable>();
    body->SetVelocity(Vector3::zero());
    body->SetAngularVelocity(Vector3::zero());
    body->SetPosition(grip);
    body->SetRotation(Quaternion::identity());
    club->transform().SetPositionAndRotation(grip, Quaternion::identity());
    Close(InputSource::RightHand, true);
    for (int frame = 0; frame < 30 && !grabbable->IsGrabbed(); ++frame) Frame();
    ASSERT_TRUE(grabbable->IsGrabbed()) << "the club is in the right hand";
    For(0.3f);
    EXPECT_EQ(club->layer(), WildWeave::GolfLayers::Cup) << "a held club is on the held club's layer";
    EXPECT_EQ(Engine::SceneObject::Find("Trigger")->layer(), WildWeave::GolfLayers::Ball) << "its trigger keeps its layer";
    ASSERT_LT(Vector3::Distance(ball->position(), tee), 0.01f) << "the ball still waits on the tee";

    // A putt along the fairway toward the cup.
    Glide(grip, grip + Vector3(0, 0, -0.35f), 14);
    EXPECT_TRUE(std::any_of(UsedLog().begin(), UsedLog().end(),
                            [this](const Used& used) { return used.target == ballEntity; }))
        << "the club's hit used the ball";
    EXPECT_LT(ball->velocity().z, -0.5f) << "sent toward the cup";

    Until([this] { return Rewarded(); }, 8.0f);
    EXPECT_TRUE(Rewarded()) << "the cup rewarded the ball";
    EXPECT_TRUE(Playing("Golf Hole Reward"));
    EXPECT_LT(ball->position().y, Green) << "down in the cup";
    EXPECT_LT(Vector3::Distance({ball->position().x, 0, ball->position().z}, {cup.x, 0, cup.z}), 0.07f);
    EXPECT_EQ(ball->sceneObject().layer(), WildWeave::GolfLayers::Cup) << "resting in the cup";
    Close(InputSource::RightHand, false);
    For(0.3f);
    EXPECT_EQ(club->layer(), WildWeave::GolfLayers::Ball) << "the dropped club is back on the balls' layer";
}

TEST_F(GolfPlayTest, ABallRollingJustBesideTheCupIsBentTowardIt) {
    BootInCourtyard();
    if (HasFatalFailure()) return;
    WildWeave::ForceField* field = Only<WildWeave::ForceField>();
    ASSERT_NE(field, nullptr);
    // Half a metre before the cup, heading straight down the fairway 0.1 m to its side.
    const float side = 0.1f;
    PlaceBall({cup.x + side, Green + 0.021f, cup.z + 0.55f}, {0, 0, -1.0f});
    float nearest = side;
    bool tracked = false;
    for (int frame = 0; frame < 90 && !Rewarded(); ++frame) {
        Frame();
        tracked = tracked || std::find(field->TriggerEntities().begin(), field->TriggerEntities().end(), ballEntity) !=
                                 field->TriggerEntities().end();
        if (ball->position().z > cup.z - 0.2f) nearest = std::min(nearest, std::abs(ball->position().x - cup.x));
    }
    EXPECT_TRUE(tracked) << "the field tracked the ball";
    EXPECT_LT(nearest, side - 0.02f) << "the ball was bent toward the cup";
}

} // namespace GolfPlayTests
