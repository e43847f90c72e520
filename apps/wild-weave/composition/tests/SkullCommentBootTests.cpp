// The tower's skull's own comments as the runner composes it: an object held up in front of it for a
// while is asked about once, and dropped into the tower's cauldron it lies in the water, drowning.
#include <gtest/gtest.h>

#include "GameBoot.h"
#include "engine/base/Delegate.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/concepts/events/ObjectUsedEvent.h"
#include "game/concepts/events/WhatIsThisEvent.h"
#include "game/entities/SkullStateComponents.h"
#include "game/skull/Skull.h"
#include "game/tower/Pot.h"
#include "packages/common/types/Hand.h"
#include "packages/entities/components/InteractionComponents.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/interaction/grabbing/UserGrabHandler.h"
#include "packages/interaction/interactables/Grabbable.h"

namespace SkullCommentBootTests {

namespace {

using Engine::Vector3;
using Verrin::Entities::Entity;

int& Asked() {
    static int count = 0;
    return count;
}
int& Used() {
    static int count = 0;
    return count;
}
void OnAsked(WildWeave::WhatIsThisEvent&) { ++Asked(); }
void OnUsed(WildWeave::ObjectUsedEvent&) { ++Used(); }

class SkullCommentBootTest : public GameTest::GameBoot {
protected:
    void SetUp() override {
        GameBoot::SetUp();
        Asked() = 0;
        Used() = 0;
        Boot(false);
        const auto skulls = Engine::SceneManager::FindObjectsOfType<WildWeave::Skull>();
        ASSERT_EQ(skulls.size(), 1u);
        skull = skulls.front();
        bonewick = skull->entity();
        body = skull->sceneObject().GetComponent<Engine::RigidBody>();
        ASSERT_NE(body, nullptr);
    }
    // The skull moved to `point` and at rest there.
    void PlaceSkull(Vector3 point) {
        skull->transform().SetPosition(point);
        body->SetVelocity(Vector3::zero());
        body->SetAngularVelocity(Vector3::zero());
    }

    WildWeave::Skull* skull = nullptr;
    Entity bonewick;
    Engine::RigidBody* body = nullptr;
};

TEST_F(SkullCommentBootTest, AGrabbedObjectHeldInFrontOfTheSkullForAMomentIsAskedAboutOnceUntilItIsShownAgain) {
    Engine::SceneObject* ball = Engine::SceneObject::Find("Red Ball");
    ASSERT_NE(ball, nullptr);
    Entity ballEntity;
    ASSERT_TRUE(Verrin::Entities::TryGetEntity(*ball, ballEntity));
    using Verrin::Entities::Events::EntityEventListenerDelegateExtensions;
    EntityEventListenerDelegateExtensions::SubscribeTo<WildWeave::WhatIsThisEvent>(
        ballEntity, Engine::Delegate<void(WildWeave::WhatIsThisEvent&)>::From(&OnAsked));
    EntityEventListenerDelegateExtensions::SubscribeTo<WildWeave::ObjectUsedEvent>(
        ballEntity, Engine::Delegate<void(WildWeave::ObjectUsedEvent&)>::From(&OnUsed));
    auto hand = Scene().Resolve<Verrin::Interaction::Handlers::UserGrabHandler>(Verrin::Common::Hand::Right);
    hand->ForceStartGrab(*ball->GetComponent<Verrin::Interaction::Interactables::Grabbable>());
    Frame();
    ASSERT_TRUE(ballEntity.Has<Verrin::Entities::Components::Interaction::IsGrabbedComponent>());

    // The skull, held still, faces the ball wherever the hand keeps it.
    body->SetIsKinematic(true);
    const auto hold = [&](float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / FrameDelta + 0.5f); ++i) {
            PlaceSkull(ball->transform().position() - Vector3(0.0f, 0.0f, 0.25f));
            Frame();
        }
    };
    const auto away = [&] {
        PlaceSkull(ball->transform().position() + Vector3(2.0f, 0.0f, 0.0f));
        Frames(3);
    };
    hold(0.15f);
    EXPECT_EQ(Asked(), 0) << "not yet a quarter of a second";
    hold(0.15f);
    EXPECT_EQ(Asked(), 1);
    EXPECT_EQ(Used(), 1) << "then the object counts as used";
    hold(1.0f);
    EXPECT_EQ(Asked(), 1) << "the look ended: the object must be shown again";

    away();
    hold(0.3f);
    EXPECT_EQ(Asked(), 2) << "shown again, it is asked about again";
    away();
    hand->ForceStopGrab();
    Frame();
}

TEST_F(SkullCommentBootTest, DroppedIntoTheTowersCauldronTheSkullDrownsAndTakenOutItNoLongerDoes) {
    const auto pots = Engine::SceneManager::FindObjectsOfType<WildWeave::Pot>();
    ASSERT_EQ(pots.size(), 1u);
    EXPECT_EQ(skull->pot(), pots.front()) << "the skull found the tower's cauldron";
    EXPECT_FALSE(bonewick.Has<WildWeave::IsDrowningComponent>());

    const Vector3 cauldron = pots.front()->transform().position();
    PlaceSkull(cauldron + Vector3(0.0f, 0.9f, 0.0f));
    For(0.2f);
    EXPECT_FALSE(bonewick.Has<WildWeave::IsDrowningComponent>()) << "still falling above the water";
    For(1.0f);
    EXPECT_LT(skull->transform().position().y, 0.5f) << "it lies at the bottom";
    EXPECT_TRUE(bonewick.Has<WildWeave::IsDrowningComponent>());

    PlaceSkull(cauldron + Vector3(1.5f, 0.2f, 0.0f));
    For(0.5f);
    EXPECT_FALSE(bonewick.Has<WildWeave::IsDrowningComponent>());
}

} // namespace

} // namespace SkullCommentBootTests
