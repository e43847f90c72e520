/*
 * Checks that draw calls are recorded with the values they had at the call, that bad arguments
 * throw and leave no record, and that viewport points and the active render target come out right.
 * A draw goes into the log of the current frame and also to a live recorder, which has its own
 * limit and outlasts the frame. Stepping the frame loop empties the log, so tests read it before a
 * step or use a recorder made beforehand. The fixture supplies one mesh, one material and one
 * indirect argument buffer, made after the global state is reset and destroyed after it is reset
 * again.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/camera/Camera.h"
#include "engine/camera/Graphics.h"
#include "engine/camera/RenderRecorder.h"
#include "engine/core/Log.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/ManualClock.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace Engine {
namespace {

class GraphicsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Application::Reset();
        RenderStep::Reset();
        Graphics::Reset();
        Log::SetEchoToStderr(false);
        Time::SetClock(std::make_shared<ManualClock>());
        mesh = new Mesh("Particle");
        mesh->SetVertices({Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(0, 1, 0)});
        mesh->SetTriangles({0, 1, 2});
        material = new Material("Shield");
        material->SetName("ShieldParticles");
        args = new ComputeBuffer(1, ComputeBuffer::kIndirectArgumentsSize, ComputeBufferType::IndirectArguments);
        // One record: 3 indices for the single triangle, 42 instances, and zero for the remaining
        // fields. The 42 is what the tests look for, as it differs from what a default would give.
        args->SetData(std::vector<IndirectDrawArgs>{{mesh->GetIndexCount(0), 42, 0, 0, 0}});
        argsHandle = Handle<ComputeBuffer>(args);
    }
    void TearDown() override {
        Application::Reset();
        RenderStep::Reset();
        Graphics::Reset();
        for (Object* o : {static_cast<Object*>(mesh), static_cast<Object*>(material)}) Object::DestroyImmediate(o);
        if (Object* a = argsHandle.Get()) Object::DestroyImmediate(a);
    }
    // Leaves the optional arguments at their defaults, for tests that care about when a draw is
    // made and not about its details.
    void Draw() { Graphics::DrawMeshInstancedIndirect(mesh, 0, material, Bounds(Vector3(0, 1, 0), Vector3(2, 2, 2)), args); }

    Mesh* mesh = nullptr;
    Material* material = nullptr;
    ComputeBuffer* args = nullptr;
    Handle<ComputeBuffer> argsHandle; // a released buffer is gone: only the handle may ask
};

TEST_F(GraphicsFixture, IndirectDrawRecordsTheArgumentsAsReadAtTheCall) {
    RenderRecorder recorder;
    MaterialPropertyBlock block;
    // The 1 is what must be found in the record; the 9 written after the draw would show up if the
    // record merely pointed at the block.
    block.SetFloat("_Radius", 1.0f);
    Graphics::DrawMeshInstancedIndirect(mesh, 0, material, Bounds(Vector3(0, 1, 0), Vector3(2, 2, 2)), args, 0, &block,
                                        ShadowCastingMode::On, true, 3, nullptr, LightProbeUsage::BlendProbes);
    // Later writes to the buffer or block do not change what was drawn.
    args->SetData(std::vector<IndirectDrawArgs>{{3, 1, 0, 0, 0}});
    block.SetFloat("_Radius", 9.0f);

    ASSERT_EQ(Graphics::draws().size(), 1u);
    // A reference into the log, good here because no further draw or frame step follows that could
    // change the log.
    const MeshDraw& d = Graphics::draws()[0];
    EXPECT_EQ(d.kind, MeshDrawKind::InstancedIndirect);
    EXPECT_EQ(d.meshName, "Particle");
    EXPECT_EQ(d.materialName, "ShieldParticles");
    EXPECT_EQ(d.args.indexCountPerInstance, 3u);
    EXPECT_EQ(d.args.instanceCount, 42u);
    EXPECT_EQ(d.properties.GetFloat("_Radius"), 1.0f);
    EXPECT_EQ(d.bounds.size(), Vector3(2, 2, 2));
    EXPECT_EQ(d.layer, 3);
    EXPECT_TRUE(d.receiveShadows);
    EXPECT_EQ(d.castShadows, ShadowCastingMode::On);
    EXPECT_EQ(d.lightProbeUsage, LightProbeUsage::BlendProbes);
    EXPECT_TRUE(d.camera.IsNull()); // made outside the render step
    ASSERT_EQ(recorder.meshDraws().size(), 1u);
    EXPECT_EQ(recorder.meshDraws()[0].args.instanceCount, 42u);
}

TEST_F(GraphicsFixture, OnlyTheCurrentFramesDrawsAreKeptWhileARecorderKeepsAll) {
    // Room for two draws. Three are made in this test, so two are kept and one is counted as
    // dropped.
    RenderRecorder recorder(2);
    Draw();
    FrameLoop::Step(0.02f);
    // The step ended the frame of the first draw and took it out of the log, though the recorder
    // still holds it.
    EXPECT_TRUE(Graphics::draws().empty());
    Draw();
    Draw();
    EXPECT_EQ(Graphics::draws().size(), 2u);
    EXPECT_EQ(recorder.meshDraws().size(), 2u);
    EXPECT_EQ(recorder.droppedMeshDraws(), 1);
    recorder.Clear();
    EXPECT_TRUE(recorder.meshDraws().empty());
}

TEST_F(GraphicsFixture, ADrawMadeWhileACameraRendersNamesIt) {
    auto* camera = SceneObject::Create("Eye")->AddComponent<Camera>();
    // The handler runs inside the render step, which is how the draw gets to know its camera; a
    // draw made directly by the test body carries a null one.
    camera->beforeRender().Add(Delegate<void(Camera&)>::FromLambda(this, [this](Camera&) { Draw(); }));
    // Made before the step so that it is listening when the camera renders.
    RenderRecorder recorder;
    FrameLoop::Step(0.02f);
    ASSERT_EQ(recorder.meshDraws().size(), 1u);
    EXPECT_EQ(recorder.meshDraws()[0].camera.Get(), camera);
    // The frame count still has the value of the frame just stepped, so it matches the number
    // stamped on the draw.
    EXPECT_EQ(recorder.meshDraws()[0].frame, Time::frameCount());
}

TEST_F(GraphicsFixture, ViewportPointsMapToTheWorldAtADepthInFrontOfTheCamera) {
    // The fixture does not set a resolution, and the expected 16:9 width depends on it.
    Screen::SetResolution(1600, 900);
    auto* camera = SceneObject::Create("Eye")->AddComponent<Camera>();
    camera->SetFieldOfView(90.0f);
    camera->transform().SetPosition(Vector3(1, 2, 3));
    auto near = [](Vector3 a, Vector3 b) { return (a - b).magnitude() < 1e-4f; };
    // The middle of the viewport lies straight ahead: z = 3 + 2 = 5, with x and y those of the
    // camera.
    EXPECT_TRUE(near(camera->ViewportToWorldPoint(Vector3(0.5f, 0.5f, 2)), Vector3(1, 2, 5)));
    // 90 degrees: at depth 2 the top edge is 2 above the centre and the right edge 2 x 16/9 across.
    EXPECT_TRUE(near(camera->ViewportToWorldPoint(Vector3(0.5f, 1.0f, 2)), Vector3(1, 4, 5)));
    EXPECT_TRUE(near(camera->ViewportToWorldPoint(Vector3(1.0f, 0.5f, 2)), Vector3(1 + 2 * 16.0f / 9.0f, 2, 5)));
    // The 88 % line of the screen, one unit out, follows the camera's turn.
    camera->transform().SetRotation(Quaternion::Euler(0, 90, 0));
    // The height is (0.88 - 0.5) * 2 = 0.76 of the half height, which at 90 degrees and depth 1 is
    // 1. Facing +x, the depth now adds to x: 1 + 1 = 2.
    const Vector3 p = camera->ViewportToWorldPoint(Vector3(0.5f, 0.88f, 1));
    EXPECT_TRUE(near(p, Vector3(2, 2 + 0.76f, 3))) << p.ToString();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(5);
    // In orthographic view depth does not widen the view: the top is 2 + 5 = 7 whatever the depth,
    // and the depth of 7 along +x gives x = 1 + 7 = 8.
    EXPECT_TRUE(near(camera->ViewportToWorldPoint(Vector3(0.5f, 1.0f, 7)), Vector3(8, 7, 3)));
    EXPECT_THROW((void)camera->ViewportToWorldPoint(Vector3(NAN, 0, 1)), ArgumentException);
}

TEST_F(GraphicsFixture, BadArgumentsAreRefusedAndNothingIsRecorded) {
    const Bounds box(Vector3(0, 0, 0), Vector3(1, 1, 1));
    // 5 x 4 = 20 bytes is enough for one argument record, so this buffer is refused for its type
    // and not for its size.
    auto* plain = new ComputeBuffer(5, 4);
    // 24 bytes, to probe the offset. At 4 there are 20 bytes left and the record fits; at 8 there
    // are 16 and it does not; at 2 there would be room, but the offset is not a multiple of 4.
    auto* small = new ComputeBuffer(6, 4, ComputeBufferType::IndirectArguments);
    EXPECT_THROW(Graphics::DrawMeshInstancedIndirect(nullptr, 0, material, box, args), ArgumentNullException);
    EXPECT_THROW(Graphics::DrawMeshInstancedIndirect(mesh, 0, nullptr, box, args), ArgumentNullException);
    EXPECT_THROW(Graphics::DrawMeshInstancedIndirect(mesh, 0, material, box, nullptr), ArgumentNullException);
    // The mesh has one submesh, so 0 is the sole valid index; one past it and a negative one are
    // both refused.
    EXPECT_THROW(Graphics::DrawMeshInstancedIndirect(mesh, 1, material, box, args), ArgumentOutOfRangeException);
    EXPECT_THROW(Graphics::DrawMeshInstancedIndirect(mesh, -1, material, box, args), ArgumentOutOfRangeException);
    EXPECT_THROW(Graphics::DrawMeshInstancedIndirect(mesh, 0, material, box, plain), ArgumentException);
    EXPECT_THROW(Graphics::DrawMeshInstancedIndirect(mesh, 0, material, box, small, 2), ArgumentOutOfRangeException);
    EXPECT_THROW(Graphics::DrawMeshInstancedIndirect(mesh, 0, material, box, small, 8), ArgumentOutOfRangeException);
    EXPECT_NO_THROW(Graphics::DrawMeshInstancedIndirect(mesh, 0, material, box, small, 4));
    EXPECT_THROW(Graphics::DrawMeshInstancedIndirect(mesh, 0, material, Bounds(Vector3(NAN, 0, 0), Vector3(1, 1, 1)), args),
                 ArgumentException);
    // Layers run from 0 to 31, so 32 is the first one out of range.
    EXPECT_THROW(Graphics::DrawMeshInstancedIndirect(mesh, 0, material, box, args, 0, nullptr, ShadowCastingMode::On, true, 32),
                 ArgumentOutOfRangeException);
    EXPECT_EQ(Graphics::draws().size(), 1u); // only the good one
    // These two are local to the test and unknown to the fixture's teardown, so they are destroyed
    // here.
    Object::DestroyImmediate(plain);
    Object::DestroyImmediate(small);
}

TEST_F(GraphicsFixture, MeshInstancedAndProceduralDrawsRecordWhatTheDeviceWouldGet) {
    auto* eye = SceneObject::Create("Eye")->AddComponent<Camera>();
    MaterialPropertyBlock block;
    block.SetFloat("_ClosedAmount", 0.25f);
    Matrix4x4 at = Matrix4x4::identity();
    at.m03 = 5.0f;
    // DrawMesh takes its bounds from the mesh, so they have to be up to date first: the triangle
    // starts at x = 0, and moved by 5 its box starts at x = 5.
    mesh->RecalculateBounds();
    Graphics::DrawMesh(mesh, at, material, 0, eye, 0, &block);
    const std::vector<Matrix4x4> two{Matrix4x4::identity(), at};
    // The instance count is not passed but follows from the number of matrices, here 2. The
    // procedural draw below has no matrices and is given its count of 3 and its bounds directly.
    Graphics::DrawMeshInstanced(mesh, 0, material, two, nullptr, ShadowCastingMode::Off, false, 4);
    Graphics::DrawMeshInstancedProcedural(mesh, 0, material, Bounds(Vector3(0, 1, 0), Vector3(1, 1, 1)), 3, &block,
                                          ShadowCastingMode::On, true, 0, nullptr, LightProbeUsage::BlendProbes);
    block.SetFloat("_ClosedAmount", 1.0f); // copied at the call

    const std::vector<MeshDraw>& draws = Graphics::draws();
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_EQ(draws[0].kind, MeshDrawKind::Mesh);
    // The target camera is the one the caller asked for, as opposed to the camera that happens to
    // be rendering at the time of the call.
    EXPECT_EQ(draws[0].targetCamera.Get(), eye);
    EXPECT_FLOAT_EQ(draws[0].matrix.m03, 5.0f);
    EXPECT_FLOAT_EQ(draws[0].bounds.min().x, 5.0f) << "the mesh's box through the matrix";
    EXPECT_FLOAT_EQ(draws[0].properties.GetFloat("_ClosedAmount"), 0.25f);
    EXPECT_EQ(draws[1].kind, MeshDrawKind::Instanced);
    EXPECT_EQ(draws[1].instanceCount, 2);
    EXPECT_EQ(draws[1].layer, 4);
    EXPECT_EQ(draws[1].castShadows, ShadowCastingMode::Off);
    EXPECT_EQ(draws[2].kind, MeshDrawKind::InstancedProcedural);
    EXPECT_EQ(draws[2].instanceCount, 3);
    EXPECT_EQ(draws[2].targetCamera.Get(), nullptr);
}

TEST_F(GraphicsFixture, BadMeshDrawsAreRefusedAndNothingIsRecorded) {
    Matrix4x4 nan = Matrix4x4::identity();
    nan.m11 = NAN;
    const Bounds box(Vector3(0, 0, 0), Vector3(1, 1, 1));
    // The two ends of the instance range: no matrices are too few, and 1024 are too many for one
    // call.
    const std::vector<Matrix4x4> none, tooMany(1024);
    EXPECT_THROW(Graphics::DrawMesh(nullptr, Matrix4x4::identity(), material, 0), ArgumentNullException);
    EXPECT_THROW(Graphics::DrawMesh(mesh, Matrix4x4::identity(), nullptr, 0), ArgumentNullException);
    EXPECT_THROW(Graphics::DrawMesh(mesh, Matrix4x4::identity(), material, 32), ArgumentOutOfRangeException);
    EXPECT_THROW(Graphics::DrawMesh(mesh, Matrix4x4::identity(), material, 0, nullptr, 1), ArgumentOutOfRangeException);
    EXPECT_THROW(Graphics::DrawMesh(mesh, nan, material, 0), ArgumentException);
    EXPECT_THROW(Graphics::DrawMeshInstanced(mesh, 0, material, none), ArgumentOutOfRangeException);
    EXPECT_THROW(Graphics::DrawMeshInstanced(mesh, 0, material, tooMany), ArgumentOutOfRangeException);
    // One bad matrix in the list is enough to refuse the whole draw.
    EXPECT_THROW(Graphics::DrawMeshInstanced(mesh, 0, material, std::vector<Matrix4x4>{nan}), ArgumentException);
    // Zero instances count as an error and are not quietly skipped.
    EXPECT_THROW(Graphics::DrawMeshInstancedProcedural(mesh, 0, material, box, 0), ArgumentOutOfRangeException);
    EXPECT_THROW(Graphics::DrawMeshInstancedProcedural(mesh, 0, material, Bounds(Vector3(0, INFINITY, 0), Vector3(1, 1, 1)), 1),
                 ArgumentException);
    EXPECT_TRUE(Graphics::draws().empty());
}

TEST_F(GraphicsFixture, ABufferRunAtOnceLeavesTheActiveTargetOnTheLastItDrewInto) {
    auto* first = new RenderTexture(4, 4);
    auto* second = new RenderTexture(4, 4);
    auto* screenCopy = new RenderTexture(4, 4);
    struct Case {
        const char* name;
        std::function<void(CommandBuffer&)> fill;
        // The target that must be active after the run; null stands for the screen.
        RenderTexture* active;
    };
    const std::vector<Case> cases = {
        {"no target set", [](CommandBuffer& b) { b.ClearRenderTarget(false, true, Color(0, 0, 0, 0)); }, screenCopy},
        {"a target set", [&](CommandBuffer& b) { b.SetRenderTarget(first); }, first},
        {"two colour targets", [&](CommandBuffer& b) {
             // With several colour targets the first of the array becomes the active one, here
             // "second". Passing the other texture as depth too makes a mix-up of the two visible.
             RenderTexture* both[] = {second, first};
             b.SetRenderTarget(both, first);
         }, second},
        {"then a full-screen pass elsewhere", [&](CommandBuffer& b) {
             // The pass that follows has a destination of its own, and that replaces the target
             // set here.
             b.SetRenderTarget(first);
             b.BlitFullscreen(nullptr, second, material, 0);
         }, second},
        {"then a copy to the screen", [&](CommandBuffer& b) {
             // Copying to null means drawing to the screen, so the active target ends as null
             // although a texture was set before.
             b.SetRenderTarget(first);
             b.Blit(second, nullptr);
         }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CommandBuffer buffer("Targets");
        c.fill(buffer);
        // Set again before each run, so a case cannot inherit the target left by the one before
        // it. A buffer that sets no target must leave exactly this one active.
        RenderTexture::SetActive(screenCopy);
        Graphics::ExecuteCommandBuffer(buffer);
        EXPECT_EQ(RenderTexture::active(), c.active);
    }
    // The active target is global, so it is put back to the screen for whatever runs next.
    RenderTexture::SetActive(nullptr);
}

} // namespace
} // namespace Engine
