// The bloom in the game as the runner composes it: the player's camera on the flat screen's rig and on
// the headset's runs the bloom's passes after every render and publishes its brightness window; in a
// development run the console's bloom properties change it at once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameBoot.h"
#include "engine/camera/Camera.h"
#include "engine/camera/Graphics.h"
#include "engine/console/DeveloperConsole.h"
#include "engine/console/DevelopmentCommands.h"
#include "engine/math/Vector4.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "game/bloom/AlphaBloom.h"

namespace AlphaBloomBootTests {

using namespace GameTest;
using Verrin::WildWeave::Rendering::AlphaBloom;

namespace {

// Shared by both kinds of test here: the rig tests reach these helpers through
// AlphaBloomRigBootTest, the console test uses this fixture directly.
class AlphaBloomBootTest : public GameBoot {
protected:
    // Finds the camera by the bloom it carries, not by tag or name, so the rig test can check the
    // tag separately. Gives null when no camera has one, which the tests assert against before
    // using the result.
    static Engine::Camera* PlayersCamera() {
        for (Engine::Camera* camera : Engine::Camera::allCameras())
            if (camera->GetComponent<AlphaBloom>() != nullptr) return camera;
        return nullptr;
    }
    // The names of the bloom's runs for `camera` in the latest frame.
    static std::vector<std::string> BloomRuns(const Engine::Camera* camera) {
        std::vector<std::string> names;
        // Keeps the order of execution, which the tests compare along with the names. The bloom is
        // looked up only once a run's camera matches, so `camera` must carry an AlphaBloom, though
        // it may be disabled.
        for (const Engine::CommandBufferExecution& run : Engine::Graphics::commandBufferExecutions())
            if (run.camera.Get() == camera && run.buffer.Get() == camera->GetComponent<AlphaBloom>()->commandBuffer())
                names.push_back(run.bufferName);
        return names;
    }
    // Reads the global shader value rather than the component's fields, so it shows what was
    // actually published.
    static Engine::Vector4 Threshold() {
        Engine::Vector4 value;
        Engine::Shader::globals().TryGetVector(Engine::Shader::PropertyToID("_BloomThreshold"), value);
        return value;
    }
};

// On the flat screen's rig and on the headset's.
class AlphaBloomRigBootTest : public AlphaBloomBootTest, public ::testing::WithParamInterface<bool> {};

} // namespace

TEST_P(AlphaBloomRigBootTest, ThePlayersCameraBlursAndAddsItsGlowEveryFrame) {
    Boot(GetParam());
    Engine::Camera* camera = PlayersCamera();
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(camera->sceneObject().CompareTag("MainCamera"));
    EXPECT_EQ(AlphaBloom::Instance(), camera->GetComponent<AlphaBloom>());
    EXPECT_EQ(AlphaBloom::countActive(), 1);
    // Checked before any further frame. The first number is the minimum threshold: the console
    // test sets it to 0.5 and the 4 beside it stays.
    EXPECT_TRUE(Threshold().ExactlyEquals(Engine::Vector4(1, 4, 0, 0)));

    Frames(1);
    EXPECT_EQ(BloomRuns(camera), (std::vector<std::string>{"AlphaBloom", "Blur iteration 1", "AlphaBloom", "Blur iteration 1",
                                                           "Blur iteration 2", "Blur iteration 2", "Final Add Pass"}));
    // Ends up at the last run of that name; it is read before more frames are run.
    const Engine::CommandBufferExecution* add = nullptr;
    for (const Engine::CommandBufferExecution& run : Engine::Graphics::commandBufferExecutions())
        if (run.bufferName == AlphaBloom::FinalAddPassName) add = &run;
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add->commands.at(0).colorTargets.at(0).Get(), nullptr) << "onto the screen";
    EXPECT_EQ(add->commands.at(0).pass, AlphaBloom::AddPass);

    // Frame after frame the working textures come from the pool and go back to it.
    const int32_t pooled = Engine::RenderTexture::pooledTemporaryCount();
    // The count was taken after a rendered frame, so the pool already holds that frame's textures;
    // five more frames must leave it the same.
    Frames(5);
    EXPECT_EQ(Engine::RenderTexture::pooledTemporaryCount(), pooled);
}

TEST_F(AlphaBloomBootTest, TheConsolePropertiesChangeTheBloomAtOnce) {
    Boot(false, WildWeave::GameDataAssets::DefaultFolder(), {Engine::DevelopmentCommands::DevelopmentSwitch});
    Engine::DeveloperConsole::SetEnabled(true);
    Engine::Camera* camera = PlayersCamera();
    ASSERT_NE(camera, nullptr);
    AlphaBloom* bloom = camera->GetComponent<AlphaBloom>();

    EXPECT_EQ(Engine::DeveloperConsole::Execute("alphabloom.minThreshold 0.5"), Engine::ConsoleResult::Ran);
    // No frame runs between the command and this check, so the property itself has to publish the
    // new window.
    EXPECT_TRUE(Threshold().ExactlyEquals(Engine::Vector4(0.5f, 4, 0, 0)));
    EXPECT_EQ(Engine::DeveloperConsole::Execute("alphabloom.blurIterations 0"), Engine::ConsoleResult::Ran);
    EXPECT_EQ(Engine::DeveloperConsole::Execute("AlphaBloomAdd false"), Engine::ConsoleResult::Ran);
    // The list of runs changes only with a render, so both settings above take effect in this one
    // frame.
    Frames(1);
    EXPECT_EQ(BloomRuns(camera), std::vector<std::string>{"AlphaBloom"}) << "no blur, no add pass";

    EXPECT_EQ(Engine::DeveloperConsole::Execute("AlphaBloomAdd true"), Engine::ConsoleResult::Ran);
    Frames(1);
    // The blur iterations are still 0 from above, so the add pass follows the first run directly.
    EXPECT_EQ(BloomRuns(camera), (std::vector<std::string>{"AlphaBloom", "Final Add Pass"}));

    EXPECT_EQ(Engine::DeveloperConsole::Execute("alphabloom false"), Engine::ConsoleResult::Ran);
    EXPECT_FALSE(bloom->enabled());
    // Switching off publishes a window of 100 without waiting for a frame.
    EXPECT_TRUE(Threshold().ExactlyEquals(Engine::Vector4(100, 100, 0, 0))) << "no bloom left on";
    Frames(1);
    EXPECT_TRUE(BloomRuns(camera).empty());
}

// The parameter goes to Boot, false for the flat screen and true for the headset; the lambda turns
// it into a readable test name suffix.
INSTANTIATE_TEST_SUITE_P(Rigs, AlphaBloomRigBootTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Headset" : "FlatScreen"; });

} // namespace AlphaBloomBootTests
