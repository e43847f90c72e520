// The courtyard's hoop and the skull's places through the game's own composition: the scripted right
// hand picks up the hoop ball and lets it go with a throw that would pass beside the ring while the head
// looks at the hoop; the aim assist lands it on the ring, it goes down through and scores. The skull
// held up high for its time says that place's line, which the save record "location-reactions" then
// keeps, so holding it there again says nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "GameBoot.h"
#include "apps/wild-weave/composition/CourtyardScene.h"
#include "engine/audio/AudioClip.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/courtyard/hoops/AimAssist.h"
#include "game/courtyard/hoops/Hoop.h"
#include "game/courtyard/hoops/HoopEvents.h"
#include "game/courtyard/hoops/ScoredInHoopComponent.h"
#include "game/flow/events/SceneEvents.h"
#include "game/save/LocationReactionSaveData.h"
#include "game/skull/Skull.h"
#include "game/skull/courtyard/BonewickCourtyardSpawner.h"
#include "game/skull/location-reactions/SkullLocationBasedReactions.h"
#include "packages/entities/components/InteractionComponents.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"
#include "packages/interaction/interactables/Grabbable.h"
#include "packages/scene/user/IUserInfo.h"

namespace HoopPlayTests {

namespace {

using Engine::Quaternion;
using Engine::Vector3;
using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEvents;
using Verrin::Entities::Components::Interaction::IsGrabbedComponent;
using Verrin::Input::InputSource;

std::vector<Entity>& Scored() {
    static std::vector<Entity> scored;
    return scored;
}
void OnScored(WildWeave::HoopScoreEvent&, Entity target) { Scored().push_back(target); }
using ScoredHandler = Engine::Delegate<void(WildWeave::HoopScoreEvent&, Entity)>;

// The palm's trigger sphere lies 0.05 ahead of the hand.
constexpr Vector3 Palm{0, 0, 0.05f};

class HoopPlayTest : public GameTest::GameBoot {
protected:
    void SetUp() override {
        GameBoot::SetUp();
        Scored().clear();
        EntityEvents::SubscribeTo<WildWeave::HoopScoreEvent>(ScoredHandler::From(&OnScored));
    }
    void TearDown() override {
        EntityEvents::UnsubscribeFrom<WildWeave::HoopScoreEvent>(ScoredHandler::From(&OnScored));
        GameBoot::TearDown();
    }
    void BootInCourtyard() {
        Boot(true);
        ASSERT_TRUE(EnterCourtyard()) << "the courtyard loads";
    }
    static Engine::Transform& TrackingSpace() { return Engine::SceneObject::Find("TrackingSpace")->transform(); }
    // Where a controller must be tracked for its hand's point `local` to reach `world`.
    static Vector3 ControllerFor(Vector3 world, Vector3 local = Palm) { return TrackingSpace().InverseTransformPoint(world) - local; }
    // Turns the scripted head to look at a world point.
    static void LookAt(Vector3 world) {
        const Vector3 head = Scene().Resolve<Verrin::Scene::User::IUserInfo>()->Head()->Transform().position();
        const Vector3 local = TrackingSpace().InverseTransformDirection(world - head);
        TrackNode(Engine::HeadsetNode::EyeCenter, Runtime({0.0f, 1.6f, 0.0f}), Runtime(Quaternion::LookRotation(local)));
    }
};

} // namespace

TEST_F(HoopPlayTest, ABallLetGoBesideTheHoopInViewIsLandedThroughTheRingAndScores) {
    BootInCourtyard();
    if (HasFatalFailure()) return;
    const std::vector<WildWeave::Hoop*> hoops = Engine::SceneManager::FindObjectsOfType<WildWeave::Hoop>();
    ASSERT_EQ(hoops.size(), 1u) << "the courtyard hangs one hoop";
    const Vector3 ring = hoops.front()->transform().position();
    Engine::SceneObject* ball = Engine::SceneObject::Find("Hoop Ball");
    ASSERT_NE(ball, nullptr);
    auto* body = ball->GetComponent<Engine::RigidBody>();
    auto* grabbable = ball->GetComponent<Verrin::Interaction::Interactables::Grabbable>();
    Entity ballEntity;
    ASSERT_TRUE(Verrin::Entities::TryGetEntity(*ball, ballEntity));

    // The right hand up at the shoulder, looking at the hoop; the ball put in its palm and the grip closed.
    const Vector3 shoulder(0.2f, 1.3f, 0.3f);
    Move(InputSource::RightHand, shoulder);
    LookAt(ring);
    For(0.3f);
    const Vector3 palm = TrackingSpace().TransformPoint(shoulder + Palm);
    body->SetPosition(palm);
    ball->transform().SetPosition(palm);
    body->SetVelocity(Vector3::zero());
    Close(InputSource::RightHand, true);
    for (int frame = 0; frame < 30 && !grabbable->IsGrabbed(); ++frame) Frame();
    ASSERT_TRUE(grabbable->IsGrabbed()) << "in the right hand";
    For(0.3f);
    ASSERT_TRUE(grabbable->IsGrabbed());

    // Let go and lobbed steeply at a point 0.3 m beside the ring: without help it would pass it by.
    Close(InputSource::RightHand, false);
    Frame();
    ASSERT_FALSE(grabbable->IsGrabbed());
    const Vector3 from = body->position();
    const Vector3 beside = ring + Vector3(0.3f, 0.0f, 0.0f);
    const Vector3 lob = WildWeave::AimAssist::CorrectedVelocity(from, beside, {0.0f, 5.0f, 3.0f}, -Engine::Physics::gravity().y);
    body->SetVelocity(lob);
    body->SetAngularVelocity(Vector3::zero());

    Until([] { return !Scored().empty(); }, 3.0f);
    ASSERT_EQ(Scored().size(), 1u) << "the assisted throw went down through the ring";
    EXPECT_EQ(Scored().front(), ballEntity);
    EXPECT_EQ(ballEntity.Get<WildWeave::ScoredInHoopComponent>().HitCount, 1);
    EXPECT_LT(body->position().y, ring.y) << "it came out under the ring";
    EXPECT_LT(std::abs(body->position().x - ring.x), 0.25f) << "through the ring, not beside it";
}

TEST_F(HoopPlayTest, TheSkullHeldUpHighForItsTimeSaysItsLineOnceAndTheRecordKeepsThePlace) {
    BootInCourtyard();
    if (HasFatalFailure()) return;
    Entity bonewick;
    Until([&] {
        const auto spawners = Engine::SceneManager::FindObjectsOfType<WildWeave::BonewickCourtyardSpawner>();
        bonewick = spawners.size() == 1 ? spawners[0]->bonewickEntity() : Entity::Null;
        return !bonewick.IsNull();
    }, 10.0f);
    ASSERT_FALSE(bonewick.IsNull());
    Engine::SceneObject* object = Verrin::Entities::Components::GetGameObject(bonewick);
    ASSERT_NE(object, nullptr);
    auto* skull = object->GetComponent<WildWeave::Skull>();
    auto* body = object->GetComponent<Engine::RigidBody>();
    ASSERT_NE(object->GetComponent<WildWeave::SkullLocationBasedReactions>(), nullptr) << "the skull's template carries it";
    std::vector<std::string> lines;
    skull->LineStarted().Add(WildWeave::Skull::LineEvent::DelegateType::FromLambda(
        this, [&lines](Engine::AudioClip* clip, std::string_view) { lines.push_back(clip->name()); }));
    auto said = [&lines](const std::string& line) { return std::count(lines.begin(), lines.end(), line); };
    // Its greeting first.
    Until([&] { return said("Bonewick Courtyard Hello") > 0; }, 6.0f);
    For(2.0f);

    // Held (as a hand would) up high beside the player, still.
    const auto record = Scene().Resolve<Verrin::WildWeave::Save::LocationReactionSaveData>();
    ASSERT_FALSE(record->HasID("courtyard/held-high"));
    auto hold = [&](Vector3 at) {
        body->SetIsKinematic(true);
        body->SetVelocity(Vector3::zero());
        object->transform().SetPositionAndRotation(at, Quaternion::identity());
        body->SetPosition(at);
        body->SetRotation(Quaternion::identity());
    };
    bonewick.Add(IsGrabbedComponent{});
    hold({-3.0f, 2.5f, -6.0f});
    const float took = Until([&] { return said("Bonewick Location So High Up") > 0; }, 8.0f);
    EXPECT_LT(took, 8.0f);
    EXPECT_GE(took, 1.5f) << "only after its time there";
    EXPECT_TRUE(record->HasID("courtyard/held-high")) << "the once-only place is stored";

    // Away and back: once only, so nothing more.
    hold({2.0f, 1.0f, -6.0f});
    For(1.0f);
    hold({-3.0f, 2.5f, -6.0f});
    For(5.0f);
    EXPECT_EQ(said("Bonewick Location So High Up"), 1);
    EXPECT_EQ(object->GetComponent<WildWeave::SkullLocationBasedReactions>()->CurrentLocation(), nullptr);
    bonewick.Remove<IsGrabbedComponent>();
    body->SetIsKinematic(false);
}

} // namespace HoopPlayTests
