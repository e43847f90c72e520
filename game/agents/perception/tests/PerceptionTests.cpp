// The creatures' perception and the incoming-threat sense, on entity objects in a physics scene with a
// navigation mesh: what the senses merge into, the spotted notice, the floor under a point, and a
// thrown ball predicted to hit.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/PhysicsFieldTables.h"
#include "engine/scene/data/SceneReader.h"
#include "game/agents/perception/FieldTables.h"
#include "packages/ai/FieldTables.h"
#include "packages/ai/senses/EntitySoundListenerComponent.h"
#include "packages/entities/hierarchy/FieldTables.h"
#include "packages/entities/proxies/FieldTables.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Time.h"
#include "packages/common/timing/CustomPhysicsUpdate.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavMeshData.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "game/agents/perception/AgentPerception.h"
#include "game/agents/perception/SensoryMotion.h"
#include "game/damage/explosions/EntityIncomingThreatEvent.h"
#include "packages/ai/senses/EntityHeardSoundEvent.h"
#include "packages/ai/senses/Hearing.h"
#include "packages/ai/senses/Vision.h"
#include "packages/entities/Entities.h"
#include "packages/entities/components/PointOfInterestComponent.h"
#include "packages/entities/core/components/StandardComponents.h"
#include "packages/entities/hierarchy/UserComponent.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"
#include "packages/entities/proxies/testing/SceneEntityFixture.h"

namespace PerceptionTests {

using Engine::SceneObject;
using Engine::Vector3;
using Verrin::AI::SensorySystem::Hearing::Hearing;
using Verrin::AI::SensorySystem::Vision::Vision;
using Verrin::Entities::Entity;
using Verrin::WildWeave::Agents::AgentPerception;
using Verrin::WildWeave::Agents::SensoryMotion;

namespace {

// An agent at the origin with its eye 1.5 m up, facing a user 5 m ahead. The user is a body entity
// without a collider plus a head and a hand that have one, and the perception under test merges
// what the vision and hearing beside it report.
class PerceptionTest : public SceneEntityTest::SceneEntityFixture {
protected:
    // The user is built first because the parts are attached to it and because vision and hearing
    // share the same UserEntities. The components get their references by hand here, as nothing
    // injects them.
    void SetUp() override {
        SceneEntityFixture::SetUp();
        users = std::make_shared<Verrin::Entities::UserEntities>();
        user = Body("User", {0, 0, 5});
        user.Add(Verrin::Entities::Components::UserComponent{});
        users->User = user;
        // The head's interest of 2 against the hand's 1 is what makes the head the expected threat
        // whenever the user is chosen.
        head = Part("Head", {0, 1.6f, 5}, 2, user);
        hand = Part("Hand", {0.5f, 1.2f, 5}, 1, user);

        agent = Node("Agent", Vector3::zero());
        agentEntity = EntityOf(agent);
        eye = Node("Eye", {0, 1.5f, 0}, agent);
        vision = agent->AddComponent<Vision>();
        vision->_centerEyeTransform = Engine::Handle<Engine::Transform>(&eye->transform());
        // All bits set, so no layer is hidden from sight.
        vision->_sightLayer = ~0;
        vision->_userEntity = users;
        hearing = agent->AddComponent<Hearing>();
        hearing->_userEntity = users;
        perception = agent->AddComponent<AgentPerception>();
        perception->AddEnemySpottedHandler(SpottedHandler());
    }
    // The navigation mesh is global and would otherwise carry the floor of one test into the next.
    void TearDown() override {
        Engine::NavMesh::Reset();
        SceneEntityFixture::TearDown();
    }

