// The camera read from a scene file.
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraFieldTables.h"
#include "engine/camera/PostProcessing.h"
#include "engine/scene/Application.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/data/SceneReader.h"

namespace CameraFieldTableTests {

using namespace Engine;

// Builds one object from scene text and reads the fields back through the components' getters. The
// layer's and the volume's values differ from their defaults (-1, false, 1 and 0), so a field that
// was not applied shows up as a failure.
TEST(CameraFiles, FieldsReachTheCamera) {
    Application::Reset();
    RegisterCameraFieldTables();
    auto plan = SceneReader::ReadScene(R"({ "objects": [ { "name": "Eye", "components": [ { "type": "Engine.Camera",
        "fields": { "fieldOfView": 75, "nearClipPlane": 0.05, "farClipPlane": 200, "depth": 1, "cullingMask": ["Default"],
                    "orthographic": true, "orthographicSize": 4, "allowHDR": false } },
        { "type": "Engine.PostProcessLayer", "fields": { "volumeLayer": ["Default"] } },
        { "type": "Engine.PostProcessVolume", "fields": { "isGlobal": true, "weight": 0.5, "priority": 2 } } ] } ] })",
                                       "camera.json");
    for (const auto& e : plan->errors()) ADD_FAILURE() << e.ToString();
    Scene& scene = SceneManager::CreateScene("Built");
    std::vector<SceneFileError> errors;
    // An assertion rather than an expectation, since the result of Find is dereferenced right
    // after and needs a built scene.
    ASSERT_TRUE(plan->Build(scene, errors));
    Camera* camera = SceneObject::Find("Eye", true)->GetComponent<Camera>();
    EXPECT_EQ(camera->fieldOfView(), 75.0f);
    EXPECT_EQ(camera->nearClipPlane(), 0.05f);
    EXPECT_EQ(camera->farClipPlane(), 200.0f);
    EXPECT_EQ(camera->depth(), 1.0f);
    // Layer names turn into mask bits: "Default" is layer 0, so the mask is 1 << 0 = 1. The layer
    // component's volumeLayer below follows the same rule.
    EXPECT_EQ(camera->cullingMask(), 1);
    EXPECT_TRUE(camera->orthographic());
    EXPECT_EQ(camera->orthographicSize(), 4.0f);
    EXPECT_FALSE(camera->allowHDR());
    // All three components sit on "Eye", so the other two are reached through the camera's object.
    auto* layer = camera->sceneObject().GetComponent<PostProcessLayer>();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->volumeLayer(), 1);
    auto* volume = camera->sceneObject().GetComponent<PostProcessVolume>();
    ASSERT_NE(volume, nullptr);
    EXPECT_TRUE(volume->isGlobal());
    EXPECT_EQ(volume->weight(), 0.5f);
    EXPECT_EQ(volume->priority(), 2.0f);
    Application::Reset();
}

} // namespace CameraFieldTableTests
