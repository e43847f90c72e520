// The ragdolls and the telekinesis hand-out as a scene file places them: references to bodies and
// objects by id, a rotation range, and a hover duration saved under its former field name; the hooks'
// stored calls as a file wires them.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsFieldTables.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/data/SceneReader.h"
#include "game/agents/ragdoll/AddTelekinesisComponentsToChildren.h"
#include "game/agents/ragdoll/DeathHooks.h"
#include "game/damage/types/EntityDamagedEvent.h"
#include "game/damage/types/HealthComponent.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "game/agents/ragdoll/MakeRagdoll.h"
#include "game/agents/ragdoll/RagdollFieldTables.h"
#include "packages/entities/proxies/FieldTables.h"
#include "packages/entities/proxies/testing/SceneEntityFixture.h"

namespace RagdollSceneTests {

using Verrin::WildWeave::Agents::AddTelekinesisComponentsToChildren;
using Verrin::WildWeave::Agents::MakeRagdollArticulation;
using Verrin::WildWeave::Agents::MakeRagdollDrone;
using Verrin::WildWeave::Agents::MakeRagdollRigidbody;

// The golem's part list names "armBody" before the arm that defines it appears, so ids must be
// resolved after the objects are read. A component is referred to as {"component": id}, an object
// by its bare id. "_component" is the former name of the hover duration field. One id, "top", is
// used in three fields of the drone.
constexpr const char* CreatureScene = R"({"format": 1, "scene": "Creatures", "objects": [
    {"name": "Golem", "components": [
        {"type": "Verrin.Entities.EntityBehavior"},
        {"type": "Verrin.WildWeave.Agents.MakeRagdollArticulation", "fields": {
            "_bodyParts": [{"component": "armBody"}], "_ragdollDelay": 0.5, "_velocityMultiplier": 1.5,
            "_randomFinalRotation": [5, 10]}},
        {"type": "Verrin.WildWeave.Agents.AddTelekinesisComponentsToChildren", "fields": {
            "_component": {"DischargeDuration": 8, "ChargeDuration": 3, "AllowCharging": false, "DisableAfterRelease": true},
            "_settingsComponent": {"ForceMultiplier": 0.5, "ShouldDisableGravity": false},
            "_replaceIfAlreadyAdded": false}}],
     "children": [
        {"name": "Arm", "position": [0.6, 1, 0], "components": [
            {"type": "Engine.BoxCollider"},
            {"type": "Engine.ArticulationBody", "id": "armBody", "fields": {"useGravity": false}}]}]},
    {"name": "Drone", "components": [
        {"type": "Engine.RigidBody", "id": "droneBody"},
        {"type": "Verrin.WildWeave.Agents.MakeRagdollDrone", "fields": {
            "_topPart": "top", "_disable": ["top"], "_brokenBodyParts": ["top"], "_makePhysical": [],
            "_mainRigidbody": {"component": "droneBody"}}}],
     "children": [{"name": "Top", "id": "top", "active": false}]}]})";

// Adds nothing to the base fixture; it gives the scene tests a suite name of their own.
class RagdollSceneTest : public SceneEntityTest::SceneEntityFixture {};

TEST_F(RagdollSceneTest, ASceneFileSetsEveryField) {
    // The reader finds types and fields by their stored names through these tables, so all three
    // sets must be registered before the scene is loaded: physics for the bodies, proxies for
    // EntityBehavior, and the ragdolls' own.
    Engine::RegisterPhysicsFieldTables();
    Verrin::Entities::RegisterEntitiesProxiesFieldTables();
    Verrin::WildWeave::Agents::RegisterRagdollFieldTables();
    Engine::SceneReader::RegisterSceneText("Creatures", CreatureScene, "creatures.json", {});
    // Starts capturing just before the load, so that whatever the reader reports lands here. Any
    // entry, not just an error, fails the test, and ADD_FAILURE goes on so that all messages are
    // seen in one run.
    Engine::LogCapture log;
    ASSERT_TRUE(Engine::SceneManager::LoadScene("Creatures"));
    for (const Engine::LogEntry& entry : log.Entries()) ADD_FAILURE() << entry.message;

    Engine::SceneObject* golem = Engine::SceneObject::Find("Golem");
    ASSERT_NE(golem, nullptr);
    auto* ragdoll = golem->GetComponent<MakeRagdollArticulation>();
    ASSERT_NE(ragdoll, nullptr);
    ASSERT_EQ(ragdoll->_bodyParts.size(), 1u);
    // Compares the pointer with the component on the arm, so the id must have led to that very
    // body and not to a copy or another one.
    EXPECT_EQ(ragdoll->_bodyParts[0].Get(), Engine::SceneObject::Find("Arm")->GetComponent<Engine::ArticulationBody>());
    EXPECT_EQ(ragdoll->_ragdollDelay, 0.5f);
    EXPECT_EQ(ragdoll->_velocityMultiplier, 1.5f);
    // A range is stored as a list of two numbers, [5, 10] for minimum and maximum.
    EXPECT_EQ(ragdoll->_randomFinalRotation, Verrin::Common::Range(5, 10));

    auto* adder = golem->GetComponent<AddTelekinesisComponentsToChildren>();
    ASSERT_NE(adder, nullptr);
    // The file has no "_durationComponent" entry, so the 8 can have come only by way of the old
    // name. A rename of this field must keep that name readable, or existing scenes lose the
    // setting.
    EXPECT_EQ(adder->_durationComponent.DischargeDuration, 8.0f) << "read from its former name";
    EXPECT_EQ(adder->_durationComponent.ChargeDuration, 3.0f);
    EXPECT_FALSE(adder->_durationComponent.AllowCharging);
    EXPECT_TRUE(adder->_durationComponent.DisableAfterRelease);
    EXPECT_EQ(adder->_settingsComponent.ForceMultiplier, 0.5f);
    EXPECT_FALSE(adder->_settingsComponent.ShouldDisableGravity);
    EXPECT_FALSE(adder->_replaceIfAlreadyAdded);

    auto* drone = Engine::SceneObject::Find("Drone")->GetComponent<MakeRagdollDrone>();
    ASSERT_NE(drone, nullptr);
    // Taken from the drone's own reference, and then used to check that the same id in another
    // field leads to the same object.
    Engine::SceneObject* top = drone->_topPart.Get();
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->name(), "Top");
    ASSERT_EQ(drone->_disable.size(), 1u);
    EXPECT_EQ(drone->_disable[0].Get(), top);
    ASSERT_EQ(drone->_brokenBodyParts.size(), 1u);
    EXPECT_TRUE(drone->_makePhysical.empty());
    EXPECT_EQ(drone->_mainRigidbody.Get(), Engine::SceneObject::Find("Drone")->GetComponent<Engine::RigidBody>());
}

