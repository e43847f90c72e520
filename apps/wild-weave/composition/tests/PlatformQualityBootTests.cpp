// The platforms' quality presets in the game as the runner composes it: on the flat screen the world runs
// with the flat-screen preset (the four-light path with lights and no capsule shadows, a 50 Hz physics
// step), on a standalone headset with the headset's (the tiled path with capsule shadows, 50 Hz physics,
// the display asked for 90 Hz, foveation), also after a quality level change and in the courtyard.
#include <gtest/gtest.h>

#include <string>

#include "GameBoot.h"
#include "engine/camera/Camera.h"
#include "engine/input/HeadsetDisplay.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Shader.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "game/flow/events/SceneEvents.h"
#include "game/quality/CameraPostProcessingQuality.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/rendering/QualityManager.h"
#include "packages/rendering/forward/RealtimeLightsManager.h"
#include "packages/texture-decals/TextureDecalManager.h"

namespace PlatformQualityBootTests {

using namespace GameTest;
using Engine::HeadsetDisplay;
using Engine::QualitySettings;
using Engine::Shader;
using Verrin::Rendering::QualityLevel;
using Verrin::Rendering::QualityManager;
using Verrin::Rendering::RealtimeLightsManager;

namespace {

// Fixture for both platform tests. It holds the scene change and the headset expectations, so the
// headset test can make the same checks in two scenes. Each test calls Boot itself, because the
// platform is its argument.
class PlatformQualityBootTest : public GameBoot {
protected:
    static std::string ActiveScene() { return Engine::SceneManager::GetActiveScene()->name(); }
    // Requests the scene through the game's own load event, without a teleport effect, then steps
    // the game until the change shows. It reports no failure if the scene never comes, so the
    // caller has to check ActiveScene afterwards.
    static void GoToCourtyard() {
        Verrin::Entities::Events::EntityEvents::Invoke(
            Verrin::WildWeave::LoadCourtyardSceneEvent(Verrin::WildWeave::TeleportEffectType::None));
        // The name is read again before each frame, so the wait ends as soon as the courtyard is
        // active and gives up after 600 frames.
        for (int i = 0; i < 600 && ActiveScene() != "Courtyard"; ++i) Frames(1);
        // Lets the new scene run two frames before anything is checked in it.
        Frames(2);
    }
    // Reads only global state, so it can be called in whichever scene is active. The checks are
    // all EXPECT, so one wrong value does not hide the others.
    static void ExpectHeadsetPreset() {
        EXPECT_FLOAT_EQ(Engine::Time::fixedDeltaTime(), 1.0f / 50.0f) << "the game's physics step on every platform";
        EXPECT_TRUE(RealtimeLightsManager::IsLightsEnabled());
        EXPECT_TRUE(RealtimeLightsManager::IsShadowsEnabled());
        EXPECT_TRUE(RealtimeLightsManager::UseForwardPlus());
        EXPECT_TRUE(Verrin::TextureDecals::TextureDecalManager::IsEnabled());
        EXPECT_EQ(QualitySettings::antiAliasing(), 4);
        EXPECT_FLOAT_EQ(QualitySettings::eyeTextureResolutionScale(), 1.2f);
        EXPECT_EQ(QualitySettings::vSyncCount(), 0);
        EXPECT_EQ(QualitySettings::globalMaximumShaderLOD(), 600);
        EXPECT_FLOAT_EQ(QualitySettings::lodBias(), 0.7f);
        EXPECT_EQ(QualitySettings::skinWeights(), Engine::SkinWeights::TwoBones);
        EXPECT_EQ(HeadsetDisplay::fixedFoveatedRenderingLevel(), Engine::FixedFoveatedRenderingLevel::High);
        EXPECT_EQ(HeadsetDisplay::displayFrequency(), 90.0f);
    }
};

} // namespace

TEST_F(PlatformQualityBootTest, TheFlatScreenRunsOnItsPresetAndReappliesItAtALevelChange) {
    Boot(false);
    Frames(2);
    EXPECT_FLOAT_EQ(Engine::Time::fixedDeltaTime(), 0.02f);
    EXPECT_TRUE(RealtimeLightsManager::IsLightsEnabled());
    EXPECT_FALSE(RealtimeLightsManager::IsShadowsEnabled());
    EXPECT_FALSE(RealtimeLightsManager::UseForwardPlus()) << "no capsule shadows: the four-light path";
    EXPECT_TRUE(Shader::IsKeywordEnabled("LIGHTS_ON"));
    EXPECT_FALSE(Shader::IsKeywordEnabled("USE_FORWARD_PLUS"));
    EXPECT_FALSE(Shader::IsKeywordEnabled("CAPSULE_SHADOWS"));
    EXPECT_TRUE(Verrin::TextureDecals::TextureDecalManager::IsEnabled());
    EXPECT_EQ(QualitySettings::antiAliasing(), 2);
    EXPECT_EQ(QualitySettings::vSyncCount(), 1);
    EXPECT_EQ(QualitySettings::anisotropicFiltering(), Engine::AnisotropicFiltering::Enable);
    EXPECT_EQ(QualitySettings::globalMaximumShaderLOD(), 3000);
    auto record = Scene().Resolve<Verrin::WildWeave::Quality::PostProcessSaveData>();
    EXPECT_FALSE(record->PostProcess());
    EXPECT_FALSE(record->Bloom());
    // Counts the requests instead of reading a frequency, so even a request for the value already
    // in use would show.
    EXPECT_EQ(HeadsetDisplay::displayFrequencyRequests(), 0) << "no headset preset on the flat screen";

    // Something else changed the settings; the next level change puts the preset back.
    QualitySettings::SetAntiAliasing(8);
    // Both values now differ from the preset (8 samples against 2, tiled path on against off), so
    // the last two checks pass only if something sets them back.
    RealtimeLightsManager::SetUseForwardPlus(true);
    // Picks a level other than the current one: Low goes to High, anything else goes to Low. The
    // call is therefore a real change whatever level the game started with.
    QualityManager::SetLevel(QualityManager::Level() == QualityLevel::Low ? QualityLevel::High : QualityLevel::Low);
    Frames(1);
    EXPECT_EQ(QualitySettings::antiAliasing(), 2);
    EXPECT_FALSE(RealtimeLightsManager::UseForwardPlus());
}

TEST_F(PlatformQualityBootTest, AStandaloneHeadsetRunsOnTheHeadsetPresetInTheTowerAndTheCourtyard) {
    // Set before Boot, so the headset type is already in place when the game starts.
    Feed().headsetType = 9; // the runtime reports a second-generation standalone headset
    Boot(true);
    Frames(2);
    ExpectHeadsetPreset();
    EXPECT_TRUE(Shader::IsKeywordEnabled("USE_FORWARD_PLUS")) << "the player's camera rendered on the tiled path";
    EXPECT_TRUE(Shader::IsKeywordEnabled("CAPSULE_SHADOWS"));
    auto record = Scene().Resolve<Verrin::WildWeave::Quality::PostProcessSaveData>();
    EXPECT_FALSE(record->PostProcess());
    EXPECT_FALSE(record->Bloom());

    // Puts the physics step at 20 Hz, away from the preset's 0.02 s. The second
    // ExpectHeadsetPreset then fails unless the step is set again on the way to the courtyard.
    Engine::Time::SetFixedDeltaTime(0.05f);
    GoToCourtyard();
    // An ASSERT, so a load that timed out ends the test here and the preset is not checked in the
    // wrong scene.
    ASSERT_EQ(ActiveScene(), "Courtyard");
    ExpectHeadsetPreset();
}

} // namespace PlatformQualityBootTests