    // Makes an entity object, with a sphere collider only when the radius is above zero.
    // Transforms are synced at the end so that physics queries see the object at its place without
    // waiting for a step.
    static Entity Body(const std::string& name, Vector3 position, float radius = 0.0f) {
        SceneObject* o = Node(name, position);
        if (radius > 0.0f) o->AddComponent<Engine::SphereCollider>()->SetRadius(radius);
        const Entity entity = EntityOf(o);
        Engine::Physics::SyncTransforms();
        return entity;
    }
    static Entity Part(const std::string& name, Vector3 position, float interest, Entity parent) {
        const Entity part = Body(name, position, 0.1f);
        // Links the entities only; the part's scene object stays a separate one, which is why
        // MoveUser moves each of them.
        part.MakeChildOf(parent);
        part.Add(Verrin::Entities::PointOfInterestComponent{interest});
        return part;
    }
    // Called once to add the handler and again to remove it, so the second delegate has to match
    // the first; both are made for this fixture.
    Verrin::AI::Interfaces::EnemySpottedEventHandler SpottedHandler() {
        return Verrin::AI::Interfaces::EnemySpottedEventHandler::FromLambda(this, [this](Entity e) { spotted.push_back(e); });
    }
    // The senses' update, then a frame for the perception's.
    void Frame() {
        // The tests move objects directly, and the senses would query their old places without
        // this sync.
        Engine::Physics::SyncTransforms();
        vision->UpdateSense();
        hearing->UpdateSense();
        // Perception reads what the senses found in its own update, so the step has to follow
        // theirs.
        Steps(1);
    }
    // Shifts the body, head and hand by the same offset, keeping the user in one piece.
    void MoveUser(Vector3 offset) {
        for (Entity e : {user, head, hand}) {
            Engine::Transform* t = Verrin::Entities::Components::GetTransform(e);
            t->SetPosition(t->position() + offset);
        }
    }
    // Raises the heard-sound event on the agent directly, so a test can have a source heard
    // without playing a sound.
    void HearFrom(Entity source) {
        agentEntity.Event(Verrin::AI::EntityHeardSoundEvent(0, 1, 10, Vector3::forward(), Vector3::zero(), 0))
            .From(source)
            .Invoke();
    }

