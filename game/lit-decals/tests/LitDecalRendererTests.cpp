// The paint layers over a real renderer: what each operation records into its command buffer, what the
// renderer's property block binds, and the drying of the wet map frame by frame.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/camera/Graphics.h"
#include "engine/camera/PostProcessing.h"
#include "engine/core/Log.h"
#include "engine/math/Plane.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/testing/EngineFixture.h"
#include "game/lit-decals/LitDecalRenderer.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"
#include "packages/entities/proxies/EntityBehavior.h"
#include "packages/rendering/ApplyWetPlaneLitDecalEvent.h"

namespace Verrin::WildWeave::Rendering::LitDecal {
namespace {

using Engine::Color;
using Engine::CommandBufferExecution;
using Engine::Graphics;
using Engine::Matrix4x4;
using Engine::RenderCommand;
using Engine::RenderCommandKind;
using Engine::RenderTexture;
using Engine::SceneObject;
using Engine::Vector3;
using ::Verrin::Entities::Entity;
using ::Verrin::Rendering::ApplyWetPlaneLitDecalEvent;

// With 16 the paint layers should have 4 mip levels, 16, 8, 4 and 2, one fewer than a full chain
// down to 1. The wet map's size differs, so that mixing up the two settings shows.
constexpr int Resolution = 16;
constexpr int WetResolution = 8;

// Tests compare three views of the same state: the layer's accessors, the command buffers the
// engine recorded, and the property block the painted renderer really holds.
class LitDecalRendererTest : public EngineTesting::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        mesh = Engine::Mesh::CreatePrimitive(Engine::PrimitiveType::Quad);
    }
    // One test subscribes a lambda that refers to its own local counter, so the listeners have to
    // be gone before another test raises the event.
    void TearDown() override {
        ::Verrin::Entities::Events::EntityEvents::ClearListeners<ApplyWetPlaneLitDecalEvent>();
        EngineFixture::TearDown();
    }

    // A painted quad on an entity at `position`, scaled, with small layers.
    LitDecalRenderer* Surface(Vector3 position = {1, 2, 3}, float dryDuration = 15.0f) {
        // Both members name the latest surface only; Block() and EntityOf() read them, so a second
        // call moves those helpers to the new object.
        object = SceneObject::Create("Wall");
        // Inactive while it is put together: the layer looks for its renderer and entity and makes
        // its textures when it wakes, so components and settings must be in place first.
        object->SetActive(false);
        object->transform().SetPosition(position);
        // A scale other than 1 makes a decal matrix built without the object's scale differ from
        // the expected one.
        object->transform().SetLocalScale({2, 2, 2});
        object->AddComponent<::Verrin::Entities::EntityBehavior>();
        object->AddComponent<Engine::MeshFilter>()->SetSharedMesh(mesh);
        renderer = object->AddComponent<Engine::MeshRenderer>();
        auto* layer = object->AddComponent<LitDecalRenderer>();
        layer->SetResolution(Resolution);
        layer->SetWetMapResolution(WetResolution);
        layer->SetDryDuration(dryDuration);
        // The layer wakes inside this call, so its textures, buffer and materials exist when
        // Surface returns.
        object->SetActive(true);
        return layer;
    }

    // A snapshot by value. The layer binds other textures when it swaps them, so a test that looks
    // after a swap has to take a new one.
    Engine::MaterialPropertyBlock Block() const {
        Engine::MaterialPropertyBlock block;
        renderer->GetPropertyBlock(block);
        return block;
    }

    // The runs of the layer's buffer in the latest frame (or since the last step).
    static std::vector<CommandBufferExecution> Runs() {
        // Copied out of the engine's record, so the result stays valid while further frames or a
        // Reset change that record.
        std::vector<CommandBufferExecution> runs;
        for (const CommandBufferExecution& run : Graphics::commandBufferExecutions())
            if (run.bufferName == LitDecalRenderer::CommandBufferName) runs.push_back(run);
        return runs;
    }
    static const RenderCommand* Find(const CommandBufferExecution& run, RenderCommandKind kind) {
        // Only the first command of the kind is found. The result points into the run, so the run
        // must be kept in a variable; searching a temporary would leave a dangling pointer.
        for (const RenderCommand& command : run.commands)
            if (command.kind == kind) return &command;
        return nullptr;
    }
    // Draws and blits of the latest frame with this pass.
    static int PassRuns(int pass) {
        // Counts both kinds of command because drying is a full-screen blit while a wet plane is a
        // mesh draw. The material is not compared: a caller's own pass 3 would count as drying
        // too.
        int count = 0;
        for (const CommandBufferExecution& run : Runs())
            for (const RenderCommand& command : run.commands)
                if ((command.kind == RenderCommandKind::DrawMesh || command.kind == RenderCommandKind::BlitFullscreen) &&
                    command.pass == pass)
                    ++count;
        return count;
    }
    Entity EntityOf() const { return object->GetComponent<::Verrin::Entities::EntityBehavior>()->Entity(); }

