// The creatures' senses in the game as the runner composes it: a creature of test parts set in the
// tower hears the player's sound through the runner's sound propagation, and its perception takes the
// player's most interesting part (a hand, whose template marks it) as its threat and spots it once.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "GameBoot.h"
#include "engine/scene/SceneObject.h"
#include "game/agents/perception/AgentPerception.h"
#include "packages/ai/EntityEmittedSoundEvent.h"
#include "packages/ai/senses/EntitySoundListenerComponent.h"
#include "packages/ai/senses/Hearing.h"
#include "packages/ai/senses/Vision.h"
#include "packages/entities/components/PointOfInterestComponent.h"
#include "packages/entities/core/dispatch/EntityEventInvokeBuilder.h"
#include "packages/entities/hierarchy/UserEntities.h"
#include "packages/entities/proxies/EntityBehavior.h"

namespace AgentSensesBootTests {

using namespace GameTest;
using Verrin::Entities::Entity;

namespace {

class AgentSensesBootTest : public GameBoot {};

} // namespace

TEST_F(AgentSensesBootTest, ACreatureHearsThePlayerAndSpotsItsMostInterestingPart) {
    Boot(false);
    const auto users = Scene().Resolve<Verrin::Entities::UserEntities>();
    const Entity user = users->User;
    ASSERT_FALSE(user.IsNull());
    for (const Entity hand : {users->LeftHand, users->RightHand}) {
        EXPECT_TRUE(hand.Has<Verrin::Entities::PointOfInterestComponent>()) << "the hand templates mark the hands";
        EXPECT_EQ(hand.GetRootParent(), user);
    }

    // Below the floor, so that nothing of the tower is in its way or in its sight.
    Engine::SceneObject* creature = Engine::SceneObject::Create("Creature");
    creature->transform().SetPosition(user.GetCenterOfMass() + Vector3(0, -20, 3));
    const Entity creatureEntity = creature->AddComponent<Verrin::Entities::EntityBehavior>()->Entity();
    creatureEntity.Add(Verrin::AI::EntitySoundListenerComponent{});
    Engine::SceneObject* eye = Engine::SceneObject::Create("Eye", &creature->transform());
    auto* vision = creature->AddComponent<Verrin::AI::SensorySystem::Vision::Vision>();
    vision->_centerEyeTransform = Engine::Handle<Engine::Transform>(&eye->transform());
    vision->_userEntity = users;
    auto* hearing = creature->AddComponent<Verrin::AI::SensorySystem::Hearing::Hearing>();
    hearing->_userEntity = users;
    auto* perception = creature->AddComponent<Verrin::WildWeave::Agents::AgentPerception>();
    std::vector<Entity> spotted;
    perception->AddEnemySpottedHandler(Verrin::AI::Interfaces::EnemySpottedEventHandler::FromLambda(
        &spotted, [&spotted](Entity e) { spotted.push_back(e); }));
    Frames(2);
    EXPECT_FALSE(perception->HasThreat());

    // As the player's loudness emitter raises it: on the user, from the user, 20 m to 30 m away.
    user.Event(Verrin::AI::EntityEmittedSoundEvent(1.0f, 30.0f)).From(user).Invoke();
    Frames(3);
    const Entity threat = perception->CurrentThreat();
    EXPECT_TRUE(threat == users->LeftHand || threat == users->RightHand);
    EXPECT_EQ(spotted.size(), 1u);
    EXPECT_EQ(hearing->GetFirstObjectHeard(), threat);
}

} // namespace AgentSensesBootTests