    std::shared_ptr<Verrin::Entities::UserEntities> users;
    Entity user, head, hand, agentEntity;
    SceneObject* agent = nullptr;
    SceneObject* eye = nullptr;
    Vision* vision = nullptr;
    Hearing* hearing = nullptr;
    AgentPerception* perception = nullptr;
    // Each notice in order of arrival, so a repeated or missing one shows in a comparison of the
    // whole list.
    std::vector<Entity> spotted;
};

TEST_F(PerceptionTest, SightBeatsHearingAndHearingFillsIn) {
    // Placed behind the agent and without a collider, so it can be noticed by ear only.
    const Entity ghost = Body("Ghost", {3, 0, -3});
    ghost.Add(Verrin::Entities::Components::IsCoopUserComponent{});
    HearFrom(ghost);

    Frame();
    EXPECT_EQ(perception->CurrentThreat(), head) << "seen beats heard";
    EXPECT_TRUE(perception->CanSeeThreat());
    // The head is 0.1 m higher than the eye, so the straight distance would be about 5.001 m and
    // fail this tolerance; only the horizontal distance of 5 m passes.
    EXPECT_NEAR(perception->DistanceToThreat(), 5.0f, 1e-4f) << "horizontal, from the eyes";

    MoveUser({0, 0, 40}); // beyond sight
    Frame();
    EXPECT_EQ(perception->CurrentThreat(), ghost) << "the heard ghost fills in";
    EXPECT_EQ(perception->LastThreat(), head);
    EXPECT_FALSE(perception->CanSeeThreat());
    // LastThreat trails the change by a frame: it is the head when the ghost has just taken over
    // and the ghost one frame later.
    Frame();
    EXPECT_EQ(perception->LastThreat(), ghost) << "the previous different body";
    EXPECT_EQ(spotted, (std::vector<Entity>{head, ghost}));
}

// Follows a threat from before the first sighting, through its loss, to the moment it is
// forgotten.
TEST_F(PerceptionTest, TheLastThreatIsRememberedForFifteenSeconds) {
    // With no threat the distance is infinite, so a test for being within some range fails without
    // a separate check.
    EXPECT_EQ(perception->DistanceToThreat(), std::numeric_limits<float>::infinity());
    EXPECT_FALSE(perception->HasPreviousThreat());
    Frame();
    ASSERT_TRUE(perception->HasThreat());

    MoveUser({0, 0, 40});
    Frame();
    Frame();
    EXPECT_FALSE(perception->HasThreat());
    EXPECT_EQ(perception->CurrentThreat(), Entity::Null);
    EXPECT_EQ(perception->GetCurrentOrLastThreat(), head);
    // The user stood 5 m away and moved 40 m further; the distance to the last threat follows it
    // to its new place instead of staying at 5.
    EXPECT_NEAR(perception->DistanceToLastThreat(), 45.0f, 1e-3f);
    EXPECT_TRUE(perception->HasPreviousThreat());
    Steps(700); // 14 s of 0.02 s steps
    EXPECT_TRUE(perception->HasPreviousThreat());
    // Another 1.2 s brings the total to about 15.2 s, just past the limit, while the 14 s above
    // stay just under it.
    Steps(60);
    EXPECT_FALSE(perception->HasPreviousThreat());
}

// The notice depends on whether the body differs from the last threat, not on whether it has just
// come into view.
TEST_F(PerceptionTest, TheSpottedNoticeFiresOncePerNewcomer) {
    Frame();
    Frame();
    EXPECT_EQ(spotted, std::vector<Entity>{head}) << "once while it stays";

    MoveUser({0, 0, 40});
    Frame();
    Frame();
    // Undoes the earlier move, so the head is back in front of the agent at 5 m.
    MoveUser({0, 0, -40});
    Frame();
    EXPECT_EQ(spotted, std::vector<Entity>{head}) << "the last threat coming back is not new";

    const Entity ghost = Body("Ghost", {3, 0, -3});
    ghost.Add(Verrin::Entities::Components::IsCoopUserComponent{});
    // The user has to leave sight first, since a seen threat would win over the heard ghost.
    MoveUser({0, 0, 40});
    HearFrom(ghost);
    Frame();
    EXPECT_EQ(spotted, (std::vector<Entity>{head, ghost})) << "a different body is";

    perception->RemoveEnemySpottedHandler(SpottedHandler());
    const Entity other = Body("Other", {-3, 0, -3});
    // Other has no parts with a point of interest, so the override keeps the entity as given.
    perception->OverrideCurrentThreat(other);
    EXPECT_EQ(perception->CurrentThreat(), other);
    // Overriding with the hand goes to the whole body it belongs to and from there to the head,
    // whose interest is 2 against 1.
    perception->OverrideCurrentThreat(hand);
    EXPECT_EQ(perception->CurrentThreat(), head) << "the most interesting part of the body";
}

// Checks that a point beside the floor is not pulled sideways onto it and that the search up or
// down has a limit.
TEST_F(PerceptionTest, TheFloorIsFoundOnlyStraightBelowOrAbove) {
    Engine::NavMeshBuildSource floor;
    floor.shape = Engine::NavMeshBuildSourceShape::Box;
    // The box is 1 m thick and centred at -0.5, so its top is at height 0; it reaches 5 m from the
    // origin along x and z.
    floor.transform = Engine::Matrix4x4::Translate(Vector3(0, -0.5f, 0));
    floor.size = Vector3(10, 1, 10);
    floor.area = Engine::NavMeshAreas::Walkable;
    Engine::NavMeshData* data = Engine::NavMeshBuilder::BuildNavMeshData({}, {floor});
    Engine::NavMesh::AddNavMeshData(data);

    const struct {
        const char* name;
        Vector3 point;
        bool found;
    } cases[] = {
        {"1 m above", {1, 1, 1}, true},
        {"on it", {2, 0, -2}, true},
        {"0.2 m beside the edge", {5.2f, 0, 0}, false},
        {"3 m above", {1, 3, 1}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A start value that is neither zero nor a valid answer, so the check for zero below
        // proves that a failed search writes its output.
        Vector3 floorPos(9, 9, 9);
        EXPECT_EQ(perception->SampleFloorPos(c.point, floorPos), c.found);
        if (c.found) {
            EXPECT_NEAR(floorPos.x, c.point.x, 0.1f);
            EXPECT_NEAR(floorPos.z, c.point.z, 0.1f);
            // The height gets a wider tolerance than the sides because a built navigation mesh
            // only approximates the surface it came from.
            EXPECT_NEAR(floorPos.y, 0.0f, 0.3f);
        } else {
            EXPECT_EQ(floorPos, Vector3::zero());
        }
    }
    Engine::Object::DestroyImmediate(data);
}

// Adds the incoming-threat sense to the agent: a 2 m axis from its feet, a hit radius of 0.5 m and
// a search radius of 4 m. The speed and time thresholds keep their defaults of 1 and 0.25.
class SensoryMotionTest : public PerceptionTest {
protected:
    void SetUp() override {
        PerceptionTest::SetUp();
        // Takes the head and hand out of the 4 m search, leaving only what a test places there.
        MoveUser({0, 0, 40});
        motion = agent->AddComponent<SensoryMotion>();
        motion->_intimateSpaceHeight = 2.0f;
        motion->_intimateSpaceRadius = 0.5f;
        motion->_personalSpaceRadius = 4.0f;
        // Subscribed for the event on all entities rather than on the agent, so a threat raised on
        // the wrong target would be recorded too.
        Verrin::Entities::Events::EntityEvents::SubscribeTo<::WildWeave::EntityIncomingThreatEvent>(Recorder(), 0);
    }
    void TearDown() override {
        // The recorder writes into this fixture, so it has to be gone before the fixture is.
        Verrin::Entities::Events::EntityEvents::UnsubscribeFrom<::WildWeave::EntityIncomingThreatEvent>(Recorder());
        PerceptionTest::TearDown();
    }
    using Handler = Engine::Delegate<void(::WildWeave::EntityIncomingThreatEvent&, Entity, Entity)>;
    // Like SpottedHandler, built once to subscribe and again to unsubscribe.
    Handler Recorder() {
        return Handler::FromLambda(this, [this](::WildWeave::EntityIncomingThreatEvent& e, Entity target, Entity source) {
            threats.push_back({e, target, source});
        });
    }
    // A ball flying at `velocity`, gravity off; its velocity is read from its body.
    Entity Ball(Vector3 position, Vector3 velocity) {
        SceneObject* o = Node("Ball", position);
        o->AddComponent<Engine::SphereCollider>()->SetRadius(0.1f);
        auto* body = o->AddComponent<Engine::RigidBody>();
        // Gravity would bend the path, while the expected numbers assume a straight one.
        body->SetUseGravity(false);
        const Entity ball = EntityOf(o);
        Engine::Physics::SyncTransforms();
        body->SetVelocity(velocity);
        return ball;
    }

    // Holds a copy of the event, since the handler receives it by reference and the test reads it
    // after the call has returned.
    struct Record {
        ::WildWeave::EntityIncomingThreatEvent Event;
        Entity Target, Source;
    };
    SensoryMotion* motion = nullptr;
    std::vector<Record> threats;
};

// The ball is 3 m in front of the axis at a height of 1.2 m and flies straight at it. It covers 3
// m at 5 m/s in 0.6 s, above the 0.25 s threshold, and meets the 2 m axis at 1.2 / 2 = 0.6 of its
// height. The closest points on axis and path coincide, so the centre and hit points are the same.
TEST_F(SensoryMotionTest, ABallFlyingAtTheAgentIsAnIncomingThreat) {
    const Entity ball = Ball({0, 1.2f, 3}, {0, 0, -5});
    motion->UpdateSense();
    ASSERT_EQ(threats.size(), 1u);
    const auto& e = threats[0].Event;
    EXPECT_EQ(threats[0].Target, agentEntity);
    EXPECT_EQ(threats[0].Source, ball);
    EXPECT_NEAR(e.PredictedHitTime, 0.6f, 1e-3f);
    EXPECT_NEAR(e.PredictedHitDistance, 3.0f, 1e-3f);
    EXPECT_NEAR(e.CurrentMagnitude, 5.0f, 1e-3f);
    EXPECT_NEAR((e.PredictedCenterPoint - Vector3(0, 1.2f, 0)).magnitude(), 0.0f, 1e-3f);
    EXPECT_NEAR((e.PredictedHitPoint - Vector3(0, 1.2f, 0)).magnitude(), 0.0f, 1e-3f);
    EXPECT_NEAR(e.PredictedHitHeightRatio, 0.6f, 1e-3f);
}

// Each case changes the reported ball so that it should drop out. The wide one passes 2 m from the
// axis against a radius of 0.5, and the slow one would still arrive after about 3.3 s but is under
// the speed of 1. The falling one stays 0.3 m from the axis, so distance alone would not reject
// it. The one behind would hit in 0.6 s if it could be seen.
TEST_F(SensoryMotionTest, WhatIsNotReported) {
    const struct {
        const char* name;
        Vector3 position, velocity;
    } cases[] = {
        {"1 m away: 0.2 s, too soon", {0, 1.2f, 1}, {0, 0, -5}},
        {"too slow", {0, 1.2f, 3}, {0, 0, -0.9f}},
        {"passing wide", {2, 1.2f, 3}, {0, 0, -5}},
        {"flying away", {0, 1.2f, 3}, {0, 0, 5}},
        {"parallel to the axis", {0, 3.0f, 0.3f}, {0, -5, 0}},
        {"behind the field", {0, 1.2f, -3}, {0, 0, 5}},
        {"beyond the personal space", {0, 1.2f, 6}, {0, 0, -5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Entity ball = Ball(c.position, c.velocity);
        motion->UpdateSense();
        EXPECT_TRUE(threats.empty());
        // The ball must leave the physics scene before the next case, or it would be sensed again
        // together with the new one.
        Engine::Object::DestroyImmediate(&Verrin::Entities::Components::GetTransform(ball)->sceneObject());
        Engine::Physics::SyncTransforms();
        threats.clear();
    }
    // The agent's own body moving is not a threat.
    SceneObject* arm = Node("Arm", {0, 1.2f, 2}, agent);
    arm->AddComponent<Engine::SphereCollider>()->SetRadius(0.1f);
    auto* body = arm->AddComponent<Engine::RigidBody>();
    body->SetUseGravity(false);
    // This link gives the arm the agent as its root parent, which is what excludes it. Unlinked,
    // it would be a threat: 2 m at 5 m/s is 0.4 s, above the threshold.
    EntityOf(arm).MakeChildOf(agentEntity);
    Engine::Physics::SyncTransforms();
    body->SetVelocity({0, 0, -5});
    motion->UpdateSense();
    EXPECT_TRUE(threats.empty());
}

// An entity nearby without a centre of mass (a part whose body is gone) is passed over; a ball behind
// it in the same update is still reported.
TEST_F(SensoryMotionTest, AnEntityWithoutACentreOfMassIsPassedOver) {
    // Inside the search radius and closer to the eye than the ball.
    SceneObject* shard = Node("Shard", {0.3f, 1.2f, 2});
    shard->AddComponent<Engine::SphereCollider>()->SetRadius(0.1f);
    const Entity bodiless = EntityOf(shard);
    // The object keeps its collider, so the search still returns it, but its centre of mass can no
    // longer be asked for.
    bodiless.Remove<Verrin::Entities::Components::CenterOfMassComponent>();
    Vector3 unused;
    // Confirms the setup: if the shard still had a centre of mass, the test would pass without
    // touching the case it is for.
    ASSERT_FALSE(bodiless.TryGetCenterOfMass(unused));
    const Entity ball = Ball({0, 1.2f, 3}, {0, 0, -5});
    EXPECT_NO_THROW(motion->UpdateSense());
    ASSERT_EQ(threats.size(), 1u);
    EXPECT_EQ(threats[0].Source, ball);
}

// On the frame loop: the sense runs by itself while enabled, in a frame without a physics step.
TEST_F(SensoryMotionTest, TheSenseRunsOnTheFrameLoop) {
    // Installs the update that drives the senses. The test never calls UpdateSense itself, so a
    // recorded threat can only come from the loop.
    Verrin::Common::CustomPhysicsUpdate::OnInitialize();
    Engine::Time::SetFixedDeltaTime(0.02f);
    Ball({0, 1.2f, 3.5f}, {0, 0, -5});
    // Each frame is half a fixed step of 0.02 s. The ball starts 3.5 m away, within the 4 m radius
    // and 0.7 s from the axis, and hardly moves in this time.
    Engine::FrameLoop::Step(0.01f);
    Engine::FrameLoop::Step(0.01f);
    EXPECT_FALSE(threats.empty());
}

} // namespace
} // namespace PerceptionTests

namespace PerceptionTests {
namespace {

// A creature of test parts as a scene file places it: the senses, the perception and the listener mark
// read from their tables, and a player body whose head the creature spots.
constexpr const char* CreatureScene = R"({"format": 1, "scene": "Creature", "objects": [
    {"name": "Player", "components": [
        {"type": "Verrin.Entities.EntityBehavior", "fields": {"_components": [
            {"type": "Verrin.Entities.Components.UserComponent"}]}}],
     "children": [{"name": "Head", "position": [0, 1.6, 5], "components": [
        {"type": "Engine.SphereCollider", "fields": {"radius": 0.1}},
        {"type": "Verrin.Entities.EntityBehavior", "fields": {"_components": [
            {"type": "Entities.PointOfInterestComponent", "_interestFactor": 2}]}}]}]},
    {"name": "Creature", "id": "creature", "components": [
        {"type": "Verrin.Entities.EntityBehavior", "fields": {"_components": [
            {"type": "Verrin.AI.EntitySoundListenerComponent"}]}},
        {"type": "Verrin.AI.SensorySystem.Vision.Vision", "fields": {"_refreshRate": 20,
            "_sightParameters": {"HorizontalFOV": 180, "VerticalFOV": 90, "MaxDistance": 12},
            "_centerEyeTransform": "eye", "_sightLayer": -1}},
        {"type": "Verrin.AI.SensorySystem.Hearing.Hearing", "fields": {"_hearingMultiplier": 1.5, "_hearingMemoryCooldown": 3}},
        {"type": "Agents.AgentPerception", "fields": {"_resetTimeForThreat": 10}},
        {"type": "Verrin.WildWeave.Agents.SensoryMotion", "fields": {"_intimateSpaceHeight": 2, "_intimateSpaceRadius": 0.5,
            "_personalSpaceRadius": 4, "_velocityThreshold": 1.5, "_hitTimeThreshold": 0.3}}],
     "children": [{"name": "Eye", "id": "eye", "position": [0, 1.5, 0]}]}]})";

// Takes the entity scene as it is: creature and player both come from the scene text, so nothing
// is built beforehand.
class CreatureSceneTest : public SceneEntityTest::SceneEntityFixture {};

// Checks the whole way from data to behaviour: the tables give the types, the reader sets fields
// and references, and the creature so made spots the player's head.
TEST_F(CreatureSceneTest, ACreatureOfTestPartsIsPlacedFromASceneFileAndSpotsThePlayer) {
    // The scene text names types from all five tables, so they have to be in place before the
    // scene is loaded.
    Engine::RegisterPhysicsFieldTables();
    Verrin::Entities::RegisterEntitiesProxiesFieldTables();
    Verrin::Entities::Components::RegisterEntitiesHierarchyFieldTables();
    Verrin::AI::RegisterAIFieldTables();
    Verrin::WildWeave::Agents::RegisterAgentPerceptionFieldTables();
    Engine::SceneReader::RegisterSceneText("Creature", CreatureScene, "creature.json", {});
    // Starts before the load so that whatever the reader logs, such as an unknown type or field,
    // is caught and turned into a failure with its own message.
    Engine::LogCapture log;
    ASSERT_TRUE(Engine::SceneManager::LoadScene("Creature"));
    for (const Engine::LogEntry& entry : log.Entries()) ADD_FAILURE() << entry.message;

    SceneObject* creature = SceneObject::Find("Creature");
    ASSERT_NE(creature, nullptr);
    auto* vision = creature->GetComponent<Vision>();
    auto* hearing = creature->GetComponent<Hearing>();
    auto* perception = creature->GetComponent<AgentPerception>();
    auto* motion = creature->GetComponent<SensoryMotion>();
    // Stops here if a component is missing, since the checks below dereference all four.
    ASSERT_TRUE(vision && hearing && perception && motion);
    EXPECT_EQ(vision->_refreshRate, 20);
    EXPECT_EQ(vision->Sight().MaxDistance, 12.0f);
    EXPECT_EQ(vision->Sight().HorizontalFOV, 180.0f);
    // The reference "eye" in the scene text must end up at the transform of the child placed with
    // the creature.
    EXPECT_EQ(&vision->CenterEye(), &SceneObject::Find("Eye")->transform());
    EXPECT_EQ(hearing->_hearingMultiplier, 1.5f);
    EXPECT_EQ(hearing->_hearingMemoryCooldown, 3.0f);
    EXPECT_EQ(perception->_resetTimeForThreat, 10.0f);
    EXPECT_EQ(motion->_personalSpaceRadius, 4.0f);
    // The file's 0.3 differs from the default of 0.25, so this shows that the value was read.
    EXPECT_EQ(motion->_hitTimeThreshold, 0.3f);
    const Entity creatureEntity = EntityOf(creature);
    // The mark is an entity component listed inside the EntityBehavior, so it is looked for on the
    // entity, not on the scene object.
    EXPECT_TRUE(creatureEntity.Has<Verrin::AI::EntitySoundListenerComponent>());

    const Entity player = EntityOf(SceneObject::Find("Player"));
    const Entity head = EntityOf(SceneObject::Find("Head"));
    // The runner's parent link does this from the object hierarchy.
    head.MakeChildOf(player);
    // The vision needs to know which entity is the user, and the test supplies this by hand.
    auto users = std::make_shared<Verrin::Entities::UserEntities>();
    users->User = player;
    vision->_userEntity = users;
    std::vector<Entity> spotted;
    perception->AddEnemySpottedHandler(
        Verrin::AI::Interfaces::EnemySpottedEventHandler::FromLambda(&spotted, [&spotted](Entity e) { spotted.push_back(e); }));
    // Same order as in the fixture above: positions first, then the sense, then a step in which
    // the perception takes over its result.
    Engine::Physics::SyncTransforms();
    vision->UpdateSense();
    Steps(1);
    // The threat is the head rather than the player entity, because the head is the part with the
    // collider and the point of interest.
    EXPECT_EQ(perception->CurrentThreat(), head);
    EXPECT_EQ(spotted, std::vector<Entity>{head});
}

} // namespace
} // namespace PerceptionTests
