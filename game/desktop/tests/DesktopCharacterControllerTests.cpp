/*
 * Drives a desktop character over a flat floor and checks its speed, heading and jump by how far
 * it really moves. Body builds the character, injects it from the current container and lets it
 * land, so a test must bind its move speed before calling it. Walk then feeds inputs frame by
 * frame and returns the ground covered; over one second that distance equals the speed. Frame time
 * and physics step are the same 0.02 seconds, which lets time be counted in frames.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/di/DiContainer.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/testing/EngineFixture.h"
#include "game/desktop/DesktopCharacterController.h"

using Engine::Quaternion;
using Engine::Vector3;
using Verrin::WildWeave::DesktopCharacterController;
using Verrin::WildWeave::PlayerCharacterInputs;

namespace {

constexpr float Step = 0.02f;

// The body on a floor, one physics step per frame.
class DesktopCharacterTest : public EngineTesting::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::Physics::Reset();
        Engine::Time::SetFixedDeltaTime(Step);
        Engine::SceneManager::CreateScene("Level");
        Engine::SceneObject* floor = Engine::SceneObject::Create("Floor");
        // The floor is 1 unit thick and centred at -0.5, so its top lies at y = 0.
        floor->transform().SetPosition({0.0f, -0.5f, 0.0f});
        floor->AddComponent<Engine::BoxCollider>()->SetSize({100.0f, 1.0f, 100.0f});
        container = Engine::DI::DiContainer::Create();
    }
    void TearDown() override {
        Engine::Physics::Reset();
        EngineFixture::TearDown();
    }

    // Each call makes a new object and points the body field at it, which Walk relies on. The
    // object stays inactive until the capsule is set and the container has injected its values, so
    // the controller does not become active half set up.
    DesktopCharacterController* Body() {
        Engine::SceneObject* object = Engine::SceneObject::Create("Body");
        object->SetActive(false);
        object->transform().SetPosition({0.0f, 1.0f, 0.0f});
        auto* capsule = object->AddComponent<Engine::CharacterController>();
        capsule->SetRadius(0.3f);
        capsule->SetHeight(1.8f);
        body = object->AddComponent<DesktopCharacterController>();
        body->SetCharacterController(capsule);
        container->Inject(*body);
        object->SetActive(true);
        // With zero seconds this only hands over empty inputs; the 20 frames after it, 0.4
        // seconds, do the falling.
        Walk({});
        Frames(20, Step); // lands
        return body;
    }
    // Feeds the same inputs for `seconds` and returns how far the body went on the ground.
    Vector3 Walk(PlayerCharacterInputs inputs, float seconds = 0.0f) {
        const Vector3 start = body->transform().position();
        // Adding a half rounds to the nearest frame: 1.0 / 0.02 may come out just under 50 in
        // floats, and plain truncation would then lose a frame.
        const int frames = static_cast<int>(seconds / Step + 0.5f);
        for (int i = 0; i < frames; ++i) {
            body->SetInputs(inputs);
            Frames(1, Step);
        }
        if (frames == 0) body->SetInputs(inputs);
        Vector3 moved = body->transform().position() - start;
        // Height is dropped so that falling or jumping does not count as walking.
        moved.y = 0.0f;
        return moved;
    }

    std::shared_ptr<Engine::DI::DiContainer> container;
    DesktopCharacterController* body = nullptr;
};

} // namespace

TEST_F(DesktopCharacterTest, WalksAtItsOwnSpeedUnlessTheSceneBindsDesktopMoveSpeed) {
    Body();
    EXPECT_FLOAT_EQ(body->MaxStableMoveSpeed, 10.0f);
    EXPECT_NEAR(Walk({.MoveAxisForward = 1.0f}, 1.0f).z, 10.0f, 0.3f);

    // The speed arrives by injection, so a new binding needs a new body as well.
    container = Engine::DI::DiContainer::Create();
    container->Bind<float>().WithId(DesktopCharacterController::MoveSpeedId).FromInstance(3.6f);
    Body();
    EXPECT_FLOAT_EQ(body->MaxStableMoveSpeed, 3.6f);
    EXPECT_NEAR(Walk({.MoveAxisForward = 1.0f}, 1.0f).z, 3.6f, 0.15f);
    // Sprinting, until it is switched off.
    EXPECT_NEAR(Walk({.MoveAxisForward = 1.0f, .SprintingOn = true}, 1.0f).z, 5.4f, 0.2f);
    // Sprinting is a switch, not a held key: 3.6 * 1.5 = 5.4 still applies without SprintingOn,
    // until SprintingOff is sent.
    EXPECT_NEAR(Walk({.MoveAxisForward = 1.0f}, 1.0f).z, 5.4f, 0.2f);
    EXPECT_NEAR(Walk({.MoveAxisForward = 1.0f, .SprintingOff = true}, 1.0f).z, 3.6f, 0.2f);
}

// Diagonal input is no faster than straight input; the camera's heading turns the walk, and looking
// straight down still walks forward.
TEST_F(DesktopCharacterTest, TheCameraHeadingTurnsAWalkOfAtMostFullSpeed) {
    container->Bind<float>().WithId(DesktopCharacterController::MoveSpeedId).FromInstance(2.0f);
    Body();
    // The expected distances are for one second at speed 2: the diagonal gives about 1.41 on each
    // axis, half a stick gives 1.
    const struct {
        const char* name;
        PlayerCharacterInputs inputs;
        Vector3 moved;
    } cases[] = {
        {"diagonal", {.MoveAxisForward = 1.0f, .MoveAxisRight = 1.0f}, Vector3(1.0f, 0.0f, 1.0f).normalized() * 2.0f},
        {"half a stick", {.MoveAxisForward = 0.5f}, {0.0f, 0.0f, 1.0f}},
        {"camera turned right", {.MoveAxisForward = 1.0f, .CameraRotation = Quaternion::Euler(0.0f, 90.0f, 0.0f)},
         {2.0f, 0.0f, 0.0f}},
        {"looking straight down", {.MoveAxisForward = 1.0f, .CameraRotation = Quaternion::Euler(90.0f, 0.0f, 0.0f)},
         {0.0f, 0.0f, 2.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Vector3 moved = Walk(c.inputs, 1.0f);
        EXPECT_NEAR(moved.x, c.moved.x, 0.1f);
        EXPECT_NEAR(moved.z, c.moved.z, 0.1f);
        // Five frames without input let the body slow down, so that one case does not carry its
        // speed into the next.
        Walk({}, 0.1f);
    }
}

TEST_F(DesktopCharacterTest, AJumpLeavesTheGroundOnceAndLands) {
    Body();
    body->JumpUpSpeed = 4.0f;
    const float groundY = body->transform().position().y;
    // One Step is exactly one frame, so the jump is asked for once.
    Walk({.JumpDown = true}, Step);
    float peak = groundY;
    // At 4 units per second the flight lasts 2 * 4 / 9.81, about 0.82 seconds; 60 frames are 1.2
    // seconds and include the landing.
    for (int i = 0; i < 60; ++i) {
        Walk({}, Step);
        peak = std::max(peak, body->transform().position().y);
    }
    // The height of a throw is v * v / (2 * g), here 16 / 19.62 or about 0.82.
    EXPECT_NEAR(peak - groundY, 4.0f * 4.0f / (2.0f * 9.81f), 0.1f);
    EXPECT_NEAR(body->transform().position().y, groundY, 0.02f);
}
