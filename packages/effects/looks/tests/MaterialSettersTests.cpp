// The per-renderer looks: property blocks, the random emission colour and its names, material copies
// with their own render queue, and the standard shader's blend modes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/math/Color.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/SceneObject.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/proxies/testing/SceneEntityFixture.h"
#include "packages/effects/looks/ChangeRenderQueueOfParticleSystemMaterials.h"
#include "packages/effects/looks/InstancedSecondaryTexture.h"
#include "packages/effects/looks/PropertyBlockSetter.h"
#include "packages/effects/looks/SetRandomPropertyBlockEmissionColor.h"
#include "packages/effects/looks/StandardShaderUtil.h"
#include "packages/effects/looks/TextMeshMaterial.h"
#include "packages/voice/Labels.h"
#include "packages/voice/LabelsComponent.h"

namespace MaterialSettersTests {

using Engine::Color;
using Engine::Material;
using Engine::SceneObject;
using Engine::Vector4;
using namespace Verrin::Effects;

// Collects the error messages logged during a test, so that a test can check both that a missing
// part is reported and that nothing else is, and owns the materials made through Asset.
class MaterialSetters : public SceneEntityTest::SceneEntityFixture {
protected:
    void SetUp() override {
        SceneEntityFixture::SetUp();
        // Subscribed after the base set-up, so errors logged during that set-up are not collected.
        _log = Engine::Log::Subscribe(Engine::LogListener::FromLambda(this, [this](const Engine::LogEntry& entry) {
            if (entry.type == Engine::LogType::Error) errors.push_back(entry.message);
        }));
    }
    // The fixture keeps ownership. The tests hold on to the pointer to tell the original from a
    // copy, so comparing pointers is enough.
    Material* Asset(const char* name) {
        auto* material = new Material();
        material->SetName(name);
        materials.push_back(material);
        return material;
    }
    // Destroys the originals made by Asset, not the copies that components put on renderers.
    void TearDown() override {
        for (Material* m : materials) Engine::Object::DestroyImmediate(m);
        SceneEntityFixture::TearDown();
    }
    // Copies the renderer's block into a local one and reads from that, so looking never alters
    // what the renderer holds.
    static Vector4 BlockVector(const Engine::Renderer& renderer, const char* name) {
        Engine::MaterialPropertyBlock block;
        renderer.GetPropertyBlock(block);
        return block.GetVector(name);
    }
    static Color BlockColor(const Engine::Renderer& renderer, const char* name) {
        Engine::MaterialPropertyBlock block;
        renderer.GetPropertyBlock(block);
        return block.GetColor(name);
    }

