/*
 * Tests the fade by stepping whole frames and reading the recorded GL draws, so Update, the camera
 * callback and the material look-up are exercised together. The fixture resets the shared engine,
 * render and GL state around each test and registers the material the fade looks up by name. Most
 * tests read opacity through StepAndReadDrawnAlpha, where -1 means no draw and so differs from a
 * draw at opacity 0.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/camera/Camera.h"
#include "engine/camera/GL.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/RawImage.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/ManualClock.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "packages/common/assets/AssetRegistry.h"
#include "packages/scene/fade/ScreenFade.h"

namespace {

using Engine::GL;

class ScreenFadeTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Application::Reset();
        Engine::RenderStep::Reset();
        GL::Reset();
        Engine::Log::SetEchoToStderr(false);
        // With a manual clock, time moves by the delta passed to Step and not by how fast the test
        // runs.
        Engine::Time::SetClock(std::make_shared<Engine::ManualClock>());
        material = new Engine::Material("Hidden/Fade");
        material->SetName("Screen Fade");
        // The name has to equal ScreenFade::FadeMaterialName, or no fade would draw.
        Verrin::Common::AssetRegistry::Register("Screen Fade", *material);
    }
    void TearDown() override {
        Verrin::Common::AssetRegistry::Clear();
        Engine::Application::Reset();
        Engine::RenderStep::Reset();
        GL::Reset();
    }

    // The camera goes on before the fade: OnEnable looks for it once, and a fade that finds none
    // is never called back to draw.
    static ScreenFade* MakeFade(const char* name = "Head") {
        Engine::SceneObject* object = Engine::SceneObject::Create(name);
        object->AddComponent<Engine::Camera>();
        return object->AddComponent<ScreenFade>();
    }
    // Steps one frame and answers the opacity of the fade triangle drawn in it (-1 when none).
    static float StepAndReadDrawnAlpha(float delta = 0.02f) {
        Engine::FrameLoop::Step(delta);
        if (GL::draws().empty()) return -1.0f;
        // The last draw counts when there are several. One colour is set for the whole triangle,
        // so its first vertex speaks for all three.
        return GL::draws().back().vertices.front().color.a;
    }

    Engine::Material* material = nullptr;
};

TEST_F(ScreenFadeTest, AFadeStartsAtItsFromAndMovesByAtMostAThirtiethOfASecondPerFrame) {
    // Fades run in real time: dying slows game time almost to a stop while the view darkens.
    Engine::Time::SetTimeScale(0.001f);
    ScreenFade* fade = MakeFade();
    fade->Fade(1.0f, 0.0f, 1.0f);
    // The first frame of a fade shows `from`: nothing is drawn at opacity 0.
    EXPECT_EQ(StepAndReadDrawnAlpha(0.5f), -1.0f);
    // That 0.5 s frame advanced the fade by 1/30 s only.
    EXPECT_NEAR(StepAndReadDrawnAlpha(0.5f), ScreenFade::MaxDelta, 1e-5f);
    // A frame's own delta shows only in the next one: the timer stood at 2/30 when this alpha was
    // computed, and the 0.01 is added afterwards.
    EXPECT_NEAR(StepAndReadDrawnAlpha(0.01f), ScreenFade::MaxDelta * 2, 1e-5f);
    EXPECT_TRUE(fade->IsFading());
    // Each 0.05 step counts as 1/30. The timer stands at about 0.077 here, so 28 steps carry it
    // past 1 and 40 leave a margin.
    for (int i = 0; i < 40; ++i) Engine::FrameLoop::Step(0.05f);
    EXPECT_FALSE(fade->IsFading());
    EXPECT_FLOAT_EQ(StepAndReadDrawnAlpha(), 1.0f);
}

TEST_F(ScreenFadeTest, TheTriangleCoversTheViewInBlackWithTheMaterialsFirstPass) {
    ScreenFade* fade = MakeFade();
    fade->Fade(0.0f, 0.0f, 0.6f);
    // A fatal assertion, because the lines below read the last draw, which must exist.
    ASSERT_NEAR(StepAndReadDrawnAlpha(), 0.6f, 1e-6f);
    const Engine::GLDraw& draw = GL::draws().back();
    EXPECT_EQ(draw.mode, Engine::GLMode::Triangles);
    EXPECT_EQ(draw.materialName, "Screen Fade");
    EXPECT_EQ(draw.pass, 0);
    ASSERT_EQ(draw.vertices.size(), 3u);
    EXPECT_EQ(draw.vertices[0].position, Engine::Vector3(0, 0, 0));
    EXPECT_EQ(draw.vertices[1].position, Engine::Vector3(0, 3, 0));
    EXPECT_EQ(draw.vertices[2].position, Engine::Vector3(3, 0, 0));
    EXPECT_EQ(draw.vertices[0].color.r, 0.0f);
    EXPECT_EQ(draw.camera.Get(), fade->sceneObject().GetComponent<Engine::Camera>());
}

TEST_F(ScreenFadeTest, AZeroLengthFadeShowsItsTargetAfterOneFrame) {
    ScreenFade* fade = MakeFade();
    // The starting value differs from the target, so a frame that wrongly showed it would read 1
    // instead of 0.3.
    fade->Fade(0.0f, 1.0f, 0.3f);
    EXPECT_NEAR(StepAndReadDrawnAlpha(), 0.3f, 1e-6f);
    // The same frame ends the fade: its delta of 0.02 already exceeds the total time of 0.
    EXPECT_FALSE(fade->IsFading());
    EXPECT_NEAR(fade->CurrentAlpha(), 0.3f, 1e-6f);
}

TEST_F(ScreenFadeTest, AHeldAmountWinsOverARunningFadeAndIsDrawnEvenAtZero) {
    ScreenFade* fade = MakeFade();
    // Fading from 1 to 1 keeps the computed opacity at 1, so a drawn 0 can only come from the
    // hold.
    fade->Fade(1.0f, 1.0f, 1.0f);
    fade->SetFadeAmount(0.0f);
    // Held at 0: the (invisible) triangle is still drawn, the running fade shows nothing.
    EXPECT_EQ(StepAndReadDrawnAlpha(), 0.0f);
    // A second frame shows that the hold lasts and is not used up by one draw.
    EXPECT_EQ(StepAndReadDrawnAlpha(), 0.0f);
    // The next fade releases the hold.
    fade->Fade(0.0f, 0.0f, 0.8f);
    EXPECT_NEAR(StepAndReadDrawnAlpha(), 0.8f, 1e-6f);
}

TEST_F(ScreenFadeTest, StaticFadeInAndOutBothFadeEveryEnabledFadeAsTheyAreTold) {
    ScreenFade* a = MakeFade("A");
    ScreenFade* b = MakeFade("B");
    ScreenFade* off = MakeFade("Off");
    off->SetEnabled(false);
    ScreenFade::FadeOut(1.2f, 0.0f, 1.0f);
    for (ScreenFade* f : {a, b}) EXPECT_TRUE(f->IsFading());
    EXPECT_FALSE(off->IsFading());
    // Steps of 0.02 stay below the cap. The tenth frame computes its alpha from a timer of 0.18,
    // so a 1.2 s fade reaches 0.15.
    for (int i = 0; i < 10; ++i) Engine::FrameLoop::Step(0.02f);
    const float afterOut = a->CurrentAlpha();

    // FadeIn with the same arguments does the same thing: from 0 to 1.
    ScreenFade::FadeIn(1.2f, 0.0f, 1.0f);
    // The second call restarts the timer at 0, so ten equal steps must give the same alpha again.
    for (int i = 0; i < 10; ++i) Engine::FrameLoop::Step(0.02f);
    EXPECT_FLOAT_EQ(a->CurrentAlpha(), afterOut);
    EXPECT_FLOAT_EQ(b->CurrentAlpha(), afterOut);
    // Rules out the case where the comparisons above match only because nothing moved.
    EXPECT_GT(afterOut, 0.0f);

    // A fade enabled later is not reached by the earlier call.
    off->SetEnabled(true);
    // The earlier calls wrote to the enabled fades directly and left nothing behind for later ones
    // to pick up.
    EXPECT_FALSE(off->IsFading());
    ScreenFade::SetFadeValue(0.5f);
    for (ScreenFade* f : {a, b, off}) EXPECT_EQ(f->VisibleAlpha(), 0.5f);
    ASSERT_EQ(ScreenFade::Instances().size(), 3u);
    // Enabling appends to the list, so the fade switched on last comes third.
    EXPECT_EQ(ScreenFade::Instances()[2].Get(), off);

    // Disabling takes a fade out of their reach and off its camera.
    b->SetEnabled(false);
    ScreenFade::SetFadeValue(0.9f);
    // The disabled fade keeps its former hold of 0.5, which shows that the static call passed it
    // by.
    EXPECT_EQ(b->VisibleAlpha(), 0.5f);
    EXPECT_EQ(a->VisibleAlpha(), 0.9f);
    ASSERT_EQ(ScreenFade::Instances().size(), 2u);
    Engine::FrameLoop::Step(0.02f);
    for (const Engine::GLDraw& draw : GL::draws())
        EXPECT_NE(draw.camera.Get(), b->sceneObject().GetComponent<Engine::Camera>());
    // One draw each for the two fades still enabled, both held at 0.9.
    EXPECT_EQ(GL::draws().size(), 2u);
}

TEST_F(ScreenFadeTest, TheRawImagePathTintsTheImageAndDrawsNothing) {
    ScreenFade* fade = MakeFade();
    Engine::RawImage* image = Engine::SceneObject::Create("Image")->AddComponent<Engine::RawImage>();
    image->SetColor(Engine::Color(0.2f, 0.4f, 0.6f, 1.0f));
    // The second value is the override flag; it is what turns off drawing and sends the alpha to
    // the image.
    fade->SetUIRawImage({Engine::Handle<Engine::RawImage>(image), true});
    fade->Fade(0.0f, 0.0f, 0.7f);
    EXPECT_EQ(StepAndReadDrawnAlpha(), -1.0f);
    // Red, green and blue must come through unchanged, with alpha alone going from 1 to 0.7.
    EXPECT_EQ(image->color(), Engine::Color(0.2f, 0.4f, 0.6f, 0.7f));
    fade->SetFadeAmount(0.25f);
    // The zero-length fade ended in the previous frame, so this checks that a hold reaches the
    // image with no fade running.
    Engine::FrameLoop::Step(0.02f);
    EXPECT_FLOAT_EQ(image->color().a, 0.25f);
}

TEST_F(ScreenFadeTest, WithoutTheMaterialNothingIsDrawnAndOneErrorIsLogged) {
    // Has to happen before the first draw, since a material once found is kept by handle and not
    // looked up by name again.
    Verrin::Common::AssetRegistry::Clear();
    Engine::LogCapture capture;
    ScreenFade* fade = MakeFade();
    // Held at full opacity, the fade tries to draw in every frame and so asks for the material
    // each time.
    fade->SetFadeAmount(1.0f);
    EXPECT_EQ(StepAndReadDrawnAlpha(), -1.0f);
    EXPECT_EQ(StepAndReadDrawnAlpha(), -1.0f);
    // Two frames asked for the material and failed, yet the shared flag lets only the first one
    // log.
    EXPECT_EQ(capture.Count(Engine::LogType::Error), 1u);
}

} // namespace
