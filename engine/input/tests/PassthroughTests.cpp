/*
 * Covers what the headset reports about its surroundings: passthrough abilities, the room model
 * and notices about space components. Tests write to the runtime's feed and step a frame to latch
 * it; HeadsetSceneManager then turns the latched room into child ScenePlane objects. It loads once
 * when it starts, and again whenever LoadSceneModel is called. The layer's colour controls and
 * scene file loading are checked as well.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/input/HeadsetPassthrough.h"
#include "engine/input/HeadsetRuntime.h"
#include "engine/input/InputFieldTables.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/data/SceneReader.h"

namespace Engine {
namespace {

class PassthroughFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Application::Reset();
        HeadsetRuntime::Reset();
        Log::SetEchoToStderr(false);
    }
    void TearDown() override {
        HeadsetRuntime::Reset();
        Application::Reset();
    }
    static void Frame() { FrameLoop::Step(0.02f); }
    // A sample room of 4 by 3 with two walls. The floor is turned 90 degrees about x so that its
    // local XY plane lies flat, and the second wall is turned about y to stand at x = 2.
    static HeadsetRoom Room() {
        HeadsetRoom room;
        room.floor.size = {4, 3};
        room.floor.pose.rotation = Quaternion::Euler(90, 0, 0);
        room.ceiling.pose.position = {0, 2.5f, 0};
        room.ceiling.size = {4, 3};
        room.walls.push_back({Pose{Vector3(0, 1.25f, 1.5f), Quaternion::identity()}, {4, 2.5f}});
        room.walls.push_back({Pose{Vector3(2, 1.25f, 0), Quaternion::Euler(0, 90, 0)}, {3, 2.5f}});
        return room;
    }
};

TEST_F(PassthroughFixture, CapabilitiesAndTheColourMapFollowTheRuntime) {
    EXPECT_EQ(HeadsetRuntime::GetPassthroughCapabilityFlags(), 0u);
    // Depth is left out on purpose, so the checks below can tell a flag that was set from one that
    // was not.
    HeadsetRuntime::Feed().passthroughCapabilities = PassthroughCapabilityFlags::Passthrough | PassthroughCapabilityFlags::Color;
    EXPECT_EQ(HeadsetRuntime::GetPassthroughCapabilityFlags(), 0u) << "only the latch brings the feed in";
    Frame();
    EXPECT_NE(HeadsetRuntime::GetPassthroughCapabilityFlags() & PassthroughCapabilityFlags::Color, 0u);
    EXPECT_EQ(HeadsetRuntime::GetPassthroughCapabilityFlags() & PassthroughCapabilityFlags::Depth, 0u);

    auto* layer = SceneObject::Create("Passthrough")->AddComponent<PassthroughLayer>();
    EXPECT_FALSE(layer->colorMap().has_value());
    layer->SetColorMapControls(0.5f, -20.0f, 0.25f);
    ASSERT_TRUE(layer->colorMap().has_value());
    EXPECT_EQ(layer->colorMap()->brightness, -20.0f);
    EXPECT_FALSE(layer->colorMap()->gradient.has_value());

    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        std::function<void()> call;
    };
    // Each call breaks one rule. NaN has its own case because it compares false with both ends of
    // a range, so a plain "below or above" test would let it pass.
    const Case bad[] = {
        {"contrast above 1", [&] { layer->SetColorMapControls(1.5f, 0, 0); }},
        {"brightness below -100", [&] { layer->SetColorMapControls(0, -101, 0); }},
        {"posterize below 0", [&] { layer->SetColorMapControls(0, 0, -0.1f); }},
        {"contrast not a number", [&] { layer->SetColorMapControls(nan, 0, 0); }},
        {"unknown type", [&] { layer->SetColorMapControls(0, 0, 0, nullptr, static_cast<PassthroughColorMapType>(9)); }},
    };
    for (const Case& c : bad) {
        EXPECT_THROW(c.call(), ArgumentOutOfRangeException) << c.what;
        // The contrast must still be 0.5 from the earlier valid call, which shows that a refused
        // call leaves the stored colour map alone.
        EXPECT_EQ(layer->colorMap()->contrast, 0.5f) << c.what;
    }
}

TEST_F(PassthroughFixture, TheSceneManagerLoadsTheRoomAsPlanesWhenItStarts) {
    // The room is fed before the first frame so that it is already latched when the manager
    // starts.
    HeadsetRuntime::Feed().room = Room();
    auto* manager = SceneObject::Create("Scene Manager")->AddComponent<HeadsetSceneManager>();
    int loads = 0;
    manager->SceneModelLoadedSuccessfully().Add(Action::FromLambda(manager, [&loads] { ++loads; }));
    Frame();
    EXPECT_EQ(loads, 1);
    const RoomLayout& layout = manager->roomLayout();
    ASSERT_TRUE(layout.Floor);
    ASSERT_TRUE(layout.Ceiling);
    ASSERT_EQ(layout.Walls.size(), 2u);
    EXPECT_EQ(layout.Walls[1]->Width(), 3.0f);
    EXPECT_EQ(layout.Walls[1]->Dimensions().y, 2.5f);
    // A wall's plane is its local XY: its local x runs along the wall.
    const Transform& wall = layout.Walls[1]->transform();
    // A 90 degree turn about y carries local x from (1, 0, 0) to (0, 0, -1), so this wall runs
    // along z.
    EXPECT_NEAR((wall.rotation() * Vector3::right()).z, -1.0f, 1e-5f);
    EXPECT_NEAR(wall.position().x, 2.0f, 1e-5f);
    EXPECT_EQ(wall.parent(), &manager->transform());

    // Loading again replaces the planes; without a room nothing changes and nothing is raised.
    const Handle<ScenePlane> oldFloor = layout.Floor;
    HeadsetRuntime::Feed().room->walls.pop_back();
    // LoadSceneModel reads the latched room, so the feed's change needs this frame first.
    Frame();
    EXPECT_TRUE(manager->LoadSceneModel());
    EXPECT_TRUE(oldFloor.IsNull());
    EXPECT_EQ(manager->roomLayout().Walls.size(), 1u);
    EXPECT_EQ(loads, 2);
    HeadsetRuntime::Feed().room.reset();
    Frame();
    EXPECT_FALSE(manager->LoadSceneModel());
    // The earlier single wall is still there, since a failed load must not clear planes already in
    // the scene.
    EXPECT_EQ(manager->roomLayout().Walls.size(), 1u);
    EXPECT_EQ(loads, 2);
}

// Each plane's object is a copy of the plane template, named and placed as the plane, with one ScenePlane
// of the plane's size whether or not the template's root has one.
TEST_F(PassthroughFixture, PlanesAreMadeFromThePlaneTemplate) {
    for (const bool templateHasPlane : {false, true}) {
        SCOPED_TRACE(templateHasPlane);
        ObjectTemplate* plane = ObjectTemplate::Create("Room Plane");
        SceneObject::Create("Shadow Surface", &plane->root().transform());
        // Run both ways: the manager has to add a ScenePlane when the template lacks one and reuse
        // it when present. The count of exactly one below catches a duplicate.
        if (templateHasPlane) plane->root().AddComponent<ScenePlane>();
        HeadsetRuntime::Feed().room = Room();
        auto* manager = SceneObject::Create("Scene Manager")->AddComponent<HeadsetSceneManager>();
        manager->SetPlanePrefab(plane);
        Frame();
        const RoomLayout& layout = manager->roomLayout();
        ASSERT_EQ(layout.Walls.size(), 2u);
        const SceneObject& wall = layout.Walls[1]->sceneObject();
        EXPECT_EQ(wall.name(), "Wall 1");
        EXPECT_EQ(wall.transform().parent(), &manager->transform());
        EXPECT_NEAR(wall.transform().position().x, 2.0f, 1e-5f);
        EXPECT_NE(wall.transform().Find("Shadow Surface"), nullptr);
        std::vector<ScenePlane*> planes;
        wall.GetComponents(planes);
        EXPECT_EQ(planes.size(), 1u);
        EXPECT_EQ(layout.Walls[1]->Width(), 3.0f);
        EXPECT_NE(layout.Floor->transform().Find("Shadow Surface"), nullptr);
        // Both objects are destroyed so that the second pass begins without the first pass's
        // manager, planes or template.
        Object::DestroyImmediate(&manager->sceneObject());
        Object::DestroyImmediate(plane);
    }
}

TEST_F(PassthroughFixture, ARoomWithABadPlaneIsRefusedWithAnError) {
    auto* manager = SceneObject::Create("Scene Manager")->AddComponent<HeadsetSceneManager>();
    HeadsetRoom flat = Room();
    // Two different defects: a wall of zero width, and a ceiling at an infinite height.
    flat.walls[0].size = {0, 2.5f};
    HeadsetRoom lost = Room();
    lost.ceiling.pose.position.y = std::numeric_limits<float>::infinity();
    for (const HeadsetRoom& room : {flat, lost}) {
        HeadsetRuntime::Feed().room = room;
        Frame();
        // The capture begins after the frame, so the error it finds comes from the explicit load
        // and not from the manager's own load at start.
        LogCapture log;
        EXPECT_FALSE(manager->LoadSceneModel());
        EXPECT_TRUE(log.Contains(LogType::Error, "room model"));
        // One bad plane refuses the whole room: the floor is valid in both cases, yet it is not
        // created.
        EXPECT_FALSE(manager->roomLayout().Floor);
    }
}

TEST_F(PassthroughFixture, AnchorNoticesAreRaisedOnceByTheLatchThatTakesThem) {
    std::vector<uint64_t> seen;
    HeadsetRuntime::SpaceSetComponentStatusComplete().Add(
        Delegate<void(const SpaceSetComponentStatus&)>::FromLambda(&seen, [&seen](const SpaceSetComponentStatus& s) {
            seen.push_back(s.space);
            // The handler adds to the feed while notices are being raised. The test for space 7
            // keeps it to one extra notice, since reacting to 8 as well would feed a new one every
            // frame.
            if (s.space == 7) HeadsetRuntime::Feed().spaceComponentStatuses.push_back({8, 0, true, true});
        }));
    HeadsetRuntime::Feed().spaceComponentStatuses = {{7, 1, true, true}, {9, 1, false, false}};
    Frame();
    EXPECT_EQ(seen, (std::vector<uint64_t>{7, 9}));
    Frame(); // the notice fed from a handler comes with the next frame, and the old ones are not repeated
    EXPECT_EQ(seen, (std::vector<uint64_t>{7, 9, 8}));
    Frame();
    EXPECT_EQ(seen.size(), 3u);
}

// The passthrough scene places the layer and the scene manager from its file; a plane may be hand-placed.
TEST_F(PassthroughFixture, SceneFilesPlaceTheLayerTheManagerAndPlanes) {
    // The field tables are registered before the scene text that names these component types is
    // read.
    RegisterInputFieldTables();
    auto plan = SceneReader::ReadScene(R"({ "objects": [ { "name": "Room", "components": [
        { "type": "Engine.PassthroughLayer" }, { "type": "Engine.HeadsetSceneManager" },
        { "type": "Engine.ScenePlane", "fields": { "dimensions": [2, 3] } } ] } ] })",
                                       "room.json");
    // Every read error is reported on its own without ending the test, so one run shows all of
    // them.
    for (const auto& e : plan->errors()) ADD_FAILURE() << e.ToString();
    Scene& scene = SceneManager::CreateScene("Built");
    std::vector<SceneFileError> errors;
    ASSERT_TRUE(plan->Build(scene, errors));
    SceneObject* room = SceneObject::Find("Room", true);
    ASSERT_NE(room, nullptr);
    EXPECT_NE(room->GetComponent<PassthroughLayer>(), nullptr);
    EXPECT_NE(room->GetComponent<HeadsetSceneManager>(), nullptr);
    // The dimensions are width then height, so [2, 3] gives a height of 3.
    EXPECT_EQ(room->GetComponent<ScenePlane>()->Height(), 3.0f);
}

} // namespace
} // namespace Engine
