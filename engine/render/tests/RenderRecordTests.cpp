// Blend shapes, renderer kinds and lights: the records game code writes and tests read back.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/tests/RenderTestSupport.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneObject.h"

namespace Engine {
namespace {

using RenderTest::RenderFixture;

// Values that are not finite, for the setters that must refuse them instead of clamping.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// A game's own renderer built on the mesh renderer.
class OutlinedMeshRenderer : public MeshRenderer {};

class RenderRecordTest : public RenderFixture {
protected:
    // A mesh with the three shapes of a face: eyes shut, look left, look right.
    Mesh* FaceMesh() {
        // The order of adding fixes the indices the tests use: 0 for Blink, 1 for LookLeft, 2 for
        // LookRight. Each call makes a new mesh, which matters where a test needs a different mesh
        // with the same shapes.
        Mesh* mesh = Keep(new Mesh("Face"));
        mesh->AddBlendShape("Blink");
        mesh->AddBlendShape("LookLeft");
        mesh->AddBlendShape("LookRight");
        return mesh;
    }
    SkinnedMeshRenderer* Face() {
        // The object's name "Tree" is part of the test data: an error message is searched for it
        // further down.
        auto* skin = SceneObject::Create("Tree")->AddComponent<SkinnedMeshRenderer>();
        skin->SetSharedMesh(FaceMesh());
        return skin;
    }
};

TEST_F(RenderRecordTest, MeshNamesItsBlendShapesByIndex) {
    Mesh* mesh = FaceMesh();
    EXPECT_EQ(mesh->blendShapeCount(), 3);
    EXPECT_EQ(mesh->GetBlendShapeName(2), "LookRight");
    EXPECT_EQ(mesh->GetBlendShapeIndex("LookLeft"), 1);
    // Lookup by name is case-sensitive and answers -1 when nothing matches, whereas a bad index
    // throws.
    EXPECT_EQ(mesh->GetBlendShapeIndex("lookleft"), -1);
    // Names must be unique and not empty, otherwise a lookup by name would be ambiguous.
    EXPECT_THROW(mesh->AddBlendShape("Blink"), ArgumentException);
    EXPECT_THROW(mesh->AddBlendShape(""), ArgumentException);
    EXPECT_EQ(mesh->blendShapeCount(), 3) << "a refused shape adds nothing";
    EXPECT_THROW(mesh->GetBlendShapeName(3), ArgumentOutOfRangeException);
    EXPECT_THROW(mesh->GetBlendShapeName(-1), ArgumentOutOfRangeException);

    // The copy is made before the original is cleared, so its count of 3 can only come from its
    // own list. Clearing the copy's whole mesh then removes the shapes along with the geometry.
    Mesh* copy = Keep(new Mesh(*mesh));
    mesh->ClearBlendShapes();
    EXPECT_EQ(copy->blendShapeCount(), 3) << "a copy keeps its own shapes";
    copy->Clear();
    EXPECT_EQ(copy->blendShapeCount(), 0);
}

TEST_F(RenderRecordTest, BlendShapeWeightsAreClampedToZeroToHundred) {
    SkinnedMeshRenderer* face = Face();
    ASSERT_EQ(face->blendShapeCount(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(face->GetBlendShapeWeight(i), 0.0f);

    struct Case {
        float set;
        float reads;
    };
    // Values inside the range come back exactly, fractions included; those outside land on the
    // nearer end, so 100.5 reads 100 and -0.01 reads 0. Only finite values are clamped this way.
    const Case cases[] = {{100.0f, 100.0f}, {0.0f, 0.0f}, {37.5f, 37.5f}, {100.5f, 100.0f},
                          {-0.01f, 0.0f},   {1e9f, 100.0f}, {-1e9f, 0.0f}};
    for (const Case& c : cases) {
        face->SetBlendShapeWeight(1, c.set);
        EXPECT_EQ(face->GetBlendShapeWeight(1), c.reads) << "set " << c.set;
    }
    // The loop wrote to index 1 only, so its neighbors must still be at their starting value.
    EXPECT_EQ(face->GetBlendShapeWeight(0), 0.0f) << "each shape has its own weight";
    EXPECT_EQ(face->GetBlendShapeWeight(2), 0.0f);
}

TEST_F(RenderRecordTest, BadBlendShapeCallsThrowAndChangeNothing) {
    SkinnedMeshRenderer* face = Face();
    face->SetBlendShapeWeight(0, 40.0f);
    // With three shapes the valid indices are 0 to 2. Reading and writing refuse the same ones:
    // one below, one past the end and one far beyond.
    for (int index : {-1, 3, 1000}) {
        EXPECT_THROW(face->SetBlendShapeWeight(index, 50.0f), ArgumentOutOfRangeException) << index;
        EXPECT_THROW(face->GetBlendShapeWeight(index), ArgumentOutOfRangeException) << index;
    }
    // NaN compares false with both limits, so a plain clamp could let it through, and infinity
    // would quietly become 100. Both are refused, and the 40 set before stays.
    for (float weight : {kNaN, kInf, -kInf}) {
        EXPECT_THROW(face->SetBlendShapeWeight(0, weight), ArgumentException);
        EXPECT_EQ(face->GetBlendShapeWeight(0), 40.0f);
    }
    try {
        face->SetBlendShapeWeight(3, 1.0f);
        // Reached only if nothing was thrown. The message must contain the index and the object's
        // name, so that a log line is enough to find the caller.
        FAIL();
    } catch (const ArgumentOutOfRangeException& e) {
        EXPECT_NE(std::string(e.what()).find("3"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("Tree"), std::string::npos) << e.what();
    }

    // Without a mesh there are no shapes at all.
    auto* bare = SceneObject::Create("Bare")->AddComponent<SkinnedMeshRenderer>();
    EXPECT_EQ(bare->blendShapeCount(), 0);
    EXPECT_THROW(bare->SetBlendShapeWeight(0, 1.0f), ArgumentOutOfRangeException);
    // A destroyed mesh takes its shapes with it.
    Object::DestroyImmediate(face->sharedMesh());
    // The renderer was not told that its mesh is gone. The count drops to 0 by itself, and index
    // 0, valid a moment ago, now throws.
    EXPECT_EQ(face->blendShapeCount(), 0);
    EXPECT_THROW(face->GetBlendShapeWeight(0), ArgumentOutOfRangeException);
}

TEST_F(RenderRecordTest, WeightsFollowTheMeshAndTheCopies) {
    SkinnedMeshRenderer* face = Face();
    Mesh* mesh = face->sharedMesh();
    face->SetBlendShapeWeight(2, 100.0f);
    // Setting a mesh resets the weights only if it is a different one. Code may therefore assign
    // the same mesh repeatedly without losing an animation's state.
    face->SetSharedMesh(mesh);
    EXPECT_EQ(face->GetBlendShapeWeight(2), 100.0f) << "the same mesh again keeps the weights";
    // FaceMesh builds a new mesh with the same shape names, yet the weight does not carry over:
    // identity decides, not matching names.
    face->SetSharedMesh(FaceMesh());
    EXPECT_EQ(face->GetBlendShapeWeight(2), 0.0f) << "another mesh starts at 0";

    ObjectTemplate* tree = ObjectTemplate::Create("BlinkingTree");
    auto* skin = tree->root().AddComponent<SkinnedMeshRenderer>();
    // The mesh has to come before the weight: without one there is no index 0 to set.
    skin->SetSharedMesh(mesh);
    skin->SetBlendShapeWeight(0, 25.0f);
    SceneObject* clone = Instantiate(*tree);
    auto* skinCopy = clone->GetComponent<SkinnedMeshRenderer>();
    ASSERT_NE(skinCopy, nullptr);
    EXPECT_EQ(skinCopy->GetBlendShapeWeight(0), 25.0f);
    // Both directions are checked: the clone starts with the template's 25, and its own 75 must
    // not flow back into the template.
    skinCopy->SetBlendShapeWeight(0, 75.0f);
    EXPECT_EQ(skin->GetBlendShapeWeight(0), 25.0f) << "the template keeps its own";
}

TEST_F(RenderRecordTest, RenderersAreFoundAndToldApartByExactType) {
    SceneObject* item = SceneObject::Create("Item");
    item->AddComponent<MeshRenderer>();
    // Children are created in the order in which the search is expected to find them, after the
    // item's own renderer.
    SceneObject* trim = SceneObject::Create("Trim", &item->transform());
    trim->AddComponent<OutlinedMeshRenderer>();
    SceneObject* cloth = SceneObject::Create("Cloth", &item->transform());
    cloth->AddComponent<SkinnedMeshRenderer>();
    SceneObject* beam = SceneObject::Create("Beam", &item->transform());
    beam->AddComponent<LineRenderer>();
    SceneObject* hidden = SceneObject::Create("Hidden", &item->transform());
    hidden->AddComponent<SpriteRenderer>();
    // The sprite renderer is on an inactive object, so the search skips it and finds four of the
    // five.
    hidden->SetActive(false);

    std::vector<Renderer*> found;
    item->GetComponentsInChildren(found);
    ASSERT_EQ(found.size(), 4u) << "renderers of every kind on active objects, depth first";
    struct Expect {
        bool mesh, skinned, line;
    };
    // One row per renderer found: item, trim, cloth, beam. The trim's row is false throughout
    // because a derived class is not exactly its base, even though a dynamic_cast to MeshRenderer
    // succeeds.
    const Expect expected[] = {{true, false, false}, {false, false, false}, {false, true, false}, {false, false, true}};
    for (std::size_t i = 0; i < found.size(); ++i) {
        EXPECT_EQ(found[i]->IsExactly<MeshRenderer>(), expected[i].mesh) << found[i]->sceneObject().name();
        EXPECT_EQ(found[i]->IsExactly<SkinnedMeshRenderer>(), expected[i].skinned) << found[i]->sceneObject().name();
        EXPECT_EQ(found[i]->IsExactly<LineRenderer>(), expected[i].line) << found[i]->sceneObject().name();
    }
    EXPECT_TRUE(found[1]->IsExactly<OutlinedMeshRenderer>());
    EXPECT_NE(dynamic_cast<MeshRenderer*>(found[1]), nullptr) << "still a mesh renderer by kind";
    // Asking for the common base gives false as well: IsExactly looks at the object's actual type,
    // not at the pointer's.
    EXPECT_FALSE(found[0]->IsExactly<Renderer>());
}

// A piece of a picture shows its part of the texture through the renderer's block: read, change, write.
TEST_F(RenderRecordTest, PropertyBlockValuesOfEveryKindOverTheMaterial) {
    auto* material = Keep(new Material("Unlit/Texture"));
    // The offset, the texture and the dissolve value each get a different value from the block
    // below, so it is visible which side wins.
    material->SetMainTextureOffset({0.5f, 0.5f});
    material->SetTextureName("_MainTex", "mural");
    material->SetFloat("_Dissolve", 0.0f);
    auto* front = SceneObject::Create("Piece")->AddComponent<MeshRenderer>();
    front->SetSharedMaterial(material);

    MaterialPropertyBlock block;
    // Filled from the renderer before the changes, so whatever was set there earlier is carried
    // along when the block is written back.
    front->GetPropertyBlock(block);
    block.SetVector("_MainTex_ST", {1, 1, 0.25f, 0.75f});
    block.SetTextureName("_MainTex", "mural-lit");
    block.SetFloat("_Dissolve", 0.3f);
    block.SetColor("_TintColor", Color(1, 0.5f, 0, 1));
    front->SetPropertyBlock(block);

    // The merged view of material and block, in which the block wins: dissolve is 0.3 over the
    // material's 0. The tint is set only in the block and still appears.
    const ShaderPropertySheet drawn = front->EffectiveProperties();
    Vector4 st;
    ASSERT_TRUE(drawn.TryGetVector(Shader::PropertyToID("_MainTex_ST"), st));
    EXPECT_TRUE(st.ExactlyEquals(Vector4(1, 1, 0.25f, 0.75f)));
    std::string texture;
    ASSERT_TRUE(drawn.TryGetTextureName(Shader::PropertyToID("_MainTex"), texture));
    EXPECT_EQ(texture, "mural-lit");
    // Starts at a value that neither side holds, so a lookup that reports success without writing
    // would show.
    float dissolve = -1.0f;
    ASSERT_TRUE(drawn.TryGetFloat(Shader::PropertyToID("_Dissolve"), dissolve));
    EXPECT_EQ(dissolve, 0.3f);
    Color tint;
    ASSERT_TRUE(drawn.TryGetColor(Shader::PropertyToID("_TintColor"), tint));
    EXPECT_EQ(tint, Color(1, 0.5f, 0, 1));

    // The material itself is untouched, and a second write replaces only what it names.
    EXPECT_EQ(material->mainTextureOffset(), Vector2(0.5f, 0.5f));
    EXPECT_EQ(material->GetTextureName("_MainTex"), "mural");
    front->GetPropertyBlock(block);
    // Only the offset changes, from (0.25, 0.75) to (0.5, 0). The texture name and the tint from
    // the first write must still be there when the block is read back.
    block.SetVector("_MainTex_ST", {1, 1, 0.5f, 0.0f});
    front->SetPropertyBlock(block);
    MaterialPropertyBlock read;
    front->GetPropertyBlock(read);
    EXPECT_TRUE(read.GetVector("_MainTex_ST").ExactlyEquals(Vector4(1, 1, 0.5f, 0.0f)));
    EXPECT_EQ(read.GetTextureName("_MainTex"), "mural-lit");
    EXPECT_EQ(read.GetColor("_TintColor"), Color(1, 0.5f, 0, 1));
    EXPECT_EQ(read.GetFloat("_Missing"), 0.0f) << "an absent property reads as its kind's zero";
}

TEST_F(RenderRecordTest, LightKeepsItsStateWithinWhatALightCanBe) {
    auto* light = SceneObject::Create("Glow")->AddComponent<Light>();
    EXPECT_EQ(light->type(), LightType::Point);
    EXPECT_TRUE(light->enabled());
    EXPECT_EQ(light->intensity(), 1.0f);
    EXPECT_EQ(light->color(), Color(1, 1, 1, 1));

    light->SetIntensity(20.0f);
    // Intensity has no upper limit at 1: half of 20 is kept as 10. Only values below 0 are cut
    // off.
    light->SetIntensity(light->intensity() * 0.5f);
    EXPECT_EQ(light->intensity(), 10.0f);
    light->SetIntensity(-3.0f); // a flicker's dip below 0
    EXPECT_EQ(light->intensity(), 0.0f);
    light->SetColor(Color(0.2f, 0.4f, 1.0f, 1.0f));
    EXPECT_EQ(light->color(), Color(0.2f, 0.4f, 1.0f, 1.0f));
    light->SetEnabled(false);
    EXPECT_FALSE(light->enabled());
    EXPECT_FALSE(light->isActiveAndEnabled());

    light->SetType(LightType::Spot);
    light->SetRange(-1.0f);
    EXPECT_EQ(light->range(), 0.0f);
    // Angles are clamped as well, here to the upper limit. That leaves room for the inner angle of
    // 90 set next.
    light->SetSpotAngle(200.0f);
    EXPECT_EQ(light->spotAngle(), Light::MaxSpotAngle);
    light->SetInnerSpotAngle(90.0f);
    // Lowering the outer angle to its minimum drags the inner one, still at 90, down with it. The
    // limit therefore holds whichever of the two setters is called last.
    light->SetSpotAngle(0.0f);
    EXPECT_EQ(light->spotAngle(), Light::MinSpotAngle);
    EXPECT_EQ(light->innerSpotAngle(), Light::MinSpotAngle) << "the inner cone stays within the outer";
    light->SetSpotAngle(60.0f);
    light->SetInnerSpotAngle(80.0f);
    // The other direction: with an outer angle of 60, an inner angle of 80 is cut to 60 and does
    // not widen the outer one.
    EXPECT_EQ(light->innerSpotAngle(), 60.0f);
}

TEST_F(RenderRecordTest, LightRefusesValuesThatAreNotFinite) {
    auto* light = SceneObject::Create("Glow")->AddComponent<Light>();
    light->SetIntensity(3.0f);
    // Finite values outside the range are clamped, but these throw from each of the setters. For
    // the color, one bad channel is enough to refuse the whole value.
    for (float bad : {kNaN, kInf, -kInf}) {
        EXPECT_THROW(light->SetIntensity(bad), ArgumentException);
        EXPECT_THROW(light->SetRange(bad), ArgumentException);
        EXPECT_THROW(light->SetSpotAngle(bad), ArgumentException);
        EXPECT_THROW(light->SetInnerSpotAngle(bad), ArgumentException);
        EXPECT_THROW(light->SetColor(Color(1, bad, 1, 1)), ArgumentException);
    }
    EXPECT_EQ(light->intensity(), 3.0f);
    // The range, angle and color were never set successfully, so these are a new light's defaults.
    // Only the intensity of 3 was set beforehand.
    EXPECT_EQ(light->range(), 10.0f);
    EXPECT_EQ(light->spotAngle(), 30.0f);
    EXPECT_EQ(light->color(), Color(1, 1, 1, 1));
}

TEST_F(RenderRecordTest, LightTemplatesCopyTheirSettings) {
    ObjectTemplate* drop = ObjectTemplate::Create("DropLight");
    auto* light = drop->root().AddComponent<Light>();
    // Every setting differs from a new light's default, so a field left out by the copy would show
    // up as that default.
    light->SetType(LightType::Spot);
    light->SetIntensity(4.0f);
    light->SetColor(Color(1, 0.5f, 0, 1));
    light->SetRange(3.0f);
    light->SetSpotAngle(50.0f);
    light->SetInnerSpotAngle(20.0f);
    light->SetEnabled(false);

    // Starts before the cloning, so a warning raised while the components are copied is counted;
    // none is expected.
    LogCapture log;
    SceneObject* clone = Instantiate(*drop);
    EXPECT_EQ(log.Count(LogType::Warning), 0u);
    auto* copy = clone->GetComponent<Light>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->type(), LightType::Spot);
    EXPECT_EQ(copy->intensity(), 4.0f);
    EXPECT_EQ(copy->color(), Color(1, 0.5f, 0, 1));
    EXPECT_EQ(copy->range(), 3.0f);
    EXPECT_EQ(copy->spotAngle(), 50.0f);
    EXPECT_EQ(copy->innerSpotAngle(), 20.0f);
    // The disabled state is copied too, so the clone does not light up by itself.
    EXPECT_FALSE(copy->enabled());
}

} // namespace
} // namespace Engine
