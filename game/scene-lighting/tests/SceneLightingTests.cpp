// Hand-built ambient probes (scene-wide and per renderer), checked against an order-2 projection
// computed here from the closed-form basis, and the one-time shader warm-up as the render step sees it.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/math/Quaternion.h"
#include "engine/render/AmbientProbe.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/testing/EngineFixture.h"
#include "game/scene-lighting/CustomAmbientLights.h"
#include "game/scene-lighting/CustomRendererLightProbe.h"
#include "game/scene-lighting/ShaderPrewarmer.h"

namespace SceneLightingTests {

using Engine::Color;
using Engine::SphericalHarmonicsL2;
using Engine::Vector3;
using Verrin::WildWeave::Rendering::CustomAmbientLights;
using Verrin::WildWeave::Rendering::CustomRendererLightProbe;
using Verrin::WildWeave::Rendering::ShaderPrewarmer;

namespace {

// A light as the expected side sees it: a plain direction instead of the Euler angles that the
// components take.
struct Light {
    Vector3 direction; // towards the light
    Color color;
    float intensity;
};

// Irradiance of the lights in the engine's probe convention: coefficient = A_l * N_lm^2 * term(d), with
// A_l the clamped-cosine band factors (pi, 2pi/3, pi/4) and N_lm the real basis normalisations, so a
// probe evaluates as a plain polynomial of the normal.
SphericalHarmonicsL2 Projection(Color ambient, const std::vector<Light>& lights) {
    const double pi = std::numbers::pi;
    const double n0 = 1 / (2 * std::sqrt(pi)), n1 = std::sqrt(3 / (4 * pi)), n2 = std::sqrt(15 / pi) / 2,
                 n20 = std::sqrt(5 / pi) / 4, n22 = std::sqrt(15 / pi) / 4;
    // Multiplied with the squared normalisations, pi cancels out: the factors become 1/4 for the
    // constant, 1/2 for the linear terms, 15/16 for xy, yz and xz, 5/64 for 3z^2 - 1 and 15/64 for
    // x^2 - y^2.
    const double a0 = pi, a1 = 2 * pi / 3, a2 = pi / 4;
    SphericalHarmonicsL2 out;
    const double amb[3] = {ambient.r, ambient.g, ambient.b};
    // Uniform light is the same for every normal, so it goes into the constant coefficient alone,
    // unscaled. Alpha plays no part.
    for (int c = 0; c < 3; ++c) out.coefficients[c][0] = static_cast<float>(amb[c]);
    for (const Light& light : lights) {
        const Vector3 d = light.direction.normalized();
        const double x = d.x, y = d.y, z = d.z;
        // The order is constant, y, z, x, xy, yz, 3z^2 - 1, xz, x^2 - y^2 and must match the
        // engine's coefficient indices, because ExpectProbe compares index by index. A white light
        // of intensity 1 from (0, -1, 0) gives 0.25 at index 0, -0.5 at index 1, -5/64 at index 6
        // and -15/64 at index 8.
        const double basis[9] = {a0 * n0 * n0,           a1 * n1 * n1 * y,      a1 * n1 * n1 * z,
                                 a1 * n1 * n1 * x,       a2 * n2 * n2 * x * y,  a2 * n2 * n2 * y * z,
                                 a2 * n20 * n20 * (3 * z * z - 1), a2 * n2 * n2 * x * z, a2 * n22 * n22 * (x * x - y * y)};
        const double rgb[3] = {light.color.r * light.intensity, light.color.g * light.intensity,
                               light.color.b * light.intensity};
        // Adds to what is there, so the ambient term and the earlier lights stay in the sum.
        for (int c = 0; c < 3; ++c)
            for (int k = 0; k < 9; ++k) out.coefficients[c][k] += static_cast<float>(rgb[c] * basis[k]);
    }
    return out;
}

// Compares all 27 floats. The tolerance covers rounding, since the expected values are computed in
// double and then narrowed to float.
void ExpectProbe(const SphericalHarmonicsL2& actual, const SphericalHarmonicsL2& expected) {
    for (int c = 0; c < 3; ++c)
        for (int k = 0; k < 9; ++k)
            EXPECT_NEAR(actual.coefficients[c][k], expected.coefficients[c][k], 1e-5f) << "channel " << c << " coefficient " << k;
}

// Reads the probe's seven global shader vectors in the order of ShaderIds, the same order in which
// Pack lays out its result.
std::array<Engine::Vector4, 7> Globals() {
    std::array<Engine::Vector4, 7> out{};
    const auto& ids = Engine::AmbientProbe::ShaderIds();
    for (std::size_t i = 0; i < ids.size(); ++i) Engine::Shader::globals().TryGetVector(ids[i], out[i]);
    return out;
}

// Render settings and shader globals are shared by the whole engine, so they are reset on both
// sides of a test: a probe or keyword left behind would otherwise reach the next one.
class SceneLightingTest : public EngineTesting::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::RenderSettings::Reset();
        Engine::Shader::ResetGlobals();
    }
    void TearDown() override {
        Engine::RenderSettings::Reset();
        Engine::Shader::ResetGlobals();
        EngineFixture::TearDown();
    }
};

} // namespace

