// The rotator on the real frame loop.
#include <gtest/gtest.h>

#include "engine/math/Quaternion.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/testing/EngineFixture.h"
#include "packages/ai/RotateTowardsTarget.h"

namespace {

using Engine::Quaternion;
using Engine::Vector3;

class Rotator : public EngineTesting::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The level is empty, so the rotator made below is the object under test and nothing else
        // in the scene is set up to turn it.
        Engine::SceneManager::RegisterScene("Level", [](Engine::Scene&) {});
        ASSERT_TRUE(Engine::SceneManager::LoadScene("Level"));
        rotator = Engine::SceneObject::Create("Eyes")->AddComponent<Verrin::AI::RotateTowardsTarget>();
        rotator->SetMaxDelta(90.0f);
    }
    float AngleTo(Vector3 direction) const {
        // This is the unsigned angle still left to a direction, so it shows how far the rotator
        // has to go but not which way it turned.
        return Quaternion::Angle(rotator->transform().rotation(), Quaternion::LookRotation(direction));
    }
    Verrin::AI::RotateTowardsTarget* rotator = nullptr;
};

TEST_F(Rotator, TurnsTowardTheTargetAtItsSpeedInGameTimeAndStaysWithoutOne) {
    Frames(10);
    EXPECT_EQ(rotator->transform().rotation(), Quaternion::identity()) << "no target yet";

    rotator->SetTarget({5.0f, 0.0f, 0.0f}); // 90 degrees to the right
    Frames(25, 0.02f);                      // half a second: 45 degrees
    EXPECT_NEAR(AngleTo({1, 0, 0}), 45.0f, 0.5f);
    // At scale 0 the frames still run but game time stands still, so 25 more frames must add
    // nothing to the 45 degrees already turned.
    Engine::Time::SetTimeScale(0.0f);
    Frames(25, 0.02f);
    EXPECT_NEAR(AngleTo({1, 0, 0}), 45.0f, 0.5f) << "stands still with the game";
    Engine::Time::SetTimeScale(1.0f);
    // One second allows 90 degrees while only 45 remain, so this also checks that the turn stops
    // at the target instead of passing it.
    Frames(50, 0.02f);
    EXPECT_NEAR(AngleTo({1, 0, 0}), 0.0f, 0.5f);

    rotator->SetTarget(rotator->transform().position()); // on itself: no direction, no turn
    Frames(5);
    EXPECT_NEAR(AngleTo({1, 0, 0}), 0.0f, 0.5f);
}

TEST_F(Rotator, AtTenDegreesASecondAFiftyHertzStepTurnsAtMostAFifthOfADegree) {
    rotator->SetMaxDelta(10.0f);
    rotator->SetTarget({0.0f, 0.0f, -5.0f});  // straight behind
    Frames(1, 0.02f);
    // The angle is taken from the starting direction, because from there a target straight behind
    // may be approached either way round: 10 degrees per second times 0.02 s gives 0.2.
    EXPECT_NEAR(AngleTo({0, 0, 1}), 0.2f, 0.01f) << "one step of 0.02 s";

    // A target straight above does not turn it when height does not count; a transform target replaces
    // the point.
    Engine::Transform& above = Engine::SceneObject::Create("Above")->transform();
    above.SetPosition({0.0f, 5.0f, 0.0f});
    // Without its height the offset (0, 5, 0) shrinks to zero, which leaves no direction to turn
    // to.
    rotator->_ignoreYAxis = true;
    rotator->SetTarget(&above);
    EXPECT_FALSE(rotator->TargetPosition().has_value());
    // Taken after the 0.2 degree step, so the comparison below is with the current rotation and
    // not with identity.
    const Quaternion before = rotator->transform().rotation();
    Frames(10, 0.02f);
    EXPECT_EQ(rotator->transform().rotation(), before);
    rotator->Reset();
    EXPECT_EQ(rotator->Target(), nullptr);
}

} // namespace
