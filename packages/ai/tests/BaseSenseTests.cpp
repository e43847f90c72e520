// A sense on the real frame loop: it runs while enabled, through the custom physics update.
#include <gtest/gtest.h>

#include <limits>

#include "engine/scene/Application.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/testing/EngineFixture.h"
#include "packages/ai/senses/BaseSense.h"
#include "packages/common/timing/CustomPhysicsUpdate.h"
#include "packages/common/timing/LoadTimeHooks.h"

namespace {

// Counts the calls made to UpdateSense, so the tests can tell from a number whether the frame loop
// drives the sense.
struct CountingSense : Verrin::AI::BaseSense {
    void UpdateSense() override { ++updates; }
    int updates = 0;
};

class BaseSenseTest : public EngineTesting::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The scene is registered first because Boot looks it up by name.
        Engine::SceneManager::RegisterScene("Level", [](Engine::Scene&) {});
        Verrin::Common::RegisterLoadTimeHooks();
        Engine::Application::Boot("Level");
        sense = Engine::SceneObject::Create("Eyes")->AddComponent<CountingSense>();
    }
    CountingSense* sense = nullptr;
};

// Frames of 0.01 s with a fixed step of 0.02 s: every other frame runs no physics step.
TEST_F(BaseSenseTest, UpdatesOnlyWhileEnabledAndLeavesTheListWhenDestroyed) {
    Engine::Time::SetFixedDeltaTime(0.02f);
    Frames(10, 0.01f);
    const int whileEnabled = sense->updates;
    // Ten frames of 0.01 s hold about five fixed steps of 0.02 s. A lower bound is used because
    // the exact count also depends on the refresh rate and the staggered start.
    EXPECT_GE(whileEnabled, 4);

    sense->SetEnabled(false);
    Frames(10, 0.01f);
    EXPECT_EQ(sense->updates, whileEnabled);

    sense->SetEnabled(true);
    Frames(10, 0.01f);
    EXPECT_GT(sense->updates, whileEnabled);

    // Read while the sense is still enabled and listed. The count is compared relatively, so other
    // listeners do not matter.
    const auto listeners = Verrin::Common::CustomPhysicsUpdate::NonFixedUpdate().Count();
    Engine::Object::DestroyImmediate(&sense->sceneObject());
    EXPECT_EQ(Verrin::Common::CustomPhysicsUpdate::NonFixedUpdate().Count(), listeners - 1);
}

TEST_F(BaseSenseTest, TheFirstUpdateTimeIsStaggeredWithinOneRefreshDelta) {
    struct Case {
        int rate;
        float maxOffset;
    };
    for (const Case c : {Case{30, 1.0f / 30.0f}, Case{90, 1.0f / 90.0f}, Case{0, 0.0f}}) {
        auto* other = Engine::SceneObject::Create("Ears")->AddComponent<CountingSense>();
        // The rate is set before the sense's first frame, so its first update time is chosen with
        // this rate.
        other->_refreshRate = c.rate;
        const float now = Engine::Time::time();
        Frames(1);
        EXPECT_GE(other->TimeOfNextUpdate(), now) << c.rate;
        // The 0.02 s allows for the frame itself. At rate 30 the latest time is now + 0.02 + 0.033
        // = now + 0.053 s; at rate 0 no stagger is added, although the refresh delta is infinite.
        EXPECT_LE(other->TimeOfNextUpdate(), now + 0.02f + c.maxOffset) << c.rate;
    }
    sense->_refreshRate = 0;
    EXPECT_EQ(sense->RefreshDelta(), std::numeric_limits<float>::infinity());
}

} // namespace
