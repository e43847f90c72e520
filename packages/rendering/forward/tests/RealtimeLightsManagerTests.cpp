// The manager before each registered camera renders: which lights and casters pass the camera's
// frustum and the other tests, what the tiled lighting receives, and the keywords it leaves.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/camera/GeometryUtility.h"
#include "engine/core/ProfilerMarker.h"
#include "engine/math/Mathf.h"
#include "engine/math/Plane.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Light.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderPropertySheet.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/testing/EngineFixture.h"
#include "packages/rendering/forward/RealtimeLight.h"
#include "packages/rendering/forward/RealtimeLightsManager.h"

namespace RealtimeLightsManagerTests {

using Engine::LightType;
using Engine::Shader;
using Engine::Vector3;
using Engine::Vector4;
using Verrin::ForwardRendering::CapsuleShadowCaster;
using Verrin::Rendering::ICapsuleShadowCaster;
using Verrin::Rendering::RealtimeLight;
using Verrin::Rendering::RealtimeLightsCamera;
using Verrin::Rendering::RealtimeLightsManager;

namespace {

// Drives the lights manager through whole render steps and checks the outcome from outside. A test
// sets up lights and casters, calls RenderStep::Run, then reads the manager's light data, the
// shader globals and the keywords, so nothing is decided until Run. Settings, registrations and
// shader globals are reached through static calls and outlive a single run, which is why SetUp
// resets them and why several tests make more than one run to see what carries over. One fixture
// works on the tiled path; the one derived from it calls Initialize again to get the four-light
// path.
struct FakeCaster : ICapsuleShadowCaster {
    bool enabled = true;
    // While this is false the manager replaces the record's cone angle with its default; when true
    // the angle in value goes through unchanged.
    bool overrideCone = false;
    CapsuleShadowCaster value;
    bool IsEnabled() const override { return enabled; }
    bool OverrideConeAngle() const override { return overrideCone; }
    CapsuleShadowCaster Value() const override { return value; }
};

class RealtimeLightsManagerTest : public EngineTesting::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Globals and render step are reset before Initialize so that keywords or arrays set by an
        // earlier test cannot satisfy or break an expectation here. Tests that check for a
        // global's absence depend on this.
        Shader::ResetGlobals();
        Engine::RenderStep::Reset();
        Engine::RenderStep::EnsureInstalled();
        // A square target gives aspect 1. With the 90 degree field of view below, the view at
        // depth z reaches exactly z to each side, so at depth 5 it spans -5 to 5. The positions in
        // the tests are chosen from that and from the clip planes at 1 and 16.
        Engine::Screen::SetResolution(64, 64);
        RealtimeLightsManager::Initialize();
        // Initialize leaves the four-light path on; these cases are the tiled path's.
        RealtimeLightsManager::SetUseForwardPlus(true);
        RealtimeLightsManager::SetIsShadowsEnabled(true);
        Engine::SceneObject* object = Engine::SceneObject::Create("Camera");
        camera = object->AddComponent<Engine::Camera>();
        camera->SetFieldOfView(90.0f);
        camera->SetClipPlanes(1.0f, 16.0f);
        // This component is what registers the camera with the manager. Disabling it takes the
        // camera out again, which the two unregistered-camera tests use.
        object->AddComponent<RealtimeLightsCamera>();
    }

    // Builds a light whose range doubles as the radius of its culling sphere. RealtimeLight goes
    // on last, when the Engine::Light beside it is already set up. Later changes still count,
    // because the values are read when a camera renders: tests set the spot angle after this
    // returns and find it in the result.
    RealtimeLight* AddLight(const char* name, Vector3 position, LightType type = LightType::Point, float range = 1.0f,
                            float intensity = 1.0f) {
        Engine::SceneObject* object = Engine::SceneObject::Create(name);
        object->transform().SetPosition(position);
        Engine::Light* light = object->AddComponent<Engine::Light>();
        light->SetType(type);
        light->SetRange(range);
        light->SetIntensity(intensity);
        light->SetColor(Engine::Color(1.0f, 0.5f, 0.2f, 1.0f));
        return object->AddComponent<RealtimeLight>();
    }
    // The record is start, cone angle in radians, end, radius. The cone of 0.5 differs from any
    // default the tests set, so it shows whether the default replaced it. The fixture's list
    // shares ownership, so a caster lives until the test ends even if the caller drops the
    // returned pointer.
    std::shared_ptr<FakeCaster> AddCaster(Vector3 start, Vector3 end, float radius = 0.1f) {
        auto caster = std::make_shared<FakeCaster>();
        caster->value = {start, 0.5f, end, radius};
        RealtimeLightsManager::RegisterShadowCaster(Engine::Ref<ICapsuleShadowCaster>(caster));
        casters.push_back(caster);
        return caster;
    }
    // Identifies the lights that passed by their position, read from the translation column of the
    // matrix. The order is that of the visible list, so comparing with an expected vector checks
    // both the selection and the sequence.
    static std::vector<Vector3> PassedPositions() {
        std::vector<Vector3> positions;
        const auto& lights = RealtimeLightsManager::lightData().visibleLights;
        for (int i = 0; i < lights.Length(); ++i) {
            const Engine::Matrix4x4& m = lights[i].localToWorldMatrix;
            positions.emplace_back(m.m03, m.m13, m.m23);
        }
        return positions;
    }
    static bool On(const char* keyword) { return Shader::IsKeywordEnabled(keyword); }

