// The manager before each registered camera renders: which lights and casters pass the camera's
// frustum and the other tests, what the tiled lighting receives, and the keywords it leaves.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/camera/GeometryUtility.h"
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

struct FakeCaster : ICapsuleShadowCaster {
    bool enabled = true;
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
        Shader::ResetGlobals();
        Engine::RenderStep::Reset();
        Engine::RenderStep::EnsureInstalled();
        Engine::Screen::SetResolution(64, 64);
        RealtimeLightsManager::Initialize();
        Engine::SceneObject* object = Engine::SceneObject::Create("Camera");
        camera = object->AddComponent<Engine::Camera>();
        camera->SetFieldOfView(90.0f);
        camera->SetClipPlanes(1.0f, 16.0f);
        object->AddComponent<RealtimeLightsCamera>();
    }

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
    std::shared_ptr<FakeCaster> AddCaster(Vector3 start, Vector3 end, float radius = 0.1f) {
        auto caster = std::make_shared<FakeCaster>();
        caster->value = {start, 0.5f, end, radius};
        RealtimeLightsManager::RegisterShadowCaster(Engine::Ref<ICapsuleShadowCaster>(caster));
        casters.push_back(caster);
        return caster;
    }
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

} // namespace

TEST_F(RealtimeLightsManagerTest, PointAndSpotLightsReachTheTiledLightingAndSwitchTheKeywords) {
    AddLight("Lamp", {0, 0, 4});
    RealtimeLight* spot = AddLight("Spot", {1, 0, 6}, LightType::Spot, 3.0f, 2.0f);
    spot->sceneObject().GetComponent<Engine::Light>()->SetSpotAngle(50.0f);
    Engine::RenderStep::Run();

    const auto& data = RealtimeLightsManager::lightData();
    EXPECT_EQ(data.mainLightIndex, -1);
    EXPECT_EQ(data.additionalLightsCount, 2);
    EXPECT_EQ(data.shadowsMaxDistanceMultiplier, 5.0f);
    ASSERT_EQ(data.visibleLights.Length(), 2);
    EXPECT_EQ(data.visibleLights[0].lightType, LightType::Point);
    EXPECT_EQ(data.visibleLights[1].lightType, LightType::Spot);
    EXPECT_EQ(data.visibleLights[1].spotAngle, 50.0f);
    EXPECT_EQ(data.visibleLights[1].range, 3.0f);
    const Engine::Color color = data.visibleLights[1].finalColor;
    EXPECT_NEAR(color.r, 0.9f, 1e-6f) << "colour × intensity × 0.45";
    EXPECT_NEAR(color.g, 0.45f, 1e-6f);
    EXPECT_NEAR(color.a, 0.9f, 1e-6f) << "alpha too";

    EXPECT_EQ(RealtimeLightsManager::forwardLights().lightCount(), 2);
    Vector4 params;
    ASSERT_TRUE(Shader::globals().TryGetVector(Shader::PropertyToID("_FPParams0"), params));
    EXPECT_EQ(params.z, 2.0f);
    EXPECT_TRUE(On("LIGHTS_ON"));
    EXPECT_FALSE(On("CAPSULE_SHADOWS"));
    EXPECT_TRUE(On("USE_FORWARD_PLUS"));
}

