// Smooth movement and snap turning on the headset, from the controllers' sticks through the bound input
// actions, the smooth-movement handler and the play-space rotation of the booted game.
#include <gtest/gtest.h>

#include <memory>

#include "GameBoot.h"
#include "engine/base/Delegate.h"
#include "engine/di/SceneContext.h"
#include "engine/math/Vector2.h"
#include "engine/runtime/GameRuntime.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "game/flow/installers/rig/SmoothMovementInputHandler.h"
#include "game/flow/pausing/PauseManager.h"
#include "packages/common/transforms/ITransform.h"
#include "packages/entities/core/ObjectKey.h"
#include "packages/locomotion/ILocomotion.h"
#include "packages/locomotion/ILocomotionManager.h"
#include "packages/locomotion/LocomotionName.h"
#include "packages/locomotion/LocomotionSaveData.h"
#include "packages/scene/user/UserInfo.h"

namespace StickLocomotionTests {

using namespace GameTest;
using Engine::Vector2;
using Verrin::Input::InputSource;
using Verrin::Locomotion::LocomotionName;

namespace {

// Stands in for the smooth locomotion mode the game does not have yet: walks the play space along the
// move vector it is handed, 2 m/s at full deflection.
class StickWalk final : public Engine::SceneComponent, public Verrin::Locomotion::ILocomotion {
public:
    static constexpr float Speed = 2.0f;
    float RunSpeedMultiplier() const override { return 0.0f; }
    void SetRunSpeedMultiplier(float) override {}
    float GlobalSpeedMultiplier() const override { return 1.0f; }
    void SetGlobalSpeedMultiplier(float) override {}
    bool IsContinuous() const override { return true; }
    void Reset() override {}
    void StartLocomoting(Verrin::Common::ITransform& controller, InputSource) override {
        if (playSpace == nullptr) return;
        playSpace->SetPosition(playSpace->position() + controller.position() * (Speed * Engine::Time::deltaTime()));
    }
    void StopLocomoting(Verrin::Common::ITransform&, InputSource) override {}

    Engine::Transform* playSpace = nullptr;
};

class StickLocomotionTest : public GameBoot {
protected:
    void SetUp() override {
        GameBoot::SetUp();
        // The walk joins the smooth-movement object before it wakes.
        Engine::GameRuntime::sceneContextInstalling().Add(
            Engine::Delegate<void(Engine::Scene&, Engine::DI::SceneContext&)>::FromLambda(
                this, [this](Engine::Scene&, Engine::DI::SceneContext&) {
                    for (auto* handler : Engine::SceneManager::FindObjectsOfType<Verrin::WildWeave::SmoothMovementInputHandler>(true))
                        walk = handler->sceneObject().AddComponent<StickWalk>();
                }));
        Boot(true);
        ASSERT_NE(walk, nullptr);
        user = Scene().Resolve<Verrin::Scene::User::UserInfo>();
        ASSERT_TRUE(user->IsLoaded());
        root = &user->GameObject()->transform();
        playSpace = root->parent();
        walk->playSpace = playSpace;
        Scene().Resolve<Verrin::Locomotion::LocomotionSaveData>()->SetCurrentLocomotion(LocomotionName::SmoothMovementHead);
        ASSERT_EQ(Scene().Resolve<Verrin::Locomotion::ILocomotionManager>()->CurrentLocomotionName(),
                  LocomotionName::SmoothMovementHead);
    }

    // The stick of one controller for a number of frames, then back at rest for one.
    void Push(InputSource hand, Vector2 stick, int frames) {
        Controller(hand).thumbstick = stick;
        Frames(frames);
        Controller(hand).thumbstick = Vector2();
        Frames(1);
    }
    float Yaw() const { return root->rotation().eulerAngles().y; }