    Engine::Camera* camera = nullptr;
    std::vector<std::shared_ptr<FakeCaster>> casters;
};

// The four-light path, as Initialize leaves it.
class LegacyLightsTest : public RealtimeLightsManagerTest {
protected:
    // The base SetUp switches the tiled path and the shadows on; the second Initialize puts those
    // settings back. The camera registered by the base stays registered, since the tests below
    // prepare their lights through it.
    void SetUp() override {
        RealtimeLightsManagerTest::SetUp();
        RealtimeLightsManager::Initialize();
    }
    // Gives an empty vector when no array of that name has been set, so a test can tell an array
    // that was never written from one filled with zeros.
    static std::vector<Vector4> Array(const char* name) {
        std::vector<Vector4> values;
        Shader::globals().TryGetVectorArray(Shader::PropertyToID(name), values);
        return values;
    }
    // Starts from -1, so a count that was never written reads as -1 and a camera prepared with no
    // lights reads as 0.
    static int Count() {
        int value = -1;
        Shader::globals().TryGetInt(Shader::PropertyToID("_AdditionalLightCount"), value);
        return value;
    }
};

// Compares per component with a tolerance, as the values come out of trigonometry and the gamma
// conversion; the label tells which vector failed.
void ExpectNear(Vector4 actual, Vector4 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-5f) << what;
    EXPECT_NEAR(actual.w, expected.w, 1e-5f) << what;
}

} // namespace

TEST_F(RealtimeLightsManagerTest, PointAndSpotLightsReachTheTiledLightingAndSwitchTheKeywords) {
    AddLight("Lamp", {0, 0, 4});
    RealtimeLight* spot = AddLight("Spot", {1, 0, 6}, LightType::Spot, 3.0f, 2.0f);
    spot->sceneObject().GetComponent<Engine::Light>()->SetSpotAngle(50.0f);
    Engine::RenderStep::Run();

    const auto& data = RealtimeLightsManager::lightData();
    // Neither light is directional, so there is no main light and both count as additional ones.
    EXPECT_EQ(data.mainLightIndex, -1);
    EXPECT_EQ(data.additionalLightsCount, 2);
    // Not set by this test: it is the value the manager holds after Initialize.
    EXPECT_EQ(data.shadowsMaxDistanceMultiplier, 5.0f);
    ASSERT_EQ(data.visibleLights.Length(), 2);
    EXPECT_EQ(data.visibleLights[0].lightType, LightType::Point);
    EXPECT_EQ(data.visibleLights[1].lightType, LightType::Spot);
    EXPECT_EQ(data.visibleLights[1].spotAngle, 50.0f);
    EXPECT_EQ(data.visibleLights[1].range, 3.0f);
    // The spot has intensity 2, so red is 1 × 2 × 0.45 = 0.9 and green 0.5 × 2 × 0.45 = 0.45. The
    // values stay in gamma space here, unlike the colour array of the four-light path, which is
    // converted to linear.
    const Engine::Color color = data.visibleLights[1].finalColor;
    EXPECT_NEAR(color.r, 0.9f, 1e-6f) << "colour × intensity × 0.45";
    EXPECT_NEAR(color.g, 0.45f, 1e-6f);
    EXPECT_NEAR(color.a, 0.9f, 1e-6f) << "alpha too";

    EXPECT_EQ(RealtimeLightsManager::forwardLights().lightCount(), 2);
    Vector4 params;
    ASSERT_TRUE(Shader::globals().TryGetVector(Shader::PropertyToID("_FPParams0"), params));
    // The z component carries the number of lights that passed, the same 2 as lightCount.
    EXPECT_EQ(params.z, 2.0f);
    EXPECT_TRUE(On("LIGHTS_ON"));
    EXPECT_FALSE(On("CAPSULE_SHADOWS"));
    EXPECT_TRUE(On("USE_FORWARD_PLUS"));
}

