// The rendering components read from a scene file, inherited renderer fields included.
#include <gtest/gtest.h>

#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderFieldTables.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/tests/RenderTestSupport.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/data/SceneReader.h"

namespace RenderFieldTableTests {

using namespace Engine;

using RenderFiles = RenderTest::RenderFixture;

TEST_F(RenderFiles, FieldsReachTheComponents) {
    // The other tests here register the tables too, so within one process this has to bear being
    // called repeatedly.
    RegisterRenderFieldTables();
    Material* stone = Keep(new Material());
    SceneReadOptions options;
    // Resolves the asset names used in the file to live objects; an unknown name gives null. The
    // lambda holds only the pointer, so the material must outlive its use by the reader.
    options.findAsset = [stone](std::string_view id) -> Object* { return id == "Stone" ? stone : nullptr; };
    // One scene covers the different ways a value is written: an asset by its name, enums as
    // strings, plain numbers and booleans, colors with three or four components, and a list of
    // points.
    auto plan = SceneReader::ReadScene(R"({ "objects": [ { "name": "Wall", "components": [
        { "type": "Engine.MeshRenderer", "fields": { "sharedMaterial": "Stone", "shadowCastingMode": "TwoSided",
            "sortingOrder": 3, "enabled": false } },
        { "type": "Engine.Light", "fields": { "type": "Point", "intensity": 2, "color": [1, 0.5, 0], "range": 8 } } ] },
      { "name": "Rope", "components": [ { "type": "Engine.LineRenderer", "fields": {
            "positions": [[0, 0, 0], [0, 1, 0]], "useWorldSpace": false, "startWidth": 0.1, "endColor": [0, 0, 1, 0.5] } } ] } ] })",
                                       "render.json", options);
    // Reports each reading error without stopping, so one run shows them together. Errors from
    // building are collected separately, in the vector below.
    for (const auto& e : plan->errors()) ADD_FAILURE() << e.ToString();
    Scene& scene = SceneManager::CreateScene("Built");
    std::vector<SceneFileError> errors;
    // Fatal on failure, since what follows dereferences the objects the build should have made.
    ASSERT_TRUE(plan->Build(scene, errors));
    SceneObject* wall = SceneObject::Find("Wall", true);
    MeshRenderer* renderer = wall->GetComponent<MeshRenderer>();
    EXPECT_EQ(renderer->sharedMaterial(), stone);
    EXPECT_EQ(renderer->shadowCastingMode(), ShadowCastingMode::TwoSided);
    // The sorting order and the enabled flag stand in the same field list as the material:
    // inherited and own fields are not told apart in the file.
    EXPECT_EQ(renderer->sortingOrder(), 3);
    EXPECT_FALSE(renderer->enabled());
    Light* light = wall->GetComponent<Light>();
    EXPECT_EQ(light->type(), LightType::Point);
    EXPECT_EQ(light->intensity(), 2.0f);
    EXPECT_EQ(light->color().g, 0.5f);
    EXPECT_EQ(light->range(), 8.0f);
    LineRenderer* rope = SceneObject::Find("Rope", true)->GetComponent<LineRenderer>();
    // Checked fatally because the next line reads the element at index 1.
    ASSERT_EQ(rope->positionCount(), 2);
    EXPECT_EQ(rope->GetPositions()[1], Vector3(0, 1, 0));
    EXPECT_FALSE(rope->useWorldSpace());
    // An exact comparison: the decimal 0.1 in the text must arrive as the same float as the
    // literal.
    EXPECT_EQ(rope->startWidth(), 0.1f);
    EXPECT_EQ(rope->endColor().a, 0.5f);
}

