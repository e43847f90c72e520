/*
 * Runs cameras, immediate draws, image effects, visibility and recorders through whole frames and
 * checks what each frame left behind. CameraFixture resets the application, the render step and GL
 * around each test. A test then builds its cameras, hooks callbacks that append to one shared call
 * list, steps the frame loop and compares the list or the recorded state. RecordsFixture adds two
 * cameras that each draw a line, for the tests that count history over many frames.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/camera/GL.h"
#include "engine/camera/RenderRecorder.h"
#include "engine/base/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/ManualClock.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace Engine {
namespace {

// One list for the whole program, so callbacks of different objects land in a single order. SetUp
// empties it, which keeps one test's entries out of the next. Its address also serves as
// FromLambda's first argument for callbacks tied to no particular object.
std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

class LateRecorder : public SceneComponent {
public:
    void LateUpdate() override { Calls().push_back("LateUpdate"); }
};

class CameraFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Application::Reset();
        RenderStep::Reset();
        GL::Reset();
        Log::SetEchoToStderr(false);
        Time::SetClock(std::make_shared<ManualClock>());
        Calls().clear();
    }
    void TearDown() override {
        Application::Reset();
        RenderStep::Reset();
        GL::Reset();
    }
    static Camera* MakeCamera(const std::string& name, float depth) {
        auto* camera = SceneObject::Create(name)->AddComponent<Camera>();
        camera->SetDepth(depth);
        return camera;
    }
    // Makes a callback that logs "what:camera", for example "pre:Eye". The text is captured by
    // value because the delegate outlives this call.
    static Delegate<void(Camera&)> Note(const std::string& what) {
        return Delegate<void(Camera&)>::FromLambda(&Calls(), [what](Camera& c) { Calls().push_back(what + ":" + c.sceneObject().name()); });
    }
};

// The cameras are created out of depth order, so the expected list can only come from sorting: Eye
// at -1 goes before UI at 10, and the disabled one is left out. Each camera's own lists run inside
// the global pre and post callbacks, and onBeforeRender fires once for the step, not once per
// camera.
TEST_F(CameraFixture, CamerasRenderByDepthAfterTheLateCallbacks) {
    Camera* ui = MakeCamera("UI", 10.0f);
    Camera* eye = MakeCamera("Eye", -1.0f);
    Camera* off = MakeCamera("Off", 0.0f);
    off->SetEnabled(false);
    SceneObject::Create("Late")->AddComponent<LateRecorder>();
    Camera::onBeforeRender().Add(Action::FromLambda(&Calls(), [] { Calls().push_back("beforeRender"); }));
    Camera::onPreRender().Add(Note("pre"));
    Camera::onPostRender().Add(Note("post"));
    eye->beforeRender().Add(Note("before"));
    eye->afterRender().Add(Note("after"));

    FrameLoop::Step(0.02f);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"LateUpdate", "beforeRender", "pre:Eye", "before:Eye", "after:Eye",
                                                 "post:Eye", "pre:UI", "post:UI"}));
    ASSERT_EQ(RenderStep::frameRenders().size(), 2u);
    EXPECT_EQ(RenderStep::frameRenders()[0].cameraName, "Eye");
    // Frames count from 1 after a reset, so the first step is frame 1.
    EXPECT_EQ(RenderStep::frameRenders()[1].frame, 1);
    EXPECT_EQ(ui->renderCount(), 1);
    EXPECT_EQ(off->renderCount(), 0);
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{eye, ui}));
    // A current camera exists only while one is rendering; after the step it is null again.
    EXPECT_EQ(Camera::current(), nullptr);
}

// The step keeps its lists from frame to frame; what it renders still follows every change between.
TEST_F(CameraFixture, TheRenderOrderFollowsCamerasComingGoingAndMoving) {
    // Steps one frame and returns the cameras' names in the order they rendered, so each check
    // below covers exactly one more frame.
    auto rendered = [] {
        FrameLoop::Step(0.02f);
        std::vector<std::string> names;
        for (const CameraRender& render : RenderStep::frameRenders()) names.push_back(render.cameraName);
        return names;
    };
    Camera* a = MakeCamera("A", 1.0f);
    Camera* b = MakeCamera("B", 0.0f);
    EXPECT_EQ(rendered(), (std::vector<std::string>{"B", "A"}));
    Camera* c = MakeCamera("C", 0.5f);
    MakeCamera("D", 0.0f); // ties with B, enabled after it
    EXPECT_EQ(rendered(), (std::vector<std::string>{"B", "D", "C", "A"}));
    b->SetEnabled(false);
    // Depths are now A -1, D 0 and C 0.5, with B disabled, which gives A, D, C.
    a->SetDepth(-1.0f);
    EXPECT_EQ(rendered(), (std::vector<std::string>{"A", "D", "C"}));
    Object::DestroyImmediate(&c->sceneObject());
    b->SetEnabled(true); // enabled again: after D among equals
    EXPECT_EQ(rendered(), (std::vector<std::string>{"A", "D", "B"}));
    EXPECT_EQ(Camera::allCameras().size(), 3u);

    // A step run from a callback renders on its own, and the outer step goes on with its cameras.
    bool nested = false;
    // The inner run renders A again and so calls this lambda a second time; the flag makes that
    // call return and stops the recursion after one level.
    a->afterRender().Add(Delegate<void(Camera&)>::FromLambda(a, [&nested](Camera&) {
        if (nested) return;
        nested = true;
        RenderStep::Run();
    }));
    const int64_t before = b->renderCount();
    FrameLoop::Step(0.02f);
    EXPECT_TRUE(nested);
    // B renders once in the nested run and once when the outer step reaches it, hence two more.
    EXPECT_EQ(b->renderCount(), before + 2);
}

// An image effect that notes what it was handed; it may throw or switch the effect after it off.
class NotingEffect : public SceneComponent, public IImageEffect {
public:
    // Everything is noted before the throw, so a failing effect still leaves its record. The
    // descriptor is copied during the call because the source image goes back to the pool
    // afterwards.
    void OnRenderImage(RenderTexture& source, RenderTexture* destination) override {
        sources.emplace_back(&source);
        destinations.emplace_back(destination);
        descriptors.push_back(source.descriptor());
        if (!note.empty()) Calls().push_back(note);
        if (disableNext != nullptr) disableNext->SetEnabled(false);
        if (fail) throw InvalidOperationException("effect failed");
    }
    std::vector<Handle<RenderTexture>> sources, destinations;
    std::vector<RenderTextureDescriptor> descriptors;
    std::string note;
    SceneComponent* disableNext = nullptr; // frame-local
    bool fail = false;
};

// The chain is camera image, first effect, pooled image, second effect, target. The disabled
// effect between them is skipped, and the first effect's exception costs one log entry without
// breaking the chain.
TEST_F(CameraFixture, ImageEffectsChainTheCamerasImageIntoItsTargetAfterItsAfterRenderList) {
    Camera* camera = MakeCamera("Eye", 0.0f);
    auto* target = new RenderTexture(64, 32);
    camera->SetTargetTexture(target);
    camera->SetAllowHDR(false);
    auto* first = camera->sceneObject().AddComponent<NotingEffect>();
    auto* off = camera->sceneObject().AddComponent<NotingEffect>();
    off->SetEnabled(false);
    auto* second = camera->sceneObject().AddComponent<NotingEffect>();
    first->note = "first";
    second->note = "second";
    first->fail = true; // logged; the chain goes on
    camera->afterRender().Add(Note("after"));
    Camera::onPostRender().Add(Note("post"));
    LogCapture log;

    FrameLoop::Step(0.02f);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"after:Eye", "first", "second", "post:Eye"}));
    EXPECT_TRUE(off->sources.empty());
    ASSERT_EQ(first->sources.size(), 1u);
    ASSERT_EQ(second->sources.size(), 1u);
    // The image takes its 64 x 32 size from the target texture, and its ARGB32 format from HDR
    // being switched off above.
    EXPECT_EQ(first->descriptors[0].width, 64);
    EXPECT_EQ(first->descriptors[0].height, 32);
    EXPECT_EQ(first->descriptors[0].colorFormat, RenderTextureFormat::ARGB32);
    EXPECT_NE(first->destinations[0].Get(), nullptr);
    EXPECT_EQ(first->destinations[0], second->sources[0]) << "the first effect's result feeds the second";
    EXPECT_EQ(second->destinations[0].Get(), target);
    // Both source images are back in the pool once the step is over; only the target outlives it.
    EXPECT_TRUE(RenderTexture::IsInPool(*first->sources[0].Get()));
    EXPECT_TRUE(RenderTexture::IsInPool(*second->sources[0].Get()));
    EXPECT_EQ(log.Count(LogType::Exception), 1u);

    // The second switched off by the first: skipped, and from the next frame on the first writes into the
    // target itself; the image it wrote for the second went back to the pool.
    first->fail = false;
    first->disableNext = second;
    // When the first effect is called, the second is still enabled, so the first has already been
    // given a pooled image as its destination. The switch-off therefore changes where it writes
    // only in the step after this one.
    FrameLoop::Step(0.02f);
    EXPECT_EQ(second->sources.size(), 1u);
    EXPECT_TRUE(RenderTexture::IsInPool(*first->destinations.back().Get()));
    FrameLoop::Step(0.02f);
    EXPECT_EQ(first->destinations.back().Get(), target);
    Object::DestroyImmediate(target);
}

// On a 100 x 50 screen, SinglePass puts both eyes side by side, 2 * 100 = 200 wide, while the
// instanced and multiview modes keep the width and use an array of 2 slices. MultiPass keeps the
// plain shape, and so does a camera with stereo off, whatever its mode says.
TEST_F(CameraFixture, AStereoCamerasImageHasTheShapeOfItsStereoMode) {
    Camera* camera = MakeCamera("Eye", 0.0f);
    Screen::SetResolution(100, 50);
    struct Case {
        bool stereo;
        StereoRenderingMode mode;
        int width, depth;
        TextureDimension dimension;
    };
    for (const Case& c : {Case{false, StereoRenderingMode::SinglePassInstanced, 100, 1, TextureDimension::Tex2D},
                          Case{true, StereoRenderingMode::MultiPass, 100, 1, TextureDimension::Tex2D},
                          Case{true, StereoRenderingMode::SinglePass, 200, 1, TextureDimension::Tex2D},
                          Case{true, StereoRenderingMode::SinglePassInstanced, 100, 2, TextureDimension::Tex2DArray},
                          Case{true, StereoRenderingMode::SinglePassMultiview, 100, 2, TextureDimension::Tex2DArray}}) {
        camera->SetStereoEnabled(c.stereo);
        camera->SetStereoRenderingMode(c.mode);
        const RenderTextureDescriptor d = camera->imageDescriptor();
        EXPECT_EQ(d.width, c.width) << static_cast<int>(c.mode);
        EXPECT_EQ(d.height, 50);
        EXPECT_EQ(d.volumeDepth, c.depth);
        EXPECT_EQ(d.dimension, c.dimension);
        EXPECT_EQ(d.colorFormat, RenderTextureFormat::ARGBHalf) << "HDR by default";
        EXPECT_NO_THROW(RenderTexture::CheckDescriptor(d));
    }
    EXPECT_THROW(camera->SetStereoRenderingMode(static_cast<StereoRenderingMode>(4)), ArgumentOutOfRangeException);
    // The refused value changed nothing: the mode is still the one set by the last case of the
    // loop.
    EXPECT_EQ(camera->stereoRenderingMode(), StereoRenderingMode::SinglePassMultiview);
}

// "First" goes by depth, not by creation or tagging. B is created and tagged after A, but its
// depth of 1 comes before A's 5, so it takes over as main until it is destroyed.
TEST_F(CameraFixture, MainCameraIsTheFirstTaggedOneAndMayBeAbsent) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* a = MakeCamera("A", 5.0f);
    Camera* b = MakeCamera("B", 1.0f);
    a->sceneObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), a);
    b->sceneObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), b);
    Object::DestroyImmediate(&b->sceneObject());
    EXPECT_EQ(Camera::main(), a);
}

TEST_F(CameraFixture, ImmediateDrawsAfterACameraRenderedAreRecordedAgainstIt) {
    Camera* eye = MakeCamera("Head", 0.0f);
    auto* fade = new Material("Hidden/Fade");
    fade->SetName("Screen Fade");
    // Draws a fade the way game code would: set the pass, switch to an orthographic projection,
    // send one triangle, then restore the matrices. Within the 0..1 square, the triangle's long
    // edge x + y = 3 lies beyond the far corner (1, 1), so the square is covered.
    eye->afterRender().Add(Delegate<void(Camera&)>::FromLambda(fade, [fade](Camera&) {
        GL::SetPass(*fade, 0);
        GL::PushMatrix();
        GL::LoadOrtho();
        GL::Begin(GLMode::Triangles);
        // The colour applies to the vertices that follow it, so it has to be set before the first
        // one.
        GL::Color(Color(0, 0, 0, 0.25f));
        GL::Vertex3(0, 0, 0);
        GL::Vertex3(0, 3, 0);
        GL::Vertex3(3, 0, 0);
        GL::End();
        GL::PopMatrix();
    }));
    FrameLoop::Step(0.02f);
    ASSERT_EQ(GL::draws().size(), 1u);
    const GLDraw& draw = GL::draws()[0];
    EXPECT_EQ(draw.mode, GLMode::Triangles);
    ASSERT_EQ(draw.vertices.size(), 3u);
    EXPECT_EQ(draw.vertices[1].position, Vector3(0, 3, 0));
    EXPECT_EQ(draw.vertices[2].color, Color(0, 0, 0, 0.25f));
    // The record carries the name given by SetName, not the shader's name "Hidden/Fade".
    EXPECT_EQ(draw.materialName, "Screen Fade");
    EXPECT_EQ(draw.pass, 0);
    EXPECT_EQ(draw.camera.Get(), eye);
    // The draw keeps the projection that was in force when it was issued, although PopMatrix has
    // restored the identity since.
    EXPECT_EQ(draw.projection, Matrix4x4::Ortho(0, 1, 0, 1, -1, 100));
    EXPECT_EQ(GL::projection(), Matrix4x4::identity()); // popped
    Object::DestroyImmediate(fade);
}

TEST_F(CameraFixture, MisuseIsAnErrorAndFailingCallbacksAreLogged) {
    EXPECT_THROW(GL::Vertex3(0, 0, 0), InvalidOperationException);
    EXPECT_THROW(GL::End(), InvalidOperationException);
    EXPECT_THROW(GL::PopMatrix(), InvalidOperationException);
    GL::Begin(GLMode::Lines);
    // A refused second Begin leaves the first one open, which is why the vertex and the End that
    // follow still belong to it.
    EXPECT_THROW(GL::Begin(GLMode::Lines), InvalidOperationException);
    GL::Vertex3(0, 0, 0);
    LogCapture capture;
    GL::End(); // one vertex is no line
    EXPECT_TRUE(capture.Contains(LogType::Error, "does not fit its mode"));
    // The misfit is logged as an error, yet the draw is recorded all the same.
    EXPECT_EQ(GL::draws().size(), 1u);

    Camera* a = MakeCamera("A", 0.0f);
    Camera* b = MakeCamera("B", 1.0f);
    EXPECT_THROW(a->SetFieldOfView(0.0f), ArgumentOutOfRangeException);
    EXPECT_THROW(a->SetClipPlanes(1.0f, 0.5f), ArgumentOutOfRangeException);
    EXPECT_THROW(Screen::SetResolution(0, 10), ArgumentOutOfRangeException);
    // The exception is caught and logged by the step, and A still counts as rendered below.
    a->beforeRender().Add(Delegate<void(Camera&)>::FromLambda(a, [](Camera&) { throw InvalidOperationException("broken"); }));
    // A camera destroyed while the step runs is skipped, not touched.
    a->afterRender().Add(Delegate<void(Camera&)>::FromLambda(b, [b](Camera&) { Object::DestroyImmediate(&b->sceneObject()); }));
    FrameLoop::Step(0.02f);
    EXPECT_TRUE(capture.Contains(LogType::Exception, "broken"));
    EXPECT_EQ(a->renderCount(), 1);
    // Only A's render is listed: B was due next at depth 1 but was destroyed by A's after-render
    // callback.
    EXPECT_EQ(RenderStep::frameRenders().size(), 1u);
}

// Two cameras, each drawing one line after it renders.
class RecordsFixture : public CameraFixture {
protected:
    // Base set-up comes first, since its resets would otherwise hit the cameras made here. Both
    // cameras have depth 0, so the tie is settled by creation order: Eye, then Map. Each frame
    // therefore adds two renders and two draws, the figure that the counts in these tests build
    // on.
    void SetUp() override {
        CameraFixture::SetUp();
        line = new Material("Unlit");
        line->SetName("Line");
        for (const char* name : {"Eye", "Map"}) {
            MakeCamera(name, 0.0f)->afterRender().Add(Delegate<void(Camera&)>::FromLambda(line, [this](Camera&) {
                GL::SetPass(*line, 0);
                GL::Begin(GLMode::Lines);
                GL::Vertex3(0, 0, 0);
                GL::Vertex3(1, 0, 0);
                GL::End();
            }));
        }
    }
    // The callbacks hold a plain pointer to the material. No frame runs between destroying it and
    // the base reset, so none of them is called with it gone.
    void TearDown() override {
        Object::DestroyImmediate(line);
        CameraFixture::TearDown();
    }
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) FrameLoop::Step(0.02f);
    }
    Material* line = nullptr;
};

TEST_F(RecordsFixture, WithoutARecorderOnlyTheLatestFrameIsKept) {
    Frames(1);
    ASSERT_EQ(RenderStep::frameRenders().size(), 2u);
    ASSERT_EQ(GL::draws().size(), 2u);
    Frames(500);
    // A long run holds no more than one frame's worth.
    ASSERT_EQ(RenderStep::frameRenders().size(), 2u);
    ASSERT_EQ(GL::draws().size(), 2u);
    for (const CameraRender& r : RenderStep::frameRenders()) EXPECT_EQ(r.frame, Time::frameCount());
    for (const GLDraw& d : GL::draws()) EXPECT_EQ(d.frame, Time::frameCount());
    EXPECT_EQ(RenderStep::frameRenders()[1].cameraName, "Map");

    // A frame that draws nothing leaves nothing drawn.
    for (Camera* c : Camera::allCameras()) c->SetEnabled(false);
    // The lists are replaced even when no camera is left to render, so the previous frame's two
    // entries do not linger.
    Frames(1);
    EXPECT_TRUE(RenderStep::frameRenders().empty());
    EXPECT_TRUE(GL::draws().empty());
}

TEST_F(RecordsFixture, ARecorderKeepsTheHistoryUpToItsCapacityAndCountsTheRest) {
    Frames(3); // before the recorder: not in its history
    RenderRecorder recorder(8);
    Frames(3);
    // Three frames of two cameras make 6 entries, still under the capacity of 8. The first is from
    // frame 4, as frames 1 to 3 ran before the recorder was attached.
    ASSERT_EQ(recorder.renders().size(), 6u);
    EXPECT_EQ(recorder.renders().front().frame, 4);
    EXPECT_EQ(recorder.renders().front().cameraName, "Eye");
    EXPECT_EQ(recorder.draws().size(), 6u);
    EXPECT_EQ(recorder.droppedRenders(), 0);

    Frames(200);
    ASSERT_EQ(recorder.renders().size(), 8u);
    ASSERT_EQ(recorder.draws().size(), 8u);
    // 203 recorded frames times 2 renders make 406; the last 8 are kept and the other 398 are
    // counted as dropped.
    EXPECT_EQ(recorder.droppedRenders(), 406 - 8);
    EXPECT_EQ(recorder.droppedDraws(), 406 - 8);
    // The newest stay, oldest first.
    EXPECT_EQ(recorder.renders().front().frame, Time::frameCount() - 3);
    EXPECT_EQ(recorder.renders().back().frame, Time::frameCount());
    EXPECT_EQ(recorder.draws().back().camera.Get()->sceneObject().name(), "Map");
    EXPECT_EQ(recorder.draws().back().materialName, "Line");

    {
        // Recorders nest; each sees what happens while it lives.
        RenderRecorder inner(1);
        Frames(1);
        EXPECT_EQ(inner.renders().size(), 1u);
        EXPECT_EQ(inner.droppedRenders(), 1);
    }
    EXPECT_EQ(recorder.droppedRenders(), 408 - 8);
    recorder.Clear();
    EXPECT_TRUE(recorder.renders().empty());
    EXPECT_TRUE(recorder.draws().empty());
    EXPECT_EQ(recorder.droppedDraws(), 0);
    // The constructor throws before it attaches, so no trace of this recorder stays in the list.
    EXPECT_THROW(RenderRecorder(0), ArgumentOutOfRangeException);
}

TEST_F(CameraFixture, PixelSizeFollowsTheScreenAndTheViewport) {
    Camera* c = MakeCamera("C", 0.0f);
    Screen::SetResolution(1000, 500);
    // Half the width and the full height of 1000 x 500 give 500 x 500 pixels, and so an aspect of
    // 1.
    c->SetRect(Rect(0.0f, 0.0f, 0.5f, 1.0f));
    EXPECT_EQ(c->pixelWidth(), 500);
    EXPECT_EQ(c->pixelHeight(), 500);
    EXPECT_FLOAT_EQ(c->aspect(), 1.0f);
    c->SetEventMask(0);
    EXPECT_EQ(c->eventMask(), 0);
    // A point one metre in front of the camera lies at z = -1 in camera space.
    c->transform().SetPosition(Vector3(0, 0, 5));
    // The camera stands at z = 5, so world z = 6 is one unit ahead of it. Camera space looks down
    // -z, which turns that distance into -1.
    const Vector4 p = c->worldToCameraMatrix() * Vector4(0, 0, 6, 1);
    EXPECT_NEAR(p.z, -1.0f, 1e-5f);
}

// The viewport rectangle is relative, so it scales with whatever the camera draws into. On the 256
// x 128 target, half the width is 128 and the left edge is at 0.5 * 256 = 128; on the 1000 pixel
// screen, half is 500.
TEST_F(CameraFixture, ATargetTextureSetsThePixelSizeUntilItIsGone) {
    Camera* c = MakeCamera("C", 0.0f);
    Screen::SetResolution(1000, 500);
    c->SetRect(Rect(0.5f, 0.0f, 0.5f, 1.0f));
    auto* target = new RenderTexture(256, 128);
    c->SetTargetTexture(target);
    EXPECT_EQ(c->pixelWidth(), 128);
    EXPECT_EQ(c->pixelHeight(), 128);
    EXPECT_EQ(c->pixelRect().x(), 128.0f);
    Object::DestroyImmediate(target);
    // The camera notices the destroyed target by itself: nobody calls SetTargetTexture again.
    EXPECT_EQ(c->targetTexture(), nullptr);
    EXPECT_EQ(c->pixelWidth(), 500) << "back to the screen";
}

TEST_F(CameraFixture, RenderSettingsKeepTheirValuesAndRefuseUnknownOnes) {
    Camera* c = MakeCamera("C", 0.0f);
    EXPECT_TRUE(c->allowHDR());
    EXPECT_FALSE(c->stereoEnabled());
    EXPECT_EQ(c->clearFlags(), CameraClearFlags::Skybox);
    EXPECT_EQ(c->depthTextureMode(), DepthTextureMode::None);

    c->SetAllowHDR(false);
    c->SetStereoEnabled(true);
    c->SetClearFlags(CameraClearFlags::SolidColor);
    c->SetDepthTextureMode(DepthTextureMode::Depth | DepthTextureMode::MotionVectors);
    c->SetReplacementShader("Hidden/Mask", "RenderType");
    // Each refused call comes after a valid one, so the checks below also show that a throwing
    // setter leaves the earlier value in place.
    EXPECT_THROW(c->SetClearFlags(static_cast<CameraClearFlags>(9)), ArgumentOutOfRangeException);
    EXPECT_THROW(c->SetDepthTextureMode(static_cast<DepthTextureMode>(8)), ArgumentOutOfRangeException);
    EXPECT_THROW(c->SetReplacementShader("", "RenderType"), ArgumentException);
    EXPECT_EQ(c->clearFlags(), CameraClearFlags::SolidColor);
    EXPECT_EQ(c->depthTextureMode(), DepthTextureMode::Depth | DepthTextureMode::MotionVectors);
    EXPECT_EQ(c->replacementShader(), "Hidden/Mask");

    // A cloned camera carries the changed settings, not the defaults: HDR off, stereo on and the
    // replacement tag.
    auto* copy = Instantiate(*c);
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->allowHDR());
    EXPECT_TRUE(copy->stereoEnabled());
    EXPECT_EQ(copy->replacementTag(), "RenderType");
    // Resetting clears the shader and its tag together.
    c->ResetReplacementShader();
    EXPECT_EQ(c->replacementShader(), "");
    EXPECT_EQ(c->replacementTag(), "");
}

// Counts messages rather than reading a flag, so a message repeated every frame would be noticed.
class VisibilityCounter : public SceneComponent {
public:
    int shown = 0, hidden = 0;
    void OnBecameVisible() override { ++shown; }
    void OnBecameInvisible() override { ++hidden; }
};

TEST_F(CameraFixture, RenderersSeenByACameraBecomeVisibleAtTheEndOfTheStep) {
    Camera* c = MakeCamera("C", 0.0f);
    c->SetCullingMask(1 << 0);
    // Makes a renderer with its own mesh at a given place and layer. The explicit bounds give the
    // mesh an extent without any vertices. The meshes are destroyed at the end of the test.
    auto place = [](const char* name, Vector3 at, int layer) {
        SceneObject* o = SceneObject::Create(name);
        o->transform().SetPosition(at);
        o->SetLayer(layer);
        auto* r = o->AddComponent<MeshRenderer>();
        auto* filter = o->AddComponent<MeshFilter>();
        auto* mesh = new Mesh("Box");
        mesh->SetBounds(Bounds(Vector3::zero(), Vector3::one()));
        filter->SetSharedMesh(mesh);
        return r;
    };
    // The camera looks down +z from the origin.
    MeshRenderer* ahead = place("Ahead", Vector3(0, 0, 10), 0);
    MeshRenderer* behind = place("Behind", Vector3(0, 0, -10), 0);
    MeshRenderer* otherLayer = place("OtherLayer", Vector3(0, 0, 12), 3);
    // Stands in view on an accepted layer, so the only thing that can hide it is the preCull
    // callback switching it off. That makes it a check that preCull runs before the camera picks
    // its renderers.
    MeshRenderer* culled = place("Culled", Vector3(1, 0, 10), 0);
    auto* counter = ahead->sceneObject().AddComponent<VisibilityCounter>();
    // Starts as true, so the first check passes only if the callback really ran and read false.
    bool readDuringRender = true;
    c->preCull().Add(Delegate<void(Camera&)>::FromLambda(&Calls(), [culled](Camera&) { culled->SetForceRenderingOff(true); }));
    c->beforeRender().Add(Delegate<void(Camera&)>::FromLambda(&Calls(), [ahead, &readDuringRender](Camera&) {
        readDuringRender = ahead->isVisible();
    }));

    FrameLoop::Step(0.02f);
    EXPECT_FALSE(readDuringRender) << "callbacks read the last frame's visibility";
    EXPECT_TRUE(ahead->isVisible());
    EXPECT_FALSE(behind->isVisible());
    EXPECT_FALSE(otherLayer->isVisible());
    EXPECT_FALSE(culled->isVisible());
    EXPECT_EQ(counter->shown, 1);

    FrameLoop::Step(0.02f);
    EXPECT_TRUE(readDuringRender);
    EXPECT_EQ(counter->shown, 1) << "no message while it stays visible";

    // Half a turn about y points the camera down -z, so Ahead drops out of view and Behind comes
    // into it.
    c->transform().SetRotation(Quaternion::Euler(0, 180, 0));
    FrameLoop::Step(0.02f);
    EXPECT_FALSE(ahead->isVisible());
    EXPECT_TRUE(behind->isVisible());
    EXPECT_EQ(counter->hidden, 1);

    c->SetEnabled(false);
    FrameLoop::Step(0.02f);
    EXPECT_FALSE(behind->isVisible()) << "no camera, nothing seen";
    for (MeshRenderer* r : {ahead, behind, otherLayer, culled})
        Object::DestroyImmediate(r->GetComponent<MeshFilter>()->sharedMesh());
}

// South looks the other way, so each camera has one renderer to itself. Off stands in North's view
// as well but is switched off, and must not appear in any list.
TEST_F(CameraFixture, ARecorderListsTheRenderersEachCameraTookIn) {
    Camera* north = MakeCamera("North", 0.0f);
    Camera* south = MakeCamera("South", 1.0f);
    south->transform().SetRotation(Quaternion::Euler(0, 180, 0));
    auto place = [](const char* name, Vector3 at) {
        SceneObject* o = SceneObject::Create(name);
        o->transform().SetPosition(at);
        return o->AddComponent<MeshRenderer>();
    };
    MeshRenderer* ahead = place("Ahead", Vector3(0, 0, 10));
    MeshRenderer* behind = place("Behind", Vector3(0, 0, -10));
    MeshRenderer* off = place("Off", Vector3(0, 0, 12));
    off->SetForceRenderingOff(true);
    auto names = [](const CameraRender& render) {
        std::vector<std::string> out;
        for (const Handle<Renderer>& r : render.renderers) out.push_back(r->sceneObject().name());
        return out;
    };

    FrameLoop::Step(0.02f);
    // The list of renderers is filled only while a recorder is attached, so a plain frame records
    // its renders with empty lists.
    for (const CameraRender& render : RenderStep::frameRenders()) EXPECT_TRUE(render.renderers.empty()) << "nothing listed unrecorded";

    RenderRecorder recorder;
    FrameLoop::Step(0.02f);
    ASSERT_EQ(recorder.renders().size(), 2u);
    EXPECT_EQ(names(recorder.renders()[0]), (std::vector<std::string>{"Ahead"}));
    EXPECT_EQ(names(recorder.renders()[1]), (std::vector<std::string>{"Behind"}));
    // A renderer both cameras take in is listed for each.
    south->transform().SetRotation(Quaternion::identity());
    FrameLoop::Step(0.02f);
    // The recorder appends, so entries 0 and 1 are the frame before and entries 2 and 3 are this
    // one, North first because its depth is lower.
    EXPECT_EQ(names(recorder.renders()[2]), (std::vector<std::string>{"Ahead"}));
    EXPECT_EQ(names(recorder.renders()[3]), (std::vector<std::string>{"Ahead"}));
    (void)north;
    (void)ahead;
    (void)behind;
}

} // namespace
} // namespace Engine
