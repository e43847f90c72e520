/*
 * Records rendering commands into command buffers, runs them and checks what the run left behind.
 * A buffer runs either at a camera event while FrameLoop::Step renders a frame, or at once through
 * Graphics::ExecuteCommandBuffer; both ways add an entry to the log that Graphics keeps. The
 * checks read that log together with shader globals, compute buffer contents, texels and the ids
 * received by plain callbacks. Much of it turns on timing: which values are copied while recording
 * and which are read when the buffer runs. The log and the globals are shared statics, so the
 * fixture resets them around every test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CommandBuffer.h"
#include "engine/camera/GL.h"
#include "engine/camera/Graphics.h"
#include "engine/camera/RenderThread.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/ManualClock.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"

namespace Engine {
namespace {

// Resets the shared engine state both before and after a test, so a test neither inherits state
// from an earlier one nor leaves its own behind, whatever the order they run in.
class CommandBufferFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Application::Reset();
        RenderStep::Reset();
        Graphics::Reset();
        Shader::ResetGlobals();
        Log::SetEchoToStderr(false);
        // A new clock for each test keeps time set up by one test from carrying over into the
        // next.
        Time::SetClock(std::make_shared<ManualClock>());
        mesh = new Mesh("Quad");
        // Three vertices and one triangle give a mesh with sub-mesh 0 and no sub-mesh 1, which the
        // refusal table relies on.
        mesh->SetVertices({Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(0, 1, 0)});
        mesh->SetTriangles({0, 1, 2});
        material = new Material("Outline");
        target = new RenderTexture(256, 256);
        // This assignment replaces the whole list, so it has to come before a test appends its own
        // objects.
        owned = {mesh, material, target};
    }
    void TearDown() override {
        Application::Reset();
        RenderStep::Reset();
        Graphics::Reset();
        Shader::ResetGlobals();
        // A test may already have destroyed one of these objects, as the globals test does with
        // target. The handle then reads null and is passed over, so nothing is destroyed twice.
        for (const Handle<Object>& o : owned)
            if (Object* alive = o.Get()) Object::DestroyImmediate(alive);
    }
    // The returned pointer is borrowed: the fixture destroys the buffer in TearDown, so a test
    // must not delete it.
    CommandBuffer* MakeBuffer(const std::string& name) {
        auto* buffer = new CommandBuffer(name);
        owned.emplace_back(buffer);
        return buffer;
    }
    // Lists buffer names in log order, which is the order of running, so one comparison checks
    // both which buffers ran and in what sequence.
    static std::vector<std::string> RunNames() {
        std::vector<std::string> names;
        for (const CommandBufferExecution& run : Graphics::commandBufferExecutions()) names.push_back(run.bufferName);
        return names;
    }
    // These raw pointers are shortcuts to objects listed in owned. They are not cleared when a
    // test destroys the object, so they must not be followed after that.
    Mesh* mesh = nullptr;
    Material* material = nullptr;
    RenderTexture* target = nullptr;
    // Holds handles rather than raw pointers, so that TearDown can tell living objects from
    // destroyed ones.
    std::vector<Handle<Object>> owned;
};

TEST_F(CommandBufferFixture, AttachedBuffersRunInsideTheirCamerasRenderByEventAndAreLogged) {
    auto* camera = SceneObject::Create("Eye")->AddComponent<Camera>();
    auto* renderer = SceneObject::Create("Crate")->AddComponent<MeshRenderer>();
    CommandBuffer* post = MakeBuffer("Post");
    CommandBuffer* highlight = MakeBuffer("Highlight");
    CommandBuffer* early = MakeBuffer("Early");
    // The buffers are attached in the reverse of the expected running order, so the result can
    // come only from the events and not from the order of attaching.
    camera->AddCommandBuffer(CameraEvent::BeforeImageEffects, post);
    camera->AddCommandBuffer(CameraEvent::AfterForwardOpaque, highlight);
    camera->AddCommandBuffer(CameraEvent::BeforeForwardOpaque, early);

    // Recording starts after the buffer was attached. The five commands still run, because the
    // camera refers to the buffer itself and not to a snapshot of it.
    highlight->SetRenderTarget(target, target);
    highlight->ClearRenderTarget(false, true, Color(0, 0, 0, 0));
    highlight->DrawRenderer(renderer, material, 0, 1);
    highlight->DrawMesh(mesh, Matrix4x4::Translate({1, 2, 3}), material);
    // A null destination is accepted here, whereas a null source is refused.
    highlight->Blit(target, nullptr, material, 0);

    // Log sizes sampled at the start and end of the camera's render. Going from 0 to 3 shows that
    // all three buffers ran between the two callbacks.
    std::vector<std::size_t> seenBefore, seenAfter;
    // Both lambdas hold local vectors by reference, so frames may be stepped with this camera only
    // while the test body is running.
    camera->beforeRender().Add(Delegate<void(Camera&)>::FromLambda(camera, [&](Camera&) { seenBefore.push_back(Graphics::commandBufferExecutions().size()); }));
    camera->afterRender().Add(Delegate<void(Camera&)>::FromLambda(camera, [&](Camera&) { seenAfter.push_back(Graphics::commandBufferExecutions().size()); }));

    FrameLoop::Step(0.02f);
    // Early and Post hold no commands at this point, yet each still gets a log entry.
    EXPECT_EQ(RunNames(), (std::vector<std::string>{"Early", "Highlight", "Post"}));
    EXPECT_EQ(seenBefore, std::vector<std::size_t>{0});
    EXPECT_EQ(seenAfter, std::vector<std::size_t>{3});
    // Entry 1 is Highlight. The reference points into the log, which the next frame starts afresh,
    // so it is used only before the next Step.
    const CommandBufferExecution& run = Graphics::commandBufferExecutions()[1];
    EXPECT_EQ(run.camera.Get(), camera);
    EXPECT_EQ(run.event, CameraEvent::AfterForwardOpaque);
    EXPECT_EQ(run.frame, Time::frameCount());
    ASSERT_EQ(run.commands.size(), 5u);
    const std::vector<RenderCommandKind> kinds{RenderCommandKind::SetRenderTarget, RenderCommandKind::ClearRenderTarget,
                                               RenderCommandKind::DrawRenderer, RenderCommandKind::DrawMesh,
                                               RenderCommandKind::Blit};
    for (std::size_t i = 0; i < kinds.size(); ++i) EXPECT_EQ(run.commands[i].kind, kinds[i]) << i;
    EXPECT_EQ(run.commands[0].colorTargets[0].Get(), target);
    EXPECT_EQ(run.commands[2].renderer.Get(), renderer);
    EXPECT_EQ(run.commands[2].pass, 1);
    // Translate({1, 2, 3}) puts the translation in the last column, so the y value 2 is found at
    // row 1, column 3.
    EXPECT_FLOAT_EQ(run.commands[3].matrix.m13, 2.0f);
    EXPECT_EQ(run.commands[4].destination.Get(), nullptr);

    // The log is a copy: clearing the buffer later leaves it, and the next frame starts afresh.
    highlight->Clear();
    EXPECT_EQ(Graphics::commandBufferExecutions()[1].commands.size(), 5u);
    FrameLoop::Step(0.02f);
    EXPECT_TRUE(Graphics::commandBufferExecutions()[1].commands.empty());

    // Removed or released buffers no longer run; an object destroyed since recording is logged as null.
    camera->RemoveCommandBuffer(CameraEvent::BeforeImageEffects, post);
    // Recorded while the renderer is alive and destroyed on the next line, so the command stays in
    // the buffer but its handle has nothing left to point to.
    early->DrawRenderer(renderer, material);
    Object::DestroyImmediate(&renderer->sceneObject());
    highlight->Release();
    // Of three attached buffers one was removed and one released, which leaves 1: a released
    // buffer stops counting without being removed from the camera.
    EXPECT_EQ(camera->commandBufferCount(), 1);
    FrameLoop::Step(0.02f);
    EXPECT_EQ(RunNames(), std::vector<std::string>{"Early"});
    EXPECT_EQ(Graphics::commandBufferExecutions()[0].commands.back().renderer.Get(), nullptr);
    EXPECT_TRUE(camera->GetCommandBuffers(CameraEvent::AfterForwardOpaque).empty());
}

TEST_F(CommandBufferFixture, GlobalsAndKeywordsTakeEffectWhenTheBufferRuns) {
    const int exposure = Shader::PropertyToID("_Exposure");
    Shader::SetGlobalFloat(exposure, 1.0f);
    Shader::EnableKeyword("LIGHTS_ON");
    // Enabling a keyword twice lists it once, and a single disable later turns it off.
    Shader::EnableKeyword("LIGHTS_ON");
    Shader::EnableKeyword("USE_FORWARD_PLUS");
    EXPECT_EQ(Shader::enabledGlobalKeywords(), (std::vector<std::string>{"LIGHTS_ON", "USE_FORWARD_PLUS"}));

    CommandBuffer* lights = MakeBuffer("Lights");
    auto* bins = new ComputeBuffer(4, 4);
    owned.emplace_back(bins);
    // A global can be recorded by numeric id, as here, or by name, as on the next line.
    lights->SetGlobalFloat(exposure, 5.0f);
    lights->SetGlobalVector("_FPParams0", Vector4(1, 2, 3, 4));
    lights->SetGlobalBuffer("urp_ZBins", bins);
    lights->SetGlobalTexture("_GradTex", target);
    lights->DisableShaderKeyword("LIGHTS_ON");
    lights->EnableShaderKeyword("CAPSULE_SHADOWS");

    float value = 0.0f;
    ASSERT_TRUE(Shader::globals().TryGetFloat(exposure, value));
    EXPECT_EQ(value, 1.0f) << "recording sets nothing";
    Graphics::ExecuteCommandBuffer(*lights);
    ASSERT_TRUE(Shader::globals().TryGetFloat(exposure, value));
    EXPECT_EQ(value, 5.0f);
    Vector4 params;
    ASSERT_TRUE(Shader::globals().TryGetVector(Shader::PropertyToID("_FPParams0"), params));
    EXPECT_EQ(params.w, 4.0f);
    Handle<Object> bound;
    ASSERT_TRUE(Shader::globals().TryGetBuffer(Shader::PropertyToID("urp_ZBins"), bound));
    EXPECT_EQ(bound.Get(), bins);
    // Disabling takes LIGHTS_ON out and leaves USE_FORWARD_PLUS first; the newly enabled keyword
    // then goes to the end.
    EXPECT_EQ(Shader::enabledGlobalKeywords(), (std::vector<std::string>{"USE_FORWARD_PLUS", "CAPSULE_SHADOWS"}));
    EXPECT_FALSE(Shader::IsKeywordEnabled("LIGHTS_ON"));
    ASSERT_EQ(Graphics::commandBufferExecutions().size(), 1u);
    // A buffer executed directly belongs to no camera render, so its entry has a null camera and
    // no event.
    EXPECT_EQ(Graphics::commandBufferExecutions()[0].camera.Get(), nullptr);
    EXPECT_FALSE(Graphics::commandBufferExecutions()[0].event.has_value());

    // A global texture reads null once its object is gone.
    Object::DestroyImmediate(target);
    // The lookup still succeeds after the object is destroyed: the return value tells whether the
    // property was set, not whether its object is alive. Callers need to check the handle too.
    ASSERT_TRUE(Shader::globals().TryGetTexture(Shader::PropertyToID("_GradTex"), bound));
    EXPECT_EQ(bound.Get(), nullptr);
    EXPECT_THROW(Shader::EnableKeyword(""), ArgumentException);
}

TEST_F(CommandBufferFixture, BufferDataIsCopiedWhenRecordedAndWrittenWhenRun) {
    auto* droplets = new ComputeBuffer(4, 4);
    owned.emplace_back(droplets);
    CommandBuffer* upload = MakeBuffer("Decal Droplets Draw");
    std::vector<float> values{1, 2, 3};
    upload->SetBufferData(droplets, std::span<const float>(values), 1, 2, 2); // 2, 3 into elements 2, 3
    // Changes the source after recording. Had the buffer kept the span instead of copying, the run
    // would write 99 and the result would be {0, 0, 99, 3}.
    values[1] = 99;
    EXPECT_EQ(droplets->GetData<float>(), (std::vector<float>{0, 0, 0, 0}));
    Graphics::ExecuteCommandBuffer(*upload);
    EXPECT_EQ(droplets->GetData<float>(), (std::vector<float>{0, 0, 2, 3}));

    // A buffer released before the run is skipped, not written.
    droplets->Release();
    // The command stays recorded and is logged again, this time with a null buffer.
    EXPECT_NO_THROW(Graphics::ExecuteCommandBuffer(*upload));
    EXPECT_EQ(Graphics::commandBufferExecutions().back().commands[0].buffer.Get(), nullptr);
}

TEST_F(CommandBufferFixture, BadCommandsAreRefusedAndAddNothing) {
    CommandBuffer* buffer = MakeBuffer("Bad");
    auto* renderer = SceneObject::Create("Crate")->AddComponent<MeshRenderer>();
    // Room for two four-byte elements, so uploading three floats goes past its end.
    auto* small = new ComputeBuffer(2, 4);
    owned.emplace_back(small);
    const std::vector<float> three{1, 2, 3};
    Matrix4x4 nan = Matrix4x4::identity();
    // One bad element out of sixteen is enough for the matrix to be refused.
    nan.m00 = std::numeric_limits<float>::quiet_NaN();
    std::vector<RenderTexture*> nine(9, target);
    auto* cam = SceneObject::Create("Eye")->AddComponent<Camera>();
    auto* smallTexture = new RenderTexture(16, 16);
    owned.emplace_back(smallTexture);
    // Pairs a label for failure messages with a call that must throw. The calls capture the test's
    // locals by reference, so they are run before the test returns.
    struct Case {
        const char* what;
        std::function<void()> call;
    };
    // Each call breaks one rule. For example, "upload past the data" starts at element 2 and asks
    // for 2 of only 3 values, and "copy between sizes" goes from 16x16 to 256x256.
    const Case cases[] = {
        {"no colour targets", [&] { buffer->SetRenderTarget(std::span<RenderTexture* const>(), nullptr); }},
        {"nine colour targets", [&] { buffer->SetRenderTarget(std::span<RenderTexture* const>(nine), nullptr); }},
        {"matrix not finite", [&] { buffer->SetViewProjectionMatrices(nan, Matrix4x4::identity()); }},
        {"null renderer", [&] { buffer->DrawRenderer(nullptr, material); }},
        {"null material", [&] { buffer->DrawRenderer(renderer, nullptr); }},
        {"negative sub-mesh", [&] { buffer->DrawRenderer(renderer, material, -1); }},
        {"pass below -1", [&] { buffer->DrawRenderer(renderer, material, 0, -2); }},
        {"sub-mesh the mesh lacks", [&] { buffer->DrawMesh(mesh, Matrix4x4::identity(), material, 1); }},
        {"mesh matrix not finite", [&] { buffer->DrawMesh(mesh, nan, material); }},
        {"null blit source", [&] { buffer->Blit(nullptr, target); }},
        {"empty keyword", [&] { buffer->EnableShaderKeyword(""); }},
        {"null upload buffer", [&] { buffer->SetBufferData(nullptr, three); }},
        {"upload past the buffer", [&] { buffer->SetBufferData(small, three); }},
        {"upload past the data", [&] { buffer->SetBufferData(small, std::span<const float>(three), 2, 0, 2); }},
        {"no blit material", [&] { buffer->BlitFullscreen(nullptr, target, nullptr, 0); }},
        {"blit pass below 0", [&] { buffer->BlitFullscreen(nullptr, target, material, -1); }},
        {"blit into no targets", [&] { buffer->BlitFullscreen(nullptr, std::span<RenderTexture* const>(), nullptr, material, 0); }},
        {"no instance matrices", [&] { buffer->DrawMeshInstanced(mesh, 0, material, 0, std::span<const Matrix4x4>()); }},
        {"1024 instances", [&] { buffer->DrawMeshInstanced(mesh, 0, material, 0, std::vector<Matrix4x4>(1024)); }},
        {"instance not finite", [&] { buffer->DrawMeshInstanced(mesh, 0, material, 0, std::vector<Matrix4x4>{nan}); }},
        {"copy from nothing", [&] { buffer->CopyTexture(nullptr, target); }},
        {"copy from a non-texture", [&] { buffer->CopyTexture(material, target); }},
        {"copy between sizes", [&] { buffer->CopyTexture(smallTexture, target); }},
        {"temporary without id", [&] { buffer->GetTemporaryRT(0, 64, 64); }},
        {"temporary of no size", [&] { buffer->GetTemporaryRT("_Tmp", 0, 64); }},
        {"temporary with odd depth bits", [&] { buffer->GetTemporaryRT("_Tmp", 64, 64, 12); }},
        {"target by id 0", [&] { buffer->SetRenderTarget(ShaderPropertyId(0)); }},
        {"null plugin event", [&] { buffer->IssuePluginEvent(nullptr, 1); }},
        {"null attached buffer", [&] { cam->AddCommandBuffer(CameraEvent::AfterEverything, nullptr); }},
        {"unknown camera event", [&] { cam->AddCommandBuffer(static_cast<CameraEvent>(99), buffer); }},
    };
    // The cases share one buffer, and its size is checked after each. A call that recorded
    // something before throwing would show up at its own label and at those that follow.
    for (const Case& c : cases) {
        EXPECT_ANY_THROW(c.call()) << c.what;
        EXPECT_EQ(buffer->sizeInCommands(), 0) << c.what;
    }
    // The last two cases act on the camera, not on the buffer, so its count is checked separately.
    EXPECT_EQ(cam->commandBufferCount(), 0);
}

// Plugin events are plain function pointers that cannot capture anything, so the ids they receive
// go into this static list. It outlives a test, hence the clear before each use.
std::vector<int32_t>& PluginEvents() {
    static std::vector<int32_t> events;
    return events;
}
void NotePluginEvent(int32_t id) { PluginEvents().push_back(id); }
void ThrowingPluginEvent(int32_t) { throw std::runtime_error("device lost"); }

TEST_F(CommandBufferFixture, PluginEventsRunInStreamOrderBetweenTheOtherCommands) {
    PluginEvents().clear();
    CommandBuffer* buffer = MakeBuffer("Native");
    const ShaderPropertyId value("_Value");
    buffer->SetGlobalFloat(value, 1.0f);
    buffer->IssuePluginEvent(&NotePluginEvent, 7);
    // Placed between two working events: id 9 arriving afterwards shows that the exception did not
    // stop the run.
    buffer->IssuePluginEvent(&ThrowingPluginEvent, 8);
    buffer->IssuePluginEvent(&NotePluginEvent, 9);
    int logged = 0;
    // The lambda refers to the local counter, so the listener has to be removed before the test
    // ends.
    const LogListener listener = LogListener::FromLambda(&logged, [&logged](const LogEntry& e) {
        if (e.type == LogType::Exception) ++logged;
    });
    Log::AddListener(listener);
    Graphics::ExecuteCommandBuffer(*buffer);
    // Flushing comes before the listener is removed and the results are read, so that events still
    // waiting on the render thread are included.
    RenderThread::Flush();
    Log::RemoveListener(listener);
    EXPECT_EQ(PluginEvents(), (std::vector<int32_t>{7, 9})) << "a failing event is logged and the run goes on";
    EXPECT_EQ(logged, 1);

    PluginEvents().clear();
    GL::IssuePluginEvent(&NotePluginEvent, 3);
    GL::IssuePluginEvent(&NotePluginEvent, 4);
    RenderThread::Flush();
    EXPECT_EQ(PluginEvents(), (std::vector<int32_t>{3, 4}));
    // Counts the two events issued through GL, not the three that the buffer ran earlier.
    EXPECT_EQ(GL::pluginEventCount(), 2);
    EXPECT_THROW(GL::IssuePluginEvent(nullptr, 1), ArgumentNullException);
}

TEST_F(CommandBufferFixture, TemporaryTargetsComeFromThePoolForTheRunAndGoBack) {
    CommandBuffer* buffer = MakeBuffer("Bloom");
    const ShaderPropertyId half("_HalfRes"), leaked("_Leaked");
    RenderTextureDescriptor d;
    d.width = 128;
    d.height = 64;
    d.colorFormat = RenderTextureFormat::ARGBHalf;
    buffer->GetTemporaryRT(half, d);
    buffer->SetRenderTarget(half);
    // The vector lasts only until the end of this statement, so the buffer has to take its own
    // copy of the targets. A null entry in the list is accepted.
    buffer->BlitFullscreen(nullptr, std::span<RenderTexture* const>(std::vector<RenderTexture*>{nullptr}), nullptr,
                           material, 0);
    buffer->ReleaseTemporaryRT(half);
    buffer->ReleaseTemporaryRT(half); // nothing held any more: nothing happens
    buffer->GetTemporaryRT(leaked, 32, 32, 24);

    Graphics::ExecuteCommandBuffer(*buffer);
    const std::vector<RenderCommand>& log = Graphics::commandBufferExecutions().back().commands;
    // The entries are get, set target, blit, release, second release and get, at indices 0 to 5.
    // The second release does nothing but is still logged.
    ASSERT_EQ(log.size(), 6u);
    RenderTexture* got = log[0].temporary.Get();
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->descriptor(), d);
    EXPECT_TRUE(got->isTemporary());
    EXPECT_EQ(log[1].temporary.Get(), got) << "the target set by id is the one got";
    EXPECT_EQ(log[3].temporary.Get(), got);
    EXPECT_EQ(log[4].temporary.Get(), nullptr);
    EXPECT_EQ(RenderTexture::pooledTemporaryCount(), 2) << "released, and the one left held at the end of the run";

    // A second run reuses the pooled texture of that descriptor.
    Graphics::ExecuteCommandBuffer(*buffer);
    // The log is fetched again because the second run changed it. The texture pointer from the
    // first run can still be compared, since the pool kept that texture alive.
    EXPECT_EQ(Graphics::commandBufferExecutions().back().commands[0].temporary.Get(), got);
    // Still 2 after another run: both temporaries were taken from the pool and returned, and no
    // new ones were added.
    EXPECT_EQ(RenderTexture::pooledTemporaryCount(), 2);
}

TEST_F(CommandBufferFixture, FullscreenBlitsIntoSeveralTargetsKeepTheirSheetAndMode) {
    CommandBuffer* buffer = MakeBuffer("Decals");
    auto* packed = new RenderTexture(256, 256);
    owned.emplace_back(packed);
    RenderTexture* const targets[] = {target, packed};
    MaterialPropertyBlock sheet;
    sheet.SetFloat("_SmoothnessMultiplier", 0.5f);
    buffer->BlitFullscreen(nullptr, std::span<RenderTexture* const>(targets), target, material, 3, &sheet, false,
                           FullscreenBlitMode::Multiview);
    sheet.SetFloat("_SmoothnessMultiplier", 2.0f); // copied when recorded
    Matrix4x4 moved = Matrix4x4::identity();
    // m03 is the x translation, so the second instance sits 2 units along x and can be told from
    // the first in the log.
    moved.m03 = 2.0f;
    const std::vector<Matrix4x4> instances{Matrix4x4::identity(), moved};
    buffer->DrawMeshInstanced(mesh, 0, material, 1, instances);

    Graphics::ExecuteCommandBuffer(*buffer);
    const std::vector<RenderCommand>& log = Graphics::commandBufferExecutions().back().commands;
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].kind, RenderCommandKind::BlitFullscreen);
    ASSERT_EQ(log[0].colorTargets.size(), 2u);
    EXPECT_EQ(log[0].colorTargets[1].Get(), packed);
    EXPECT_EQ(log[0].depthTarget.Get(), target);
    // A fullscreen blit accepts a null source, unlike Blit.
    EXPECT_EQ(log[0].source.Get(), nullptr);
    EXPECT_EQ(log[0].pass, 3);
    EXPECT_EQ(log[0].blitMode, FullscreenBlitMode::Multiview);
    EXPECT_FLOAT_EQ(log[0].properties.GetFloat("_SmoothnessMultiplier"), 0.5f);
    EXPECT_EQ(log[1].kind, RenderCommandKind::DrawMeshInstanced);
    ASSERT_EQ(log[1].matrices.size(), 2u);
    EXPECT_FLOAT_EQ(log[1].matrices[1].m03, 2.0f);
}

TEST_F(CommandBufferFixture, ASliceOfAnArrayTargetAndAnEyeOfADoubleWideTargetAreRecorded) {
    CommandBuffer* buffer = MakeBuffer("Slices");
    RenderTextureDescriptor d;
    d.width = d.height = 8;
    d.dimension = TextureDimension::Tex2DArray;
    // Two slices make 0 and 1 the valid indices; the checks below use 1 as the last good one and 2
    // as the first bad one.
    d.volumeDepth = 2;
    auto* array = new RenderTexture(d);
    owned.emplace_back(array);
    buffer->SetRenderTarget(array, 0, 1);
    buffer->BlitFullscreen(nullptr, target, material, 0, nullptr, false, FullscreenBlitMode::DoubleWide, 1);
    EXPECT_THROW(buffer->SetRenderTarget(nullptr, 0, 0), ArgumentNullException);
    EXPECT_THROW(buffer->SetRenderTarget(array, 0, 2), ArgumentOutOfRangeException);
    EXPECT_THROW(buffer->SetRenderTarget(array, 1, 0), ArgumentOutOfRangeException) << "no mips";
    EXPECT_THROW(buffer->SetRenderTarget(array, 0, -2), ArgumentOutOfRangeException);
    EXPECT_THROW(buffer->BlitFullscreen(nullptr, target, material, 0, nullptr, false, FullscreenBlitMode::DoubleWide, 2),
                 ArgumentOutOfRangeException);
    // The eye index 0 is in range, but giving an eye with the Instanced mode is refused, with a
    // different exception from the one for a bad index.
    EXPECT_THROW(buffer->BlitFullscreen(nullptr, target, material, 0, nullptr, false, FullscreenBlitMode::Instanced, 0),
                 ArgumentException);
    // The two valid calls are recorded and the six refused ones add nothing.
    EXPECT_EQ(buffer->sizeInCommands(), 2);

    Graphics::ExecuteCommandBuffer(*buffer);
    const std::vector<RenderCommand>& log = Graphics::commandBufferExecutions().back().commands;
    EXPECT_EQ(log[0].colorTargets[0].Get(), array);
    EXPECT_EQ(log[0].depthSlice, 1);
    EXPECT_EQ(log[0].mipLevel, 0);
    EXPECT_EQ(log[1].eye, 1);
}

TEST_F(CommandBufferFixture, CopyTextureCopiesTexelsOfTexturesAndRenderTexturesWhenRun) {
    CommandBuffer* buffer = MakeBuffer("Copy");
    auto* from = new Texture2D(2, 2);
    auto* to = new Texture2D(2, 2, TextureFormat::RGBA32, false);
    owned.emplace_back(from);
    owned.emplace_back(to);
    from->SetPixel(1, 0, Color(1, 0, 0, 1));
    buffer->CopyTexture(from, to);
    from->SetPixel(0, 1, Color(0, 0, 1, 1)); // texels are read when the buffer runs
    // The destination still has its initial transparent black, because recording a copy moves no
    // texels.
    EXPECT_EQ(to->GetPixel(1, 0), Color(0, 0, 0, 0));
    Graphics::ExecuteCommandBuffer(*buffer);
    EXPECT_EQ(to->GetPixel(1, 0), Color(1, 0, 0, 1));
    EXPECT_EQ(to->GetPixel(0, 1), Color(0, 0, 1, 1));
    // Through a render texture's device contents and back.
    auto* rt = new RenderTexture(2, 2);
    auto* back = new Texture2D(2, 2, TextureFormat::RGBA32, false);
    owned.emplace_back(rt);
    owned.emplace_back(back);
    CommandBuffer* through = MakeBuffer("Through");
    through->CopyTexture(from, rt);
    // Reads what the previous command wrote, so the two copies must run in the order recorded.
    through->CopyTexture(rt, back);
    Graphics::ExecuteCommandBuffer(*through);
    EXPECT_EQ(rt->GetPixel(1, 0), Color(1, 0, 0, 1));
    // The blue texel reaches the last texture by way of the render texture, which shows that both
    // copies took place.
    EXPECT_EQ(back->GetPixel(0, 1), Color(0, 0, 1, 1));
}

} // namespace
} // namespace Engine