// A text mesh comes with its renderer; one the file lists as well is the one it uses, not a second.
TEST_F(RenderFiles, ATextMeshBringsItsRendererUnlessTheFileGivesOne) {
    RegisterRenderFieldTables();
    Material* font = Keep(new Material());
    SceneReadOptions options;
    options.findAsset = [font](std::string_view id) -> Object* { return id == "Font" ? font : nullptr; };
    // The sign lists a text mesh alone. The plaque lists its text mesh first and the renderer
    // after it, so the text mesh is named before the renderer whose material has to be kept.
    auto plan = SceneReader::ReadScene(R"({ "objects": [
      { "name": "Sign", "components": [ { "type": "Engine.TextMesh", "fields": { "text": "Open", "color": [1, 0.5, 0, 0.5] } } ] },
      { "name": "Plaque", "components": [ { "type": "Engine.TextMesh" },
        { "type": "Engine.MeshRenderer", "fields": { "sharedMaterial": "Font" } } ] } ] })",
                                       "text.json", options);
    for (const auto& e : plan->errors()) ADD_FAILURE() << e.ToString();
    Scene& scene = SceneManager::CreateScene("Built");
    std::vector<SceneFileError> errors;
    ASSERT_TRUE(plan->Build(scene, errors));
    SceneObject* sign = SceneObject::Find("Sign", true);
    EXPECT_EQ(sign->GetComponent<TextMesh>()->text(), "Open");
    EXPECT_EQ(sign->GetComponent<TextMesh>()->color(), Color(1, 0.5f, 0, 0.5f));
    std::vector<MeshRenderer*> renderers;
    sign->GetComponents(renderers);
    // One renderer, although the file lists none for this object: the text mesh brought it.
    EXPECT_EQ(renderers.size(), 1u);
    SceneObject* plaque = SceneObject::Find("Plaque", true);
    plaque->GetComponents(renderers);
    // The vector still held the sign's renderer when it was passed in again. A count of 1 thus
    // shows both that the plaque has no second renderer and that GetComponents replaces the old
    // content.
    ASSERT_EQ(renderers.size(), 1u);
    // The material from the file sits on that one renderer, so the listed fields were not lost to
    // a default one.
    EXPECT_EQ(plaque->GetComponent<MeshRenderer>()->sharedMaterial(), font);
}

// A skinned renderer's mesh from the file brings its box and its blend shapes.
TEST_F(RenderFiles, ASkinnedRenderersMeshGivesItsBoundsAndBlendShapes) {
    RegisterRenderFieldTables();
    Mesh* gnome = Keep(new Mesh("Gnome"));
    // The arguments are center and full size, not extents; the size is read back unchanged from
    // the renderer below.
    gnome->SetBounds(Bounds(Vector3(0, 0.25f, 0), Vector3(0.3f, 0.5f, 0.3f)));
    gnome->AddBlendShape("Wave");
    gnome->AddBlendShape("Bow");
    SceneReadOptions options;
    options.findAsset = [gnome](std::string_view id) -> Object* { return id == "Gnome" ? gnome : nullptr; };
    // The fields name only the mesh. Bounds and blend shapes are not in the file, so they can only
    // come from the mesh itself.
    auto plan = SceneReader::ReadScene(R"({ "objects": [ { "name": "Gnome", "position": [2, 0, 0], "components": [
        { "type": "Engine.SkinnedMeshRenderer", "fields": { "sharedMesh": "Gnome" } } ] } ] })",
                                       "skinned.json", options);
    for (const auto& e : plan->errors()) ADD_FAILURE() << e.ToString();
    Scene& scene = SceneManager::CreateScene("Built");
    std::vector<SceneFileError> errors;
    ASSERT_TRUE(plan->Build(scene, errors));
    auto* renderer = SceneObject::Find("Gnome", true)->GetComponent<SkinnedMeshRenderer>();
    EXPECT_EQ(renderer->sharedMesh(), gnome);
    EXPECT_EQ(renderer->blendShapeCount(), 2);
    EXPECT_EQ(renderer->localBounds().size(), Vector3(0.3f, 0.5f, 0.3f));
    // World bounds follow the object: its position (2, 0, 0) plus the mesh's local center (0,
    // 0.25, 0) gives (2, 0.25, 0).
    EXPECT_EQ(renderer->bounds().center(), Vector3(2, 0.25f, 0));
    // Shapes count from 0 in the order they were added, so index 1 is "Bow". Setting it shows that
    // the weights were sized for this mesh.
    renderer->SetBlendShapeWeight(1, 100.0f);
    EXPECT_EQ(renderer->GetBlendShapeWeight(1), 100.0f);
}

} // namespace RenderFieldTableTests
