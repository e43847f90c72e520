#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/camera/Camera.h"
#include "engine/camera/GL.h"
#include "engine/di/DiContainer.h"
#include "engine/render/Material.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/ManualClock.h"
#include "engine/scene/Time.h"
#include "packages/common/assets/AssetRegistry.h"
#include "packages/scene/fade/ScreenFade.h"
#include "packages/scene/fade/testing/WallTestScene.h"

namespace {

using Engine::Vector3;
using Verrin::Scene::Tests::WallTestScene;

class UserWallCollisionTest : public ::testing::Test {
protected:
    void Frame() { Engine::FrameLoop::Step(0.02f); }
    WallTestScene scene;
};

TEST_F(UserWallCollisionTest, AHeadInAWallPushesTheRigBackHorizontally) {
    // The wall's face is at x = 0.5; the head sphere reaches 0.1 into it.
    WallTestScene::Box({1, 1.5f, 0}, {1, 3, 4});
    scene.root->transform().SetPosition({0.4f, 0, 0});
    Frame();
    EXPECT_NEAR(scene.RootPosition().x, 0.3f, 1e-4f);
    EXPECT_FLOAT_EQ(scene.RootPosition().y, 0.0f);
    EXPECT_EQ(scene.wallCollision->transform().position(), Vector3(0.4f, 1.6f, 0));
    // Once out, the next frame leaves the rig where it is.
    Frame();
    EXPECT_NEAR(scene.RootPosition().x, 0.3f, 1e-4f);
}

TEST_F(UserWallCollisionTest, ASlopedSurfaceMovesTheHeadOnlyHorizontallyAndByLessThanThePenetration) {
    // A slab tilted 45 degrees: its surface normal points up and towards -x.
    WallTestScene::Box({1, 1.6f, 0}, {1, 1, 4}, Engine::Quaternion::Euler(0, 0, 45));
    const Vector3 centre(1, 1.6f, 0);
    const float faceDistance = 0.5f; // from the slab's centre to its tilted face
    const Vector3 normal = Vector3(-1, 1, 0).normalized();
    // The head sits 0.05 m inside the face along the normal.
    const Vector3 headPosition = centre + normal * (faceDistance + WallTestScene::HeadRadius - 0.05f);
    scene.root->transform().SetPosition(headPosition - Vector3(0, 1.6f, 0));
    const Vector3 before = scene.RootPosition();
    Frame();
    const Vector3 moved = scene.RootPosition() - before;
    EXPECT_FLOAT_EQ(moved.y, 0.0f);
    EXPECT_LT(moved.x, 0.0f);
    EXPECT_NEAR(moved.magnitude(), 0.05f * std::sqrt(0.5f), 2e-3f);
    EXPECT_LT(moved.magnitude(), 0.05f);
}

TEST_F(UserWallCollisionTest, WhatTheHeadMustNotCollideWithIsPassedOver) {
    enum class Case { IgnoredLayer, NeverCollidingLayer, Trigger };
    for (Case c : {Case::IgnoredLayer, Case::NeverCollidingLayer, Case::Trigger}) {
        SCOPED_TRACE(static_cast<int>(c));
        WallTestScene local;
        Engine::BoxCollider* wall = WallTestScene::Box({1, 1.5f, 0}, {1, 3, 4});
        switch (c) {
        case Case::IgnoredLayer:
            wall->sceneObject().SetLayer(9);
            local.wallCollision->SetIgnoreLayers(1 << 9);
            break;
        case Case::NeverCollidingLayer:
            wall->sceneObject().SetLayer(10);
            local.headCollider->sceneObject().SetLayer(11);
            Engine::Physics::IgnoreLayerCollision(10, 11);
            break;
        case Case::Trigger:
            wall->SetIsTrigger(true);
            break;
        }
        local.root->transform().SetPosition({0.4f, 0, 0});
        Engine::FrameLoop::Step(0.02f);
        EXPECT_FLOAT_EQ(local.RootPosition().x, 0.4f);
    }
}

TEST_F(UserWallCollisionTest, OnlyTheFirstThirtyTwoCollidersFoundArePushedFrom) {
    // 40 equal walls in one place: each handled one adds the same push within the frame. The head
    // sphere's own layer is ignored, so it takes no place in the buffer.
    scene.headCollider->sceneObject().SetLayer(8);
    scene.wallCollision->SetIgnoreLayers(1 << 8);
    for (int i = 0; i < 40; ++i) WallTestScene::Box({1, 1.5f, 0}, {1, 3, 4});
    scene.root->transform().SetPosition({0.4f, 0, 0});
    Frame();
    EXPECT_NEAR(scene.RootPosition().x, 0.4f - 32 * 0.1f, 1e-3f);
}

TEST_F(UserWallCollisionTest, NothingHappensBeforeTheUserIsLoaded) {
    WallTestScene::Box({1, 1.5f, 0}, {1, 3, 4});
    auto unloaded = std::make_shared<Verrin::Scene::User::UserInfo>();
    scene.wallCollision->SetUserInfo(unloaded);
    scene.root->transform().SetPosition({0.4f, 0, 0});
    Frame();
    EXPECT_FLOAT_EQ(scene.RootPosition().x, 0.4f);
}

TEST_F(UserWallCollisionTest, TheUserInfoComesFromTheContainer) {
    auto container = Engine::DI::DiContainer::Create();
    container->Bind<Verrin::Scene::User::IUserInfo>().FromInstance(
        std::static_pointer_cast<Verrin::Scene::User::IUserInfo>(scene.user));
    scene.wallCollision->SetUserInfo(nullptr);
    container->Inject(*scene.wallCollision);
    WallTestScene::Box({1, 1.5f, 0}, {1, 3, 4});
    scene.root->transform().SetPosition({0.4f, 0, 0});
    Frame();
    EXPECT_NEAR(scene.RootPosition().x, 0.3f, 1e-4f);
}

// A scripted user walks into a wall while the view fades out: the rig never gets its head into the
// wall and the fade runs on meanwhile.
TEST_F(UserWallCollisionTest, AUserWalkingIntoAWallIsHeldOutWhileTheScreenFades) {
    Engine::Time::SetClock(std::make_shared<Engine::ManualClock>());
    auto* material = new Engine::Material("Hidden/Fade");
    material->SetName("Screen Fade");
    Verrin::Common::AssetRegistry::Register("Screen Fade", *material);
    scene.head->AddComponent<Engine::Camera>();
    ScreenFade* fade = scene.head->AddComponent<ScreenFade>();
    WallTestScene::Box({2, 1.5f, 0}, {1, 3, 4}); // face at x = 1.5
    Verrin::Scene::ScreenFadeExtensions::FadeOut(*fade, 1.0f);

    float lastAlpha = -1.0f;
    for (int i = 0; i < 60; ++i) {
        // Walk 5 cm per frame along +x.
        scene.root->transform().SetPosition(scene.RootPosition() + Vector3(0.05f, 0, 0));
        Frame();
        EXPECT_LE(scene.RootPosition().x, 1.5f - WallTestScene::HeadRadius + 1e-3f);
        if (!Engine::GL::draws().empty()) {
            const float alpha = Engine::GL::draws().back().vertices.front().color.a;
            EXPECT_GE(alpha, lastAlpha);
            lastAlpha = alpha;
        }
    }
    EXPECT_NEAR(scene.RootPosition().x, 1.3f, 0.06f);
    EXPECT_FLOAT_EQ(lastAlpha, 1.0f);
    Verrin::Common::AssetRegistry::Clear();
}

} // namespace
