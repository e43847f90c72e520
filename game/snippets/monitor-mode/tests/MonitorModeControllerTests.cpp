#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "MonitorModeTestSupport.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/CharacterController.h"
#include "game/snippets/monitor-mode/MonitorModeController.h"
#include "packages/modifiable/IModifier.h"

using Engine::Key;
using Engine::Vector3;
using Snippets::MonitorModeController;

namespace {

constexpr int BodyLayer = 8;

// Multiplies the speed by a factor.
class Factor final : public Verrin::ModifiableVars::IModifier<float> {
public:
    explicit Factor(float factor) : _factor(factor) {}
    void SubscribeDirtiedEvent(const DirtiedEventHandler&) override {}
    void UnsubscribeDirtiedEvent(const DirtiedEventHandler&) override {}
    void Modify(float& value) override { value *= _factor; }

private:
    float _factor;
};

class MonitorModeControllerTest : public MonitorTest::MonitorFixture {
protected:
    // The walking body under the rig's root, standing on the floor.
    MonitorModeController* Body(int32_t groundMask = 1 << 0) {
        walker = Make<MonitorModeController>("Body", rig.root);
        Engine::SceneObject& body = walker->sceneObject();
        body.SetLayer(BodyLayer);
        body.transform().SetLocalPosition({0.0f, 0.98f, 0.0f});
        controller = body.AddComponent<Engine::CharacterController>();
        controller->SetRadius(0.3f);
        controller->SetHeight(1.8f);
        walker->SetCharacterController(controller);
        walker->SetGroundLayerMask(groundMask);
        Wake(walker);
        Frames(10); // settles on the floor
        return walker;
    }
    Vector3 Root() const { return rig.root->transform().position(); }

    MonitorModeController* walker = nullptr;
    Engine::CharacterController* controller = nullptr;
};

} // namespace

// W walks along the body's forward at the walk speed, Left Shift doubles it, the speed multiplier's
// modifiers scale it; the rig moves and carries the body along (the body stays where it is in the rig).
TEST_F(MonitorModeControllerTest, TheKeysWalkTheRigWhichCarriesTheBody) {
    Body();
    const Vector3 bodyLocal = walker->transform().localPosition();
    Vector3 start = Root();
    Hold(Key::W);
    For(1.0f);
    EXPECT_NEAR(Root().z - start.z, 3.0f, 0.1f);
    EXPECT_NEAR(Root().y, start.y, 0.02f);
    EXPECT_NEAR(Root().x, start.x, 0.01f);
    EXPECT_NEAR((walker->transform().localPosition() - bodyLocal).magnitude(), 0.0f, 0.02f);

    start = Root();
    Hold(Key::LeftShift);
    For(0.5f);
    EXPECT_NEAR(Root().z - start.z, 3.0f, 0.1f);
    Hold(Key::LeftShift, false);

    // The body's own axes: turned to face +x, W walks along +x; the modifier halves the speed.
    walker->SpeedMultiplier().AddModifier(std::make_shared<Factor>(0.5f), 0.0f);
    walker->transform().SetLocalRotation(Engine::Quaternion::Euler(0.0f, 90.0f, 0.0f));
    start = Root();
    For(1.0f);
    EXPECT_NEAR(Root().x - start.x, 1.5f, 0.1f);
    EXPECT_NEAR(Root().z - start.z, 0.0f, 0.05f);

    // W and S together cancel: no move. Disabled, the velocity is gone.
    Hold(Key::S);
    start = Root();
    For(0.2f);
    EXPECT_NEAR((Root() - start).magnitude(), 0.0f, 0.01f);
    walker->SetEnabled(false);
    EXPECT_EQ(walker->MovementVelocity(), Vector3::zero());
}

// Space jumps from the ground. A small hop is falling again within a frame, while the ground probe
// still meets the floor: held on, Space does not jump again until 0.1 real seconds have passed.
TEST_F(MonitorModeControllerTest, AJumpIsNotRepeatedWithinATenthOfASecond) {
    Body();
    walker->SetJump(0.1f, 1.0f);
    Hold(Key::Space);
    Frames(1);
    EXPECT_FLOAT_EQ(walker->MovementVelocity().y, 0.1f);
    const float jumpedAt = Engine::Time::realtimeSinceStartup();
    int again = 0;
    for (int frame = 2; frame <= 10 && again == 0; ++frame) {
        Frames(1);
        if (walker->MovementVelocity().y == 0.1f) again = frame;
        else EXPECT_LT(walker->MovementVelocity().y, 0.0f);
    }
    ASSERT_NE(again, 0);
    EXPECT_GT(Engine::Time::realtimeSinceStartup() - jumpedAt, 0.1f);
    EXPECT_LT(Engine::Time::realtimeSinceStartup() - jumpedAt, 0.1f + 2 * FrameDelta);
}

// A full jump rises, comes down and stands on the floor again, not above it where the probe first
// meets the floor.
TEST_F(MonitorModeControllerTest, AJumpLandsOnTheFloor) {
    Body();
    walker->SetJump(2.0f, 1.0f);
    const float floorY = Root().y;
    Hold(Key::Space);
    Frames(1);
    Hold(Key::Space, false);
    float peak = floorY;
    for (int i = 0; i < 75; ++i) {
        Frames(1);
        peak = std::max(peak, Root().y);
    }
    EXPECT_NEAR(peak - floorY, 2.0f * 2.0f / (2.0f * 9.81f), 0.04f);
    EXPECT_NEAR(Root().y, floorY, 0.01f);
    EXPECT_EQ(walker->MovementVelocity().y, 0.0f);
}

TEST_F(MonitorModeControllerTest, WithoutTheFloorInTheGroundLayersItNeverStandsOrJumps) {
    Engine::Physics::IgnoreLayerCollision(BodyLayer, 0, true);
    Body(1 << 5);
    EXPECT_FALSE(Engine::Physics::GetIgnoreLayerCollision(BodyLayer, 0)); // switched back on as it woke
    Hold(Key::Space);
    For(0.5f);
    EXPECT_LT(walker->MovementVelocity().y, -4.0f); // falling speed grows against the floor
    EXPECT_GT(Root().y, -0.05f);                     // yet the floor holds the body
}
