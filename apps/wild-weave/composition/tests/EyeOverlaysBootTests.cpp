// The eye camera's overlays and the animated looks in the game as the runner composes it: damage to the
// player closes the eye vignette, which the eye camera draws in front of itself; the orb burst's flash
// plays its curve out and plays it again each time its pool hands it out.
#include <gtest/gtest.h>

#include <vector>

#include "GameBoot.h"
#include "engine/camera/Camera.h"
#include "engine/camera/Graphics.h"
#include "engine/core/Random.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/data/TemplateLibrary.h"
#include "game/damage/types/DamageType.h"
#include "game/damage/types/EntityDamageExtensions.h"
#include "game/eye-overlays/WearableOcclusionMesh.h"
#include "packages/effects/AnimatedLightIntensity.h"
#include "packages/effects/AnimatedMaterial.h"
#include "packages/rendering/EyeVignette.h"
#include "packages/scene/PoolManager.h"

namespace EyeOverlaysBootTests {

using namespace GameTest;
using Engine::MeshDraw;
using Engine::Shader;
using Verrin::Rendering::EyeVignette;

namespace {

class EyeOverlaysBootTest : public GameBoot {
protected:
    // The engine's random stream runs on across the tests of this program, and the play tests that
    // follow are tuned to what it gives them: these tests hand it back as they found it.
    void SetUp() override {
        _random = Engine::Random::state();
        GameBoot::SetUp();
    }
    void TearDown() override {
        GameBoot::TearDown();
        Engine::Random::SetState(_random);
    }
    Engine::Random::State _random{};

    static std::vector<MeshDraw> DrawsOf(const char* meshName) {
        std::vector<MeshDraw> found;
        for (const MeshDraw& draw : Engine::Graphics::draws())
            if (draw.meshName == meshName) found.push_back(draw);
        return found;
    }
};

} // namespace

TEST_F(EyeOverlaysBootTest, DamageToThePlayerClosesTheVignetteTheEyeCameraDrawsInFrontOfItself) {
    Boot(false);
    Engine::Camera* eye = Engine::Camera::main();
    ASSERT_NE(eye, nullptr);
    ASSERT_NE(eye->sceneObject().GetComponent<EyeVignette>(), nullptr);
    ASSERT_NE(eye->sceneObject().GetComponent<Verrin::WildWeave::Rendering::WearableOcclusionMesh::WearableOcclusionMesh>(),
              nullptr);
    Frames(2);
    EXPECT_EQ(EyeVignette::ClosedAmount(), 0.0f);
    EXPECT_TRUE(DrawsOf("Eye Vignette Mesh").empty()) << "open eyes draw nothing";

    Engine::SceneObject* player = Engine::SceneObject::Find("Player");
    ASSERT_NE(player, nullptr);
    WildWeave::EntityDamageExtensions::DirectDamage(Verrin::Entities::Entity::Null, *player, 30.0f, WildWeave::DamageType::Generic);
    Frames(1);
    const float closed = EyeVignette::ClosedAmount();
    EXPECT_GT(closed, 0.0f);
    const std::vector<MeshDraw> draws = DrawsOf("Eye Vignette Mesh");
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].targetCamera.Get(), eye);
    EXPECT_EQ(draws[0].materialName, "Eye Vignette");
    EXPECT_EQ(draws[0].matrix, eye->transform().localToWorldMatrix());
    EXPECT_FLOAT_EQ(draws[0].properties.GetFloat(Shader::PropertyToID("_ClosedAmount")), closed);
    EXPECT_FLOAT_EQ(draws[0].properties.GetFloat(Shader::PropertyToID("_DistanceFromCamera")), 0.35f);
    EXPECT_EQ(draws[0].properties.GetColor(Shader::PropertyToID("_Color")), EyeVignette::Color());

    // The vignette fades in real time, and the draws stop once it is open again.
    for (int i = 0; i < 300 && EyeVignette::ClosedAmount() > 0.0f; ++i) Frames(1);
    EXPECT_EQ(EyeVignette::ClosedAmount(), 0.0f);
    Frames(1);
    EXPECT_TRUE(DrawsOf("Eye Vignette Mesh").empty());
}

TEST_F(EyeOverlaysBootTest, TheOrbBurstsFlashPlaysItsCurveOutAndAgainWhenTakenFromItsPool) {
    Boot(false);
    Engine::ObjectTemplate* burst = Engine::TemplateLibrary::Find("neutron-orb-burst");
    ASSERT_NE(burst, nullptr);
    // Far from the tower, so that the burst's push meets nothing.
    const Engine::Vector3 away(0, 300, 0);
    Engine::SceneObject* made = Verrin::Scene::PoolManager::Spawn(&burst->root(), away, Engine::Quaternion::identity(), nullptr, true);
    ASSERT_NE(made, nullptr);
    Engine::Handle<Engine::SceneObject> instance(made);

    for (int round = 0; round < 2; ++round) {
        auto* flash = instance->GetComponentInChildren<Verrin::Effects::AnimatedLightIntensity>();
        auto* glow = instance->GetComponentInChildren<Verrin::Effects::AnimatedMaterial>();
        ASSERT_NE(flash, nullptr);
        ASSERT_NE(glow, nullptr);
        Engine::Light* light = flash->sceneObject().GetComponent<Engine::Light>();
        ASSERT_TRUE(light->enabled()) << "round " << round;
        std::vector<float> intensities;
        for (int i = 0; i < 60 && light->enabled(); ++i) {
            Frames(1);
            intensities.push_back(light->intensity());
        }
        EXPECT_FALSE(light->enabled()) << "the flash ends by switching its light off, round " << round;
        EXPECT_TRUE(flash->IsFinished());
        ASSERT_GE(intensities.size(), 3u);
        EXPECT_FLOAT_EQ(intensities.front(), 6.0f) << "the curve starts at the light's own intensity";
        for (std::size_t i = 1; i + 1 < intensities.size(); ++i)
            EXPECT_LT(intensities[i], intensities[i - 1]) << "round " << round << " frame " << i;
        EXPECT_GE(intensities.back(), 0.0f);
        EXPECT_LT(intensities.back(), 1.0f);
        EXPECT_TRUE(glow->IsFinished()) << "the glow fades over the same time, round " << round;
        EXPECT_FALSE(glow->enabled()) << "and switches itself off";

        Verrin::Scene::PoolManager::Despawn(instance.Get(), true);
        Frames(1);
        Engine::SceneObject* again = Verrin::Scene::PoolManager::Spawn(&burst->root(), away, Engine::Quaternion::identity(), nullptr, true);
        ASSERT_EQ(again, instance.Get()) << "the pool hands the same burst out again";
        EXPECT_FALSE(flash->IsFinished());
        EXPECT_FALSE(glow->IsFinished());
        EXPECT_TRUE(glow->enabled()) << "back on to play again";
    }
}

} // namespace EyeOverlaysBootTests
