// Particle systems read from a scene file.
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/particles/ParticlesFieldTables.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Application.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/data/SceneReader.h"

namespace ParticlesFieldTableTests {

using namespace Engine;

// A system brings its renderer; the renderer the file lists after it is that one, with the file's fields
// (its trail material among them).
TEST(ParticleFiles, TheListedRendererIsTheOneTheSystemBrought) {
    // A failed ASSERT_ leaves the test body at once and skips the closing Reset, so each test also
    // resets at its start and does not lean on how the one before it ended.
    Application::Reset();
    RegisterParticlesFieldTables();
    Material* trail = new Material();
    SceneReadOptions options;
    // Answers the file's asset ids: "Trail" gives the material made above, and any other id gives
    // null. The material is captured as a pointer, so line and renderer can later be compared by
    // address.
    options.findAsset = [trail](std::string_view id) -> Object* { return id == "Trail" ? trail : nullptr; };
    auto plan = SceneReader::ReadScene(R"({ "objects": [ { "name": "Sparks", "components": [
        { "type": "Engine.ParticleSystem" },
        { "type": "Engine.ParticleSystemRenderer", "fields": { "shadowCastingMode": "Off", "trailMaterial": "Trail" } } ] } ] })",
                                       "particles.json", options);
    // ADD_FAILURE does not stop the test, so every read error is printed before Build is tried.
    for (const auto& e : plan->errors()) ADD_FAILURE() << e.ToString();
    Scene& scene = SceneManager::CreateScene("Built");
    std::vector<SceneFileError> errors;
    ASSERT_TRUE(plan->Build(scene, errors));
    std::vector<ParticleSystemRenderer*> renderers;
    SceneObject::Find("Sparks", true)->GetComponents(renderers);
    // A count of 2 would mean the listed renderer was added beside the one the system brought.
    // This must be an ASSERT_, because the checks below index renderers[0].
    ASSERT_EQ(renderers.size(), 1u);
    EXPECT_EQ(renderers[0]->shadowCastingMode(), ShadowCastingMode::Off);
    // Compares addresses: the field must hold the very object findAsset returned, not an equal
    // copy.
    EXPECT_EQ(renderers[0]->trailMaterial(), trail);
    // The test made this material with new and destroys it itself, only after the last check that
    // uses it.
    Object::DestroyImmediate(trail);
    Application::Reset();
}

// The shape's kind, its mesh placement and the renderer it emits from are read; the renderer is the
// file's own component.
TEST(ParticleFiles, TheShapeNamesItsRendererAndHowItUsesTheMesh) {
    Application::Reset();
    RegisterParticlesFieldTables();
    // The shape refers to the other objects by "id" ("poster", "body"), while the checks below
    // find them by "name" ("Poster", "Body"). Both renderers are given although shapeType picks
    // the sprite one, so the mesh reference must be read whatever the kind.
    auto plan = SceneReader::ReadScene(R"({ "objects": [
        { "name": "Poster", "id": "poster", "components": [ { "type": "Engine.SpriteRenderer", "fields": { "size": [2, 1] } } ] },
        { "name": "Body", "id": "body", "components": [ { "type": "Engine.MeshRenderer" } ] },
        { "name": "Glow", "components": [ { "type": "Engine.ParticleSystem", "fields": { "shape": {
            "shapeType": "SpriteRenderer", "spriteRenderer": "poster", "meshRenderer": "body",
            "meshShapeType": "Triangle", "normalOffset": 0.25, "scale": [1.1, 1.1, 1.1] } } } ] } ] })",
                                       "particles.json");
    for (const auto& e : plan->errors()) ADD_FAILURE() << e.ToString();
    Scene& scene = SceneManager::CreateScene("Built");
    std::vector<SceneFileError> errors;
    ASSERT_TRUE(plan->Build(scene, errors));
    // A reference into the built component, not a copy, so the checks on it come before the
    // closing Reset.
    const ShapeModule& shape = SceneObject::Find("Glow", true)->GetComponent<ParticleSystem>()->shape();
    EXPECT_EQ(shape.shapeType, ParticleSystemShapeType::SpriteRenderer);
    EXPECT_EQ(shape.spriteRenderer.Get(), SceneObject::Find("Poster", true)->GetComponent<SpriteRenderer>());
    EXPECT_EQ(shape.meshRenderer.Get(), SceneObject::Find("Body", true)->GetComponent<MeshRenderer>());
    EXPECT_EQ(shape.meshShapeType, ParticleSystemMeshShapeType::Triangle);
    EXPECT_FLOAT_EQ(shape.normalOffset, 0.25f);
    EXPECT_EQ(shape.scale, Vector3(1.1f, 1.1f, 1.1f));

    // A shape kind the reader does not know refuses the file.
    auto bad = SceneReader::ReadScene(R"({ "objects": [ { "name": "Glow", "components": [
        { "type": "Engine.ParticleSystem", "fields": { "shape": { "meshShapeType": "Volume" } } } ] } ] })",
                                      "bad.json");
    // The refusal shows as an entry in the plan's errors: "Volume" is not accepted where
    // "Triangle" was above. The plan is still returned and can be asked for them, and it is never
    // built.
    EXPECT_FALSE(bad->errors().empty());
    Application::Reset();
}

} // namespace ParticlesFieldTableTests