    // A failed ASSERT leaves only this helper, and the calling test goes on with its own checks.
    static void ExpectTextureSpaceTargets(const CommandBufferExecution& run, const LitDecalRenderer& layer) {
        const RenderCommand* target = Find(run, RenderCommandKind::SetRenderTarget);
        ASSERT_NE(target, nullptr);
        // The order is part of the contract with the shaders: output 0 is albedo, output 1 is
        // packed. The albedo texture also fills the depth slot, though it has no depth bits.
        ASSERT_EQ(target->colorTargets.size(), 2u);
        EXPECT_EQ(target->colorTargets[0].Get(), layer.AlbedoTexture());
        EXPECT_EQ(target->colorTargets[1].Get(), layer.PackedTexture());
        EXPECT_EQ(target->depthTarget.Get(), layer.AlbedoTexture());
        const RenderCommand* projection = Find(run, RenderCommandKind::SetViewProjectionMatrices);
        ASSERT_NE(projection, nullptr);
        // This projection maps 0..1 in x and y to the whole target, so a texture coordinate can
        // serve as a position: x = 0.25 lands at 2 x 0.25 - 1 = -0.5 in clip space. Depth 0 lies
        // between the near and far values.
        EXPECT_TRUE(projection->projection.ExactlyEquals(Matrix4x4::Ortho(0, 1, 0, 1, -1, 100)));
    }

    Engine::Mesh* mesh = nullptr;
    SceneObject* object = nullptr;
    Engine::MeshRenderer* renderer = nullptr;
};

// The seven are three pairs of render textures and the one-pixel clear texture. No frame runs
// here, so everything checked is the work of waking alone.
TEST_F(LitDecalRendererTest, CreationMakesTheSevenTexturesBindsThemAndClearsTheLayers) {
    LitDecalRenderer* layer = Surface();
    struct Case {
        const char* name;
        RenderTexture* texture;
        bool sRGB;
        bool mips;
        int size;
    };
    // The packed pair is linear because it holds data, normal and smoothness, which a colour
    // conversion would bend. The wet maps carry a colour and have no mips.
    const std::vector<Case> cases = {
        {"albedo", layer->AlbedoTexture(), true, true, Resolution},
        {"albedo twin", layer->PongAlbedoTexture(), true, true, Resolution},
        {"packed", layer->PackedTexture(), false, true, Resolution},
        {"packed twin", layer->PongPackedTexture(), false, true, Resolution},
        {"wet map", layer->WetMap(), true, false, WetResolution},
        {"wet map twin", layer->PongWetMap(), true, false, WetResolution},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.texture, nullptr);
        const Engine::RenderTextureDescriptor& d = c.texture->descriptor();
        EXPECT_EQ(d.width, c.size);
        EXPECT_EQ(d.height, c.size);
        EXPECT_EQ(d.colorFormat, Engine::RenderTextureFormat::ARGB32);
        EXPECT_EQ(d.depthBufferBits, 0);
        EXPECT_EQ(d.sRGB, c.sRGB);
        EXPECT_EQ(d.useMipMap, c.mips);
        if (c.mips) {
            EXPECT_FALSE(d.autoGenerateMips) << "mips are made by hand";
            EXPECT_EQ(c.texture->mipmapCount(), 4) << "floor(log2(16)) levels";
        }
    }
    ASSERT_NE(layer->ClearTexture(), nullptr);
    EXPECT_EQ(layer->ClearTexture()->width(), 1);
    EXPECT_TRUE(layer->ClearTexture()->GetPixel(0, 0).ExactlyEquals(Color(0, 0, 0, 0)));
    ASSERT_NE(layer->CommandBuffer(), nullptr);
    EXPECT_EQ(layer->CommandBuffer()->name(), "Lit Decal Renderer");
    ASSERT_NE(layer->BlitMaterial(), nullptr);
    EXPECT_EQ(layer->BlitMaterial()->shaderName(), "Hidden/LitDecalBlit");
    // The layer has two materials of the same shader: its own, used for mesh draws, and the
    // property sheet's, used for full-screen blits.
    EXPECT_EQ(layer->BlitSheetMaterial()->shaderName(), "Hidden/LitDecalBlit");
    EXPECT_EQ(layer->WetPlaneTarget(), EntityOf());

    const Engine::MaterialPropertyBlock block = Block();
    EXPECT_EQ(block.GetRenderTexture("_DecalAlbedo"), layer->AlbedoTexture());
    EXPECT_EQ(block.GetRenderTexture("_DecalPacked"), layer->PackedTexture());
    EXPECT_EQ(block.GetRenderTexture("_WetMap"), layer->WetMap());
    EXPECT_TRUE(block.HasProperty(" _AlbedoColor")) << "the name with its leading blank";
    EXPECT_FALSE(block.HasProperty("_AlbedoColor"));
    EXPECT_TRUE(block.GetColor(" _AlbedoColor").ExactlyEquals(Color(1, 1, 1, 1)));
    for (const char* one : {"_NormalStrength", "_Smoothness", "_PackedAlpha"}) EXPECT_EQ(block.GetFloat(one), 1.0f) << one;

    // The new layers were cleared: both of each paint layer and the current wet map, to transparent black.
    const std::vector<CommandBufferExecution> runs = Runs();
    ASSERT_EQ(runs.size(), 1u);
    std::vector<RenderTexture*> cleared;
    for (const RenderCommand& command : runs[0].commands) {
        // Only slot 0 is noted, which is enough because the textures are cleared one at a time,
        // each bound alone.
        if (command.kind == RenderCommandKind::SetRenderTarget) cleared.push_back(command.colorTargets.at(0).Get());
        if (command.kind == RenderCommandKind::ClearRenderTarget) {
            EXPECT_TRUE(command.clearColor);
            EXPECT_TRUE(command.backgroundColor.ExactlyEquals(Color(0, 0, 0, 0)));
        }
    }
    // The wet map's twin is not in the list: a drying step writes it in full when it takes over as
    // the current map. The paint twins are.
    EXPECT_EQ(cleared, (std::vector<RenderTexture*>{layer->AlbedoTexture(), layer->PongAlbedoTexture(), layer->PackedTexture(),
                                                    layer->PongPackedTexture(), layer->WetMap()}));
    // Clearing counts as a change, so the first frame after creation makes mips.
    EXPECT_TRUE(layer->TexturesDirty());
}