    std::vector<std::string> errors;
    std::vector<Material*> materials;

private:
    // Declared after errors and therefore destroyed before it, as members go in reverse order: the
    // vector outlives the subscription whose listener writes to it.
    Engine::Subscription _log;
};

// Each case builds a fresh sign, wakes it and reads back the property block. All cases share one
// material, which must not receive the values.
TEST_F(MaterialSetters, TheAtlasCellBecomesTheMainTexturesScaleAndOffset) {
    struct Case {
        int columns, rows, cellX, cellY;
        Vector4 st;
    };
    // The scale is one over the number of columns and rows, and cells count from 1. For cell (3,
    // 2) of a 4 x 2 atlas the scale is (0.25, 0.5) and the offset (2 x 0.25, 1 x 0.5) = (0.5,
    // 0.5); for the eighth of eight columns the offset is 7 x 0.125 = 0.875.
    const Case cases[] = {
        {4, 2, 3, 2, {0.25f, 0.5f, 0.5f, 0.5f}},
        {1, 1, 1, 1, {1, 1, 0, 0}},
        {8, 1, 8, 1, {0.125f, 1, 0.875f, 0}},
        // A size of zero would divide by zero: it counts as one cell.
        {0, 0, 1, 1, {1, 1, 0, 0}},
    };
    Material* shared = Asset("Sign");
    for (const Case& c : cases) {
        SceneObject* sign = Node("Sign");
        // Kept inactive while it is built, because the setter reads its fields when it wakes; on
        // an active object it would wake inside AddComponent with the defaults.
        sign->SetActive(false);
        auto* renderer = sign->AddComponent<Engine::MeshRenderer>();
        renderer->SetSharedMaterial(shared);
        auto* setter = sign->AddComponent<PropertyBlockSetter>();
        setter->_TextureAtlasSettings.Dimensions = {c.columns, c.rows};
        setter->_TextureAtlasSettings.GridCell = {c.cellX, c.cellY};
        setter->_ColorToSet = Color(0.2f, 0.4f, 0.6f, 0.8f);
        sign->SetActive(true);
        EXPECT_EQ(BlockVector(*renderer, "_MainTex_ST"), c.st) << c.columns << "x" << c.rows;
        EXPECT_EQ(BlockColor(*renderer, "_Color"), Color(0.2f, 0.4f, 0.6f, 0.8f));
        EXPECT_EQ(BlockColor(*renderer, "_EmissionColor"), Color(0, 0, 0, 1)) << "the default emission";
        // Checks the value a draw would use, beyond what is stored in the block.
        Color effective;
        ASSERT_TRUE(renderer->EffectiveProperties().TryGetColor(Engine::Shader::PropertyToID("_Color"), effective));
        EXPECT_EQ(effective, Color(0.2f, 0.4f, 0.6f, 0.8f));
        EXPECT_FALSE(shared->HasProperty("_MainTex_ST")) << "the shared material is left alone";
        Engine::Object::DestroyImmediate(sign);
    }
    // No renderer to set: said, and nothing breaks.
    Node("Bare")->AddComponent<PropertyBlockSetter>();
    // The list covers the whole test, so exactly one error also shows that none of the cases above
    // logged any.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("no renderer"), std::string::npos);
}

// Hue, value and intensity are each pinned to a single number, and saturation is 1 to 1 by
// default, so the random pick has one possible outcome that can be compared directly.
TEST_F(MaterialSetters, TheRandomEmissionIsScaledInAllFourChannelsAndNamesTheObjectsColour) {
    Engine::Random::InitState(7);
    SceneObject* gem = Node("Gem");
    gem->SetActive(false);
    // Kept from before activation, to read the labels the entity holds once the components have
    // woken.
    const auto entity = EntityOf(gem);
    gem->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(Asset("Gem"));
    gem->AddComponent<Verrin::Voice::Labels>()->_uniqueLabels = {{"gem", 1}};
    // The setter first, as an editor would list it: the random colour still reaches it.
    gem->AddComponent<PropertyBlockSetter>();
    auto* random = gem->AddComponent<SetRandomPropertyBlockEmissionColor>();
    random->hueMin = random->hueMax = 0.6f; // 216 degrees: blue
    random->valueMin = random->valueMax = 1.0f;
    random->intensity = {2.0f, 2.0f};
    // Both components wake here. The random colour's execution order of -99 puts it ahead of the
    // setter although it was added later.
    gem->SetActive(true);

    // Hue 0.6 at full saturation and value is (0, 0.4, 1, 1); doubled, it becomes (0, 0.8, 2, 2),
    // alpha included.
    const Color expected = Color::HSVToRGB(0.6f, 1, 1) * 2.0f;
    const Color emission = BlockColor(*gem->GetComponent<Engine::MeshRenderer>(), "_EmissionColor");
    EXPECT_NEAR(emission.r, expected.r, 1e-4f);
    EXPECT_NEAR(emission.g, expected.g, 1e-4f);
    EXPECT_NEAR(emission.b, expected.b, 1e-4f);
    EXPECT_FLOAT_EQ(emission.a, 2.0f);
    std::vector<std::string> words;
    for (const auto& word : entity.Get<Verrin::Voice::LabelsComponent>().Specifiers) words.push_back(word.Item());
    // Looking for a wrong colour name as well makes sure that the names follow the colour and are
    // not simply all added.
    EXPECT_NE(std::find(words.begin(), words.end(), "blue"), words.end());
    EXPECT_EQ(std::find(words.begin(), words.end(), "red"), words.end());
    EXPECT_TRUE(errors.empty());

    // Without a setter the colour has nowhere to go: said.
    Node("Loose Gem")->AddComponent<SetRandomPropertyBlockEmissionColor>();
    // The gem above left the list empty, so this one error comes from the loose gem, which woke as
    // soon as the component was added.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("PropertyBlockSetter"), std::string::npos);
}

// The first part has two components writing to the property block of one renderer; the second
// replaces a text's material, with and without a text mesh on the object.
TEST_F(MaterialSetters, SecondaryOffsetAndTextMaterialGoToTheirRenderer) {
    SceneObject* wall = Node("Wall");
    wall->SetActive(false);
    auto* renderer = wall->AddComponent<Engine::MeshRenderer>();
    wall->AddComponent<PropertyBlockSetter>()->_TextureAtlasSettings.Dimensions = {2, 2};
    wall->AddComponent<InstancedSecondaryTexture>()->_offset = {0.25f, -0.5f};
    wall->SetActive(true);
    // The two-part offset fills x and y, and the rest of the vector stays 0.
    EXPECT_EQ(BlockVector(*renderer, "_SecondaryOffset"), Vector4(0.25f, -0.5f, 0, 0));
    // A block is set on a renderer as a whole, so a component that started from an empty one would
    // wipe out the other's value. Two by two cells with the default first cell give scale 0.5 and
    // offset 0.
    EXPECT_EQ(BlockVector(*renderer, "_MainTex_ST"), Vector4(0.5f, 0.5f, 0, 0)) << "one setter keeps the other's values";

    Material* font = Asset("Sign Font");
    SceneObject* text = Node("Text");
    text->SetActive(false);
    text->AddComponent<Engine::TextMesh>();
    text->AddComponent<TextMeshMaterial>()->_material = font;
    text->SetActive(true);
    // No mesh renderer was added by hand here: the one found came with the text mesh.
    EXPECT_EQ(text->GetComponent<Engine::MeshRenderer>()->sharedMaterial(), font);

    // Without a text mesh its renderer is not its business.
    SceneObject* plain = Node("Plain");
    plain->SetActive(false);
    auto* plainRenderer = plain->AddComponent<Engine::MeshRenderer>();
    plain->AddComponent<TextMeshMaterial>()->_material = font;
    plain->SetActive(true);
    // The renderer never had a material, so null shows that the component left it alone after
    // logging its error.
    EXPECT_EQ(plainRenderer->sharedMaterial(), nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("TextMesh"), std::string::npos);
}

TEST_F(MaterialSetters, ParticleMaterialsAreCopiedIntoTheNewQueueTrailsOnlyWhenOn) {
    Material* sparks = Asset("Sparks");
    Material* trail = Asset("Spark Trail");
    // Builds a particle object whose main and trail slots hold the two shared originals, wakes it
    // with the given settings and returns its renderer for inspection.
    auto make = [&](const char* name, bool trails, DesktopOrVRMode mode) {
        SceneObject* o = Node(name);
        o->SetActive(false);
        auto* system = o->AddComponent<Engine::ParticleSystem>();
        system->trails().enabled = trails;
        // The renderer comes with the particle system and is not added separately.
        auto* renderer = o->GetComponent<Engine::ParticleSystemRenderer>();
        renderer->SetSharedMaterial(sparks);
        renderer->SetTrailMaterial(trail);
        auto* change = o->AddComponent<ChangeRenderQueueOfParticleSystemMaterials>();
        change->_displayModeRequired = mode;
        change->_renderQueue = 3100;
        o->SetActive(true);
        return renderer;
    };
    // No trails: the main material only.
    auto* plain = make("Plain Sparks", false, DesktopOrVRMode::Both);
    // A different pointer means that the renderer got its own copy. It is asserted first because
    // the queue checks below make sense only for a copy.
    ASSERT_NE(plain->sharedMaterial(), sparks);
    EXPECT_EQ(plain->sharedMaterial()->renderQueue(), 3100);
    // With trails off the slot still holds the original itself, not a copy with the old queue.
    EXPECT_EQ(plain->trailMaterial(), trail);
    EXPECT_EQ(sparks->renderQueue(), Material::kDefaultRenderQueue) << "the asset keeps its queue";

    // The test runs on a flat screen, so Desktop applies here just as Both did above.
    auto* trailed = make("Trailed Sparks", true, DesktopOrVRMode::Desktop);
    ASSERT_NE(trailed->trailMaterial(), trail);
    EXPECT_EQ(trailed->trailMaterial()->renderQueue(), 3100);
    EXPECT_EQ(trailed->sharedMaterial()->renderQueue(), 3100);
    EXPECT_EQ(trail->renderQueue(), Material::kDefaultRenderQueue);

    // Meant for the headset only, on a flat screen it does nothing.
    auto* headsetOnly = make("Headset Sparks", true, DesktopOrVRMode::VR);
    EXPECT_EQ(headsetOnly->sharedMaterial(), sparks);
    EXPECT_EQ(headsetOnly->trailMaterial(), trail);
    EXPECT_TRUE(errors.empty());

    // What is missing is said by name.
    Node("No System")->AddComponent<ChangeRenderQueueOfParticleSystemMaterials>();
    SceneObject* noRenderer = Node("No Renderer");
    noRenderer->SetActive(false);
    noRenderer->AddComponent<Engine::ParticleSystem>();
    // The renderer is removed while the object is inactive, so the component wakes to find a
    // particle system without one. That is a separate case from having no system at all.
    Engine::Object::DestroyImmediate(noRenderer->GetComponent<Engine::ParticleSystemRenderer>());
    noRenderer->AddComponent<ChangeRenderQueueOfParticleSystemMaterials>();
    noRenderer->SetActive(true);
    ASSERT_EQ(errors.size(), 2u);
    // Compared in full and in the order of waking, so the name of the object in each message is
    // checked too.
    EXPECT_EQ(errors[0], "No particle system on No System: its materials keep their render queue.");
    EXPECT_EQ(errors[1], "No particle system renderer on No Renderer: its materials keep their render queue.");
}

// Goes through all 16 ordered pairs of modes on one material, including a mode applied twice.
TEST_F(MaterialSetters, EachBlendModeSetsItsTagFactorsKeywordsAndQueue) {
    struct Case {
        StandardBlendMode mode;
        const char* renderType;
        int src, dst, zWrite;
        bool alphaTest, alphaBlend, premultiply;
        int queue;
    };
    // Written out again instead of taken from the implementation, so a mistaken edit there shows
    // up. Opaque expects the default queue, which is what setting -1 must result in.
    const Case cases[] = {
        {StandardBlendMode::Opaque, "", 1, 0, 1, false, false, false, Material::kDefaultRenderQueue},
        {StandardBlendMode::Cutout, "TransparentCutout", 1, 0, 1, true, false, false, 2450},
        {StandardBlendMode::Fade, "Transparent", 5, 10, 0, false, true, false, 3000},
        {StandardBlendMode::Transparent, "Transparent", 1, 10, 0, false, false, true, 3000},
    };
    // A single material for all the pairs: a new one for each would hide a setting left over from
    // the mode before.
    Material material;
    // From each mode to each other one, so nothing of the previous mode is left behind.
    for (const Case& from : cases)
        for (const Case& c : cases) {
            StandardShaderUtil::SetStandardShaderBlendMode(material, from.mode);
            StandardShaderUtil::SetStandardShaderBlendMode(material, c.mode);
            // Names the pair in a failure message, for example "2 -> 0" for Fade to Opaque.
            const std::string at = std::to_string(static_cast<int>(from.mode)) + " -> " + std::to_string(static_cast<int>(c.mode));
            EXPECT_EQ(material.GetTag("RenderType"), c.renderType) << at;
            EXPECT_EQ(material.GetInt("_SrcBlend"), c.src) << at;
            EXPECT_EQ(material.GetInt("_DstBlend"), c.dst) << at;
            EXPECT_EQ(material.GetInt("_ZWrite"), c.zWrite) << at;
            EXPECT_EQ(material.IsKeywordEnabled("_ALPHATEST_ON"), c.alphaTest) << at;
            EXPECT_EQ(material.IsKeywordEnabled("_ALPHABLEND_ON"), c.alphaBlend) << at;
            EXPECT_EQ(material.IsKeywordEnabled("_ALPHAPREMULTIPLY_ON"), c.premultiply) << at;
            EXPECT_EQ(material.renderQueue(), c.queue) << at;
        }
    // Another value changes nothing.
    const auto before = material.properties();
    // The cast is well defined because the enum has a fixed underlying type, so 7 reaches the
    // function as it is. The last pair left the material in Transparent, which is why queue 3000
    // and that tag are expected to remain.
    StandardShaderUtil::SetStandardShaderBlendMode(material, static_cast<StandardBlendMode>(7));
    EXPECT_EQ(material.properties(), before);
    EXPECT_EQ(material.renderQueue(), 3000);
    EXPECT_EQ(material.GetTag("RenderType"), "Transparent");
}

} // namespace MaterialSettersTests
