/*
 * Runs a DynamicUserSpawnPoint inside a user scene and checks what it writes to and reads from a
 * save record. A courtyard load event goes out through EntityEvents, the spawn point answers by
 * storing a position and the head's rotation in the record, and a spawn point made later moves to
 * what is stored there. The fixture owns the record and hands it to each spawn point, so it
 * carries the result from one to the next. The nav mesh and the clock are static engine state,
 * which is why the mesh is emptied before and after each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/ManualClock.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "game/flow/events/SceneEvents.h"
#include "game/flow/places/DynamicUserSpawnPoint.h"
#include "game/save/DynamicUserSpawnPointSaveData.h"
#include "game/user/testing/UserTestScene.h"
#include "packages/entities/core/dispatch/EntityEvents.h"

namespace DynamicUserSpawnPointTests {

using namespace Verrin::WildWeave;
using Engine::Quaternion;
using Engine::Vector3;
using Verrin::Entities::Events::EntityEvents;

namespace {

// Records are made by the container; the test reaches them through this subclass.
class SpawnRecord : public Save::DynamicUserSpawnPointSaveData {};

class DynamicUserSpawnPointTest : public Tests::UserScene {
protected:
    void SetUp() override {
        UserScene::SetUp();
        Engine::NavMesh::Reset();
        // The clock is replaced before the user loads, so the user's objects start on the test's
        // clock.
        clock = std::make_shared<Engine::ManualClock>();
        Engine::Time::SetClock(clock);
        LoadUser();
    }
    void TearDown() override {
        Engine::NavMesh::Reset();
        UserScene::TearDown();
    }

    // A 20 x 20 walkable floor with its top at y = 0 around the origin.
    static void Floor() {
        Engine::NavMeshBuildSource floor;
        floor.shape = Engine::NavMeshBuildSourceShape::Box;
        // The box is centred on its transform: half its height of 1 above y = -0.5 puts the top at
        // 0, and x and z run from -10 to 10.
        floor.transform = Engine::Matrix4x4::Translate(Vector3(0.0f, -0.5f, 0.0f));
        floor.size = Vector3(20.0f, 1.0f, 20.0f);
        Engine::NavMeshData* data = Engine::NavMeshBuilder::BuildNavMeshData({}, {floor});
        Engine::NavMesh::AddNavMeshData(data);
    }

    DynamicUserSpawnPoint* SpawnPoint(Vector3 placedAt) {
        Engine::SceneObject* object = Engine::SceneObject::Create("Spawn point");
        object->transform().SetPositionAndRotation(placedAt, Quaternion::Euler(0.0f, 30.0f, 0.0f));
        // Kept inactive while the component is added, so that the record and the user are set
        // before the spawn point is activated. The 30 degree turn given above lets a test see
        // whether the rotation was replaced.
        object->SetActive(false);
        auto* spawn = object->AddComponent<DynamicUserSpawnPoint>();
        spawn->SetServices(record, user);
        object->SetActive(true);
        return spawn;
    }

    static void Frame() { Engine::FrameLoop::Step(0.1f); }

    std::shared_ptr<Engine::ManualClock> clock;
    std::shared_ptr<SpawnRecord> record = std::make_shared<SpawnRecord>();
};

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

} // namespace

TEST_F(DynamicUserSpawnPointTest, WithoutACourtyardLoadInTheRunTheSpawnMovesToTheOrigin) {
    DynamicUserSpawnPoint* spawn = SpawnPoint(Vector3(5.0f, 1.0f, -3.0f));
    Frame();
    ExpectNear(spawn->transform().position(), Vector3::zero(), 1e-5f);
    const Quaternion rotation = spawn->transform().rotation();
    // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1;
    // hence the absolute value.
    EXPECT_NEAR(std::abs(Quaternion::Dot(rotation, Quaternion::identity())), 1.0f, 1e-5f);
}

// Where the stored spawn lands for a head at rest above the floor, high above it, or off the mesh, at
// the user's scales; the spawn of the next scene takes it before its first frame.
TEST_F(DynamicUserSpawnPointTest, ACourtyardLoadStoresTheFloorUnderTheHeadOrTheNearestWalkablePoint) {
    const struct {
        const char* name;
        Vector3 root;
        float scale;
        bool floorUnderHead; // else the nearest walkable point
        Vector3 nearest;
    } cases[] = {
        {"standing on the floor", Vector3(3.0f, 0.0f, 2.0f), 1.0f, true, {}},
        {"scaled up, head 3.2 m up", Vector3(3.0f, 0.0f, 2.0f), 2.0f, true, {}},
        {"raised 2 m, head still within 4 m", Vector3(3.0f, 2.0f, 2.0f), 1.0f, true, {}},
        {"in mid-air 5 m up", Vector3(3.0f, 3.4f, 2.0f), 1.0f, false, Vector3(3.0f, 0.0f, 2.0f)},
        {"off the mesh's edge, far out (the mesh keeps the agent's radius from its rim)", Vector3(30.0f, 0.0f, 0.0f), 1.0f, false, Vector3(10.0f, 0.0f, 0.0f)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The mesh and the record outlive a row, so both are cleared before the floor is built
        // again.
        Engine::NavMesh::Reset();
        record->ResetSessionData();
        Floor();
        user->SetScale(c.scale);
        rig.root->transform().SetPosition(c.root);
        rig.head->transform().SetRotation(Quaternion::Euler(10.0f, 75.0f, 0.0f));
        DynamicUserSpawnPoint* first = SpawnPoint(Vector3::zero());
        Frame();

        EntityEvents::Invoke(LoadCourtyardSceneEvent{});
        // The head stands straight above the root, so the floor under it is the root.
        const Vector3 expected = c.floorUnderHead ? c.root : c.nearest;
        // The nearest point gets a wide tolerance because the mesh ends short of the floor's rim
        // at x = 10. A row with floorUnderHead set expects the root's own position, height
        // included: y = 2 in the third row.
        ExpectNear(record->SpawnPosition, expected, c.floorUnderHead ? 1e-4f : 0.7f);
        // Compares with the head's whole rotation: losing just the 10 degree pitch would give a
        // dot product of about cos 5 = 0.996, far outside the tolerance.
        EXPECT_NEAR(std::abs(Quaternion::Dot(record->SpawnRotation, rig.head->transform().rotation())), 1.0f, 1e-5f);

        // Placed away from every expected position, so a match means that it moved to the stored
        // one.
        DynamicUserSpawnPoint* next = SpawnPoint(Vector3(-7.0f, 4.0f, 1.0f));
        Frame();
        ExpectNear(next->transform().position(), record->SpawnPosition, 1e-4f);
        // Both spawn points go before the next row, whose event must be answered by its own spawn
        // point alone.
        Engine::Object::DestroyImmediate(&first->sceneObject());
        Engine::Object::DestroyImmediate(&next->sceneObject());
    }
}

TEST_F(DynamicUserSpawnPointTest, ADisabledSpawnPointOrOtherSceneEventsStoreNothing) {
    Floor();
    rig.root->transform().SetPosition(Vector3(3.0f, 0.0f, 2.0f));
    DynamicUserSpawnPoint* spawn = SpawnPoint(Vector3::zero());
    Frame();
    EntityEvents::Invoke(LoadTowerSceneEvent{});
    ExpectNear(record->SpawnPosition, Vector3::zero(), 1e-6f);
    spawn->SetEnabled(false);
    EntityEvents::Invoke(LoadCourtyardSceneEvent{TeleportEffectType::None});
    ExpectNear(record->SpawnPosition, Vector3::zero(), 1e-6f);
    // The same spawn point stores once it is enabled again, which shows that the zeros above came
    // from the event type and from being disabled, not from a broken set-up.
    spawn->SetEnabled(true);
    EntityEvents::Invoke(LoadCourtyardSceneEvent{TeleportEffectType::None});
    ExpectNear(record->SpawnPosition, Vector3(3.0f, 0.0f, 2.0f), 1e-4f);
}

} // namespace DynamicUserSpawnPointTests
