/*
 * Checks the bookkeeping of the static OcclusionZoneManager, which zones and doorways enter and
 * leave as they are enabled, disabled or destroyed. The tests build scene objects with those
 * components, change their state and read the manager's count and doorway list after each change.
 * Because that state is static and outlives a test, the fixture clears it on both sides of each
 * one.
 */
#include <gtest/gtest.h>

#include "engine/core/Handle.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineFixture.h"
#include "game/dungeon/OcclusionZoneManager.h"

using Engine::SceneObject;
using WildWeave::OcclusionDoorway;
using WildWeave::OcclusionZone;
using WildWeave::OcclusionZoneManager;

namespace {

class OcclusionZoneManagerTest : public EngineTesting::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The engine fixture is set up first and torn down last, so the cache is cleared while the
        // engine is up.
        OcclusionZoneManager::ClearCache();
    }
    void TearDown() override {
        OcclusionZoneManager::ClearCache();
        EngineFixture::TearDown();
    }
};

} // namespace

TEST_F(OcclusionZoneManagerTest, ZonesAndDoorwaysCountWhileEnabledAndOnce) {
    SceneObject* room = SceneObject::Create("room");
    auto* zone = room->AddComponent<OcclusionZone>();
    auto* other = SceneObject::Create("hall")->AddComponent<OcclusionZone>();
    auto* doorway = room->AddComponent<OcclusionDoorway>();
    EXPECT_EQ(OcclusionZoneManager::ZoneCount(), 2);
    ASSERT_EQ(OcclusionZoneManager::Doorways().size(), 1u);
    EXPECT_EQ(OcclusionZoneManager::Doorways().front().Get(), doorway);

    OcclusionZoneManager::RegisterZone(*zone); // already there
    EXPECT_EQ(OcclusionZoneManager::ZoneCount(), 2);
    // Disabling the component alone takes it out: two zones become one, and the explicit
    // unregistering that follows must not lower the count again.
    other->SetEnabled(false);
    EXPECT_EQ(OcclusionZoneManager::ZoneCount(), 1);
    OcclusionZoneManager::UnregisterZone(*other); // no longer there
    EXPECT_EQ(OcclusionZoneManager::ZoneCount(), 1);
    // Switching the object off removes its zone and its doorway together, although neither
    // component was disabled itself. The hall's zone is still disabled, hence zero.
    room->SetActive(false);
    EXPECT_EQ(OcclusionZoneManager::ZoneCount(), 0);
    EXPECT_TRUE(OcclusionZoneManager::Doorways().empty());
    // The room is switched on again so that its components are registered when it is destroyed;
    // otherwise the zero below would prove nothing about destruction.
    room->SetActive(true);
    Engine::Object::DestroyImmediate(room);
    EXPECT_EQ(OcclusionZoneManager::ZoneCount(), 0);
    EXPECT_TRUE(OcclusionZoneManager::Doorways().empty());
}

// What is forgotten comes back only when it is enabled again, so a new scene starts empty.
TEST_F(OcclusionZoneManagerTest, ClearingForgetsEverythingUntilItIsEnabledAgain) {
    auto* zone = SceneObject::Create("room")->AddComponent<OcclusionZone>();
    auto* doorway = SceneObject::Create("door")->AddComponent<OcclusionDoorway>();
    OcclusionZoneManager::ClearCache();
    EXPECT_EQ(OcclusionZoneManager::ZoneCount(), 0);
    EXPECT_TRUE(OcclusionZoneManager::Doorways().empty());

    // Both components stayed enabled through the clearing, so they must go off first: only the
    // change from disabled to enabled registers them again.
    zone->SetEnabled(false);
    zone->SetEnabled(true);
    doorway->SetEnabled(false);
    doorway->SetEnabled(true);
    EXPECT_EQ(OcclusionZoneManager::ZoneCount(), 1);
    EXPECT_EQ(OcclusionZoneManager::Doorways().size(), 1u);
}
