#include <gtest/gtest.h>

#include "engine/base/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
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
    EXPECT_EQ(Shader::PropertyName(Shader::PropertyToID(" _AlbedoColor")), " _AlbedoColor");
    EXPECT_EQ(Shader::PropertyName(-5), "");
}

TEST(MaterialTest, PropertiesByNameOrIdWithCompatibleKinds) {
    Material m("Custom/Thing");
    const int fill = Shader::PropertyToID("_FillAmount");
    EXPECT_FALSE(m.HasProperty(fill));

    m.SetFloat("_FillAmount", 0.25f);
    EXPECT_TRUE(m.HasProperty(fill));
    EXPECT_FLOAT_EQ(m.GetFloat(fill), 0.25f);
    EXPECT_EQ(m.GetInt(fill), 0); // truncated

    m.SetInt(fill, 7);
    EXPECT_FLOAT_EQ(m.GetFloat("_FillAmount"), 7.0f);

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
    Log::SetEchoToStderr(false);
    Material m("Standard");
    m.SetName("Rock");
    m.SetTextureName("_MainTex", "rock");
    LogCapture capture;
    EXPECT_FLOAT_EQ(m.GetFloat("_Missing"), 0.0f);
    EXPECT_TRUE(m.GetColor("_MainTex").ExactlyEquals(Color()));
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

TEST(MaterialTest, AMatrixPropertyKeepsItsSixteenValuesAndReadsAsNoOtherKind) {
    const Matrix4x4 placed = Matrix4x4::TRS(Vector3(1, 2, 3), Quaternion::Euler(0, 90, 0), Vector3(2, 2, 2));
    MaterialPropertyBlock block;
    EXPECT_EQ(block.GetMatrix("_Matrix"), Matrix4x4()) << "missing: all zeros";
    block.SetMatrix("_Matrix", placed);
    EXPECT_EQ(block.GetMatrix("_Matrix"), placed);
    Vector4 asVector;
    EXPECT_FALSE(block.properties().TryGetVector(Shader::PropertyToID("_Matrix"), asVector));
    EXPECT_TRUE(block.GetVectorArray("_Matrix").empty());

    // Copies compare by value; another matrix is another value.
    MaterialPropertyBlock copy = block;
    EXPECT_EQ(copy.properties(), block.properties());
    copy.SetMatrix("_Matrix", Matrix4x4::identity());
    EXPECT_FALSE(copy.properties() == block.properties());
    block.SetFloat("_Matrix", 1.0f);
    EXPECT_EQ(block.GetMatrix("_Matrix"), Matrix4x4()) << "replaced by a float";
}

TEST(MaterialTest, KeywordsAndRenderQueue) {
    Material m;
    EXPECT_EQ(m.shaderName(), "Standard");
    m.EnableKeyword("USE_TEXTURE");
    m.EnableKeyword("USE_TEXTURE");
    m.EnableKeyword("DepthOnly");
    EXPECT_EQ(m.shaderKeywords(), (std::vector<std::string>{"USE_TEXTURE", "DepthOnly"}));
    EXPECT_TRUE(m.IsKeywordEnabled("USE_TEXTURE"));
    m.DisableKeyword("USE_TEXTURE");
    m.DisableKeyword("NEVER_ENABLED");
    EXPECT_FALSE(m.IsKeywordEnabled("USE_TEXTURE"));
    EXPECT_EQ(m.shaderKeywords(), (std::vector<std::string>{"DepthOnly"}));

    EXPECT_EQ(m.renderQueue(), Material::kDefaultRenderQueue);
    m.SetRenderQueue(3502);
    EXPECT_EQ(m.renderQueue(), 3502);
    EXPECT_THROW(m.SetRenderQueue(5001), ArgumentOutOfRangeException);
    EXPECT_THROW(m.SetRenderQueue(-2), ArgumentOutOfRangeException);
    EXPECT_EQ(m.renderQueue(), 3502);
    m.SetRenderQueue(-1);
    EXPECT_EQ(m.renderQueue(), Material::kDefaultRenderQueue);
}

TEST(MaterialTest, CopyCarriesEverythingAndIsIndependent) {
    Material source("Custom/Glow");
    source.SetName("Glow");
    source.SetColor(Color::red());
    source.SetFloat("_Intensity", 3.0f);
    source.EnableKeyword("SIGHT_EFFECT");
    source.SetRenderQueue(3000);

    Material copy(source);
    EXPECT_NE(copy.GetInstanceID(), source.GetInstanceID());
    EXPECT_EQ(copy.name(), "Glow");
    EXPECT_EQ(copy.shaderName(), "Custom/Glow");
    EXPECT_EQ(copy.properties(), source.properties());
    EXPECT_TRUE(copy.IsKeywordEnabled("SIGHT_EFFECT"));
    EXPECT_EQ(copy.renderQueue(), 3000);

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
    EXPECT_TRUE(material.GetVector("_MainTex_ST") == Vector4(4, 1, 2.5f, -1));
    EXPECT_TRUE(material.GetTextureOffset("_DetailTex") == Vector2(0, 0));

    Material copy(material);
    EXPECT_TRUE(copy.mainTextureOffset() == Vector2(2.5f, -1));
}

} // namespace
} // namespace Engine