TEST_F(LitDecalRendererTest, EnablingAgainMakesNothingNewAndRebinds) {
    LitDecalRenderer* layer = Surface();
    RenderTexture* albedo = layer->AlbedoTexture();
    RenderTexture* wet = layer->WetMap();
    Engine::CommandBuffer* buffer = layer->CommandBuffer();
    Engine::Material* blit = layer->BlitMaterial();
    Frames(1);
    // Something else writes over the block while the layer is off.
    layer->SetEnabled(false);
    // 0.25 differs from the 1 that the layer binds, so the last check can tell a fresh binding
    // from leftovers.
    Engine::MaterialPropertyBlock other;
    other.SetFloat("_Smoothness", 0.25f);
    renderer->SetPropertyBlock(other);
    // Empties the record so that a clear caused by enabling again would be the only thing in it.
    Graphics::Reset();
    // Enabled twice, because textures made once more at each enabling would lose the paint and
    // leave the old ones behind.
    layer->SetEnabled(true);
    layer->SetEnabled(false);
    layer->SetEnabled(true);
    EXPECT_EQ(layer->AlbedoTexture(), albedo);
    EXPECT_EQ(layer->WetMap(), wet);
    EXPECT_EQ(layer->CommandBuffer(), buffer);
    EXPECT_EQ(layer->BlitMaterial(), blit);
    EXPECT_TRUE(Runs().empty()) << "nothing new to clear";
    EXPECT_EQ(Block().GetRenderTexture("_DecalAlbedo"), albedo);
    EXPECT_EQ(Block().GetFloat("_Smoothness"), 1.0f);
}

TEST_F(LitDecalRendererTest, ChangedLayersGetNewMipsOnceAfterTheFrame) {
    LitDecalRenderer* layer = Surface();
    RenderTexture* albedo = layer->AlbedoTexture();
    RenderTexture* packed = layer->PackedTexture();
    // Creation left the layers marked as changed, which accounts for the first generation.
    Frames(1);
    EXPECT_EQ(albedo->mipGenerations(), 1);
    EXPECT_EQ(packed->mipGenerations(), 1);
    EXPECT_FALSE(layer->TexturesDirty());
    Frames(3);
    EXPECT_EQ(albedo->mipGenerations(), 1) << "unchanged layers keep their mips";

    // Two changes in one frame only set the same mark, so they cost one generation, made in
    // LateUpdate.
    layer->Clear();
    layer->FullBlit(nullptr, nullptr, 1.0f);
    Frames(1);
    EXPECT_EQ(albedo->mipGenerations(), 2) << "once however many changes";
    // Painting goes into the current textures. Without a wet plane the pairs never swap, so the
    // twin stays without generated mips.
    EXPECT_EQ(layer->PongAlbedoTexture()->mipGenerations(), 0);
}