// With no light at all the tiled lighting still runs, with nothing in it, and the light keywords go off.
TEST_F(RealtimeLightsManagerTest, WithNoLightTheKeywordsGoOffAndTheMasksAreEmpty) {
    // Both keywords are switched on beforehand, so finding them off proves that the run cleared
    // them and not merely that nobody had set them.
    Shader::EnableKeyword("LIGHTS_ON");
    Shader::EnableKeyword("CAPSULE_SHADOWS");
    Engine::RenderStep::Run();
    EXPECT_FALSE(On("LIGHTS_ON"));
    EXPECT_FALSE(On("CAPSULE_SHADOWS"));
    EXPECT_TRUE(On("USE_FORWARD_PLUS"));
    // With no lights and no casters there are no items to hold a bit for, so a tile needs no mask
    // words.
    EXPECT_EQ(RealtimeLightsManager::forwardLights().wordsPerTile(), 0);
    Vector4 count{-1, -1, -1, -1};
    ASSERT_TRUE(Shader::globals().TryGetVector(Shader::PropertyToID("_AdditionalLightsCount"), count));
    EXPECT_EQ(count, Vector4(0, 0, 0, 0));

    // This lamp and this caster are both in view and would pass; only the two switches keep them
    // out in the second run.
    AddLight("Lamp", {0, 0, 4});
    AddCaster({0, 0, 5}, {0, 1, 5});
    RealtimeLightsManager::SetIsLightsEnabled(false);
    RealtimeLightsManager::SetIsShadowsEnabled(false);
    Engine::RenderStep::Run();
    EXPECT_FALSE(On("LIGHTS_ON")) << "both switched off: nothing passed";
    EXPECT_FALSE(On("CAPSULE_SHADOWS"));
    EXPECT_TRUE(On("USE_FORWARD_PLUS"));
    EXPECT_EQ(RealtimeLightsManager::forwardLights().lightCount(), 0);
}

// Lights that fail a test do not use up a place; once MaxLights have passed the rest are dropped.
TEST_F(RealtimeLightsManagerTest, LightsAreCulledAndCappedInSetOrder) {
    // Its sphere ends at z = -4, well short of the near plane at 1. The next three lights stand in
    // plain view and fail for other reasons: no intensity, no range, and a disabled Engine::Light.
    AddLight("Behind", {0, 0, -5});
    AddLight("Dark", {0, 0, 5}, LightType::Point, 1.0f, 0.0f);
    AddLight("No Reach", {0, 0, 5}, LightType::Point, 0.0f);
    RealtimeLight* off = AddLight("Switched Off", {0, 0, 5});
    off->sceneObject().GetComponent<Engine::Light>()->SetEnabled(false);
    // At depth 5 the left edge of the view is at x = -5, so a sphere of radius 1 at x = -20 cannot
    // reach it.
    AddLight("Far Left", {-20, 0, 5});
    // The centre is 0.5 in front of the camera and so 0.5 outside the near plane, but the radius
    // of 1 carries the sphere across it. The test is on the sphere, not on the centre.
    AddLight("Straddling The Near Plane", {0, 0, 0.5f});
    AddLight("A", {0, 0, 5});
    AddLight("B", {0, 0, 6});
    AddLight("C", {0, 0, 7});
    AddLight("D", {0, 0, 8});
    EXPECT_EQ(RealtimeLightsManager::LightCount(), 10) << "the switched-off light stays registered";
    Engine::RenderStep::Run();
    // MaxLights is still what Initialize left. Four lights get through in registration order, and
    // D, in view at depth 8, is dropped because the places are taken. Nothing is sorted by
    // distance or brightness.
    EXPECT_EQ(PassedPositions(), (std::vector<Vector3>{{0, 0, 0.5f}, {0, 0, 5}, {0, 0, 6}, {0, 0, 7}}));

    RealtimeLightsManager::SetMaxLights(0);
    Engine::RenderStep::Run();
    EXPECT_TRUE(PassedPositions().empty());
    EXPECT_FALSE(On("LIGHTS_ON"));
}