// Death ragdolls the creature's chain and its late event the drone; damage only the drone.
constexpr const char* HookScene = R"({"format": 1, "scene": "Hooks", "objects": [
    {"name": "Creature", "components": [
        {"type": "Verrin.Entities.EntityBehavior"},
        {"type": "Verrin.WildWeave.Agents.OnDeath", "fields": {
            "Event": [{"target": "chainRagdoll", "method": "Ragdoll"}],
            "LateEvent": [{"target": {"object": "drone"}, "method": "Ragdoll"}]}},
        {"type": "Verrin.WildWeave.Agents.OnDamaged", "fields": {"Event": [{"target": "woundRagdoll", "method": "Ragdoll"}]}},
        {"type": "Verrin.WildWeave.Agents.MakeRagdollRigidbody", "id": "chainRagdoll", "fields": {"_bodyParts": [{"component": "link"}]}},
        {"type": "Verrin.WildWeave.Agents.MakeRagdollRigidbody", "id": "woundRagdoll", "fields": {"_bodyParts": []}}],
     "children": [{"name": "Link", "components": [{"type": "Engine.RigidBody", "id": "link", "fields": {"isKinematic": true}}]}]},
    {"name": "Drone", "id": "drone", "components": [
        {"type": "Engine.RigidBody", "id": "droneBody"},
        {"type": "Verrin.WildWeave.Agents.MakeRagdollDrone", "fields": {"_mainRigidbody": {"component": "droneBody"}}}]}]})";

// Loads a scene in which the hooks' callbacks are stored as pairs of target and method, then
// raises damage and death on the creature and looks at which ragdolls have run.
TEST_F(RagdollSceneTest, TheHooksStoredCallsRagdollWhatTheFileNames) {
    Engine::RegisterPhysicsFieldTables();
    Verrin::Entities::RegisterEntitiesProxiesFieldTables();
    Verrin::WildWeave::Agents::RegisterRagdollFieldTables();
    Engine::SceneReader::RegisterSceneText("Hooks", HookScene, "hooks.json", {});
    Engine::LogCapture log;
    ASSERT_TRUE(Engine::SceneManager::LoadScene("Hooks"));
    for (const Engine::LogEntry& entry : log.Entries()) ADD_FAILURE() << entry.message;

    Engine::SceneObject* creature = Engine::SceneObject::Find("Creature");
    ASSERT_NE(creature, nullptr);
    Verrin::Entities::Entity entity;
    ASSERT_TRUE(Verrin::Entities::TryGetEntity(creature->transform(), entity));
    // Both ragdolls are of the same type, so they are told apart by position alone: [0] is
    // "chainRagdoll" and [1] is "woundRagdoll", as they stand in the file. Swapping them in the
    // scene text would break the checks below.
    std::vector<MakeRagdollRigidbody*> ragdolls;
    creature->GetComponents(ragdolls);
    ASSERT_EQ(ragdolls.size(), 2u);
    auto* drone = Engine::SceneObject::Find("Drone")->GetComponent<MakeRagdollDrone>();
    auto* link = Engine::SceneObject::Find("Link")->GetComponent<Engine::RigidBody>();

    // Damage has to come first, because a ragdoll stays marked once it has run and the death below
    // marks the other two. The wound ragdoll has an empty part list and still counts as having
    // run.
    entity.Event(::WildWeave::EntityDamagedEvent(::WildWeave::DamageType::Kinetic, 0.1f)).Invoke();
    EXPECT_FALSE(ragdolls[0]->HasRagdolled());
    EXPECT_TRUE(ragdolls[1]->HasRagdolled());
    EXPECT_FALSE(drone->HasRagdolled());

    // Death runs two stored calls. The one in "Event" names a component by id and frees the link,
    // which the file made kinematic; the one in "LateEvent" names the object "drone", and the
    // method is found on its ragdoll component.
    entity.Event(::WildWeave::EntityKilledEvent{}).Invoke();
    EXPECT_TRUE(ragdolls[0]->HasRagdolled());
    // Shows that the call did its work on the body, where HasRagdolled alone would be true even
    // for an empty chain.
    EXPECT_FALSE(link->isKinematic());
    EXPECT_TRUE(drone->HasRagdolled());
}

} // namespace RagdollSceneTests
