// Modulators in the game as the runner composes it: the embers under the tower's cauldron follow the
// brightness of the fire's light, rising while it burns bright and dying out when it sinks.
#include <gtest/gtest.h>

#include "GameBoot.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Light.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace ModulatorBootTests {

using namespace GameTest;

namespace {

class ModulatorBootTest : public GameBoot {
protected:
    static Engine::Transform* Fire() {
        Engine::SceneObject* fire = Engine::SceneObject::Find("Cauldron Fire");
        return fire == nullptr ? nullptr : &fire->transform();
    }
    static Engine::Light* Flame() { return Fire()->Find("Flame")->GetComponent<Engine::Light>(); }
    static Engine::ParticleSystem* Embers() { return Fire()->Find("Embers")->GetComponent<Engine::ParticleSystem>(); }
};

} // namespace

TEST_F(ModulatorBootTest, TheCauldronsEmbersFollowTheFiresLight) {
    Boot(false);
    Frames(2);
    ASSERT_NE(Fire(), nullptr);
    ASSERT_NE(Flame(), nullptr);
    ASSERT_NE(Embers(), nullptr);
    // The shipped brightness, 1.2 between 0.2 and 2, is five ninths of the way to the full rate of 30.
    EXPECT_NEAR(Embers()->emission().rateOverTime.constant(), 30.0f * 5.0f / 9.0f, 1e-3f);

    Flame()->SetIntensity(2.5f);
    Frames(1);
    EXPECT_FLOAT_EQ(Embers()->emission().rateOverTime.constant(), 30.0f) << "brighter than the threshold: the full rate";
    For(1.0f);
    EXPECT_GT(Embers()->particleCount(), 20);

    Flame()->SetIntensity(0.1f);
    Frames(1);
    EXPECT_FLOAT_EQ(Embers()->emission().rateOverTime.constant(), 0.0f);
    For(2.0f);
    EXPECT_EQ(Embers()->particleCount(), 0) << "no new embers, and the last ones have burnt out";
}

} // namespace ModulatorBootTests
