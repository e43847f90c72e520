/*
 * Checks render state kept by components and by static classes: renderer visibility, light
 * records, quality ranges, ambient and reflection probes and the warmup count. The static settings
 * outlive a test, so the fixture resets them on both sides of it. The range tests share a pattern:
 * store a good value, expect a throw for a bad one, then read the good value back. The ambient
 * tests pack one probe into seven vectors and compare them with the probe's own evaluation, with
 * the shader globals and with a property block.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/base/Exceptions.h"
#include "engine/render/AmbientProbe.h"
#include "engine/render/Light.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/ReflectionProbe.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderPropertySheet.h"
#include "engine/render/tests/RenderTestSupport.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Engine {
namespace {

class RenderStateTest : public RenderTest::RenderFixture {
protected:
    // The base goes first and resets the application, then the static settings go back to
    // defaults, so a test does not depend on what ran earlier in the same process.
    void SetUp() override {
        RenderFixture::SetUp();
        QualitySettings::Reset();
        RenderSettings::Reset();
        Shader::ResetGlobals();
    }
    // Undoes SetUp in reverse: static state first, then the base, which also destroys kept assets.
    // gtest runs this after a failed ASSERT too, so a test that stops half way still leaves
    // defaults behind.
    void TearDown() override {
        QualitySettings::Reset();
        RenderSettings::Reset();
        Shader::ResetGlobals();
        RenderFixture::TearDown();
    }
};

TEST_F(RenderStateTest, ForcedOffRendererIsNotVisibleAndKeepsItsEnabledSwitch) {
    SceneObject* o = SceneObject::Create("Shape");
    auto* r = o->AddComponent<MeshRenderer>();
    r->SetVisible(true);
    ASSERT_TRUE(r->isVisible());

    r->SetForceRenderingOff(true);
    EXPECT_FALSE(r->isVisible());
    // Forcing off is separate from the enabled switch: the renderer is hidden while enabled()
    // stays true.
    EXPECT_TRUE(r->enabled());
    r->SetVisible(true);
    EXPECT_FALSE(r->isVisible()) << "a visibility test cannot show a renderer forced off";

    // Visibility is set again after the override is lifted, so the test does not settle whether
    // the SetVisible(true) made while forced off is remembered.
    r->SetForceRenderingOff(false);
    r->SetVisible(true);
    EXPECT_TRUE(r->isVisible());
}

TEST_F(RenderStateTest, LayerMaskAndProbeUsageDefaultAndSurviveACopy) {
    SceneObject* o = SceneObject::Create("Shape");
    auto* r = o->AddComponent<MeshRenderer>();
    EXPECT_EQ(r->renderingLayerMask(), 1u);
    EXPECT_EQ(r->lightProbeUsage(), LightProbeUsage::BlendProbes);
    EXPECT_FALSE(r->forceRenderingOff());

    // Bits 0, 5 and 31, together 0x80000021. The top bit would be lost or turn negative in a
    // narrower or signed type. All three values set here differ from the defaults above, so a copy
    // that fell back to defaults would fail.
    r->SetRenderingLayerMask(1u | 32u | 0x80000000u);
    r->SetLightProbeUsage(LightProbeUsage::CustomProvided);
    r->SetForceRenderingOff(true);
    SceneObject* copy = Instantiate(*o);
    auto* rc = copy->GetComponent<MeshRenderer>();
    ASSERT_NE(rc, nullptr);
    EXPECT_EQ(rc->renderingLayerMask(), 1u | 32u | 0x80000000u);
    EXPECT_EQ(rc->lightProbeUsage(), LightProbeUsage::CustomProvided);
    EXPECT_TRUE(rc->forceRenderingOff());
}

TEST_F(RenderStateTest, VisibleLightRecordTakesTheLightAsItIsNow) {
    SceneObject* o = SceneObject::Create("Lamp");
    o->transform().SetPosition(Vector3(1, 2, 3));
    auto* light = o->AddComponent<Light>();
    light->SetType(LightType::Spot);
    light->SetColor(Color(1.0f, 0.5f, 0.25f, 1.0f));
    light->SetIntensity(2.0f);
    light->SetRange(7.0f);
    light->SetSpotAngle(40.0f);

    // The record takes plain values at this moment. Its final colour is colour times intensity:
    // (1, 0.5, 0.25) * 2 gives (2, 1, 0.5), so it may exceed 1.
    const VisibleLight v = VisibleLight::From(*light);
    EXPECT_EQ(v.lightType, LightType::Spot);
    EXPECT_FLOAT_EQ(v.finalColor.r, 2.0f);
    EXPECT_FLOAT_EQ(v.finalColor.g, 1.0f);
    EXPECT_FLOAT_EQ(v.finalColor.b, 0.5f);
    EXPECT_FLOAT_EQ(v.range, 7.0f);
    EXPECT_FLOAT_EQ(v.spotAngle, 40.0f);
    // Column 3 of the matrix holds the translation, here the lamp's world position.
    EXPECT_TRUE(RenderTest::Near(Vector3(v.localToWorldMatrix.GetColumn(3)), Vector3(1, 2, 3)));
    EXPECT_EQ(v.light.Get(), light);

    // The record refers to its light by handle, so destroying the lamp makes light.Get() null
    // instead of leaving a dangling pointer.
    Object::DestroyImmediate(o);
    EXPECT_EQ(v.light.Get(), nullptr);
}

TEST_F(RenderStateTest, BakingOutputKeepsItsOcclusionChannelInRange) {
    SceneObject* o = SceneObject::Create("Lamp");
    auto* light = o->AddComponent<Light>();
    EXPECT_FALSE(light->bakingOutput().isBaked);
    EXPECT_EQ(light->bakingOutput().occlusionMaskChannel, -1);

    // The fields are the baked flag, the lightmap type and the occlusion channel. The channel
    // starts at -1 and takes 2, while 4 and -2 are refused as a whole, so the 2 stays.
    light->SetBakingOutput({true, LightmapBakeType::Mixed, 2});
    EXPECT_EQ(light->bakingOutput().lightmapBakeType, LightmapBakeType::Mixed);
    EXPECT_EQ(light->bakingOutput().occlusionMaskChannel, 2);
    EXPECT_THROW(light->SetBakingOutput({true, LightmapBakeType::Mixed, 4}), ArgumentOutOfRangeException);
    EXPECT_THROW(light->SetBakingOutput({true, LightmapBakeType::Mixed, -2}), ArgumentOutOfRangeException);
    EXPECT_EQ(light->bakingOutput().occlusionMaskChannel, 2) << "a refused value changes nothing";
}

// One row of the range table. good stores an accepted value, bad must throw, and holdsGood reads
// the setting back both before and after bad. They are callables because the settings differ in
// type.
struct QualityCase {
    const char* name;
    std::function<void()> good;
    std::function<void()> bad;
    std::function<bool()> holdsGood;
};

TEST_F(RenderStateTest, QualitySettingsTakeTheirRangesAndRefuseTheRest) {
    // Some rows probe gaps and not just ends: 3 samples is refused although 4 is taken, and the
    // casts make enum values with no accepted meaning. NaN has its own row because it fails each
    // ordered comparison, so a plain "value <= 0" check would let it through.
    const QualityCase cases[] = {
        {"msaa", [] { QualitySettings::SetAntiAliasing(4); }, [] { QualitySettings::SetAntiAliasing(3); },
         [] { return QualitySettings::antiAliasing() == 4; }},
        {"vsync", [] { QualitySettings::SetVSyncCount(0); }, [] { QualitySettings::SetVSyncCount(5); },
         [] { return QualitySettings::vSyncCount() == 0; }},
        {"anisotropy", [] { QualitySettings::SetAnisotropicFiltering(AnisotropicFiltering::ForceEnable); },
         [] { QualitySettings::SetAnisotropicFiltering(static_cast<AnisotropicFiltering>(7)); },
         [] { return QualitySettings::anisotropicFiltering() == AnisotropicFiltering::ForceEnable; }},
        {"lod bias", [] { QualitySettings::SetLodBias(0.5f); }, [] { QualitySettings::SetLodBias(0.0f); },
         [] { return QualitySettings::lodBias() == 0.5f; }},
        {"lod bias nan", [] { QualitySettings::SetLodBias(2.0f); }, [] { QualitySettings::SetLodBias(NAN); },
         [] { return QualitySettings::lodBias() == 2.0f; }},
        {"max lod", [] { QualitySettings::SetMaximumLODLevel(1); }, [] { QualitySettings::SetMaximumLODLevel(-1); },
         [] { return QualitySettings::maximumLODLevel() == 1; }},
        {"mip limit", [] { QualitySettings::SetGlobalTextureMipmapLimit(1); },
         [] { QualitySettings::SetGlobalTextureMipmapLimit(-1); },
         [] { return QualitySettings::globalTextureMipmapLimit() == 1; }},
        {"skin weights", [] { QualitySettings::SetSkinWeights(SkinWeights::TwoBones); },
         [] { QualitySettings::SetSkinWeights(static_cast<SkinWeights>(3)); },
         [] { return QualitySettings::skinWeights() == SkinWeights::TwoBones; }},
        {"shader lod", [] { QualitySettings::SetGlobalMaximumShaderLOD(300); },
         [] { QualitySettings::SetGlobalMaximumShaderLOD(-5); },
         [] { return QualitySettings::globalMaximumShaderLOD() == 300; }},
        {"eye scale", [] { QualitySettings::SetEyeTextureResolutionScale(1.4f); },
         [] { QualitySettings::SetEyeTextureResolutionScale(2.5f); },
         [] { return QualitySettings::eyeTextureResolutionScale() == 1.4f; }},
        {"frame rate", [] { QualitySettings::SetTargetFrameRate(60); }, [] { QualitySettings::SetTargetFrameRate(0); },
         [] { return QualitySettings::targetFrameRate() == 60; }},
    };
    // Rows run on shared static state with no reset between them. That works because a row reads
    // only the setting it has just stored; the lod bias rows use 0.5 and then 2 for this reason.
    for (const QualityCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.good();
        EXPECT_TRUE(c.holdsGood());
        EXPECT_THROW(c.bad(), ArgumentOutOfRangeException);
        EXPECT_TRUE(c.holdsGood()) << "a refused value changes nothing";
    }
    // The table left these three at 4, 0 and 1.4, so reading 0, 1 and 1 shows that Reset really
    // put them back.
    QualitySettings::Reset();
    EXPECT_EQ(QualitySettings::antiAliasing(), 0);
    EXPECT_EQ(QualitySettings::vSyncCount(), 1);
    EXPECT_EQ(QualitySettings::eyeTextureResolutionScale(), 1.0f);
}

// Builds a probe from an ambient term and two lights with different directions, colours and
// strengths. The lack of symmetry lets a swapped channel, a wrong sign or a dropped term show up
// in the comparisons.
SphericalHarmonicsL2 SomeProbe() {
    SphericalHarmonicsL2 sh;
    sh.AddAmbientLight(Color(0.2f, 0.1f, 0.05f, 1.0f));
    sh.AddDirectionalLight(Vector3(0.3f, 1.0f, -0.2f), Color(1.0f, 0.8f, 0.6f, 1.0f), 1.5f);
    sh.AddDirectionalLight(Vector3(-1.0f, -0.2f, 0.4f), Color(0.1f, 0.3f, 0.9f, 1.0f), 0.7f);
    return sh;
}

TEST_F(RenderStateTest, PackedAmbientVectorsEvaluateAsTheProbe) {
    const SphericalHarmonicsL2 sh = SomeProbe();
    const auto packed = AmbientProbe::Pack(sh);
    // The directions have unit length, for example 0.48² + 0.6² + 0.64² = 1. On the axes the
    // products xy, yz and zx are zero, so the last two directions are the ones that exercise the
    // mixed quadratic terms.
    for (Vector3 n : {Vector3(0, 1, 0), Vector3(0, -1, 0), Vector3(1, 0, 0), Vector3(0, 0, 1),
                      Vector3(0.6f, 0.0f, 0.8f), Vector3(-0.48f, 0.6f, -0.64f)}) {
        const Color want = sh.Evaluate(n), got = AmbientProbe::Evaluate(packed, n);
        EXPECT_NEAR(got.r, want.r, 1e-5f) << n.ToString();
        EXPECT_NEAR(got.g, want.g, 1e-5f) << n.ToString();
        EXPECT_NEAR(got.b, want.b, 1e-5f) << n.ToString();
    }
    EXPECT_EQ(packed[6].w, 1.0f);
}

// Starts from NaN, which equals no number, so a global that was not written cannot pass for a zero
// vector.
Vector4 GlobalVector(int id) {
    Vector4 v(NAN, NAN, NAN, NAN);
    Shader::globals().TryGetVector(id, v);
    return v;
}

TEST_F(RenderStateTest, AmbientProbeSetsTheGlobalsOrRefusesANonFiniteOne) {
    const SphericalHarmonicsL2 sh = SomeProbe();
    RenderSettings::SetAmbientProbe(sh);
    EXPECT_EQ(RenderSettings::ambientProbe(), sh);
    const auto packed = AmbientProbe::Pack(sh);
    // ShaderIds, kShaderNames and the packed vectors share one index order, 0 to 6. Reordering one
    // of them alone breaks this loop.
    for (std::size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(GlobalVector(AmbientProbe::ShaderIds()[i]), packed[i]) << AmbientProbe::kShaderNames[i];
    }

    // A single infinite coefficient is enough for a refusal. The check must come before both
    // writes, since the stored probe and the global vector at index 4 are expected to be the old
    // ones afterwards.
    SphericalHarmonicsL2 bad = sh;
    bad.coefficients[1][4] = INFINITY;
    EXPECT_THROW(RenderSettings::SetAmbientProbe(bad), ArgumentException);
    EXPECT_EQ(RenderSettings::ambientProbe(), sh);
    EXPECT_EQ(GlobalVector(AmbientProbe::ShaderIds()[4]), packed[4]);

    // SetVectors writes the same packed vectors into a block: index 4 under _SHBg and index 6
    // under _SHC.
    MaterialPropertyBlock block;
    AmbientProbe::SetVectors(sh, block);
    EXPECT_EQ(block.GetVector("_SHBg"), packed[4]);
    EXPECT_EQ(block.GetVector("_SHC"), packed[6]);
}

TEST_F(RenderStateTest, AReflectionProbeKeepsItsTextureAndRefusesAnIntensityThatIsNotFinite) {
    auto* probe = SceneObject::Create("Probe")->AddComponent<ReflectionProbe>();
    // This texture lives on the stack while the probe stays in the scene until TearDown. The test
    // sets the reference back to null before the texture goes out of scope.
    Texture2D cubemap(4, 4);
    probe->SetCustomBakedTexture(&cubemap);
    // Two kinds of bad input are treated differently: a negative intensity is clamped to 0 without
    // an error, while NaN throws and leaves the last value, 1.5.
    probe->SetIntensity(-2.0f);
    EXPECT_FLOAT_EQ(probe->intensity(), 0.0f) << "no negative reflections";
    probe->SetIntensity(1.5f);
    EXPECT_THROW(probe->SetIntensity(std::nanf("")), ArgumentException);
    EXPECT_FLOAT_EQ(probe->intensity(), 1.5f);
    EXPECT_EQ(probe->customBakedTexture(), &cubemap);
    probe->SetCustomBakedTexture(nullptr);
    EXPECT_EQ(probe->customBakedTexture(), nullptr);
}

TEST_F(RenderStateTest, ShaderWarmupIsCounted) {
    // The count is static, so the zero expected here rests on the resets in SetUp.
    EXPECT_EQ(Shader::warmupCount(), 0);
    Shader::WarmupAllShaders();
    // A repeated call counts again: the number is of calls, not of shaders warmed.
    Shader::WarmupAllShaders();
    EXPECT_EQ(Shader::warmupCount(), 2);
}

} // namespace
} // namespace Engine
