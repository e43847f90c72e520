// The hand-built ambient light, the shader warm-up and the ruins' culling in the booted game: the tower
// warms the stereo and sight-effect variants once and puts everything back; the courtyard installs its
// own ambient probe and gives its ruined wall's stones a fixed probe of their own; walking the scripted
// head away from the wall switches its groups off, walking back on again, and the rubble left behind the
// player once it turns away is gone.
#include <gtest/gtest.h>

#include <vector>

#include "GameBoot.h"
#include "apps/wild-weave/composition/MainScene.h"
#include "engine/camera/Camera.h"
#include "engine/camera/RenderRecorder.h"
#include "engine/render/AmbientProbe.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/flow/events/SceneEvents.h"
#include "game/ruins/DistanceCulling.h"
#include "game/scene-lighting/CustomAmbientLights.h"
#include "game/scene-lighting/CustomRendererLightProbe.h"
#include "game/scene-lighting/ShaderPrewarmer.h"
#include "packages/entities/core/dispatch/EntityEvents.h"

namespace AmbientCullingBootTests {

namespace {

using Engine::Quaternion;
using Engine::SceneObject;
using Engine::Vector3;
using Verrin::WildWeave::Rendering::ShaderPrewarmer;

class AmbientCullingBootTest : public GameTest::GameBoot {
protected:
    static Engine::Transform& TrackingSpace() { return SceneObject::Find("TrackingSpace")->transform(); }
    // Puts the scripted head's eye at a world point, looking along a world direction.
    static void HeadAt(Vector3 world, Vector3 look) {
        const Vector3 local = TrackingSpace().InverseTransformPoint(world);
        const Vector3 direction = TrackingSpace().InverseTransformDirection(look);
        TrackNode(Engine::HeadsetNode::EyeCenter, Runtime(local), Runtime(Quaternion::LookRotation(direction)));
        Frames(10);
    }
    static bool Shown(const char* group) {
        std::vector<Engine::Renderer*> renderers;
        SceneObject::Find(group)->GetComponentsInChildren(renderers);
        EXPECT_FALSE(renderers.empty());
        for (auto* r : renderers)
            if (!r->enabled()) return false;
        return true;
    }
};

} // namespace

TEST_F(AmbientCullingBootTest, TheTowerWarmsTheShadersOnceAndTheCourtyardLightsAndCullsItsRuins) {
    Engine::RenderRecorder recorder(16384);
    Boot(true);
    // The tower, the run's first scene, warms the variants within its first second.
    Until([] { return ShaderPrewarmer::HasPreWarmedShaders(); }, 3.0f);
    ASSERT_TRUE(ShaderPrewarmer::HasPreWarmedShaders());
    Frames(2);
    // Its camera drew on consecutive frames through both turns, and never again.
    std::vector<int32_t> prewarmFrames;
    for (const auto& render : recorder.renders())
        if (render.cameraName == "Shader Prewarm Camera") prewarmFrames.push_back(render.frame);
    ASSERT_GE(prewarmFrames.size(), 2u);
    EXPECT_EQ(prewarmFrames.back() - prewarmFrames.front() + 1, static_cast<int32_t>(prewarmFrames.size()));
    Frames(10);
    int32_t drawnAgain = 0;
    for (const auto& render : recorder.renders())
        if (render.cameraName == "Shader Prewarm Camera" && render.frame > prewarmFrames.back()) ++drawnAgain;
    EXPECT_EQ(drawnAgain, 0);
    EXPECT_EQ(SceneObject::Find("Shader Prewarm"), nullptr);
    // Its camera is back off.
    const Engine::SceneObject* prewarmCamera = nullptr;
    for (auto* camera : Engine::SceneManager::FindObjectsOfType<Engine::Camera>(true))
        if (camera->sceneObject().name() == "Shader Prewarm Camera") prewarmCamera = &camera->sceneObject();
    ASSERT_NE(prewarmCamera, nullptr);
    EXPECT_FALSE(prewarmCamera->activeSelf());
    EXPECT_FALSE(Engine::Shader::IsKeywordEnabled(ShaderPrewarmer::StereoKeyword));
    EXPECT_FALSE(Engine::Shader::IsKeywordEnabled(ShaderPrewarmer::SightKeyword));

    Verrin::Entities::Events::EntityEvents::Invoke(Verrin::WildWeave::LoadCourtyardSceneEvent{});
    Until([] { return Engine::SceneManager::GetActiveScene()->name() == WildWeave::CourtyardSceneName; }, 10.0f);
    ASSERT_EQ(Engine::SceneManager::GetActiveScene()->name(), WildWeave::CourtyardSceneName);
    Frames(30);

    // The courtyard's own ambient probe, rebuilt every frame from its settings.
    auto* ambient = SceneObject::Find("Courtyard Ambient Light")->GetComponent<Verrin::WildWeave::Rendering::CustomAmbientLights>();
    ASSERT_NE(ambient, nullptr);
    EXPECT_EQ(Engine::RenderSettings::ambientMode(), Engine::AmbientMode::Custom);
    EXPECT_EQ(Engine::RenderSettings::ambientProbe(), ambient->BuildProbe());
    EXPECT_GT(Engine::RenderSettings::ambientProbe().Evaluate(Vector3(0, 1, 0)).r, 0.1f);

    // The west stones carry their own probe: the scene's plus their colour and light.
    auto* stones = SceneObject::Find("Ruined Wall West Stones");
    auto* probe = stones->GetComponent<Verrin::WildWeave::Rendering::CustomRendererLightProbe>();
    auto* renderer = stones->GetComponent<Engine::Renderer>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(renderer->lightProbeUsage(), Engine::LightProbeUsage::CustomProvided);
    Engine::MaterialPropertyBlock block;
    renderer->GetPropertyBlock(block);
    const auto packed = Engine::AmbientProbe::Pack(probe->sphericalHarmonics().ToL2());
    const auto& ids = Engine::AmbientProbe::ShaderIds();
    for (std::size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(block.GetVector(ids[i]), packed[i]) << Engine::AmbientProbe::kShaderNames[i];
    EXPECT_NE(probe->sphericalHarmonics().ToL2(), Engine::RenderSettings::ambientProbe());

    // The rubble stands ahead of the player on arrival; turned away from it, more than 5 m off, it goes.
    Engine::Handle<SceneObject> rubble = SceneObject::Find("Fallen Rubble");
    ASSERT_FALSE(rubble.IsNull());
    HeadAt(Vector3(0, 1.6f, 4), Vector3(0, 0, 1));
    EXPECT_FALSE(rubble.IsNull());
    HeadAt(Vector3(0, 1.6f, 4), Vector3(0, 0, -1));
    EXPECT_TRUE(rubble.IsNull());

    // The ruined wall's two groups: near both, shown; far off, hidden; back within 15 m of one, it returns.
    HeadAt(Vector3(0, 1.6f, 10), Vector3(0, 0, 1));
    EXPECT_TRUE(Shown("Ruined Wall West"));
    EXPECT_TRUE(Shown("Ruined Wall East"));
    HeadAt(Vector3(6, 1.6f, -6), Vector3(0, 0, 1));
    EXPECT_FALSE(Shown("Ruined Wall West"));
    EXPECT_FALSE(Shown("Ruined Wall East"));
    HeadAt(Vector3(6, 1.6f, 4), Vector3(0, 0, 1));
    EXPECT_TRUE(Shown("Ruined Wall East")) << "12 m off";
    EXPECT_FALSE(Shown("Ruined Wall West")) << "about 17 m off: between the two distances it stays hidden";
}

} // namespace AmbientCullingBootTests