// Callers may be in the middle of their own rendering, so a layer that left its target bound would
// send their next draws into the paint.
TEST_F(LitDecalRendererTest, EveryOperationPutsBackTheActiveTarget) {
    LitDecalRenderer* layer = Surface();
    auto* screenCopy = new RenderTexture(4, 4);
    auto* decal = new Engine::Material("Decal");
    // The order matters: the wet plane opens the wet window, and only then does the frame in the
    // last entry have a wet map to refresh.
    const std::vector<std::pair<const char*, std::function<void()>>> operations = {
        {"Clear", [&] { layer->Clear(); }},
        {"FullBlit textures", [&] { layer->FullBlit(nullptr, nullptr, 1.0f); }},
        {"FullBlit material", [&] { layer->FullBlit(decal, 1, nullptr); }},
        {"Project", [&] { layer->Project(decal, Matrix4x4::identity()); }},
        {"wet plane", [&] { ::Verrin::Entities::Events::EntityEvents::Invoke(ApplyWetPlaneLitDecalEvent(Engine::Plane(Vector3::up(), 0), Color(1, 1, 1, 1)), EntityOf(), Entity::Null); }},
        {"wet-map refresh", [&] { Frames(1); }},
    };
    for (const auto& [name, operation] : operations) {
        SCOPED_TRACE(name);
        RenderTexture::SetActive(screenCopy);
        operation();
        EXPECT_EQ(RenderTexture::active(), screenCopy);
        // The second round starts with no active texture, since null is a state to be restored as
        // well.
        RenderTexture::SetActive(nullptr);
        operation();
        EXPECT_EQ(RenderTexture::active(), nullptr);
    }
}

TEST_F(LitDecalRendererTest, FullBlitOfTexturesCopiesIntoBothLayersAndMissingOnesAsClear) {
    LitDecalRenderer* layer = Surface();
    auto* albedo = new Engine::Texture2D(2, 2);
    auto* packed = new Engine::Texture2D(2, 2);
    struct Case {
        const char* name;
        Engine::Texture2D* albedo;
        Engine::Texture2D* packed;
        Engine::Texture2D* expectedAlbedo;
        Engine::Texture2D* expectedPacked;
    };
    // The layers are replaced one by one: a missing albedo becomes clear while the given packed
    // texture is still copied.
    const std::vector<Case> cases = {
        {"both", albedo, packed, albedo, packed},
        {"none", nullptr, nullptr, layer->ClearTexture(), layer->ClearTexture()},
        {"packed only", nullptr, packed, layer->ClearTexture(), packed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Graphics::Reset();
        // 0.5 differs from a neutral 1, so a multiplier that never reached the blit would show.
        layer->FullBlit(c.albedo, c.packed, 0.5f);
        const std::vector<CommandBufferExecution> runs = Runs();
        ASSERT_EQ(runs.size(), 1u);
        const RenderCommand* blit = Find(runs[0], RenderCommandKind::BlitFullscreen);
        ASSERT_NE(blit, nullptr);
        EXPECT_EQ(blit->source.Get(), c.expectedAlbedo);
        ASSERT_EQ(blit->colorTargets.size(), 2u);
        EXPECT_EQ(blit->colorTargets[0].Get(), layer->AlbedoTexture());
        EXPECT_EQ(blit->colorTargets[1].Get(), layer->PackedTexture());
        EXPECT_EQ(blit->depthTarget.Get(), layer->AlbedoTexture());
        // A full-screen blit goes through the property sheet, so the material expected here is the
        // sheet's and not BlitMaterial().
        EXPECT_EQ(blit->material.Get(), layer->BlitSheetMaterial());
        EXPECT_EQ(blit->pass, LitDecalRenderer::CopyPass);
        // The copy covers each pixel of both layers, so nothing has to be cleared first.
        EXPECT_FALSE(blit->clearTarget);
        // These are the names the painted renderer uses for the layers, but in this blit they hold
        // the sources to copy from.
        EXPECT_EQ(blit->properties.GetTexture("_DecalAlbedo"), c.expectedAlbedo);
        EXPECT_EQ(blit->properties.GetTexture("_DecalPacked"), c.expectedPacked);
        EXPECT_EQ(blit->properties.GetFloat("_SmoothnessMultiplier"), 0.5f);
        EXPECT_TRUE(layer->TexturesDirty());
    }
}

// Pass and properties belong to the caller's material; pass 3 here has nothing to do with the
// layer's own drying pass.
TEST_F(LitDecalRendererTest, FullBlitOfAMaterialDrawsTheFullScreenTriangleIntoBothLayers) {
    LitDecalRenderer* layer = Surface();
    auto* material = new Engine::Material("Custom/Splash");
    Engine::MaterialPropertyBlock properties;
    properties.SetFloat("_Amount", 0.75f);
    Graphics::Reset();
    layer->FullBlit(material, 3, &properties);
    const std::vector<CommandBufferExecution> runs = Runs();
    ASSERT_EQ(runs.size(), 1u);
    const RenderCommand* target = Find(runs[0], RenderCommandKind::SetRenderTarget);
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->colorTargets.size(), 2u);
    const RenderCommand* draw = Find(runs[0], RenderCommandKind::DrawMesh);
    ASSERT_NE(draw, nullptr);
    EXPECT_EQ(draw->mesh.Get(), Engine::PostProcessing::fullscreenTriangle());
    // The triangle already covers the screen, so any other matrix would shift it and leave part of
    // the layers unpainted.
    EXPECT_TRUE(draw->matrix.isIdentity());
    EXPECT_EQ(draw->material.Get(), material);
    EXPECT_EQ(draw->subMeshIndex, 0);
    EXPECT_EQ(draw->pass, 3);
    EXPECT_EQ(draw->properties.GetFloat("_Amount"), 0.75f);
    // The last argument picks the overload: nullptr cannot become a float, so this is the material
    // form and not the one that accepts missing textures.
    EXPECT_THROW(layer->FullBlit(nullptr, 0, nullptr), Engine::ArgumentNullException);
}