// A light disabled and another added later: the newcomer takes the freed place in the set's order.
TEST_F(RealtimeLightsManagerTest, ARegistrationAfterARemovalTakesTheFreedPlace) {
    RealtimeLight* first = AddLight("First", {0, 0, 5});
    AddLight("Second", {0, 0, 6});
    // Disabling the RealtimeLight itself unregisters it, whereas disabling only the Engine::Light
    // beside it leaves it registered and merely culled.
    first->SetEnabled(false);
    EXPECT_EQ(RealtimeLightsManager::LightCount(), 1);
    AddLight("Third", {0, 0, 7});
    Engine::RenderStep::Run();
    // Third takes place 0, which First gave up, and so comes before Second. With MaxLights
    // reached, the order of removals and additions therefore decides which lights are kept.
    EXPECT_EQ(PassedPositions(), (std::vector<Vector3>{{0, 0, 7}, {0, 0, 6}}));
}

TEST_F(RealtimeLightsManagerTest, CastersPassWhenAnEndSphereIsInViewAndGetTheDefaultCone) {
    AddCaster({0, 0, 5}, {0, 1, 5});
    // Both end spheres outside (left and right), though the capsule's middle crosses the view.
    AddCaster({-30, 0, 5}, {30, 0, 5});
    // One end in view is enough: the far end at x = -30 does not rule this caster out.
    auto ownCone = AddCaster({-30, 0, 5}, {0, 0, 5});
    ownCone->overrideCone = true;
    auto disabled = AddCaster({0, 0, 5}, {0, 0, 6});
    disabled->enabled = false;
    RealtimeLightsManager::SetDefaultConeAngle(30.0f);
    Engine::RenderStep::Run();
    const auto& passed = RealtimeLightsManager::lightData().capsuleShadowCasters;
    // Two of the four pass, in the order of registration: the first with the default cone and the
    // third with its own.
    ASSERT_EQ(passed.Length(), 2);
    // The default is set in degrees and stored in radians: 30 degrees becomes about 0.5236, close
    // to but distinct from the 0.5 the caster came with.
    EXPECT_NEAR(passed[0].ConeAngleRadians, 30.0f * 3.14159265f / 180.0f, 1e-6f);
    EXPECT_EQ(passed[0].Radius, 0.1f) << "the record as given; the multiplier goes along beside it";
    EXPECT_EQ(passed[1].StartPosition, Vector3(-30, 0, 5));
    EXPECT_EQ(passed[1].ConeAngleRadians, 0.5f) << "its own cone";
    EXPECT_TRUE(On("CAPSULE_SHADOWS"));
    EXPECT_FALSE(On("LIGHTS_ON"));
    // Casters take up mask bits as lights do. Two items fit in one 32-bit word, even with no light
    // in view.
    EXPECT_EQ(RealtimeLightsManager::forwardLights().wordsPerTile(), 1);
}

// A camera without an enabled RealtimeLightsCamera renders with what the last prepared camera left.
TEST_F(RealtimeLightsManagerTest, AnUnregisteredCameraLeavesTheLightGlobalsAlone) {
    camera->sceneObject().GetComponent<RealtimeLightsCamera>()->SetEnabled(false);
    EXPECT_EQ(RealtimeLightsManager::CameraCount(), 0);
    AddLight("Lamp", {0, 0, 4});
    Engine::RenderStep::Run();
    // SetUp chose the tiled path, but that is only a setting. The keyword is written when a
    // registered camera renders, and there is none here.
    EXPECT_FALSE(On("USE_FORWARD_PLUS"));
    EXPECT_FALSE(On("LIGHTS_ON"));
    EXPECT_FALSE(Shader::globals().Has(Shader::PropertyToID("_FPParams0")));
}