    StickWalk* walk = nullptr;
    std::shared_ptr<Verrin::Scene::User::UserInfo> user;
    Engine::Transform* root = nullptr;
    Engine::Transform* playSpace = nullptr;
};

} // namespace

// The left stick walks the player where the left controller points, flattened onto the ground; within
// 0.1 on both axes it does not.
TEST_F(StickLocomotionTest, TheLeftStickWalksThePlayerAlongTheLeftController) {
    const struct {
        const char* name;
        Vector2 stick;
        Vector3 direction; // none: no move
    } cases[] = {
        {"at the dead zone", {0.1f, 0.1f}, {}},
        {"just past it to the side", {0.11f, 0.0f}, {1, 0, 0}},
        {"forward", {0.0f, 0.9f}, {0, 0, 1}},
        {"back", {0.0f, -0.9f}, {0, 0, -1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Vector3 before = playSpace->position();
        Push(InputSource::LeftHand, c.stick, 10);
        const Vector3 moved = playSpace->position() - before;
        if (c.direction == Vector3::zero()) {
            EXPECT_LT(moved.magnitude(), 1e-5f);
        } else {
            EXPECT_GT(moved.magnitude(), 0.01f);
            EXPECT_GT(Vector3::Dot(moved.normalized(), c.direction), 0.999f);
        }
    }
    // A controller turned to the right and pitched down walks to the right, level.
    PlaceController(InputSource::LeftHand, {-0.2f, 1.2f, 0.3f}, Quaternion::Euler(40.0f, 90.0f, 0.0f));
    const Vector3 before = playSpace->position();
    Push(InputSource::LeftHand, {0.0f, 1.0f}, 10);
    const Vector3 moved = playSpace->position() - before;
    EXPECT_GT(moved.x, 0.1f);
    EXPECT_NEAR(moved.y, 0.0f, 1e-5f);
    EXPECT_NEAR(moved.z, 0.0f, 1e-3f);
}

// With smooth movement on, the right stick snap-turns the player about the head, one step per push; the
// left stick only walks.
TEST_F(StickLocomotionTest, TheRightStickSnapTurnsThePlayerOneStepAPush) {
    const Vector3 head = user->Head()->Transform().position();
    EXPECT_NEAR(Yaw(), 0.0f, 0.01f);
    Push(InputSource::RightHand, {0.9f, 0.0f}, 5);
    EXPECT_NEAR(Yaw(), 30.0f, 0.01f);
    Push(InputSource::RightHand, {0.9f, 0.0f}, 5);
    EXPECT_NEAR(Yaw(), 60.0f, 0.01f);
    Push(InputSource::RightHand, {-0.9f, 0.0f}, 5);
    EXPECT_NEAR(Yaw(), 30.0f, 0.01f);
    HeadsetTest::ExpectNear(user->Head()->Transform().position(), head, 1e-3f);

    Push(InputSource::LeftHand, {-0.9f, 0.0f}, 5);
    EXPECT_NEAR(Yaw(), 30.0f, 0.01f) << "the left stick does not turn while smooth movement is on";
}

// A stick held through a pause walks nobody after the resume until it moves.
TEST_F(StickLocomotionTest, AStickHeldThroughAPauseWaitsUntilItMoves) {
    Controller(InputSource::LeftHand).thumbstick = {0.0f, 0.8f};
    Frames(5);
    auto pause = Scene().Resolve<Verrin::WildWeave::PauseManager>();
    const Verrin::Entities::ObjectKey menu("menu");
    ASSERT_TRUE(pause->WantToPause(menu));
    Frames(5);
    ASSERT_TRUE(pause->WantToResume(menu));
    Frames(2);
    const Vector3 resumed = playSpace->position();
    Frames(10);
    EXPECT_LT((playSpace->position() - resumed).magnitude(), 1e-5f);
    Controller(InputSource::LeftHand).thumbstick = {0.0f, 0.9f};
    Frames(10);
    EXPECT_GT((playSpace->position() - resumed).z, 0.1f);
}

} // namespace StickLocomotionTests
