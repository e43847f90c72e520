// The time-scale installer of a booted scene: every injected TimeScale is its own, and the smallest
// overriding wish drives the engine's clock and fixed step.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "game/flow/TimeScale.h"
#include "game/flow/pausing/TimeScaleInstaller.h"
#include "PausingFixture.h"

namespace TimeScaleInstallerTests {

using namespace Verrin::WildWeave;
using PausingTest::PausingFixture;

namespace {

using TimeScaleInstallerTest = PausingFixture;

constexpr float Withdrawn = -1.0f; // a wish set and then reset

} // namespace

TEST_F(TimeScaleInstallerTest, TheSmallestOverridingWishDrivesTheClock) {
    Boot();
    const float start = Engine::Time::fixedDeltaTime();
    const struct {
        const char* name;
        std::vector<float> wishes; // one owner each, in order
        float scale;
        float fixedStepFactor;
    } cases[] = {
        {"none overriding", {Withdrawn}, 1.0f, 1.0f},
        {"slow motion", {0.5f}, 0.5f, 0.5f},
        {"the slower of two", {0.5f, 0.25f}, 0.25f, 0.25f},
        {"a pause over slow motion keeps the fixed step", {0.5f, 0.0f}, 0.0f, 0.5f},
        {"faster than normal", {2.0f}, 2.0f, 2.0f},
        {"a withdrawn wish leaves the others", {2.0f, Withdrawn}, 2.0f, 2.0f},
        {"faster and slower", {2.0f, 0.75f}, 0.75f, 0.75f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Time::SetFixedDeltaTime(start);
        // The owners of earlier cases have let theirs go, so those no longer count.
        std::vector<std::shared_ptr<TimeScale>> owners;
        for (const float wish : c.wishes) {
            owners.push_back(container->Resolve<TimeScale>());
            if (owners.size() > 1) {
                EXPECT_NE(owners.back(), owners[owners.size() - 2]);
            }
            owners.back()->SetScale(wish == Withdrawn ? 0.5f : wish);
            if (wish == Withdrawn) owners.back()->Reset();
        }
        EXPECT_FLOAT_EQ(Engine::Time::timeScale(), c.scale);
        EXPECT_FLOAT_EQ(Engine::Time::fixedDeltaTime(), start * c.fixedStepFactor);
    }
}

TEST_F(TimeScaleInstallerTest, WhileDisabledTheClockRunsAtOneAndWishesAreIgnored) {
    Boot();
    TimeScaleInstaller* installer = TimeScaleInstallerComponent();
    ASSERT_NE(installer, nullptr);
    const auto slowMotion = container->Resolve<TimeScale>();

    // Before any wish the fixed step was never recorded: disabling leaves it alone.
    Engine::Time::SetFixedDeltaTime(0.04f);
    installer->SetEnabled(false);
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(Engine::Time::fixedDeltaTime(), 0.04f);
    slowMotion->SetScale(0.5f);
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 1.0f);

    installer->SetEnabled(true);
    slowMotion->SetScale(0.5f);
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 0.5f);
    EXPECT_FLOAT_EQ(Engine::Time::fixedDeltaTime(), 0.02f);
    installer->SetEnabled(false);
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(Engine::Time::fixedDeltaTime(), 0.04f);
    slowMotion->SetScale(0.25f);
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(Engine::Time::fixedDeltaTime(), 0.04f);
}

// Once the installer is gone the binding still hands out scales, but nothing applies them any more.
TEST_F(TimeScaleInstallerTest, ADestroyedInstallerStopsWatching) {
    Boot();
    const float start = Engine::Time::fixedDeltaTime();
    const auto slowMotion = container->Resolve<TimeScale>();
    slowMotion->SetScale(0.5f);
    Engine::Object::DestroyImmediate(&TimeScaleInstallerComponent()->sceneObject());
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(Engine::Time::fixedDeltaTime(), start);

    slowMotion->SetScale(0.25f);
    const auto later = container->Resolve<TimeScale>();
    later->SetScale(0.1f);
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(Engine::Time::fixedDeltaTime(), start);
}

} // namespace TimeScaleInstallerTests
