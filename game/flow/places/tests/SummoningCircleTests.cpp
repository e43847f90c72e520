/*
 * Checks the particle settings that a SummoningCircleEffectHandler derives from the player's
 * distance, and how two level events change them. In the idle state the circle's radius, gravity,
 * emission rate, size and speed are updated as frames run; a level change plays a timed pulse, and
 * the endless mode gives the circle another shape and colour. Events go in through
 * EntityEvents::Invoke, whose result tells whether they were consumed, and the tests read the
 * outcome straight from the two particle systems.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/particles/ParticleSystem.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/ManualClock.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "game/flow/places/LevelSelectorEvents.h"
#include "game/flow/places/SummoningCircleEffectHandler.h"
#include "game/user/testing/UserTestScene.h"
#include "packages/entities/core/dispatch/EntityEvents.h"

namespace SummoningCircleTests {

using namespace Verrin::WildWeave;
using Engine::Color;
using Engine::ParticleSystem;
using Engine::Vector3;
using Verrin::Entities::Events::EntityEvents;

namespace {

// Seconds per frame. The pulse is sampled at this step, so values still in motion are checked with
// a wider tolerance than settled ones.
constexpr float CircleFrame = 0.05f;
const Color CircleColor(0.2f, 0.4f, 1.0f, 1.0f);
const Color EndlessColor(1.0f, 0.1f, 0.1f, 1.0f);

class SummoningCircleTest : public Tests::UserScene {
protected:
    void SetUp() override {
        UserScene::SetUp();
        clock = std::make_shared<Engine::ManualClock>();
        // The clock is in place before the user loads and before any effect starts.
        Engine::Time::SetClock(clock);
        LoadUser();
    }

    // The circle at the origin, radii 1 .. 3, gravity 0 .. 2, rate 10 .. 30, particles up to twice the size.
    SummoningCircleEffectHandler* Make(float startRadius, float maxRadius = 3.0f) {
        circle = Engine::SceneObject::Create("Circle")->AddComponent<ParticleSystem>();
        circle->shape().radius = startRadius;
        // Set before the handler is activated, because the colour the circle has at that point is
        // the one it returns to after the endless mode.
        circle->main().startColor = Engine::MinMaxGradient(CircleColor);
        column = Engine::SceneObject::Create("Column")->AddComponent<ParticleSystem>();
        Engine::SceneObject* object = Engine::SceneObject::Create("Circle effects");
        // Inactive until the references, tuning and user are set; activation is the last step.
        object->SetActive(false);
        auto* handler = object->AddComponent<SummoningCircleEffectHandler>();
        SummoningCircleEffectHandler::Tuning tuning;
        tuning._userDistanceOffset = 0.5f;
        tuning._minRadius = 1.0f;
        tuning._maxRadius = maxRadius;
        tuning._minGravity = 0.0f;
        tuning._maxGravity = 2.0f;
        tuning._minRateOverTime = 10.0f;
        tuning._maxRateOverTime = 30.0f;
        tuning._maxSizeMultiplier = 2.0f;
        handler->SetReferences(circle, column, nullptr, EndlessColor, tuning);
        handler->SetServices(user);
        object->SetActive(true);
        return handler;
    }
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) Engine::FrameLoop::Step(CircleFrame);
    }
    static void Seconds(float seconds) { Frames(static_cast<int>(seconds / CircleFrame + 0.5f)); }
    float Speed() const { return circle->velocityOverLifetime().speedModifier.multiplier(); }

    std::shared_ptr<Engine::ManualClock> clock;
    ParticleSystem* circle = nullptr;
    ParticleSystem* column = nullptr;
};

// Compares red, green and blue exactly and leaves alpha out. Exact equality fits because the tests
// expect one of the two constant colours, not a blend.
bool SameColor(const Engine::MinMaxGradient& gradient, Color color) {
    return gradient.colorMax.r == color.r && gradient.colorMax.g == color.g && gradient.colorMax.b == color.b;
}

} // namespace

// One frame with the player at a distance from the circle's centre: the particles' closeness settings
// and the radius that follows the distance from the edge.
TEST_F(SummoningCircleTest, TheParticlesGatherTowardTheApproachingPlayer) {
    // The rows fit d = distance - radius - 0.5, clamped to the smallest and largest radius, as the
    // new radius. Half way: 4.5 - 2 - 0.5 = 2, in the middle of 1 to 3, so 0.5. Inside: 1 - 1 -
    // 0.5 is below 1, so the radius is 1 and the factor 0. With equal radii the range is empty and
    // the factor is 0 however far the player is.
    const struct {
        const char* name;
        float userDistance, startRadius, maxRadius;
        // Despite its name, closeness is 1 for a player far away and 0 for one at the edge or
        // inside.
        float closeness, radius;
    } cases[] = {
        {"far away", 10.0f, 1.0f, 3.0f, 1.0f, 3.0f},
        {"half way", 4.5f, 2.0f, 3.0f, 0.5f, 2.0f},
        {"inside the circle", 1.0f, 1.0f, 3.0f, 0.0f, 1.0f},
        {"equal radii", 10.0f, 1.0f, 1.0f, 0.0f, 1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SummoningCircleEffectHandler* handler = Make(c.startRadius, c.maxRadius);
        root->transform().SetPosition(Vector3(0.0f, 0.0f, c.userDistance));
        Frames(1);
        const float k = c.closeness;
        // Each setting runs linearly from its smallest to its largest value. At 0.5 that is
        // gravity 1, rate 20, size 1.05 and speed 0.8. The lower size 0.1 and the speeds 0.6 and 1
        // are not part of the tuning that Make passes.
        EXPECT_NEAR(circle->main().gravityModifierMultiplier(), 2.0f * k, 1e-4f);
        EXPECT_NEAR(circle->emission().rateOverTimeMultiplier(), 10.0f + 20.0f * k, 1e-4f);
        EXPECT_NEAR(circle->main().startSizeMultiplier(), 0.1f + (2.0f - 0.1f) * k, 1e-4f);
        EXPECT_NEAR(Speed(), 0.6f + 0.4f * k, 1e-4f);
        EXPECT_NEAR(circle->shape().radius, c.radius, 1e-4f);
        // The handler holds pointers to both particle systems, so it is destroyed before them.
        Engine::Object::DestroyImmediate(&handler->sceneObject());
        Engine::Object::DestroyImmediate(&circle->sceneObject());
        Engine::Object::DestroyImmediate(&column->sceneObject());
    }
}

TEST_F(SummoningCircleTest, ALevelChangePulsesTheCircleAndItNoLongerFollowsThePlayer) {
    SummoningCircleEffectHandler* handler = Make(1.0f);
    root->transform().SetPosition(Vector3(0.0f, 0.0f, 1.0f));
    // Starts from the other shape, so that the switch to Circle below can be seen.
    circle->shape().shapeType = Engine::ParticleSystemShapeType::Sphere;
    Frames(1);
    EXPECT_TRUE(EntityEvents::Invoke(LevelChangedEvent{})) << "consumed";
    EXPECT_TRUE(handler->ChangeLevelEffectPlaying());
    EXPECT_EQ(circle->shape().shapeType, Engine::ParticleSystemShapeType::Circle);
    EXPECT_TRUE(SameColor(circle->main().startColor, CircleColor));
    EXPECT_TRUE(SameColor(column->main().startColor, CircleColor));
    // The pulse is followed along its time line: the radius reaches its largest value at 1 s, the
    // speed peaks at 1.5 s, and the radius is back at its smallest at 2 s.
    Seconds(1.0f);
    EXPECT_NEAR(circle->shape().radius, 3.0f, 0.05f) << "out to the largest radius";
    Seconds(0.5f);
    EXPECT_NEAR(Speed(), 2.0f, 0.05f) << "the speed burst's peak";
    Seconds(0.5f);
    EXPECT_NEAR(circle->shape().radius, 1.0f, 0.05f) << "back to the smallest";
    Seconds(1.0f);
    // From here the idle rule would give 20 - 1 - 0.5 = 18.5, clamped to a radius of 3, so a
    // radius that stays at 1 shows that it is no longer followed. Gravity still goes to its far
    // value of 2.
    root->transform().SetPosition(Vector3(0.0f, 0.0f, 20.0f));
    Seconds(0.5f);
    EXPECT_NEAR(circle->shape().radius, 1.0f, 1e-4f) << "the radius no longer follows the player";
    EXPECT_NEAR(circle->main().gravityModifierMultiplier(), 2.0f, 1e-4f) << "the rest still does";
}

TEST_F(SummoningCircleTest, TheEndlessModeTurnsTheCircleIntoASphereOfItsColourUntilTheNextLevelChange) {
    SummoningCircleEffectHandler* handler = Make(1.0f);
    root->transform().SetPosition(Vector3(0.0f, 0.0f, 10.0f));
    Frames(1);
    EXPECT_TRUE(EntityEvents::Invoke(RandomLevelSelectedEvent{}));
    EXPECT_TRUE(handler->RandomLevelEffectPlaying());
    EXPECT_EQ(circle->shape().shapeType, Engine::ParticleSystemShapeType::Sphere);
    EXPECT_TRUE(SameColor(circle->main().startColor, EndlessColor));
    EXPECT_TRUE(SameColor(column->main().startColor, EndlessColor));
    Seconds(1.5f);
    EXPECT_NEAR(circle->main().startSizeMultiplier(), 2.0f, 0.05f) << "the particles swell";
    Seconds(1.0f);
    // The sphere's radius is back at 1: d = 10 - 1 - 0.5, so the player counts as far.
    EXPECT_NEAR(circle->main().gravityModifierMultiplier(), 2.0f * 0.5f, 1e-4f);
    EXPECT_NEAR(Speed(), 2.0f, 1e-4f);

    // A level change is what ends the endless mode: the sphere turns back into a circle and starts
    // the pulse.
    EXPECT_TRUE(EntityEvents::Invoke(LevelChangedEvent{}));
    EXPECT_FALSE(handler->RandomLevelEffectPlaying());
    EXPECT_TRUE(handler->ChangeLevelEffectPlaying());
    EXPECT_EQ(circle->shape().shapeType, Engine::ParticleSystemShapeType::Circle);
    EXPECT_TRUE(SameColor(circle->main().startColor, CircleColor)) << "the colour the circle had when created";
}

TEST_F(SummoningCircleTest, ADisabledHandlerLetsTheEventsPass) {
    SummoningCircleEffectHandler* handler = Make(1.0f);
    Frames(1);
    handler->SetEnabled(false);
    // False means that nobody consumed the event, so a disabled handler leaves it for others and
    // changes neither flag nor colour.
    EXPECT_FALSE(EntityEvents::Invoke(LevelChangedEvent{}));
    EXPECT_FALSE(EntityEvents::Invoke(RandomLevelSelectedEvent{}));
    EXPECT_FALSE(handler->ChangeLevelEffectPlaying() || handler->RandomLevelEffectPlaying());
    EXPECT_TRUE(SameColor(circle->main().startColor, CircleColor));
}

} // namespace SummoningCircleTests
