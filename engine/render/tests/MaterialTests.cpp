/*
 * Exercises materials and property blocks as stores of typed values, keyed by ids that Shader
 * hands out for names. A value goes in by name or id and comes back through any compatible getter;
 * a missing or mismatched one reads as zero, with an error logged by a material and silence from a
 * block. Keywords, render queue, override tags and texture scale and offset are covered as further
 * state of a material. Copies must carry that state and then go their own way, while texture
 * objects are only referred to and read as null once destroyed.
 */
#include <gtest/gtest.h>

#include "engine/base/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"

namespace Engine {
namespace {

TEST(ShaderTest, PropertyIdsAreStablePerExactName) {
    const int color = Shader::PropertyToID("_Color");
    EXPECT_EQ(Shader::PropertyToID("_Color"), color);
    EXPECT_EQ(Shader::PropertyToID(std::string("_Color")), color);
    // Case and a leading blank make another name.
    EXPECT_NE(Shader::PropertyToID("_color"), color);
    EXPECT_NE(Shader::PropertyToID(" _AlbedoColor"), Shader::PropertyToID("_AlbedoColor"));
    // The leading blank survives the round trip, so names are stored exactly as given and never
    // trimmed.
    EXPECT_EQ(Shader::PropertyName(Shader::PropertyToID(" _AlbedoColor")), " _AlbedoColor");
    // An id that belongs to no name gives an empty string instead of throwing.
    EXPECT_EQ(Shader::PropertyName(-5), "");
}

TEST(MaterialTest, PropertiesByNameOrIdWithCompatibleKinds) {
    Material m("Custom/Thing");
    const int fill = Shader::PropertyToID("_FillAmount");
    EXPECT_FALSE(m.HasProperty(fill));

    m.SetFloat("_FillAmount", 0.25f);
    EXPECT_TRUE(m.HasProperty(fill));
    EXPECT_FLOAT_EQ(m.GetFloat(fill), 0.25f);
    // Numbers convert on reading: the stored 0.25 gives the int 0, and the 7 set as an int below
    // reads back as 7.0.
    EXPECT_EQ(m.GetInt(fill), 0); // truncated

    m.SetInt(fill, 7);
    EXPECT_FLOAT_EQ(m.GetFloat("_FillAmount"), 7.0f);

    // Without a name, SetColor writes "_Color". Colors and vectors share their four components in
    // the order r, g, b, a to x, y, z, w, so either getter reads what the other setter stored.
    m.SetColor(Color(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_TRUE(m.HasProperty("_Color"));
    EXPECT_EQ(m.GetVector("_Color"), Vector4(0.1f, 0.2f, 0.3f, 0.4f));
    m.SetVector("_Dimensions", {1, 2, 3, 4});
    EXPECT_EQ(m.GetColor("_Dimensions"), Color(1, 2, 3, 4));
    m.SetTextureName("_MainTex", "bricks");
    EXPECT_EQ(m.GetTextureName("_MainTex"), "bricks");

    // A property set again with another kind takes that kind.
    m.SetFloat("_Dimensions", 2.0f);
    EXPECT_FLOAT_EQ(m.GetFloat("_Dimensions"), 2.0f);
}

TEST(MaterialTest, ReadingAMissingOrMismatchedPropertyLogsAndGivesZero) {
    // The errors below are provoked on purpose. Turning the echo off keeps them out of the test
    // output, while LogCapture still records them.
    Log::SetEchoToStderr(false);
    Material m("Standard");
    m.SetName("Rock");
    m.SetTextureName("_MainTex", "rock");
    LogCapture capture;
    EXPECT_FLOAT_EQ(m.GetFloat("_Missing"), 0.0f);
    EXPECT_TRUE(m.GetColor("_MainTex").ExactlyEquals(Color()));
    // One error for the absent float and one for the texture read as a color. The messages name
    // the material, the property and, for the mismatch, the kind that was asked for.
    EXPECT_EQ(capture.Count(LogType::Error), 2u);
    EXPECT_TRUE(capture.Contains(LogType::Error, "Material 'Rock'"));
    EXPECT_TRUE(capture.Contains(LogType::Error, "'_Missing'"));
    EXPECT_TRUE(capture.Contains(LogType::Error, "color property '_MainTex'"));

    // A property block answers quietly.
    capture.Clear();
    MaterialPropertyBlock block;
    EXPECT_FLOAT_EQ(block.GetFloat("_Missing"), 0.0f);
    EXPECT_TRUE(block.isEmpty());
    EXPECT_EQ(capture.Entries().size(), 0u);
}

TEST(MaterialTest, MatricesAndTextureObjectsOnMaterialsAndBlocks) {
    Log::SetEchoToStderr(false);
    // Not symmetric, so a row-for-column mix-up shows.
    const Matrix4x4 decal = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {0.5f, 2, 4});
    // The material and the block do not own this texture. It is created here and has to be
    // destroyed explicitly at the end of the test.
    auto* layer = new RenderTexture(4, 4);
    layer->SetName("Layer");

    Material m("Custom/Decal");
    m.SetMatrix("_DecalMatrix", decal);
    EXPECT_TRUE(m.GetMatrix("_DecalMatrix").ExactlyEquals(decal));
    m.SetTexture("_ReadAlbedo", layer);
    EXPECT_EQ(m.GetTexture("_ReadAlbedo"), layer);
    // A texture set as an object also answers by name, with the object's own name.
    EXPECT_EQ(m.GetTextureName("_ReadAlbedo"), "Layer");
    {
        LogCapture capture;
        // A matrix is not a vector array, nor a vector, nor the other way round.
        EXPECT_TRUE(m.GetVector("_DecalMatrix").ExactlyEquals(Vector4()));
        // The fallback for a matrix is all zeros, not the identity, so a failed read cannot pass
        // for a harmless transform.
        EXPECT_TRUE(m.GetMatrix("_ReadAlbedo").ExactlyEquals(Matrix4x4::zero()));
        EXPECT_EQ(capture.Count(LogType::Error), 2u);
    }
    Material copy(m);
    EXPECT_TRUE(copy.GetMatrix("_DecalMatrix").ExactlyEquals(decal));

    MaterialPropertyBlock block;
    block.SetMatrix("_DecalMatrix", decal);
    block.SetTexture("_DecalAlbedo", layer);
    EXPECT_TRUE(block.GetMatrix("_DecalMatrix").ExactlyEquals(decal));
    EXPECT_EQ(block.GetRenderTexture("_DecalAlbedo"), layer);
    EXPECT_EQ(block.GetTexture("_DecalAlbedo"), nullptr) << "a render texture is no 2D texture";
    MaterialPropertyBlock same = block;
    // Blocks compare by their values. Changing one matrix in the copy breaks the equality, which
    // also shows that the copy does not share storage with the original.
    EXPECT_TRUE(same == block);
    same.SetMatrix("_DecalMatrix", Matrix4x4::identity());
    EXPECT_FALSE(same == block);

    // Nobody tells the material or the block about the destruction; their getters must notice it
    // themselves and return null instead of a dangling pointer.
    Object::DestroyImmediate(layer);
    EXPECT_EQ(m.GetTexture("_ReadAlbedo"), nullptr);
    EXPECT_EQ(block.GetRenderTexture("_DecalAlbedo"), nullptr);
}

TEST(MaterialTest, KeywordsAndRenderQueue) {
    Material m;
    EXPECT_EQ(m.shaderName(), "Standard");
    m.EnableKeyword("USE_TEXTURE");
    m.EnableKeyword("USE_TEXTURE");
    m.EnableKeyword("DepthOnly");
    // Keywords keep the order in which they were first enabled, and enabling one again adds no
    // second entry. So a single disable is enough to remove it.
    EXPECT_EQ(m.shaderKeywords(), (std::vector<std::string>{"USE_TEXTURE", "DepthOnly"}));
    EXPECT_TRUE(m.IsKeywordEnabled("USE_TEXTURE"));
    m.DisableKeyword("USE_TEXTURE");
    // Disabling a keyword that was never enabled changes nothing and does not throw.
    m.DisableKeyword("NEVER_ENABLED");
    EXPECT_FALSE(m.IsKeywordEnabled("USE_TEXTURE"));
    EXPECT_EQ(m.shaderKeywords(), (std::vector<std::string>{"DepthOnly"}));

    EXPECT_EQ(m.renderQueue(), Material::kDefaultRenderQueue);
    m.SetRenderQueue(3502);
    EXPECT_EQ(m.renderQueue(), 3502);
    // Values beyond either end are refused and the 3502 set before stays in force. Of the negative
    // numbers tried, -2 throws while -1 is accepted and means a return to the default queue.
    EXPECT_THROW(m.SetRenderQueue(5001), ArgumentOutOfRangeException);
    EXPECT_THROW(m.SetRenderQueue(-2), ArgumentOutOfRangeException);
    EXPECT_EQ(m.renderQueue(), 3502);
    m.SetRenderQueue(-1);
    EXPECT_EQ(m.renderQueue(), Material::kDefaultRenderQueue);
}

TEST(MaterialTest, OverrideTagsAreSetReplacedAndClearedByAnEmptyValue) {
    Material m;
    EXPECT_EQ(m.GetTag("RenderType", "Opaque"), "Opaque");
    m.SetOverrideTag("RenderType", "TransparentCutout");
    m.SetOverrideTag("RenderType", "Transparent");
    EXPECT_EQ(m.GetTag("RenderType"), "Transparent");
    m.SetOverrideTag("RenderType", "");
    // After the empty value the tag counts as unset, not as set to empty: the next line gets its
    // own fallback "Opaque" back.
    EXPECT_EQ(m.GetTag("RenderType"), "");
    EXPECT_EQ(m.GetTag("RenderType", "Opaque"), "Opaque");
}

TEST(MaterialTest, CopyCarriesEverythingAndIsIndependent) {
    Material source("Custom/Glow");
    source.SetName("Glow");
    source.SetColor(Color::red());
    source.SetFloat("_Intensity", 3.0f);
    source.EnableKeyword("SIGHT_EFFECT");
    source.SetRenderQueue(3000);
    source.SetOverrideTag("RenderType", "Transparent");

    Material copy(source);
    // The copy is a new object with its own instance id, although the name and the settings are
    // the same.
    EXPECT_NE(copy.GetInstanceID(), source.GetInstanceID());
    EXPECT_EQ(copy.name(), "Glow");
    EXPECT_EQ(copy.shaderName(), "Custom/Glow");
    // The whole property set is compared before the copy is changed below; after that the two must
    // differ.
    EXPECT_EQ(copy.properties(), source.properties());
    EXPECT_TRUE(copy.IsKeywordEnabled("SIGHT_EFFECT"));
    EXPECT_EQ(copy.renderQueue(), 3000);
    EXPECT_EQ(copy.GetTag("RenderType"), "Transparent");

    copy.SetColor(Color::blue());
    copy.DisableKeyword("SIGHT_EFFECT");
    EXPECT_EQ(source.color(), Color::red());
    EXPECT_TRUE(source.IsKeywordEnabled("SIGHT_EFFECT"));
}

TEST(MaterialTest, TextureOffsetAndScaleArePerTextureAndCopied) {
    Material material;
    EXPECT_TRUE(material.mainTextureOffset() == Vector2(0, 0));
    EXPECT_TRUE(material.mainTextureScale() == Vector2(1, 1));

    material.SetMainTextureScale(Vector2(4, 1));
    material.SetMainTextureOffset(Vector2(2.5f, -1));
    EXPECT_TRUE(material.mainTextureScale() == Vector2(4, 1)) << "setting the offset keeps the scale";
    // Scale and offset live together in one vector named after the texture with "_ST" added: scale
    // (4, 1) in x and y, offset (2.5, -1) in z and w. A setter for one half must therefore
    // preserve the other.
    EXPECT_TRUE(material.GetVector("_MainTex_ST") == Vector4(4, 1, 2.5f, -1));
    EXPECT_TRUE(material.GetTextureOffset("_DetailTex") == Vector2(0, 0));

    Material copy(material);
    EXPECT_TRUE(copy.mainTextureOffset() == Vector2(2.5f, -1));
}

} // namespace
} // namespace Engine