TEST_F(RealtimeLightsManagerTest, TheFrustumTestKeepsSpheresThatReachTheView) {
    std::array<Engine::Plane, 6> planes{};
    Engine::GeometryUtility::CalculateFrustumPlanes(*camera, planes);
    struct Case {
        Vector3 position;
        float radius;
        bool inside;
    };
    // The distances to the planes give the limits. At z = -2 the near plane is 3 away, so radius 1
    // fails and 3.5 passes. At z = 17 the far plane is 1 away. At (-8, 0, 5) the left plane is (8
    // - 5) / √2 ≈ 2.12 away, so 2.0 fails and 2.2 passes. At (0, 9, 5) the top plane is about 2.83
    // away.
    for (const Case& c : {Case{{0, 0, 5}, 0.1f, true}, Case{{0, 0, -2}, 1.0f, false}, Case{{0, 0, -2}, 3.5f, true},
                          Case{{0, 0, 17}, 0.5f, false}, Case{{0, 0, 17}, 1.5f, true}, Case{{-8, 0, 5}, 2.0f, false},
                          Case{{-8, 0, 5}, 2.2f, true}, Case{{0, 9, 5}, 2.0f, false}})
        EXPECT_EQ(RealtimeLightsManager::IsRadiusInsideFrustum(planes, c.position, c.radius), c.inside)
            << c.position.x << ", " << c.position.y << ", " << c.position.z << " r " << c.radius;
}

TEST_F(LegacyLightsTest, InitializeLeavesTheFourLightPathOnAndTheShadowsOff) {
    EXPECT_FALSE(RealtimeLightsManager::UseForwardPlus());
    EXPECT_FALSE(RealtimeLightsManager::IsShadowsEnabled());
    EXPECT_TRUE(RealtimeLightsManager::IsLightsEnabled());
    AddLight("Lamp", {0, 0, 4});
    AddCaster({0, 0, 5}, {0, 1, 5});
    // Switched on by hand so that the run has something to turn off; the four-light path clears
    // this keyword itself.
    Shader::EnableKeyword("USE_FORWARD_PLUS");
    Engine::RenderStep::Run();
    EXPECT_EQ(Count(), 1);
    EXPECT_TRUE(On("LIGHTS_ON"));
    EXPECT_FALSE(On("USE_FORWARD_PLUS"));
    EXPECT_FALSE(On("CAPSULE_SHADOWS")) << "no capsules on this path";
    EXPECT_FALSE(Shader::globals().Has(Shader::PropertyToID("_FPParams0"))) << "the tiled core did not run";

    // The path follows the setting from the next camera on.
    RealtimeLightsManager::SetUseForwardPlus(true);
    Engine::RenderStep::Run();
    EXPECT_TRUE(On("USE_FORWARD_PLUS"));
    EXPECT_FALSE(On("CAPSULE_SHADOWS")) << "shadows still off";
    RealtimeLightsManager::SetIsShadowsEnabled(true);
    Engine::RenderStep::Run();
    EXPECT_TRUE(On("CAPSULE_SHADOWS"));
    // The tiled run before this left CAPSULE_SHADOWS on. The four-light path writes the light
    // keyword and the path keyword but not this one, so its last state survives the change of
    // path.
    RealtimeLightsManager::SetUseForwardPlus(false);
    Engine::RenderStep::Run();
    EXPECT_FALSE(On("USE_FORWARD_PLUS"));
    EXPECT_TRUE(On("CAPSULE_SHADOWS")) << "left as it was";
}