TEST_F(LitDecalRendererTest, ProjectPaintsInTextureSpaceFromTheMeshPoseOrTheSkinsRootBone) {
    // The second half passes the same box as position, rotation and scale, so both forms of
    // Project must arrive at the same matrix.
    const Matrix4x4 worldToDecal = Matrix4x4::TRS({0.5f, 0, -1}, Engine::Quaternion::Euler(0, 30, 0), {0.2f, 0.2f, 0.1f}).inverse();
    auto* decal = new Engine::Material("Decal");

    LitDecalRenderer* layer = Surface({1, 2, 3});
    Graphics::Reset();
    layer->Project(decal, worldToDecal);
    std::vector<CommandBufferExecution> runs = Runs();
    ASSERT_EQ(runs.size(), 1u);
    ExpectTextureSpaceTargets(runs[0], *layer);
    const RenderCommand* draw = Find(runs[0], RenderCommandKind::DrawMesh);
    ASSERT_NE(draw, nullptr);
    EXPECT_EQ(draw->mesh.Get(), mesh);
    EXPECT_EQ(draw->material.Get(), decal);
    EXPECT_EQ(draw->subMeshIndex, 0);
    EXPECT_EQ(draw->pass, 0);
    // Read from right to left: a mesh point goes to the world and then into the decal box. With
    // the object at (1, 2, 3) and scale 2, mesh point (0.5, 0, 0) is (2, 2, 3) in the world.
    EXPECT_EQ(decal->GetMatrix("_DecalMatrix"), worldToDecal * object->transform().localToWorldMatrix());
    EXPECT_TRUE(layer->TexturesDirty());

    // A skin whose object stands elsewhere, posed by a turned, scaled root bone.
    SceneObject* skinObject = SceneObject::Create("Skin");
    skinObject->SetActive(false);
    // Far from the root bone, so a matrix taken from the skin's own object would not match.
    skinObject->transform().SetPosition({9, 9, 9});
    SceneObject* root = SceneObject::Create("Root", &skinObject->transform());
    root->transform().SetPosition({-1, 0.5f, 2});
    root->transform().SetRotation(Engine::Quaternion::Euler(0, 90, 0));
    // The scale of 3 must not reach the decal matrix, or the decal would be painted at the wrong
    // size on the skin.
    root->transform().SetLocalScale({3, 3, 3});
    auto* skin = skinObject->AddComponent<Engine::SkinnedMeshRenderer>();
    skin->SetSharedMesh(mesh);
    skin->SetRootBone(&root->transform());
    auto* skinLayer = skinObject->AddComponent<LitDecalRenderer>();
    skinLayer->SetResolution(Resolution);
    skinLayer->SetWetMapResolution(WetResolution);
    skinObject->SetActive(true);
    // The same material is used again, so its matrix is now the one of this later projection.
    skinLayer->Project(decal, Engine::Vector3(0.5f, 0, -1), Engine::Quaternion::Euler(0, 30, 0), Engine::Vector3(0.2f, 0.2f, 0.1f));
    const Matrix4x4 rootPose = Matrix4x4::TRS(root->transform().position(), root->transform().rotation(), Vector3::one());
    EXPECT_EQ(decal->GetMatrix("_DecalMatrix"), worldToDecal * rootPose) << "the root bone's pose at unit scale";
    EXPECT_THROW(layer->Project(nullptr, worldToDecal), Engine::ArgumentNullException);
}

