// The small rendering services in the game as the runner composes it: each scene's baked-light tint
// and minimum brightness reach the shader globals, the tower warms the shaders up as it starts, and the
// recording mode's camera is spawned from the shipped template and outlives a scene change.
#include <gtest/gtest.h>

#include <string>

#include "GameBoot.h"
#include "engine/camera/Camera.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderPropertySheet.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "game/flow/events/SceneEvents.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/rendering/ShaderWarmup.h"
#include "packages/rendering/VideoRecordingModeManager.h"

namespace SmallRenderingBootTests {

using namespace GameTest;
using Engine::Color;
using Engine::Shader;
using Verrin::Rendering::VideoRecordingModeManager;

namespace {

// Checks what the rendering services leave behind in global state: shader properties read back by
// name, the warm-up count, and cameras found by their template's name. Both tests boot the tower,
// check it, then travel to the courtyard, so a value or camera is seen on each side of a scene
// load. The travel helper only waits and does not fail by itself, which is why callers assert the
// active scene afterwards.
class SmallRenderingBootTest : public GameBoot {
protected:
    static float GlobalFloat(const char* name) {
        // Starts at -1, which no check expects, so a lookup that writes nothing cannot pass for
        // the 0 that several checks want.
        float value = -1.0f;
        Shader::globals().TryGetFloat(Shader::PropertyToID(name), value);
        return value;
    }
    static Color GlobalColor(const char* name) {
        Color value{-1, -1, -1, -1};
        Shader::globals().TryGetColor(Shader::PropertyToID(name), value);
        return value;
    }
    static std::string ActiveScene() { return Engine::SceneManager::GetActiveScene()->name(); }
    static void TravelToTheCourtyard() {
        Verrin::Entities::Events::EntityEvents::Invoke(Verrin::WildWeave::LoadCourtyardSceneEvent(Verrin::WildWeave::TeleportEffectType::None));
        // Gives up after 600 frames. Once the scene is active, two more frames let its components
        // run before anything is read.
        for (int i = 0; i < 600 && ActiveScene() != "Courtyard"; ++i) Frames(1);
        Frames(2);
    }
    static int SmoothCameras() {
        int count = 0;
        // The comparison is "begins with": rfind searching from position 0 can match only at the
        // start, so a spawned copy with something added to its name still counts.
        for (Engine::Camera* camera : Engine::Camera::allCameras())
            if (camera->sceneObject().name().rfind(VideoRecordingModeManager::SmoothCameraTemplate, 0) == 0) ++count;
        return count;
    }
};

} // namespace

TEST_F(SmallRenderingBootTest, EachSceneSetsItsBakedLightAndTheTowerWarmsTheShadersUp) {
    Boot(false);
    Frames(2);
    EXPECT_EQ(GlobalColor("_BakedLightMultiplier"), (Color{1.0f, 0.94f, 0.86f, 1.0f})) << "the tower's warm tint";
    // Worked out: 0.3 x 0.3 = 0.09, then 0.027, 0.0081 and 0.00243. The tolerance is tight because
    // the value itself is so small.
    EXPECT_NEAR(GlobalFloat("_MinBrightness"), 0.00243f, 1e-6f) << "0.3 to the fifth";
    EXPECT_FLOAT_EQ(GlobalFloat("_MinBrightnessSpecular"), 0.0f);
    EXPECT_FLOAT_EQ(GlobalFloat("_MinBrightnessFinal"), 0.0f);
    EXPECT_GE(Shader::warmupCount(), 1);
    EXPECT_GE(Verrin::Rendering::ShaderWarmup::WarmupDuration(), 0.0);
    // Passes with no keyword enabled too; it only rules out others.
    for (const std::string& keyword : Shader::enabledGlobalKeywords())
        EXPECT_TRUE(keyword == "USE_FORWARD_PLUS" || keyword == "LIGHTS_ON")
            << "these services set no keyword; only the tiled lighting's are on, not " << keyword;

    TravelToTheCourtyard();
    ASSERT_EQ(ActiveScene(), "Courtyard");
    // White and zero differ from the tower's values, so this shows the courtyard writes its own
    // and does not inherit the last scene's.
    EXPECT_EQ(GlobalColor("_BakedLightMultiplier"), (Color{1, 1, 1, 1}));
    EXPECT_FLOAT_EQ(GlobalFloat("_MinBrightness"), 0.0f);
}

TEST_F(SmallRenderingBootTest, TheRecordingCameraComesFromTheShippedTemplateAndOutlivesTheScene) {
    Boot(false);
    Frames(2);
    // The later counts of one mean something only from a start of zero.
    EXPECT_EQ(SmoothCameras(), 0);
    VideoRecordingModeManager::SetCamera(true);
    ASSERT_NE(VideoRecordingModeManager::SmoothCamera(), nullptr);
    EXPECT_EQ(SmoothCameras(), 1);
    // Being a root object, the camera does not depend on a parent that the scene change could take
    // away.
    EXPECT_EQ(VideoRecordingModeManager::SmoothCamera()->transform().parent(), nullptr);
    Engine::SceneObject* camera = VideoRecordingModeManager::SmoothCamera();
    VideoRecordingModeManager::SetCamera(true); // the settings switched on again
    // Switching on twice must keep the same object; the count alone would not notice a camera
    // destroyed and replaced.
    EXPECT_EQ(VideoRecordingModeManager::SmoothCamera(), camera);
    EXPECT_EQ(SmoothCameras(), 1);

    TravelToTheCourtyard();
    ASSERT_EQ(ActiveScene(), "Courtyard");
    EXPECT_EQ(SmoothCameras(), 1) << "kept across the scene load";

    VideoRecordingModeManager::SetCamera(false);
    // The count is taken a frame after switching off, which gives the camera that long to go.
    Frames(1);
    EXPECT_EQ(SmoothCameras(), 0);
    EXPECT_FALSE(VideoRecordingModeManager::IsEnabled());
}

} // namespace SmallRenderingBootTests