TEST_F(SceneLightingTest, TheSceneProbeIsTheProjectionOfItsAmbientAndLightsEveryFrame) {
    // The same lights are given twice: as the component's Euler angles and as the directions they
    // should turn into.
    struct Case {
        const char* name;
        Color ambient;
        std::vector<CustomAmbientLights::CustomLight> lights;
        std::vector<Light> expected;
    };
    // In the last case a yaw of 90 turns (0, 0, 1) into (1, 0, 0), written out by hand. The
    // direction of its second light comes from the same quaternion call that the component makes,
    // so for that light the projection is what gets checked, not the rotation.
    const std::vector<Case> cases = {
        {"black, no lights", Color(0, 0, 0, 1), {}, {}},
        {"ambient only", Color(0.2f, 0.3f, 0.4f, 1), {}, {}},
        // (90, 0, 0) turns the forward axis straight down.
        {"light from below", Color(0, 0, 0, 1), {{Vector3(90, 0, 0), Color(1, 0.5f, 0.25f, 1), 2}},
         {{Vector3(0, -1, 0), Color(1, 0.5f, 0.25f, 1), 2}}},
        {"two lights and ambient", Color(0.1f, 0.1f, 0.1f, 1),
         {{Vector3(0, 90, 0), Color(1, 1, 1, 1), 1}, {Vector3(-30, 45, 0), Color(0, 0, 1, 1), 0.5f}},
         {{Vector3(1, 0, 0), Color(1, 1, 1, 1), 1},
          {Engine::Quaternion::Euler(-30, 45, 0) * Vector3(0, 0, 1), Color(0, 0, 1, 1), 0.5f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A probe left by an earlier scene must not leak into the new one.
        SphericalHarmonicsL2 stale;
        stale.AddAmbientLight(Color(5, 5, 5, 1));
        Engine::RenderSettings::SetAmbientProbe(stale);
        auto* object = Engine::SceneObject::Create("Ambient");
        auto* ambient = object->AddComponent<CustomAmbientLights>();
        ambient->ambientLight = c.ambient;
        ambient->lights = c.lights;
        // One frame is enough: the component's Update installs the probe, and the globals read
        // below must already follow from it.
        Frames(1);
        const SphericalHarmonicsL2 expected = Projection(c.ambient, c.expected);
        EXPECT_EQ(Engine::RenderSettings::ambientMode(), Engine::AmbientMode::Custom);
        ExpectProbe(Engine::RenderSettings::ambientProbe(), expected);
        // What lit shaders read: the packed globals.
        const auto globals = Globals();
        const auto packed = Engine::AmbientProbe::Pack(expected);
        for (std::size_t i = 0; i < packed.size(); ++i)
            EXPECT_EQ(globals[i], packed[i]) << Engine::AmbientProbe::kShaderNames[i];
        // Removed at once, because a component still alive would install its own probe again
        // during the next case's frame.
        Engine::Object::DestroyImmediate(object);
    }
}

TEST_F(SceneLightingTest, ALightFromBelowBrightensSurfacesFacingDown) {
    auto* ambient = Engine::SceneObject::Create("Ambient")->AddComponent<CustomAmbientLights>();
    ambient->lights = {{Vector3(90, 0, 0), Color(1, 1, 1, 1), 1}};
    Frames(1);
    const auto& probe = Engine::RenderSettings::ambientProbe();
    // By the factors in Projection, a normal facing the light gets 0.25 + 0.5 + 5/64 + 15/64 =
    // 1.0625. The opposite normal flips only the linear term and gets 0.25 - 0.5 + 0.3125 =
    // 0.0625. Order 2 is an approximation, so the far side is near zero rather than exactly zero,
    // and the bounds leave room for that.
    EXPECT_GT(probe.Evaluate(Vector3(0, -1, 0)).r, 0.9f);
    EXPECT_LT(std::abs(probe.Evaluate(Vector3(0, 1, 0)).r), 0.1f);
    // Edits show on the next frame.
    ambient->lights.clear();
    // With no lights and the default black ambient the probe must be all zeros, which also shows
    // that nothing adds up from frame to frame.
    Frames(1);
    ExpectProbe(Engine::RenderSettings::ambientProbe(), SphericalHarmonicsL2());
}

TEST_F(SceneLightingTest, ARendererProbeIsBuiltOnceAtStartIntoItsPropertyBlock) {
    SphericalHarmonicsL2 scene;
    scene.AddAmbientLight(Color(0.5f, 0.25f, 0.125f, 1));
    Engine::RenderSettings::SetAmbientProbe(scene);
    // sceneAmbient is the share expected from the scene's probe: its colour when included, black
    // when not.
    struct Case {
        bool includeScene;
        Color sceneAmbient;
    };
    for (const Case c : {Case{true, Color(0.5f, 0.25f, 0.125f, 1)}, Case{false, Color(0, 0, 0, 1)}}) {
        SCOPED_TRACE(c.includeScene);
        auto* object = Engine::SceneObject::Create("Statue");
        auto* renderer = object->AddComponent<Engine::MeshRenderer>();
        auto* probe = object->AddComponent<CustomRendererLightProbe>();
        // The fields have to be set before the first frame, since Start builds the probe from them
        // and later edits are not picked up.
        probe->_includeSceneAmbientLight = c.includeScene;
        probe->_ambientColor = Color(0.1f, 0.2f, 0.3f, 1);
        probe->_directionalLights = {{30, 120, Color(1, 0.5f, 0, 1)}, {-10, 0, Color(0, 0, 1, 1)}};
        Frames(1);
        const std::vector<Light> lights = {
            {Engine::Quaternion::Euler(30, 120, 0) * Vector3(0, 0, 1), Color(1, 0.5f, 0, 1), 1},
            {Engine::Quaternion::Euler(-10, 0, 0) * Vector3(0, 0, 1), Color(0, 0, 1, 1), 1}};
        // With the scene included this is (0.6, 0.45, 0.425); without it, just the component's own
        // (0.1, 0.2, 0.3).
        const Color ambient(c.sceneAmbient.r + 0.1f, c.sceneAmbient.g + 0.2f, c.sceneAmbient.b + 0.3f, 1);
        const SphericalHarmonicsL2 expected = Projection(ambient, lights);
        EXPECT_EQ(renderer->lightProbeUsage(), Engine::LightProbeUsage::CustomProvided);
        ExpectProbe(probe->sphericalHarmonics().ToL2(), expected);
        Engine::MaterialPropertyBlock block;
        // Reads back what the renderer really holds, so the write into its property block is
        // checked and not only the component's own copy.
        renderer->GetPropertyBlock(block);
        const auto packed = Engine::AmbientProbe::Pack(expected);
        const auto& ids = Engine::AmbientProbe::ShaderIds();
        for (std::size_t i = 0; i < ids.size(); ++i)
            EXPECT_EQ(block.GetVector(ids[i]), packed[i]) << Engine::AmbientProbe::kShaderNames[i];
        // Fixed: a later change of the scene's light reaches it only through UpdateProbe.
        const SphericalHarmonicsL2 before = probe->sphericalHarmonics().ToL2();
        SphericalHarmonicsL2 brighter;
        brighter.AddAmbientLight(Color(2, 2, 2, 1));
        Engine::RenderSettings::SetAmbientProbe(brighter);
        Frames(2);
        // Compared without ExpectProbe's tolerance, because an untouched probe has no rounding to
        // allow for.
        EXPECT_EQ(probe->sphericalHarmonics().ToL2(), before);
        probe->UpdateProbe();
        // With the scene included, the rebuild picks up the brighter ambient and the result
        // differs. Without it the inputs are the same as before, so the rebuild must give an equal
        // probe.
        EXPECT_EQ(probe->sphericalHarmonics().ToL2() == before, !c.includeScene);
        // Puts the first scene probe back, so both cases start from the same scene light.
        Engine::RenderSettings::SetAmbientProbe(scene);
        Engine::Object::DestroyImmediate(object);
    }
}

namespace {

// Adds a camera whose object starts inactive, so it renders only while the warm-up has it switched
// on. Run uses that to record which keywords were on in those frames.
class ShaderPrewarmerTest : public SceneLightingTest {
protected:
    void SetUp() override {
        SceneLightingTest::SetUp();
        cameraObject = Engine::SceneObject::Create("Prewarm Camera");
        camera = cameraObject->AddComponent<Engine::Camera>();
        cameraObject->SetActive(false);
    }
    // The component is returned before any frame has run, so its Start is still to come and a test
    // can take a handle to the object first.
    ShaderPrewarmer* Place(const char* name) {
        auto* prewarmer = Engine::SceneObject::Create(name)->AddComponent<ShaderPrewarmer>();
        prewarmer->_PreWarmCamera = camera;
        return prewarmer;
    }
    // The keywords in force on each frame the prewarm camera rendered.
    std::vector<std::pair<bool, bool>> Run(int frames, float dt) {
        std::vector<std::pair<bool, bool>> variants;
        for (int i = 0; i < frames; ++i) {
            Engine::FrameLoop::Step(dt);
            for (const auto& render : Engine::RenderStep::frameRenders())
                if (render.camera == camera)
                    variants.emplace_back(Engine::Shader::IsKeywordEnabled(ShaderPrewarmer::StereoKeyword),
                                          Engine::Shader::IsKeywordEnabled(ShaderPrewarmer::SightKeyword));
        }
        return variants;
    }
    Engine::SceneObject* cameraObject = nullptr;
    Engine::Camera* camera = nullptr;
};

} // namespace

TEST_F(ShaderPrewarmerTest, AfterPrewarmingBothKeywordsAreOffWhateverTheyWereBefore) {
    // Switched on beforehand, this keyword stays on through the first turn too, because the
    // sequence does not clear it at the start. That is why only the stereo half of each pair is
    // checked below.
    Engine::Shader::EnableKeyword(ShaderPrewarmer::SightKeyword);
    // A handle reads as null once the object is destroyed, where a raw pointer would dangle.
    Engine::Handle<Engine::SceneObject> spun = &Place("Spinner")->sceneObject();
    // 40 frames of 0.05 s make 2 s, well beyond the 0.8 s of the wait and both turns.
    const auto variants = Run(40, 0.05f);
    ASSERT_FALSE(variants.empty());
    for (const auto& v : variants) EXPECT_TRUE(v.first);
    EXPECT_FALSE(Engine::Shader::IsKeywordEnabled(ShaderPrewarmer::StereoKeyword));
    EXPECT_FALSE(Engine::Shader::IsKeywordEnabled(ShaderPrewarmer::SightKeyword));
    EXPECT_FALSE(cameraObject->activeSelf());
    EXPECT_TRUE(spun.IsNull());
    EXPECT_TRUE(ShaderPrewarmer::HasPreWarmedShaders());
}

TEST_F(ShaderPrewarmerTest, TheTurnsTakeTheirTimeAndEachVariantGetsOneRun) {
    Engine::Handle<Engine::SceneObject> spun = &Place("Spinner")->sceneObject();
    // 0.2 s wait, then 0.3 s per turn at 0.05 s a frame.
    const auto variants = Run(40, 0.05f);
    // Folds equal neighbours into (keywords, frame count), so a variant that came back later would
    // show up as an extra run.
    std::vector<std::pair<std::pair<bool, bool>, int>> runs;
    for (const auto& v : variants) {
        if (runs.empty() || runs.back().first != v) runs.push_back({v, 0});
        ++runs.back().second;
    }
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].first, std::make_pair(true, false));
    EXPECT_EQ(runs[1].first, std::make_pair(true, true));
    // 0.3 s at 0.05 s a frame is six frames. A turn that ended a frame early or late would change
    // the count.
    EXPECT_EQ(runs[0].second, 6);
    EXPECT_EQ(runs[1].second, 6);
    EXPECT_TRUE(spun.IsNull());
}

TEST_F(ShaderPrewarmerTest, AStoppedClockHoldsTheSequence) {
    Engine::Handle<Engine::SceneObject> spun = &Place("Spinner")->sceneObject();
    // 8 frames make 0.4 s: past the 0.2 s wait and short of the first turn's end at about 0.5 s.
    Run(8, 0.05f); // into the first turn
    ASSERT_TRUE(cameraObject->activeSelf());
    const auto rotation = spun->transform().rotation();
    Engine::Time::SetTimeScale(0.0f);
    // 5 s of unscaled time, far more than the sequence needs, so any progress on real time would
    // show in the object, the camera or the rotation.
    Run(100, 0.05f);
    EXPECT_TRUE(spun);
    EXPECT_TRUE(cameraObject->activeSelf());
    EXPECT_EQ(spun->transform().rotation(), rotation);
    Engine::Time::SetTimeScale(1.0f);
    // One second at normal scale covers the rest of the first turn and the whole second one, so
    // the sequence goes on from where it was held.
    Run(20, 0.05f);
    EXPECT_TRUE(spun.IsNull());
}

TEST_F(ShaderPrewarmerTest, ALaterSceneRemovesItsPrewarmerWithoutTouchingTheKeywords) {
    Place("First");
    Run(40, 0.05f);
    ASSERT_TRUE(ShaderPrewarmer::HasPreWarmedShaders());
    // Switched on by hand as a marker: a second warm-up would end by disabling it, so finding it
    // still on shows that none ran.
    Engine::Shader::EnableKeyword(ShaderPrewarmer::StereoKeyword);
    Engine::Handle<Engine::SceneObject> second = &Place("Second")->sceneObject();
    const auto variants = Run(40, 0.05f);
    EXPECT_TRUE(second.IsNull());
    // The camera did not render in any frame, so the second instance went away in Start without
    // beginning the sequence.
    EXPECT_TRUE(variants.empty());
    EXPECT_TRUE(Engine::Shader::IsKeywordEnabled(ShaderPrewarmer::StereoKeyword));
    EXPECT_FALSE(Engine::Shader::IsKeywordEnabled(ShaderPrewarmer::SightKeyword));
}

} // namespace SceneLightingTests
