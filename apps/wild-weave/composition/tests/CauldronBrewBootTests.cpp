// The tower cauldron's brew in the game as the runner composes it: after its delay the surface updates
// with its collision camera's renders, the boil keeps a steady few bubbles pushing it, and a drop at
// the cauldron's middle lands at the middle of the surface and is drawn into the force pass.
#include <gtest/gtest.h>

#include <algorithm>

#include "GameBoot.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CommandBuffer.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/CustomRenderTexture.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "packages/common/assets/AssetRegistry.h"
#include "packages/wave-propagation/BoilingWaterEffect.h"
#include "packages/wave-propagation/WavePropagation.h"
#include "packages/wave-propagation/WavePropagationCollisionCamera.h"

namespace CauldronBrewBootTests {

using namespace GameTest;
using Engine::Vector3;
using Verrin::WavePropagation::BoilingWaterEffect;
using Verrin::WavePropagation::WavePropagation;
using Verrin::WavePropagation::WavePropagationCollisionCamera;

namespace {

class CauldronBrewBootTest : public GameBoot {
protected:
    static Engine::SceneObject* Brew() {
        Engine::SceneObject* cauldron = Engine::SceneObject::Find("Cauldron");
        Engine::Transform* brew = cauldron == nullptr ? nullptr : cauldron->transform().Find("Brew");
        return brew == nullptr ? nullptr : &brew->sceneObject();
    }
    static int DrawnForces(const WavePropagation& water) {
        for (const Engine::RenderCommand& c : water.applyForcesCommandBuffer()->commands())
            if (c.kind == Engine::RenderCommandKind::DrawMeshInstanced) return static_cast<int>(c.matrices.size());
        return 0;
    }
};

} // namespace

TEST_F(CauldronBrewBootTest, TheBrewRipplesBoilsAndTakesADrop) {
    Boot(false);
    Engine::SceneObject* brew = Brew();
    ASSERT_NE(brew, nullptr);
    auto* water = brew->GetComponent<WavePropagation>();
    auto* boil = brew->GetComponent<BoilingWaterEffect>();
    ASSERT_NE(water, nullptr);
    ASSERT_NE(boil, nullptr);
    auto* waves = dynamic_cast<Engine::CustomRenderTexture*>(Verrin::Common::AssetRegistry::Find("Cauldron Brew Waves"));
    ASSERT_NE(waves, nullptr);
    Engine::Transform* cameraObject = brew->transform().Find("Brew Depth Camera");
    ASSERT_NE(cameraObject, nullptr);
    auto* camera = cameraObject->sceneObject().GetComponent<Engine::Camera>();
    auto* depthCopy = cameraObject->sceneObject().GetComponent<WavePropagationCollisionCamera>();

    For(1.0f);
    EXPECT_TRUE(water->initialized());
    EXPECT_TRUE(camera->enabled()) << "the brew switches its collision camera on";
    EXPECT_EQ(camera->replacementShader(), "Wild Weave/Depth Only");
    EXPECT_EQ(camera->GetCommandBuffers(Engine::CameraEvent::AfterForwardOpaque).at(0), depthCopy->commandBuffer());
    EXPECT_EQ(camera->GetCommandBuffers(Engine::CameraEvent::AfterEverything).at(0), water->applyForcesCommandBuffer());
    const int64_t steps = waves->updateCount();
    EXPECT_GT(steps, 5) << "one step per 0.05 s interval";
    EXPECT_GE(boil->bubbles().size(), 1u);

    // The boil settles to a few bubbles at a time: one every 0.15 to 0.4 s, each living at most 1.2 s.
    std::size_t most = 0;
    for (int i = 0; i < 20; ++i) {
        For(0.25f);
        most = std::max(most, boil->bubbles().size());
    }
    EXPECT_LE(most, 9u);
    EXPECT_GE(waves->updateCount() - steps, 80) << "about 100 intervals in 5 s";

    const Engine::Vector2 middle = water->WorldToSurfacePosition(brew->transform().position());
    EXPECT_NEAR(middle.x, 0.5f, 1e-5f);
    EXPECT_NEAR(middle.y, 0.5f, 1e-5f);
    int mostForces = 0;
    for (int frame = 0; frame < 4; ++frame) {
        water->ApplyForce(middle, 3.0f, 0.1f, 0.05f);
        Frames(1);
        mostForces = std::max(mostForces, DrawnForces(*water));
    }
    EXPECT_GE(mostForces, 1) << "the drop is drawn with the bubbles";
}

} // namespace CauldronBrewBootTests