TEST_F(LegacyLightsTest, APointAndASpotLightFillTheArrays) {
    RealtimeLight* point = AddLight("Lamp", {0.5f, 0, 4}, LightType::Point, 2.0f, 2.0f);
    RealtimeLight* spot = AddLight("Spot", {1, 0, 6}, LightType::Spot, 4.0f, 1.0f);
    Engine::Light* spotLight = spot->sceneObject().GetComponent<Engine::Light>();
    spotLight->SetSpotAngle(60.0f);
    // The hardness sets the inner cone as a share of the outer: 60 × 0.5 = 30 degrees, hence the
    // half angles of 30 and 15 used for the expected cosines.
    spot->SetSpotlightEdgeHardness(0.5f);
    // The turn about y takes the forward axis from +z to +x, so the backward direction expected
    // below is -x.
    spot->transform().SetRotation(Engine::Quaternion::Euler(0, 90, 0));
    (void)point;
    Engine::RenderStep::Run();

    ASSERT_EQ(Count(), 2);
    const auto pos = Array("_LightsPos");
    const auto color = Array("_LightsColor");
    const auto attenuation = Array("_LightsAttenuation");
    const auto direction = Array("_LightsSpotDirection");
    // The arrays have four entries whatever the count says, so a shader must stop at the count.
    // The sizes are asserted because the lines below index into them.
    ASSERT_EQ(pos.size(), 4u);
    ASSERT_EQ(color.size(), 4u);
    ASSERT_EQ(attenuation.size(), 4u);
    ASSERT_EQ(direction.size(), 4u);
    ExpectNear(pos[0], {0.5f, 0, 4, 0}, "point position");
    ExpectNear(pos[1], {1, 0, 6, 0}, "spot position");
    // (1, 0.5, 0.2) × 2 × 0.45 to linear; alpha scaled only.
    ExpectNear(color[0], {Engine::Mathf::GammaToLinearSpace(0.9f), Engine::Mathf::GammaToLinearSpace(0.45f),
                          Engine::Mathf::GammaToLinearSpace(0.18f), 0.9f}, "point colour");
    // The x component is one over the range squared: range 2 gives 0.25, and the spot's range 4
    // gives 1/16. For a point light z = 0 and w = 1, so the cone term z × cosine + w stays 1 in
    // every direction.
    ExpectNear(attenuation[0], {0.25f, 1, 0, 1}, "point attenuation");
    ExpectNear(direction[0], {0, 0, -1, 0}, "point spot direction");
    const float cosOuter = std::cos(30.0f * 3.14159265f / 180.0f);
    const float cosInner = std::cos(15.0f * 3.14159265f / 180.0f);
    // The cosines are about 0.966 and 0.866, so the scale is about 10 and the offset about -8.67.
    // Scale × cosine + offset then runs from 0 at the outer edge to 1 at the inner one.
    const float inv = 1.0f / (cosInner - cosOuter);
    ExpectNear(attenuation[1], {1.0f / 16.0f, 1, inv, -cosOuter * inv}, "spot attenuation");
    ExpectNear(direction[1], {-1, 0, 0, 0}, "the spot's backward direction");
    ExpectNear(color[2], {0, 0, 0, 0}, "unused entries are black");
    EXPECT_TRUE(On("LIGHTS_ON"));
}

// The arrays hold four lights: a MaxLights above four still takes four, a lower one takes that many,
// lights that fail a test take no place, and stale entries past the count stay in the arrays.
TEST_F(LegacyLightsTest, NoMoreLightsThanTheArraysHoldWhateverMaxLightsSays) {
    AddLight("Behind", {0, 0, -5});
    AddLight("Dark", {0, 0, 5}, LightType::Point, 1.0f, 0.0f);
    RealtimeLight* off = AddLight("Switched Off", {0, 0, 5});
    off->sceneObject().GetComponent<Engine::Light>()->SetEnabled(false);
    // The lamps stand at depths 4 to 9, all in view, and are registered after the three that fail.
    // Entry i is at z = 4 + i only if the failed ones took no place.
    for (int i = 0; i < 6; ++i) AddLight("Lamp", {0, 0, 4.0f + static_cast<float>(i)});

    struct Case {
        int maxLights;
        int taken;
    };
    // The cases run in this order on the same globals, so each finds the arrays as the one before
    // left them. After the limit drops from 1000 to 2, entries 2 and 3 still hold old positions. A
    // negative limit counts as 0.
    for (const Case c : {Case{4, 4}, Case{8, 4}, Case{1000, 4}, Case{2, 2}, Case{0, 0}, Case{-3, 0}}) {
        RealtimeLightsManager::SetMaxLights(c.maxLights);
        Engine::RenderStep::Run();
        EXPECT_EQ(Count(), c.taken) << "MaxLights " << c.maxLights;
        EXPECT_EQ(On("LIGHTS_ON"), c.taken > 0) << "MaxLights " << c.maxLights;
        const auto pos = Array("_LightsPos");
        ASSERT_EQ(pos.size(), 4u);
        for (int i = 0; i < c.taken; ++i)
            EXPECT_EQ(pos[static_cast<std::size_t>(i)].z, 4.0f + static_cast<float>(i)) << "MaxLights " << c.maxLights;
        const auto color = Array("_LightsColor");
        // Positions past the count may be stale, but colours there are reset to black, so an entry
        // read by mistake adds no light.
        for (std::size_t i = static_cast<std::size_t>(c.taken); i < 4; ++i) EXPECT_EQ(color[i], Vector4(0, 0, 0, 0));
    }
    EXPECT_EQ(Array("_LightsPos")[0].z, 4.0f) << "stale entries stay past the count";

    // The last case left the limit at -3. It goes back to 4 so that the switch alone accounts for
    // the empty result, and the keyword is set by hand to show that it is cleared.
    RealtimeLightsManager::SetMaxLights(4);
    RealtimeLightsManager::SetIsLightsEnabled(false);
    Shader::EnableKeyword("LIGHTS_ON");
    Engine::RenderStep::Run();
    EXPECT_EQ(Count(), 0);
    EXPECT_FALSE(On("LIGHTS_ON"));
}