TEST_F(LitDecalRendererTest, AWetPlaneIsTakenDrawnIntoTheWetMapAndOpensTheWindow) {
    clock->SetRealtime(0);
    LitDecalRenderer* layer = Surface();
    // The first frame uses up the change mark that creation left; without that the check for an
    // unmarked layer below would fail. Game time also moves on before the plane comes.
    Frames(5);
    int changes = 0;
    // Added after creation, whose own notice is therefore not counted.
    layer->DecalChangedEvent().Add(Engine::Delegate<void()>::FromLambda(this, [&] { ++changes; }));
    // This listener sits on the same entity. It stays at 0 while the layer takes the event and
    // reaches 1 once the layer is disabled, which shows that the event does get to the entity.
    int later = 0;
    ::Verrin::Entities::Events::EntityEventListenerDelegateExtensions::SubscribeTo<ApplyWetPlaneLitDecalEvent>(
        EntityOf(), Engine::Delegate<void(ApplyWetPlaneLitDecalEvent&)>::FromLambda(&later, [&](ApplyWetPlaneLitDecalEvent&) { ++later; }), 1);
    Graphics::Reset();
    // The plane is normal . p + distance = 0, so this one lies at height 0.3: a point at height
    // 0.1 gives 0.1 - 0.3 = -0.2 and is below it.
    const Engine::Plane plane(Vector3(0, 1, 0), -0.3f);
    ::Verrin::Entities::Events::EntityEvents::Invoke(ApplyWetPlaneLitDecalEvent(plane, Color(0.6f, 0.9f, 1, 1)), EntityOf(), Entity::Null);

    EXPECT_EQ(later, 0) << "the layer takes the event";
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(layer->TexturesDirty()) << "a wet plane leaves the paint's mips alone";
    EXPECT_DOUBLE_EQ(layer->TimeWetMapUpdated(), Engine::Time::timeAsDouble());
    const std::vector<CommandBufferExecution> runs = Runs();
    ASSERT_EQ(runs.size(), 1u);
    const RenderCommand* target = Find(runs[0], RenderCommandKind::SetRenderTarget);
    ASSERT_NE(target, nullptr);
    // One target only: a wet plane touches neither paint layer, which is why their mips can stay
    // as they are.
    EXPECT_EQ(target->colorTargets, (std::vector<Engine::Handle<RenderTexture>>{layer->WetMap()}));
    const RenderCommand* draw = Find(runs[0], RenderCommandKind::DrawMesh);
    ASSERT_NE(draw, nullptr);
    EXPECT_EQ(draw->mesh.Get(), mesh);
    EXPECT_EQ(draw->material.Get(), layer->BlitMaterial());
    EXPECT_EQ(draw->pass, LitDecalRenderer::WetPlanePass);
    // The shader gets the plane as one vector, the normal in x, y, z and the distance in w.
    EXPECT_EQ(layer->BlitMaterial()->GetVector("_WetPlane"), Engine::Vector4(0, 1, 0, -0.3f));
    EXPECT_EQ(layer->BlitMaterial()->GetColor("_WetColor"), Color(0.6f, 0.9f, 1, 1));

    // Disabled, the layer no longer answers.
    layer->SetEnabled(false);
    ::Verrin::Entities::Events::EntityEvents::Invoke(ApplyWetPlaneLitDecalEvent(plane, Color(1, 1, 1, 1)), EntityOf(), Entity::Null);
    EXPECT_EQ(later, 1);
}

