/*
 * Runs both overlays through whole engine frames and checks the draws that Graphics recorded,
 * found by mesh name. A shared fixture sets up the render step, the random seed and an eye camera;
 * one derived fixture builds a creature with eyes, the other a user with a mask. Both add the
 * component under test to an inactive object, configure it and only then activate it, since waking
 * and enabling read those settings. The last test needs no scene and loads assets from JSON text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/camera/Graphics.h"
#include "engine/core/Handle.h"
#include "engine/core/Random.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector4.h"
#include "engine/render/ComputeBuffer.h"
#include "engine/render/Shader.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/testing/EngineFixture.h"
#include "game/eye-overlays/MeshEyesEffect.h"
#include "game/eye-overlays/WearableOcclusion.h"
#include "game/eye-overlays/WearableOcclusionComponent.h"
#include "game/eye-overlays/WearableOcclusionMesh.h"
#include "packages/common/assets/DataAssetLoader.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/hierarchy/UserEntities.h"

namespace {

using Engine::Graphics;
using Engine::GraphicsBufferTarget;
using Engine::MeshDraw;
using Engine::SceneObject;
using Engine::Shader;
using Engine::Vector3;
using Engine::Vector4;
using Verrin::WildWeave::Rendering::MeshEyesEffect;
namespace Wear = Verrin::WildWeave::Rendering::WearableOcclusionMesh;

// Looks at the Raw bit alone, so other target flags do not matter.
bool HasRaw(GraphicsBufferTarget target) { return (target & GraphicsBufferTarget::Raw) == GraphicsBufferTarget::Raw; }

class EyeOverlaysTest : public EngineTesting::EngineFixture {
protected:
    // The base fixture goes first, and TearDown undoes things in the opposite order.
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::RenderStep::Reset();
        Engine::RenderStep::EnsureInstalled();
        Graphics::Reset();
        // A fixed seed gives the same directions and random seeds on every run, so the comparison
        // of two seeds further down is repeatable.
        Engine::Random::InitState(7);
        eyeCamera = SceneObject::Create("Eye Camera");
        camera = eyeCamera->AddComponent<Engine::Camera>();
    }
    void TearDown() override {
        Engine::RenderStep::Reset();
        EngineFixture::TearDown();
    }
    // Returns copies, so a test can go on reading them after later frames. The tests expect one
    // draw even after Frames(2), so the counts are those of the latest frame, not a running total.
    static std::vector<MeshDraw> DrawsOf(const char* meshName) {
        std::vector<MeshDraw> found;
        for (const MeshDraw& draw : Graphics::draws())
            if (draw.meshName == meshName) found.push_back(draw);
        return found;
    }

    SceneObject* eyeCamera = nullptr;
    Engine::Camera* camera = nullptr;
};

class MeshEyesTest : public EyeOverlaysTest {
protected:
    // A creature five metres in front of the camera, its root bone scaled by 2.
    MeshEyesEffect* MakeEyes(bool withColours, bool enabled = true) {
        skin = new Engine::Mesh("Skin");
        skin->SetVertices({Vector3(0, 0, 0), Vector3(0.2f, 0, 0), Vector3(0, 0.2f, 0), Vector3(0, 0, 0.2f)});
        skin->SetTriangles({0, 1, 2, 0, 2, 3});
        skin->RecalculateNormals();
        skin->RecalculateBounds();
        // One colour for each of the four vertices; the colour attribute is what decides whether
        // Awake binds a colour stream.
        if (withColours) skin->SetColors(std::vector<Engine::Color>(4, Engine::Color(1, 0, 0, 1)));
        // Its draws are looked up under the name "Sphere".
        eye = Engine::Mesh::CreatePrimitive(Engine::PrimitiveType::Sphere);
        eyeMaterial = new Engine::Material("Eye");

        creature = SceneObject::Create("Creature");
        creature->transform().SetPosition(Vector3(0, 0, 5));
        SceneObject* root = SceneObject::Create("Root", &creature->transform());
        root->transform().SetLocalScale(Vector3(2, 2, 2));
        // A turned and scaled bone lets the placement test tell the bone's rotation, which must
        // reach "_Matrix", from its scale, which must not.
        root->transform().SetLocalRotation(Engine::Quaternion::Euler(0, 30, 0));
        renderer = creature->AddComponent<Engine::SkinnedMeshRenderer>();
        renderer->SetSharedMesh(skin);
        renderer->SetRootBone(&root->transform());

        SceneObject* holder = SceneObject::Create("Eyes", &creature->transform());
        // Inactive while being set up: Awake reads the renderer's mesh once, so a renderer set
        // after waking would leave "_VertexCount" and the colour properties unset.
        holder->SetActive(false);
        auto* effect = holder->AddComponent<MeshEyesEffect>();
        effect->SetEyeMesh(eye);
        effect->SetEyeMaterial(eyeMaterial);
        effect->SetRenderer(renderer);
        // Set before activation, so that with false the effect has not joined the hook when the
        // test begins.
        effect->SetEnabled(enabled);
        holder->SetActive(true);
        return effect;
    }

    // Replaced by each MakeEyes call, so they refer to the latest creature only.
    Engine::Mesh* skin = nullptr;
    Engine::Mesh* eye = nullptr;
    Engine::Material* eyeMaterial = nullptr;
    SceneObject* creature = nullptr;
    Engine::SkinnedMeshRenderer* renderer = nullptr;
};

TEST_F(MeshEyesTest, WakingFillsTheVertexCountDirectionsAndColourStreamOnlyWhenTheMeshHasColours) {
    // Each round builds a new creature, so the second block cannot inherit colour properties from
    // the first.
    for (const bool withColours : {true, false}) {
        MeshEyesEffect* effect = MakeEyes(withColours);
        const Engine::MaterialPropertyBlock& block = effect->PropertyBlock();
        EXPECT_EQ(block.GetInt("_VertexCount"), 4);
        const std::vector<Vector4> directions = block.GetVectorArray("_RandomDirections");
        ASSERT_EQ(directions.size(), 32u);
        for (const Vector4& d : directions) {
            EXPECT_EQ(d.w, 0.0f);
            // The small margin allows for rounding in a point that lies on the sphere's surface.
            EXPECT_LE(Vector3(d.x, d.y, d.z).magnitude(), 1.0f + 1e-5f);
        }
        EXPECT_TRUE(HasRaw(skin->vertexBufferTarget()));
        // HasProperty has to follow the flag both ways: present with colours, absent without.
        EXPECT_EQ(block.HasProperty("_VertexColorOffset"), withColours);
        EXPECT_EQ(block.HasProperty("_VertexStride"), withColours);
        EXPECT_EQ(block.HasProperty("_VertexColorBuffer"), withColours);
        if (withColours) {
            const int stream = skin->GetVertexAttributeStream(Engine::VertexAttribute::Color);
            EXPECT_EQ(block.GetInt("_VertexColorOffset"), skin->GetVertexAttributeOffset(Engine::VertexAttribute::Color));
            EXPECT_EQ(block.GetInt("_VertexStride"), skin->GetVertexBufferStride(stream));
            Engine::ComputeBuffer* colours = block.GetBuffer("_VertexColorBuffer");
            ASSERT_NE(colours, nullptr);
            // The buffer must be the stream that holds the colours, so its stride is compared with
            // that stream's.
            EXPECT_EQ(colours->stride(), skin->GetVertexBufferStride(stream));
        }
        // Eyes are drawn either way.
        Frames(2);
        EXPECT_EQ(DrawsOf("Sphere").size(), 0u) << "no eyes until EyeCount is set";
        effect->EyeCount = 1.0f;
        Frames(1);
        EXPECT_EQ(DrawsOf("Sphere").size(), 1u) << "colours " << withColours;
        // The effect sits on a child of the creature and goes with it; otherwise its sphere would
        // be counted in the next round too.
        Engine::Object::DestroyImmediate(creature);
    }
}

// Drives one effect through all cases in turn, so each case also shows that the state before it
// leaves nothing behind.
TEST_F(MeshEyesTest, TheDrawHasCeilEyeCountInstancesAndNoneWhenHiddenOrEmpty) {
    struct Case {
        const char* name;
        float eyeCount;
        bool isVisible, rendererOn;
        int instances; // 0: no draw
    };
    // Fractions round up: 2.3 gives 3 and 0.01 gives 1. Zero, negative and NaN counts fail the
    // test for greater than zero. The last row turns the renderer on again after the row that
    // turned it off, to show that drawing resumes.
    const Case cases[] = {
        {"2.3 eyes", 2.3f, true, true, 3}, {"whole", 40.0f, true, true, 40}, {"a sliver", 0.01f, true, true, 1},
        {"none", 0.0f, true, true, 0},     {"negative", -2.0f, true, true, 0}, {"not a number", std::nanf(""), true, true, 0},
        {"hidden", 5.0f, false, true, 0},  {"renderer off", 5.0f, true, false, 0}, {"back on", 5.0f, true, true, 5},
    };
    MeshEyesEffect* effect = MakeEyes(false);
    for (const Case& c : cases) {
        effect->EyeCount = c.eyeCount;
        effect->IsVisible = c.isVisible;
        renderer->SetEnabled(c.rendererOn);
        Frames(2); // visibility is settled by the frame before
        const std::vector<MeshDraw> draws = DrawsOf("Sphere");
        // An expected 0 means no draw call whatever, not a draw with zero instances.
        if (c.instances == 0) {
            EXPECT_TRUE(draws.empty()) << c.name;
            continue;
        }
        ASSERT_EQ(draws.size(), 1u) << c.name;
        EXPECT_EQ(draws[0].instanceCount, c.instances) << c.name;
    }
}

// Checks the arguments of the draw, then the values in its property block, then that the buffer
// was let go.
TEST_F(MeshEyesTest, TheDrawPlacesEyesByTheRootBoneAndReleasesTheSkinnedBufferAtOnce) {
    MeshEyesEffect* effect = MakeEyes(false);
    // The same numbers as the defaults, stated here so that the expected values below do not
    // depend on them.
    effect->SetEyeScaleRange({0.006f, 0.01f});
    effect->EyeCount = 2.3f;
    Frames(2);
    const std::vector<MeshDraw> draws = DrawsOf("Sphere");
    ASSERT_EQ(draws.size(), 1u);
    const MeshDraw& draw = draws[0];
    EXPECT_EQ(draw.kind, Engine::MeshDrawKind::InstancedProcedural);
    EXPECT_EQ(draw.material.Get(), eyeMaterial);
    EXPECT_EQ(draw.subMeshIndex, 0);
    EXPECT_EQ(draw.castShadows, Engine::ShadowCastingMode::On);
    EXPECT_TRUE(draw.receiveShadows);
    EXPECT_EQ(draw.layer, 0);
    // No target camera means the eyes are drawn for every camera.
    EXPECT_EQ(draw.targetCamera.Get(), nullptr);
    EXPECT_EQ(draw.lightProbeUsage, Engine::LightProbeUsage::BlendProbes);
    EXPECT_EQ(draw.bounds, renderer->bounds());

    const Engine::Transform& root = *renderer->rootBone();
    // Only the root bone is scaled, so its lossy scale is (2, 2, 2) and half is about 1.73; the
    // range sent is then about 0.0104 to 0.0173.
    const float half = root.lossyScale().magnitude() * 0.5f; // sqrt(12) / 2
    const Vector4 scaleRange = draw.properties.GetVector("_ScaleRange");
    EXPECT_FLOAT_EQ(scaleRange.x, 0.006f * half);
    EXPECT_FLOAT_EQ(scaleRange.y, 0.01f * half);
    EXPECT_EQ(scaleRange.z, 0.0f);
    // The shader gets the fraction, although three instances are drawn.
    EXPECT_FLOAT_EQ(draw.properties.GetFloat("_EyeCount"), 2.3f);
    const Engine::Matrix4x4 matrix = draw.properties.GetMatrix("_Matrix");
    EXPECT_EQ(matrix, Engine::Matrix4x4::TRS(root.position(), root.rotation(), Vector3::one()));
    // The bone's scale of 2 reaches the shader through "_ScaleRange" only; in the matrix as well,
    // it would count twice.
    EXPECT_FLOAT_EQ(matrix.lossyScale().x, 1.0f) << "unit scale, whatever the bone's";

    // The skinned buffer was bound for the draw and is gone right after it.
    EXPECT_TRUE(draw.properties.HasProperty("_VertexBuffer"));
    // The recorded properties still have the entry, but the buffer behind it was released after
    // the draw and now reads as null.
    EXPECT_EQ(draw.properties.GetBuffer("_VertexBuffer"), nullptr);
    EXPECT_EQ(effect->HeldVertexBuffer(), nullptr);
}

// Follows one effect from disabled to enabled, disabled, enabled and destroyed, checking the raw
// flag, the hook or the seed at each step.
TEST_F(MeshEyesTest, EnablingMarksTheSkinnedBufferRawAndJoinsTheHookDisablingUndoesBoth) {
    MeshEyesEffect* effect = MakeEyes(false, false);
    // A positive count makes sure that the missing draws come from the effect being disabled.
    effect->EyeCount = 3.0f;
    EXPECT_FALSE(HasRaw(renderer->vertexBufferTarget()));
    // Two frames also settle the renderer's visibility, so one frame is enough after each later
    // change.
    Frames(2);
    EXPECT_TRUE(DrawsOf("Sphere").empty());

    effect->SetEnabled(true);
    EXPECT_TRUE(HasRaw(renderer->vertexBufferTarget()));
    // Kept by value, because the next enable overwrites the seed in the same block.
    const float firstSeed = effect->PropertyBlock().GetFloat("_RandomSeed");
    Frames(1);
    EXPECT_EQ(DrawsOf("Sphere").size(), 1u);

    effect->SetEnabled(false);
    EXPECT_FALSE(HasRaw(renderer->vertexBufferTarget()));
    Frames(1);
    EXPECT_TRUE(DrawsOf("Sphere").empty());

    // Enabled again so that it is destroyed while still in the hook, the case in which a forgotten
    // callback would be left behind.
    effect->SetEnabled(true);
    EXPECT_NE(effect->PropertyBlock().GetFloat("_RandomSeed"), firstSeed) << "a new pattern each time";
    // Only the component goes; creature, renderer and holder stay, so the missing draw is due to
    // the hook and not to a missing renderer.
    Engine::Object::DestroyImmediate(effect->sceneObject().GetComponent<MeshEyesEffect>());
    Frames(1);
    EXPECT_TRUE(DrawsOf("Sphere").empty()) << "a destroyed effect left the hook";
}

class WearableOcclusionTest : public EyeOverlaysTest {
protected:
    void SetUp() override {
        EyeOverlaysTest::SetUp();
        users = std::make_shared<Verrin::Entities::UserEntities>();
        // A user that exists but wears nothing, so the test can tell "nothing worn" from "no
        // user".
        users->User = Verrin::Entities::Entity::CreateEmpty();
        mask = new Engine::Mesh("Mask Inside");
        mask->SetVertices({Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(0, 1, 0)});
        mask->SetTriangles({0, 1, 2});
        asset = new Wear::WearableOcclusion();
        asset->Mesh = mask;
        // Neither number is the default 1, so a value that was not passed on would show.
        asset->ScaleMultiplier = 1.2f;
        asset->DistanceFromCamera = 0.3f;
        material = new Engine::Material("Occlusion");
        // Turned 90 degrees about y, the camera's forward goes from (0, 0, 1) to (1, 0, 0); the
        // height of 1.7 makes the position recognisable too.
        eyeCamera->transform().SetPositionAndRotation(Vector3(0, 1.7f, 0), Engine::Quaternion::Euler(0, 90, 0));
        // Switched off before the component is added, because the user entities have to be set
        // before it is enabled.
        eyeCamera->SetActive(false);
        occlusion = eyeCamera->AddComponent<Wear::WearableOcclusionMesh>();
        occlusion->SetUserEntities(users);
        occlusion->SetMaterial(material);
        eyeCamera->SetActive(true);
    }

    std::shared_ptr<Verrin::Entities::UserEntities> users;
    Engine::Mesh* mask = nullptr;
    Wear::WearableOcclusion* asset = nullptr;
    Engine::Material* material = nullptr;
    Wear::WearableOcclusionMesh* occlusion = nullptr;
};

// Goes through nothing worn, worn and taken off, with a single frame after each change, since the
// user entity is read anew every frame.
TEST_F(WearableOcclusionTest, TheWornOcclusionIsDrawnForTheEyeCameraUntilItsComponentGoes) {
    Frames(1);
    EXPECT_TRUE(DrawsOf("Mask Inside").empty()) << "nothing worn";

    users->User.Add(Wear::WearableOcclusionComponent(asset));
    Frames(1);
    std::vector<MeshDraw> draws = DrawsOf("Mask Inside");
    ASSERT_EQ(draws.size(), 1u);
    const MeshDraw& draw = draws[0];
    EXPECT_EQ(draw.kind, Engine::MeshDrawKind::Mesh);
    EXPECT_EQ(draw.material.Get(), material);
    // Unlike the eyes, this draw names its camera.
    EXPECT_EQ(draw.targetCamera.Get(), camera);
    EXPECT_EQ(draw.layer, 0);
    EXPECT_EQ(draw.matrix, eyeCamera->transform().localToWorldMatrix());
    EXPECT_FLOAT_EQ(draw.properties.GetFloat("_ScaleMultiplier"), 1.2f);
    EXPECT_FLOAT_EQ(draw.properties.GetFloat("_DistanceFromCamera"), 0.3f);
    const Vector4 forward = draw.properties.GetVector("_CameraForward");
    // Compared with a margin because the rotation leaves small rounding errors in the forward
    // vector.
    EXPECT_NEAR(forward.x, 1.0f, 1e-5f);
    EXPECT_EQ(forward.w, 0.0f);
    const Vector4 position = draw.properties.GetVector("_CameraPosition");
    EXPECT_FLOAT_EQ(position.y, 1.7f);
    EXPECT_EQ(position.w, 0.0f);

    users->User.Remove<Wear::WearableOcclusionComponent>();
    Frames(1);
    EXPECT_TRUE(DrawsOf("Mask Inside").empty()) << "taken off";
}

// Takes away one link of the chain at a time and expects no draw.
TEST_F(WearableOcclusionTest, NoDrawWithoutAMeshAnAssetTheComponentEnabledOrAUser) {
    struct Case {
        const char* name;
        bool meshSet, assetAlive, enabled, userKnown;
        bool draws;
    };
    // Only the first row draws; every other row has exactly one condition false, so a failure
    // points to a single check.
    const Case cases[] = {
        {"worn", true, true, true, true, true},          {"asset without mesh", false, true, true, true, false},
        {"disabled", true, true, false, true, false},    {"no user", true, true, true, false, false},
        {"asset destroyed", true, false, true, true, false},
    };
    for (const Case& c : cases) {
        Wear::WearableOcclusion* worn = new Wear::WearableOcclusion();
        if (c.meshSet) worn->Mesh = mask;
        // AddOrReplace, because from the second row on the user still has the component of the row
        // before.
        users->User.AddOrReplace(Wear::WearableOcclusionComponent(worn));
        // Destroyed only after being put on, so the component is still there and its handle is
        // what reads null.
        if (!c.assetAlive) Engine::Object::DestroyImmediate(worn);
        occlusion->SetEnabled(c.enabled);
        // Copied so that the user can be put back below; otherwise the rows after "no user" would
        // pass for the wrong reason.
        const Verrin::Entities::Entity user = users->User;
        // A default entity is the null one, which OnBeforeRender tests with IsNull.
        if (!c.userKnown) users->User = Verrin::Entities::Entity();
        Frames(1);
        EXPECT_EQ(DrawsOf("Mask Inside").size(), c.draws ? 1u : 0u) << c.name;
        users->User = user;
    }
}

// Covers an asset with all fields, one with none and one whose mesh name is wrong.
TEST(WearableOcclusionAsset, ReadsItsFieldsAndRefusesAMeshNameThatNamesNoMesh) {
    // No fixture is used here, so the test resets the application itself, before and after.
    Engine::Application::Reset();
    Verrin::Common::DataAssetLoader loader;
    loader.AddType<Wear::WearableOcclusion>(Wear::WearableOcclusion::AssetTypeName);
    // Meshes are made from their name alone and the reader does nothing, as only finding them by
    // name matters.
    loader.AddType("Mesh", [](const std::string& name) -> Engine::Object* { return new Engine::Mesh(name); },
                   [](const nlohmann::json&, Engine::Object&) {});
    // The mesh comes first in the text, so it is already loaded when "Helmet" refers to it.
    const std::vector<Engine::Object*> loaded = loader.LoadText(
        R"([{"type": "Mesh", "name": "Helmet Inside"},
            {"type": "WearableOcclusion", "name": "Helmet", "Mesh": "Helmet Inside", "ScaleMultiplier": 1.1, "DistanceFromCamera": 0.2},
            {"type": "WearableOcclusion", "name": "Defaults"},
            {"type": "WearableOcclusion", "name": "Misspelt", "Mesh": "Helmet Insid"}])",
        "test");
    // Four entries give three objects: "Misspelt" names no mesh and is dropped whole instead of
    // loading with a null mesh. It stands last, so the indices of the others do not shift.
    ASSERT_EQ(loaded.size(), 3u);
    const auto* helmet = dynamic_cast<Wear::WearableOcclusion*>(loaded[1]);
    ASSERT_NE(helmet, nullptr);
    EXPECT_EQ(helmet->Mesh.Get(), loaded[0]);
    EXPECT_FLOAT_EQ(helmet->ScaleMultiplier, 1.1f);
    EXPECT_FLOAT_EQ(helmet->DistanceFromCamera, 0.2f);
    const auto* defaults = dynamic_cast<Wear::WearableOcclusion*>(loaded[2]);
    ASSERT_NE(defaults, nullptr);
    // With no "Mesh" key the asset is accepted with a null mesh, whereas a wrong name is refused.
    EXPECT_EQ(defaults->Mesh.Get(), nullptr);
    EXPECT_EQ(defaults->ScaleMultiplier, 1.0f);
    EXPECT_EQ(defaults->DistanceFromCamera, 1.0f);
    EXPECT_STREQ(Wear::WearableOcclusion::CreateAssetMenuPath, "Verrin/SO/WearableOcclusion");
    // Made without a name, an asset takes DefaultFileName.
    EXPECT_EQ(Wear::WearableOcclusion().name(), "WearableOcclusion");
    Engine::Application::Reset();
}

} // namespace