// With no light at all the tiled lighting still runs, with nothing in it, and the light keywords go off.
TEST_F(RealtimeLightsManagerTest, WithNoLightTheKeywordsGoOffAndTheMasksAreEmpty) {
    Shader::EnableKeyword("LIGHTS_ON");
    Shader::EnableKeyword("CAPSULE_SHADOWS");
    Engine::RenderStep::Run();
    EXPECT_FALSE(On("LIGHTS_ON"));
    EXPECT_FALSE(On("CAPSULE_SHADOWS"));
    EXPECT_TRUE(On("USE_FORWARD_PLUS"));
    EXPECT_EQ(RealtimeLightsManager::forwardLights().wordsPerTile(), 0);
    Vector4 count{-1, -1, -1, -1};
    ASSERT_TRUE(Shader::globals().TryGetVector(Shader::PropertyToID("_AdditionalLightsCount"), count));
    EXPECT_EQ(count, Vector4(0, 0, 0, 0));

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
    AddLight("Behind", {0, 0, -5});
    AddLight("Dark", {0, 0, 5}, LightType::Point, 1.0f, 0.0f);
    AddLight("No Reach", {0, 0, 5}, LightType::Point, 0.0f);
    RealtimeLight* off = AddLight("Switched Off", {0, 0, 5});
    off->sceneObject().GetComponent<Engine::Light>()->SetEnabled(false);
    AddLight("Far Left", {-20, 0, 5});
    AddLight("Straddling The Near Plane", {0, 0, 0.5f});
    AddLight("A", {0, 0, 5});
    AddLight("B", {0, 0, 6});
    AddLight("C", {0, 0, 7});
    AddLight("D", {0, 0, 8});
    EXPECT_EQ(RealtimeLightsManager::LightCount(), 10) << "the switched-off light stays registered";
    Engine::RenderStep::Run();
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
    first->SetEnabled(false);
    EXPECT_EQ(RealtimeLightsManager::LightCount(), 1);
    AddLight("Third", {0, 0, 7});
    Engine::RenderStep::Run();
    EXPECT_EQ(PassedPositions(), (std::vector<Vector3>{{0, 0, 7}, {0, 0, 6}}));
}

TEST_F(RealtimeLightsManagerTest, CastersPassWhenAnEndSphereIsInViewAndGetTheDefaultCone) {
    AddCaster({0, 0, 5}, {0, 1, 5});
    // Both end spheres outside (left and right), though the capsule's middle crosses the view.
    AddCaster({-30, 0, 5}, {30, 0, 5});
    auto ownCone = AddCaster({-30, 0, 5}, {0, 0, 5});
    ownCone->overrideCone = true;
    auto disabled = AddCaster({0, 0, 5}, {0, 0, 6});
    disabled->enabled = false;
    RealtimeLightsManager::SetDefaultConeAngle(30.0f);
    Engine::RenderStep::Run();
    const auto& passed = RealtimeLightsManager::lightData().capsuleShadowCasters;
    ASSERT_EQ(passed.Length(), 2);
    EXPECT_NEAR(passed[0].ConeAngleRadians, 30.0f * 3.14159265f / 180.0f, 1e-6f);
    EXPECT_EQ(passed[0].Radius, 0.1f) << "the record as given; the multiplier goes along beside it";
    EXPECT_EQ(passed[1].StartPosition, Vector3(-30, 0, 5));
    EXPECT_EQ(passed[1].ConeAngleRadians, 0.5f) << "its own cone";
    EXPECT_TRUE(On("CAPSULE_SHADOWS"));
    EXPECT_FALSE(On("LIGHTS_ON"));
    EXPECT_EQ(RealtimeLightsManager::forwardLights().wordsPerTile(), 1);
}

// A camera without an enabled RealtimeLightsCamera renders with what the last prepared camera left.
TEST_F(RealtimeLightsManagerTest, AnUnregisteredCameraLeavesTheLightGlobalsAlone) {
    camera->sceneObject().GetComponent<RealtimeLightsCamera>()->SetEnabled(false);
    EXPECT_EQ(RealtimeLightsManager::CameraCount(), 0);
    AddLight("Lamp", {0, 0, 4});
    Engine::RenderStep::Run();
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
    for (const Case& c : {Case{{0, 0, 5}, 0.1f, true}, Case{{0, 0, -2}, 1.0f, false}, Case{{0, 0, -2}, 3.5f, true},
                          Case{{0, 0, 17}, 0.5f, false}, Case{{0, 0, 17}, 1.5f, true}, Case{{-8, 0, 5}, 2.0f, false},
                          Case{{-8, 0, 5}, 2.2f, true}, Case{{0, 9, 5}, 2.0f, false}})
        EXPECT_EQ(RealtimeLightsManager::IsRadiusInsideFrustum(planes, c.position, c.radius), c.inside)
            << c.position.x << ", " << c.position.y << ", " << c.position.z << " r " << c.radius;
}

} // namespace RealtimeLightsManagerTests