// The window is the 15 s of drying plus 1 s. Frames are 0.02 s long, and each PassRuns looks at
// the latest frame only.
TEST_F(LitDecalRendererTest, TheWetMapDriesInWholeStepsAndStopsSixteenSecondsAfterTheLastPlane) {
    LitDecalRenderer* layer = Surface();
    Frames(1);
    Frames(1);
    // The time of the last plane starts at -1000 s, so a new layer is far outside the window even
    // when game time is near 0.
    EXPECT_EQ(PassRuns(LitDecalRenderer::SmearPass), 0) << "no window before the first wet plane";

    ::Verrin::Entities::Events::EntityEvents::Invoke(ApplyWetPlaneLitDecalEvent(Engine::Plane(Vector3::up(), 0), Color(1, 1, 1, 1)),
                                                     EntityOf(), Entity::Null);
    const double wetAt = layer->TimeWetMapUpdated();
    // 15 s / 256 = 0.0586 s: the first two frames of 0.02 s owe less than a step.
    RenderTexture* wet = layer->WetMap();
    RenderTexture* pongWet = layer->PongWetMap();
    // A frame owes 0.02 / 15 x 256 = 0.341 of a step. The sums are 0.341, 0.683 and 1.024, so the
    // third frame is the first to dry. The smear pass runs in each of them, whether a step is due
    // or not.
    Frames(1);
    EXPECT_EQ(PassRuns(LitDecalRenderer::DryPass), 0);
    EXPECT_EQ(PassRuns(LitDecalRenderer::SmearPass), 1);
    Frames(1);
    EXPECT_EQ(PassRuns(LitDecalRenderer::DryPass), 0);
    EXPECT_EQ(layer->WetMap(), wet);
    Frames(1);
    ASSERT_EQ(PassRuns(LitDecalRenderer::DryPass), 1);
    // Drying is the frame's first run. It is copied to a variable because Find returns a pointer
    // into it.
    const CommandBufferExecution dryRun = Runs().at(0);
    const RenderCommand* dry = Find(dryRun, RenderCommandKind::BlitFullscreen);
    ASSERT_NE(dry, nullptr);
    // The map to read comes in as the property "_ReadWetMap" instead of the blit's source. Source
    // and target have to differ, as a shader cannot dependably read the texture it is writing.
    EXPECT_EQ(dry->source.Get(), nullptr);
    EXPECT_EQ(dry->colorTargets.at(0).Get(), pongWet) << "read from the current map, written to its twin";
    EXPECT_EQ(dry->properties.GetRenderTexture("_ReadWetMap"), wet);
    EXPECT_FLOAT_EQ(dry->properties.GetFloat("_DryAmount"), 1.0f / 256.0f);
    EXPECT_EQ(layer->WetMap(), pongWet) << "the two maps swapped";
    // The swap has to reach the property block as well, or the surface would go on showing the map
    // from before this step.
    EXPECT_EQ(Block().GetRenderTexture("_WetMap"), pongWet);
    // Counted in steps, 1.024 were owed and 1 was applied, so 0.024 remains. Dropping such rests
    // would make the drying time depend on the frame rate.
    EXPECT_NEAR(layer->DryingBuildUp() * 256.0f, 0.06f / 15.0f * 256.0f - 1.0f, 1e-4f) << "the rest carries over";

    // Each refresh swaps the paint layers and rewrites them from their twins, fading in whole steps.
    RenderTexture* albedoBefore = layer->AlbedoTexture();
    // Taken from the twin because the next refresh makes it the current layer; its count is then
    // compared with that of AlbedoTexture().
    const int64_t twinMips = layer->PongAlbedoTexture()->mipGenerations();
    Frames(1);
    EXPECT_EQ(layer->PongAlbedoTexture(), albedoBefore);
    EXPECT_EQ(Block().GetRenderTexture("_DecalAlbedo"), layer->AlbedoTexture());
    Engine::Material* blit = layer->BlitMaterial();
    // The texture that was current before the frame is now the one read from, and the new current
    // one receives the result.
    EXPECT_EQ(blit->GetTexture("_ReadAlbedo"), albedoBefore);
    EXPECT_EQ(blit->GetTexture("_WetMap"), layer->WetMap());
    // The smear amount grows with the frame's length: 0.02 s times the default 0.001.
    EXPECT_FLOAT_EQ(blit->GetFloat("_SmearAmount"), 0.02f * 0.001f);
    // At the default 2.5 s a frame owes 0.02 / 2.5 x 256 = 2.048 steps; only whole ones may reach
    // the shader, since an 8-bit channel cannot hold less.
    const float fade = blit->GetFloat("_FadeAmount");
    EXPECT_EQ(std::floor(fade * 256.0f), fade * 256.0f) << "whole steps only";
    EXPECT_EQ(blit->GetFloat("_WetSmearPower"), 6.0f);
    EXPECT_EQ(layer->AlbedoTexture()->mipGenerations(), twinMips + 1) << "the rewritten layer gets new mips";

    // Frames until 16 s after the plane refresh; later ones do not, however wet the map still is.
    bool stopped = false;
    // 900 frames of 0.02 s are 18 s, enough to pass the end of the window at 16 s.
    for (int i = 0; i < 900; ++i) {
        Frames(1);
        const double since = Engine::Time::timeAsDouble() - wetAt;
        // The small margin on both sides leaves out the frame that falls on 16 s itself, where
        // rounding decides whether it still refreshes.
        if (since < 16.0 - 1e-6) EXPECT_EQ(PassRuns(LitDecalRenderer::SmearPass), 1) << since;
        if (since > 16.0 + 1e-6) {
            EXPECT_EQ(PassRuns(LitDecalRenderer::SmearPass), 0) << since;
            EXPECT_EQ(PassRuns(LitDecalRenderer::DryPass), 0) << since;
            stopped = true;
        }
    }
    // Makes sure the loop really got past the window; otherwise the checks for no passes might
    // never have run.
    EXPECT_TRUE(stopped);
}

