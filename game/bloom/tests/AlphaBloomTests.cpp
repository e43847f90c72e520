/*
 * Renders frames through a camera that carries the bloom and checks what the engine recorded:
 * command buffer runs, the render thread's stream, shader globals, pooled textures and the copies
 * that reached Java. The fixture installs a Java machine that notes each copy's arguments;
 * MakeBloom builds the scene, and Render draws one frame and flushes the render thread before a
 * test reads anything. Expected sizes follow from the 64 x 32 screen and the bloom's defaults,
 * downsample 2 and two iterations, unless a test sets others.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/camera/Camera.h"
#include "engine/camera/Graphics.h"
#include "engine/camera/RenderThread.h"
#include "engine/console/DeveloperConsole.h"
#include "engine/console/DevelopmentCommands.h"
#include "engine/core/Log.h"
#include "engine/math/Vector4.h"
#include "engine/platform/CommandLine.h"
#include "engine/render/JavaNative.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineFixture.h"
#include "game/bloom/AlphaBloom.h"
#include "game/bloom/AlphaBloomCommands.h"
#include "packages/android-opengl/AndroidOpenGL.h"
#include "packages/native-render-events/NativeRenderEvents.h"

namespace AlphaBloomTests {

using Engine::RenderCommand;
using Engine::RenderCommandKind;
using Engine::RenderTexture;
using Verrin::Common::Range;
using Verrin::Rendering::AndroidOpenGL;
using Verrin::WildWeave::Rendering::AlphaBloom;
using Verrin::WildWeave::Rendering::AlphaBloomCommands;

namespace {

// The wrapper class's copy method; it keeps the integer arguments of each copy.
class CopyingJava final : public Engine::IJavaVirtualMachine {
public:
    int32_t AttachCurrentThread() override { return Engine::JavaNative::kOk; }
    int32_t DetachCurrentThread() override { return Engine::JavaNative::kOk; }
    // Answers only to the bridge's own class and, below, its one copy method, so a look-up under
    // another name gets null.
    Engine::jclass FindClass(std::string_view name) override { return name == AndroidOpenGL::JavaClassName ? &_class : nullptr; }
    Engine::jmethodID GetStaticMethodID(Engine::jclass, std::string_view name, std::string_view) override {
        return name == "CopyImageSubData" ? &_method : nullptr;
    }
    void CallStaticVoidMethod(Engine::jclass, Engine::jmethodID, std::span<const Engine::jvalue> args) override {
        std::vector<int32_t> ints;
        // Reads each argument as an int, which holds as long as the copy method takes nothing but
        // ints.
        for (const Engine::jvalue& v : args) ints.push_back(v.i);
        // The copies arrive on the render thread, while the vector is read by the test.
        std::lock_guard lock(_mutex);
        copies.push_back(std::move(ints));
    }
    // One entry per copy, in glCopyImageSubData's argument order: 0 is the source name, 2 the
    // source level, 6 the destination name, and 12 to 14 the width, height and depth.
    std::vector<std::vector<int32_t>> copies;

private:
    // Only their addresses matter, as non-null ids to hand out.
    int _class = 0, _method = 0;
    std::mutex _mutex;
};

Engine::Vector4 Global(const char* name) {
    Engine::Vector4 value;
    // The result is not checked: a global that was never set shows up as a failed comparison in
    // the test, not here.
    Engine::Shader::globals().TryGetVector(Engine::Shader::PropertyToID(name), value);
    return value;
}

// Narrowed to 32 bits to compare with the names in the recorded copies.
int32_t Name(const RenderTexture* texture) { return static_cast<int32_t>(texture->GetNativeTexturePtr()); }

// Sets up the Java machine and the screen for each test, and offers the helpers that build a
// bloom, draw a frame and list what ran.
class AlphaBloomTest : public EngineTesting::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        java = std::make_shared<CopyingJava>();
        // Installed before the bridge is initialized, so that the bridge's Java look-ups land in
        // CopyingJava.
        Engine::JavaNative::SetVirtualMachine(java);
        AndroidOpenGL::OnInitialize();
        Engine::Screen::SetResolution(64, 32);
    }
    void TearDown() override {
        // Flushed while the Java machine is still installed, because copies left in the queue
        // would still call it.
        Engine::RenderThread::Flush();
        Engine::JavaNative::SetVirtualMachine(nullptr);
        SetCallbackPtr(nullptr);
        Engine::DeveloperConsole::Reset();
        Engine::CommandLine::Reset();
        EngineFixture::TearDown();
    }

    // A camera with a bloom; the stereo mode is set before the bloom is made, as a headset's is.
    AlphaBloom* MakeBloom(const char* name = "Eye",
                          Engine::StereoRenderingMode stereo = Engine::StereoRenderingMode::MultiPass) {
        Engine::SceneObject* object = Engine::SceneObject::Create(name);
        // Each call points `camera` at the newest camera; a test with two blooms reaches the older
        // one through its own pointer.
        camera = object->AddComponent<Engine::Camera>();
        // MultiPass, the default here, stands for a camera without stereo.
        camera->SetStereoEnabled(stereo != Engine::StereoRenderingMode::MultiPass);
        camera->SetStereoRenderingMode(stereo);
        return object->AddComponent<AlphaBloom>();
    }
    // One frame; the runs of the bloom's command buffer, in order.
    std::vector<Engine::CommandBufferExecution> Render() {
        Frames(1);
        // The copies and passes are carried out on the render thread, so without this the lists
        // could be read before they are complete.
        Engine::RenderThread::Flush();
        std::vector<Engine::CommandBufferExecution> runs;
        // Copied out, so that a test can still read one frame's runs after drawing another.
        for (const Engine::CommandBufferExecution& run : Engine::Graphics::commandBufferExecutions()) runs.push_back(run);
        return runs;
    }
    static std::vector<std::string> Names(const std::vector<Engine::CommandBufferExecution>& runs) {
        std::vector<std::string> names;
        for (const auto& run : runs) names.push_back(run.bufferName);
        return names;
    }
    // The render thread's items of the frame: "copy" for a bridge command, else the buffer's name.
    static std::vector<std::string> Stream() {
        std::vector<std::string> items;
        for (const Engine::RenderStreamItem& item : Engine::RenderThread::stream())
            items.push_back(item.kind == Engine::RenderStreamItemKind::PluginEvent ? "copy" : item.bufferName);
        return items;
    }

    std::shared_ptr<CopyingJava> java;
    Engine::Camera* camera = nullptr; // frame-local
};

} // namespace

// Follows one frame with the default downsample and iterations from the camera's image to its
// target texture, then draws a second to see the textures reused.
TEST_F(AlphaBloomTest, AnImageStepCopiesBlursAndAddsTheGlowOverTheImage) {
    AlphaBloom* bloom = MakeBloom();
    auto* target = new RenderTexture(64, 32);
    camera->SetTargetTexture(target);
    bloom->SetBloomDistanceMultiplier(1.5f);
    bloom->SetBloomIntensity(0.75f);

    const auto runs = Render();
    // The "AlphaBloom" runs are the clears. Each of the two small textures is cleared once, before
    // it is first drawn into, so the second iteration has none. Two clears, four blur passes and
    // the add make the seven runs expected below.
    EXPECT_EQ(Stream(), (std::vector<std::string>{"copy", "copy", "AlphaBloom", "Blur iteration 1", "AlphaBloom",
                                                  "Blur iteration 1", "Blur iteration 2", "Blur iteration 2",
                                                  "Final Add Pass"}))
        << "each copy before the passes that read it";
    ASSERT_EQ(runs.size(), 7u);

    // The working texture: like the image, one sample, random writes, no depth, downsample + 4 levels made by hand.
    const RenderCommand& add = runs[6].commands[0];
    ASSERT_EQ(add.kind, RenderCommandKind::BlitFullscreen);
    // The command's source is held as a more general type, so a cast is needed to ask for mips and
    // the descriptor.
    auto* t = dynamic_cast<RenderTexture*>(add.source.Get());
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->width(), 64);
    EXPECT_EQ(t->height(), 32);
    // Downsample 2 plus 4 gives 6, below the 7 levels that 64 x 32 allows, so the cap plays no
    // part here.
    EXPECT_EQ(t->mipmapCount(), 6);
    EXPECT_FALSE(t->descriptor().autoGenerateMips);
    EXPECT_TRUE(t->descriptor().enableRandomWrite);
    EXPECT_EQ(t->descriptor().depthBufferBits, 0);
    // With automatic mips off, this one generation is what fills the level that is copied into A.
    EXPECT_EQ(t->mipGenerations(), 1);
    EXPECT_EQ(add.colorTargets[0].Get(), target);
    EXPECT_EQ(add.pass, AlphaBloom::AddPass);
    EXPECT_EQ(add.material.Get(), bloom->sheetMaterial());
    EXPECT_EQ(bloom->sheetMaterial()->shaderName(), AlphaBloom::Default2DShader);

    // The blurs: A into B, then B back into A, on 16 x 8 textures, each read with its texel size.
    const RenderCommand& horizontal = runs[1].commands[0];
    const RenderCommand& vertical = runs[3].commands[0];
    auto* a = dynamic_cast<RenderTexture*>(horizontal.source.Get());
    RenderTexture* b = horizontal.colorTargets[0].Get();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // Level 2 halves 64 x 32 twice, to 16 x 8.
    EXPECT_EQ(a->width(), 16);
    EXPECT_EQ(a->height(), 8);
    EXPECT_EQ(a->mipmapCount(), 1);
    EXPECT_EQ(vertical.source.Get(), b);
    EXPECT_EQ(vertical.colorTargets[0].Get(), a);
    EXPECT_EQ(horizontal.pass, AlphaBloom::BlurPass);
    EXPECT_TRUE(horizontal.properties.GetVector("_MainTex_TexelSize").ExactlyEquals(Engine::Vector4(1.0f / 16, 1.0f / 8, 16, 8)));
    // The clears: B before the first pass, A after the first horizontal one; colour only, to transparent.
    for (const auto& [run, cleared] : {std::pair{0, b}, std::pair{2, a}}) {
        // A clear takes two commands: the first sets the target and slice, the second clears it.
        ASSERT_EQ(runs[run].commands.size(), 2u);
        EXPECT_EQ(runs[run].commands[0].colorTargets[0].Get(), cleared);
        EXPECT_EQ(runs[run].commands[0].depthSlice, 0);
        EXPECT_TRUE(runs[run].commands[1].clearColor);
        EXPECT_FALSE(runs[run].commands[1].clearDepth);
        EXPECT_EQ(runs[run].commands[1].backgroundColor, Engine::Color(0, 0, 0, 0));
    }

    // The copies: the image into T's level 0, then T's level 2 into A.
    ASSERT_EQ(java->copies.size(), 2u);
    EXPECT_EQ(java->copies[0][6], Name(t));
    // Width, height and depth: the whole image, and one slice because the camera is not stereo.
    EXPECT_EQ((std::vector<int32_t>(java->copies[0].begin() + 12, java->copies[0].end())), (std::vector<int32_t>{64, 32, 1}));
    EXPECT_EQ(java->copies[1][0], Name(t));
    EXPECT_EQ(java->copies[1][2], 2) << "from the downsample's level";
    EXPECT_EQ(java->copies[1][6], Name(a));
    // The size of T's level 2, which is also the whole of A.
    EXPECT_EQ((std::vector<int32_t>(java->copies[1].begin() + 12, java->copies[1].end())), (std::vector<int32_t>{16, 8, 1}));

    // A global keeps only its last value, so the horizontal direction has been overwritten by now;
    // 1.5 is the distance multiplier set above.
    EXPECT_TRUE(Global("_BlurDirection").ExactlyEquals(Engine::Vector4(0, 1.5f, 0, 0))) << "the vertical pass's last";
    const Engine::ShaderPropertySheet& globals = Engine::Shader::globals();
    float intensity = 0.0f;
    int32_t mipLevel = 0;
    EXPECT_TRUE(globals.TryGetFloat(Engine::Shader::PropertyToID("_BlurIntensity"), intensity));
    EXPECT_FLOAT_EQ(intensity, 0.75f);
    EXPECT_TRUE(globals.TryGetInt(Engine::Shader::PropertyToID("_MipLevel"), mipLevel));
    // 2 + 3 = 5, the last of T's six levels, which count from 0.
    EXPECT_EQ(mipLevel, 2 + AlphaBloom::MIP_OFFSET);
    Engine::Handle<Engine::Object> glow;
    ASSERT_TRUE(globals.TryGetTexture(Engine::Shader::PropertyToID("_BlurTex"), glow));
    // After a whole number of iterations the result is back in A, so the add pass reads A and not
    // B.
    EXPECT_EQ(glow.Get(), a);
    // Returned to the pool but not destroyed, which is why the pointers can still be read.
    for (RenderTexture* texture : {t, a, b}) EXPECT_TRUE(RenderTexture::IsInPool(*texture));
    EXPECT_EQ(RenderTexture::pooledTemporaryCount(), 4) << "the three and the camera's image";

    // The next frame takes the same textures again.
    const auto again = Render();
    EXPECT_EQ(again[6].commands[0].source.Get(), t);
    // A texture not given back, or asked for with another description, would raise this count.
    EXPECT_EQ(RenderTexture::pooledTemporaryCount(), 4);
    // The test made the target with new, so it destroys it too.
    Engine::Object::DestroyImmediate(target);
}

TEST_F(AlphaBloomTest, IterationsAndTheAddSwitchShapeThePassSequence) {
    struct Case {
        int iterations;
        bool add;
        std::vector<std::string> runs;
    };
    // The first iteration costs four runs, two of them clears, and each later one two: three
    // iterations make 4 + 2 + 2 = 8. With none, one clear is still there although no blur follows.
    const std::vector<Case> cases{
        {0, true, {"AlphaBloom", "Final Add Pass"}}, // the glow is the unblurred level
        {1, true, {"AlphaBloom", "Blur iteration 1", "AlphaBloom", "Blur iteration 1", "Final Add Pass"}},
        {1, false, {"AlphaBloom", "Blur iteration 1", "AlphaBloom", "Blur iteration 1"}},
        {3, false, {"AlphaBloom", "Blur iteration 1", "AlphaBloom", "Blur iteration 1", "Blur iteration 2",
                    "Blur iteration 2", "Blur iteration 3", "Blur iteration 3"}},
    };
    AlphaBloom* bloom = MakeBloom();
    // One bloom serves all the cases, so each sets both the count and the switch rather than
    // relying on the one before.
    for (const Case& c : cases) {
        bloom->SetBlurIterations(c.iterations);
        AlphaBloom::SetAlphaBloomAdd(c.add);
        const auto runs = Render();
        EXPECT_EQ(Names(runs), c.runs) << c.iterations << (c.add ? " with" : " without") << " the add pass";
    }
    // Still the camera's image and the bloom's three after four frames with different pass counts,
    // so each path gives its textures back.
    EXPECT_EQ(RenderTexture::pooledTemporaryCount(), 4);
    EXPECT_THROW(bloom->SetBlurIterations(-1), Engine::ArgumentOutOfRangeException);
    EXPECT_THROW(bloom->SetBlurDownSample(-1), Engine::ArgumentOutOfRangeException);
    // The refused -1 left the 3 of the last case in place.
    EXPECT_EQ(bloom->blurIterations(), 3);
}

TEST_F(AlphaBloomTest, ADownsampleBeyondTheImageTakesItsLastLevel) {
    Engine::Screen::SetResolution(16, 8);
    AlphaBloom* bloom = MakeBloom();
    // Far past the end: 16 x 8 halves to 8 x 4, 4 x 2, 2 x 1 and 1 x 1, so level 4 is the last,
    // and A becomes that single texel.
    bloom->SetBlurDownSample(10);
    const auto runs = Render();
    ASSERT_EQ(runs.size(), 7u);
    auto* t = dynamic_cast<RenderTexture*>(runs[6].commands[0].source.Get());
    auto* a = dynamic_cast<RenderTexture*>(runs[1].commands[0].source.Get());
    ASSERT_NE(t, nullptr);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(t->mipmapCount(), 5) << "16 x 8 has five levels";
    EXPECT_EQ(a->width(), 1);
    EXPECT_EQ(a->height(), 1);
    // The second copy reads from level 4, not from the 10 that was asked for.
    EXPECT_EQ(java->copies.at(1)[2], 4);
}

TEST_F(AlphaBloomTest, ASingleArrayStereoCameraDrawsEveryPassIntoBothSlices) {
    AlphaBloom* bloom = MakeBloom("Eye", Engine::StereoRenderingMode::SinglePassInstanced);
    // Read before any frame is drawn, to show that an array camera's sheet does not wait for the
    // first pass.
    Engine::Material* sheet = bloom->sheetMaterial();
    ASSERT_NE(sheet, nullptr) << "made at creation for an array camera";
    EXPECT_EQ(sheet->shaderName(), AlphaBloom::DefaultArrayShader);
    EXPECT_TRUE(sheet->IsKeywordEnabled(AlphaBloom::StereoKeyword));

    const auto runs = Render();
    ASSERT_EQ(runs.size(), 7u);
    for (const auto& run : runs) {
        if (run.bufferName == AlphaBloom::CommandBufferName) {
            // Set target and clear, once per slice: commands 0 and 1 for slice 0, 2 and 3 for
            // slice 1.
            ASSERT_EQ(run.commands.size(), 4u);
            EXPECT_EQ(run.commands[0].depthSlice, 0);
            EXPECT_EQ(run.commands[2].depthSlice, 1);
            EXPECT_TRUE(run.commands[3].clearColor);
            continue;
        }
        // One instanced draw covers both slices, so a pass needs no second command.
        ASSERT_EQ(run.commands.size(), 1u);
        EXPECT_EQ(run.commands[0].blitMode, Engine::FullscreenBlitMode::Instanced) << run.bufferName;
        // The camera has no target texture, so the final pass draws to the screen, a null target
        // with no depth to ask for; the 2 lets that run through.
        EXPECT_EQ(run.commands[0].colorTargets[0].Get() == nullptr ? 2 : run.commands[0].colorTargets[0].Get()->volumeDepth(), 2);
    }
    // The last argument of a copy is its depth.
    EXPECT_EQ(java->copies.at(0).back(), 2) << "both slices copied";
    EXPECT_EQ(java->copies.at(1).back(), 2);

    // Double-wide: each pass draws the left eye, then the right.
    AlphaBloom* wide = MakeBloom("Wide", Engine::StereoRenderingMode::SinglePass);
    ASSERT_NE(wide, nullptr);
    // Takes the first camera away with its bloom, so that the runs below are the wide bloom's
    // alone; it goes only now, after the second bloom was made beside it.
    Engine::Object::DestroyImmediate(&bloom->sceneObject());
    const auto wideRuns = Render();
    // The count of runs is the same as for the array camera; what doubles is the draws inside a
    // pass, one for each eye.
    ASSERT_EQ(wideRuns.size(), 7u);
    const auto& final = wideRuns.back().commands;
    ASSERT_EQ(final.size(), 2u);
    EXPECT_EQ(final[0].blitMode, Engine::FullscreenBlitMode::DoubleWide);
    EXPECT_EQ(final[0].eye, 0);
    EXPECT_EQ(final[1].eye, 1);
    // The shader follows the camera's own stereo mode, even though the bloom that existed first
    // used the array shader.
    EXPECT_EQ(wide->sheetMaterial()->shaderName(), AlphaBloom::Default2DShader);
}

TEST_F(AlphaBloomTest, TheThresholdIsPublishedWhileABloomIsOnAndPutOutOfReachWhenTheLastGoes) {
    const Engine::Vector4 outOfReach(100, 100, 0, 0);
    AlphaBloom* first = MakeBloom("First");
    EXPECT_TRUE(Global("_BloomThreshold").ExactlyEquals(Engine::Vector4(1, 4, 0, 0)));
    // The setters only store, so the global still holds (1, 4) until the second bloom is made,
    // takes over these settings and publishes (2, 5).
    first->SetBloomThreshold(Range(2, 5));
    first->SetBlurIterations(3);
    first->Set2DShader("Hidden/Other");
    AlphaBloom* second = MakeBloom("Second");
    EXPECT_EQ(second->bloomThreshold(), Range(2, 5)) << "the first bloom's settings";
    EXPECT_EQ(second->blurIterations(), 3);
    EXPECT_EQ(second->twoDShader(), "Hidden/Other");
    EXPECT_EQ(AlphaBloom::countActive(), 2);

    first->SetEnabled(false);
    EXPECT_EQ(AlphaBloom::countActive(), 1);
    EXPECT_TRUE(Global("_BloomThreshold").ExactlyEquals(Engine::Vector4(2, 5, 0, 0))) << "one of two gone: kept";
    // The first bloom is disabled but still exists; the window moves out of reach because no
    // enabled bloom is left, not because none exists.
    Engine::Object::DestroyImmediate(&second->sceneObject());
    EXPECT_EQ(AlphaBloom::countActive(), 0);
    EXPECT_TRUE(Global("_BloomThreshold").ExactlyEquals(outOfReach));
    // Enabling publishes the stored window again, which had survived being switched off.
    first->SetEnabled(true);
    EXPECT_TRUE(Global("_BloomThreshold").ExactlyEquals(Engine::Vector4(2, 5, 0, 0)));
}

TEST_F(AlphaBloomTest, TheConsolePropertiesReadAndWriteTheScenesBloom) {
    // The commands belong to development runs, so the switch and the console are set before they
    // are registered.
    Engine::CommandLine::SetCommandLineArgs({"wild-weave", Engine::DevelopmentCommands::DevelopmentSwitch});
    Engine::DeveloperConsole::SetEnabled(true);
    ASSERT_TRUE(AlphaBloomCommands::RegisterConsoleCommands());
    std::vector<std::string> lines;
    Engine::DeveloperConsole::lineWritten().Add(
        Engine::Delegate<void(const std::string&)>::FromLambda(&lines, [&lines](const std::string& line) { lines.push_back(line); }));
    auto run = [](const char* line) { return Engine::DeveloperConsole::Execute(line); };

    // A missing bloom is answered with a printed line and not an exception, so the command still
    // counts as run.
    EXPECT_EQ(run("alphabloom.minThreshold 0.5"), Engine::ConsoleResult::Ran);
    EXPECT_EQ(lines.back(), AlphaBloomCommands::NoInstanceLine);
    EXPECT_EQ(run("AlphaBloomAdd false"), Engine::ConsoleResult::Ran) << "type-wide: needs no bloom";
    EXPECT_FALSE(AlphaBloom::AlphaBloomAdd());
    EXPECT_EQ(lines.back(), "AlphaBloomAdd = False");
    // The switch belongs to the type and not to a bloom, so it is put back by hand.
    AlphaBloom::SetAlphaBloomAdd(true);

    AlphaBloom* bloom = MakeBloom();
    EXPECT_EQ(run("alphabloom.minThreshold 0.5"), Engine::ConsoleResult::Ran);
    EXPECT_TRUE(Global("_BloomThreshold").ExactlyEquals(Engine::Vector4(0.5f, 4, 0, 0))) << "republished at once";
    EXPECT_EQ(run("alphabloom.maxThreshold 6"), Engine::ConsoleResult::Ran);
    // Setting one end keeps the other: the 0.5 from the command before is still there.
    EXPECT_TRUE(Global("_BloomThreshold").ExactlyEquals(Engine::Vector4(0.5f, 6, 0, 0)));
    EXPECT_EQ(run("alphabloom.maxThreshold"), Engine::ConsoleResult::Ran);
    EXPECT_EQ(lines.back(), "alphabloom.maxThreshold = 6");

    // The downsample takes effect at the next image step.
    EXPECT_EQ(run("alphabloom.downsample 1"), Engine::ConsoleResult::Ran);
    // The command only stored the value; the copy that uses it comes with the next frame.
    EXPECT_TRUE(java->copies.empty());
    Render();
    // The second copy is the one from T into A, and its source level is now 1.
    EXPECT_EQ(java->copies.at(1)[2], 1);
    for (const char* line : {"alphabloom.blurIterations 4", "alphabloom.intensity 2.5", "alphabloom.distanceMultiplier 3"})
        EXPECT_EQ(run(line), Engine::ConsoleResult::Ran) << line;
    EXPECT_EQ(bloom->blurIterations(), 4);
    EXPECT_FLOAT_EQ(bloom->bloomIntensity(), 2.5f);
    EXPECT_FLOAT_EQ(bloom->bloomDistanceMultiplier(), 3.0f);

    // Bad values change nothing.
    for (const char* line : {"alphabloom.downsample -1", "alphabloom.blurIterations two", "alphabloom.intensity NaN",
                             "alphabloom maybe", "alphabloom.minThreshold 1 2"})
        EXPECT_EQ(run(line), Engine::ConsoleResult::Failed) << line;
    // The five lines fail for different reasons: a number below 0, a word that is no number, a
    // value that is not finite, a word that is no switch, and two words where one is the most. The
    // values still stand as the accepted commands left them.
    EXPECT_EQ(bloom->blurDownSample(), 1);
    EXPECT_EQ(bloom->blurIterations(), 4);
    EXPECT_FLOAT_EQ(bloom->bloomIntensity(), 2.5f);
    EXPECT_TRUE(bloom->enabled());

    EXPECT_EQ(run("alphabloom false"), Engine::ConsoleResult::Ran);
    EXPECT_FALSE(bloom->enabled());
    // This was the only enabled bloom, so switching it off through the console moves the window
    // out of reach just as SetEnabled does.
    EXPECT_TRUE(Global("_BloomThreshold").ExactlyEquals(Engine::Vector4(100, 100, 0, 0)));
    EXPECT_EQ(lines.back(), "alphabloom = False");
    EXPECT_EQ(Names(Render()), std::vector<std::string>{}) << "a disabled bloom draws nothing";
}

} // namespace AlphaBloomTests