// Calls the helper directly, without a camera. For a point light it gives the same direction
// whatever is passed in; for a spot it hands back the direction it was given, and the cone goes
// into z and w.
TEST_F(LegacyLightsTest, AttenuationAndSpotDirectionByType) {
    struct Case {
        LightType type;
        float range, spotAngle, innerAngle;
        Vector3 direction;
        Vector4 attenuation, spotDirection;
    };
    // The name has the full cone angle; the value is the cosine of its half, about 0.924, which
    // makes the expected offset about -923.9.
    const float cos45 = std::cos(22.5f * 3.14159265f / 180.0f);
    for (const Case& c : {
             Case{LightType::Point, 2.0f, 90.0f, 45.0f, {1, 0, 0}, {0.25f, 1, 0, 1}, {0, 0, 1, 0}},
             Case{LightType::Point, 0.5f, 0.0f, 0.0f, {0, 1, 0}, {4.0f, 1, 0, 1}, {0, 0, 1, 0}},
             // Equal cones: the span is 0.001, not a division by zero.
             Case{LightType::Spot, 1.0f, 45.0f, 45.0f, {0, 1, 0}, {1.0f, 1, 1000.0f, -cos45 * 1000.0f}, {0, 1, 0, 0}},
             // An inner cone wider than the outer one also gets the least span.
             Case{LightType::Spot, 1.0f, 45.0f, 90.0f, {0, 0, 1}, {1.0f, 1, 1000.0f, -cos45 * 1000.0f}, {0, 0, 1, 0}},
         }) {
        Vector4 attenuation, direction;
        RealtimeLightsManager::GetLightAttenuationAndSpotDirection(c.type, c.range, c.direction, c.spotAngle, c.innerAngle,
                                                                  attenuation, direction);
        EXPECT_NEAR(attenuation.x, c.attenuation.x, 1e-4f);
        EXPECT_EQ(attenuation.y, c.attenuation.y);
        // A wider tolerance for z and w, because dividing by a span as small as 0.001 magnifies
        // rounding.
        EXPECT_NEAR(attenuation.z, c.attenuation.z, 1e-2f);
        EXPECT_NEAR(attenuation.w, c.attenuation.w, 1e-2f);
        EXPECT_EQ(direction, c.spotDirection);
    }
}

TEST_F(LegacyLightsTest, AnUnregisteredCameraLeavesTheArraysAlone) {
    camera->sceneObject().GetComponent<RealtimeLightsCamera>()->SetEnabled(false);
    AddLight("Lamp", {0, 0, 4});
    Engine::RenderStep::Run();
    // Still the starting value of Count: the global was never written, which is different from a
    // count of 0.
    EXPECT_EQ(Count(), -1);
    EXPECT_FALSE(On("LIGHTS_ON"));
    EXPECT_TRUE(Array("_LightsPos").empty());
}

// Each tiled step runs inside its named profiling section, and every section is closed again.
TEST_F(RealtimeLightsManagerTest, TheTiledStepsAreMeasured) {
    // The counts belong to the profiler and not to the manager, so they are cleared for the run to
    // be counted alone.
    Engine::Profiler::ResetCounts();
    AddLight("Lamp", {0, 0, 4});
    Engine::RenderStep::Run();
    for (const char* name : {"RealtimeLightsManager", "RealtimeLightsManager.FrustumCulling",
                             "RealtimeLightsManager.FrustumCulling.Lights", "RealtimeLightsManager.FrustumCulling.CapsuleShadows",
                             "RealtimeLightsManager.Forward+", "RealtimeLightsManager.Forward+ Preparation",
                             "RealtimeLightsManager.Forward+ Processing"}) {
        // One registered camera means one entry into each section. The capsule section is entered
        // although the scene has no caster. An open count of 0 shows that each begin met its end.
        EXPECT_EQ(Engine::Profiler::enteredCount(name), 1) << name;
        EXPECT_EQ(Engine::Profiler::openCount(name), 0) << name;
    }
}

} // namespace RealtimeLightsManagerTests