TEST_F(LitDecalRendererTest, ANonPositiveDryingTimeDriesAtOnceAndKeepsWorking) {
    LitDecalRenderer* layer = Surface({0, 0, 0}, 0.0f);
    // Can be set after waking, because the fade duration is needed at a refresh and not for making
    // the textures.
    layer->SetWetFadeDuration(0.0f);
    // The second plane shows that the first left usable state: dividing by a duration of 0 could
    // put an infinite or undefined rest into the build-ups and spoil later frames.
    for (int plane = 0; plane < 2; ++plane) {
        SCOPED_TRACE(plane);
        ::Verrin::Entities::Events::EntityEvents::Invoke(ApplyWetPlaneLitDecalEvent(Engine::Plane(Vector3::up(), 0), Color(1, 1, 1, 1)),
                                                         EntityOf(), Entity::Null);
        Frames(1);
        ASSERT_EQ(PassRuns(LitDecalRenderer::DryPass), 1);
        const CommandBufferExecution run = Runs().at(0);
        const RenderCommand* dry = Find(run, RenderCommandKind::BlitFullscreen);
        ASSERT_NE(dry, nullptr);
        // 1 is the channel's whole range, so a single pass removes everything there is.
        EXPECT_EQ(dry->properties.GetFloat("_DryAmount"), 1.0f);
        EXPECT_EQ(layer->BlitMaterial()->GetFloat("_FadeAmount"), 1.0f);
        // Nothing is carried over, so the next plane starts its drying from zero.
        EXPECT_EQ(layer->DryingBuildUp(), 0.0f);
        EXPECT_EQ(layer->WetFadeBuildUp(), 0.0f);
    }
}

TEST_F(LitDecalRendererTest, AThrowingListenerIsLoggedAndTheOperationStaysDone) {
    LitDecalRenderer* layer = Surface();
    // Uses up the mark from creation, so that the mark checked at the end can only come from the
    // copy.
    Frames(1);
    int after = 0;
    // The throwing listener is added first, so the second one is reached only if the list goes on
    // after an exception.
    layer->DecalChangedEvent().Add(Engine::Delegate<void()>::FromLambda(this, [] { throw std::runtime_error("listener broke"); }));
    layer->DecalChangedEvent().Add(Engine::Delegate<void()>::FromLambda(&after, [&] { ++after; }));
    Engine::LogCapture capture;
    Graphics::Reset();
    layer->FullBlit(nullptr, nullptr, 1.0f);
    EXPECT_TRUE(capture.Contains(Engine::LogType::Exception, "listener broke"));
    EXPECT_EQ(after, 1);
    // The copy ran once: it was neither lost nor repeated because of the listener.
    EXPECT_EQ(Runs().size(), 1u);
    EXPECT_TRUE(layer->TexturesDirty());
}

TEST_F(LitDecalRendererTest, DestructionFreesEveryTextureTheMaterialsAndTheBuffer) {
    LitDecalRenderer* layer = Surface();
    // Handles rather than raw pointers, because a handle reads as null once its object is
    // destroyed, while a raw pointer could not be asked.
    std::vector<Engine::Handle<Engine::Object>> owned = {
        layer->AlbedoTexture(), layer->PongAlbedoTexture(), layer->PackedTexture(), layer->PongPackedTexture(),
        layer->WetMap(),        layer->PongWetMap(),        layer->ClearTexture(),  layer->BlitMaterial(),
        layer->BlitSheetMaterial(), layer->CommandBuffer()};
    // A handle that was null from the start would pass the last check without proving anything.
    for (const auto& handle : owned) ASSERT_FALSE(handle.IsNull());
    // Destroys at once instead of at the end of a frame, so the handles can be checked right away.
    Engine::Object::DestroyImmediate(object);
    for (std::size_t i = 0; i < owned.size(); ++i) EXPECT_TRUE(owned[i].IsNull()) << i;
}

} // namespace
} // namespace Verrin::WildWeave::Rendering::LitDecal
