// Scaling the user end to end: the size handler records the spot, the voice handler sets the scale
// and takes the event, the size handler re-centres the rig.
#include <gtest/gtest.h>

#include <memory>

#include "engine/base/Delegate.h"
#include "game/concepts/events/ScaleEntityEvent.h"
#include "game/user/UserSizeHandler.h"
#include "game/user/testing/UserRigTestSupport.h"
#include "game/user/testing/UserTestScene.h"
#include "game/voice/UserVoiceEventHandler.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/hierarchy/UserEntities.h"

using Engine::Quaternion;
using Engine::Vector3;
using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEvents;
using Verrin::WildWeave::User::UserSizeHandler;
using Verrin::WildWeave::Voice::UserVoiceEventHandler;
using ::WildWeave::ScaleEntityEvent;

namespace {

// A plain function serves as listener and has no fixture to write to, so the count lives in a
// static. It survives from test to test, which is why SetUp sets it back to 0.
int& LaterDuringListener() {
    static int count = 0;
    return count;
}
void OnLaterDuring(ScaleEntityEvent&) { ++LaterDuringListener(); }

// Puts both handlers on one entity that is registered as the user, and a counting listener behind
// them. The fake locomotion manager records each placement of the rig instead of carrying it out.
class UserScalingTest : public Verrin::WildWeave::Tests::UserScene {
protected:
    void SetUp() override {
        UserScene::SetUp();
        LaterDuringListener() = 0;
        LoadUser();
        // Rig and head are moved off the origin and the head is turned, so a placement at the
        // origin, under the rig's centre or without the rotation would not match.
        root->transform().SetPosition({3, 0.5f, -1});
        head->transform().SetLocalPosition({0.2f, 1.6f, 0.1f});
        head->transform().SetLocalRotation(Quaternion::Euler(0, 45, 0));

        object = EntityObject("User Entity");
        sizeHandler = object->AddComponent<UserSizeHandler>();
        sizeHandler->SetServices(user, locomotion);
        voice = object->AddComponent<UserVoiceEventHandler>();
        userEntity = object->GetComponent<Verrin::Entities::EntityBehavior>()->Entity();
        auto entities = std::make_shared<Verrin::Entities::UserEntities>();
        entities->User = userEntity;
        voice->SetServices(entities, user);
        // Switched on only after both handlers have their services, so that they do not become
        // active without them.
        object->SetActive(true);
        EntityEvents::Implement<ScaleEntityEvent>(Engine::Delegate<void(ScaleEntityEvent&)>::From(&OnLaterDuring), 0);
    }
    void TearDown() override {
        // Listeners outlast a test unless cleared; a leftover one would raise the count in the
        // next test.
        EntityEvents::ClearListeners<ScaleEntityEvent>();
        UserScene::TearDown();
    }

    std::shared_ptr<Verrin::WildWeave::Tests::FakeLocomotionManager> locomotion =
        std::make_shared<Verrin::WildWeave::Tests::FakeLocomotionManager>();
    Engine::SceneObject* object = nullptr;
    UserSizeHandler* sizeHandler = nullptr;
    UserVoiceEventHandler* voice = nullptr;
    Entity userEntity;
};

TEST_F(UserScalingTest, TheUserIsRescaledAndPlacedWhereTheyStoodFacingAsBefore) {
    const Vector3 headBefore = head->transform().position();
    const Quaternion rotationBefore = head->transform().rotation();
    // The event is aimed at the user's entity and has no other entity attached, hence
    // Entity::Null.
    EXPECT_TRUE(EntityEvents::Invoke(ScaleEntityEvent{2.0f}, userEntity, Entity::Null));
    EXPECT_EQ(user->Scale(), 2.0f);
    // The event was taken: the later During listener did not see it.
    EXPECT_EQ(LaterDuringListener(), 0);
    ASSERT_EQ(locomotion->placements.size(), 1u);
    // The floor point under the head at the old scale.
    const Vector3 expected(headBefore.x, headBefore.y - 1.6f, headBefore.z);
    EXPECT_LT((locomotion->placements[0].position - expected).magnitude(), 1e-4f);
    EXPECT_LT(Quaternion::Angle(locomotion->placements[0].rotation, rotationBefore), 1e-3f);

    // Scaled again from 2: the head's local height counts twice.
    const Vector3 headAtTwo = head->transform().position();
    EntityEvents::Invoke(ScaleEntityEvent{1.0f}, userEntity, Entity::Null);
    ASSERT_EQ(locomotion->placements.size(), 2u);
    // The spot is worked out with the scale in force before the event. At scale 2 the local height
    // of 1.6 makes 3.2, so the floor lies 3.2 below the head; using the new scale of 1 would give
    // 1.6.
    EXPECT_NEAR(locomotion->placements[1].position.y, headAtTwo.y - 3.2f, 1e-4f);
}

// The switch stops only the change of scale. The event neither reaches later listeners nor loses
// its placement, so the recorded spot is used even though the scale stays 1.
TEST_F(UserScalingTest, WithScalingSwitchedOffTheEventIsStillTakenAndTheRigStillPlaced) {
    voice->disableScaling = true;
    EXPECT_TRUE(EntityEvents::Invoke(ScaleEntityEvent{3.0f}, userEntity, Entity::Null));
    EXPECT_EQ(user->Scale(), 1.0f);
    EXPECT_EQ(LaterDuringListener(), 0);
    EXPECT_EQ(locomotion->placements.size(), 1u);
}

TEST_F(UserScalingTest, WithoutAHeadTheUserIsScaledButNotMovedToAnOldSpot) {
    // A first, normal scaling leaves one placement and a recorded spot behind, which the second
    // one must not use again.
    EntityEvents::Invoke(ScaleEntityEvent{2.0f}, userEntity, Entity::Null);
    ASSERT_EQ(locomotion->placements.size(), 1u);
    // The size handler's user has no head (not loaded): nothing to record, so no placement at the
    // spot of the scaling before or at the origin.
    sizeHandler->SetServices(std::make_shared<Verrin::Scene::User::UserInfo>(), locomotion);
    EntityEvents::Invoke(ScaleEntityEvent{0.5f}, userEntity, Entity::Null);
    // The voice handler still has the real user, so the scale changes; only the size handler was
    // given the user without a head.
    EXPECT_EQ(user->Scale(), 0.5f);
    EXPECT_EQ(locomotion->placements.size(), 1u);
}

TEST_F(UserScalingTest, OtherEntitiesScalingIsNotTheUsers) {
    EXPECT_FALSE(EntityEvents::Invoke(ScaleEntityEvent{3.0f}, Entity::CreateEmpty(), Entity::Null));
    EXPECT_EQ(user->Scale(), 1.0f);
    // Nobody took the event, so it went on to the later listener, in contrast to the tests above.
    EXPECT_EQ(LaterDuringListener(), 1);
    EXPECT_TRUE(locomotion->placements.empty());

    // With the object switched off, even an event aimed at the user changes nothing: the handlers
    // react only while active.
    object->SetActive(false);
    EntityEvents::Invoke(ScaleEntityEvent{3.0f}, userEntity, Entity::Null);
    EXPECT_EQ(user->Scale(), 1.0f);
    EXPECT_TRUE(locomotion->placements.empty());
}

} // namespace
