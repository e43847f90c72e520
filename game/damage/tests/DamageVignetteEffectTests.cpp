#include <gtest/gtest.h>

#include "engine/scene/SceneManager.h"
#include "game/damage/DamageVignetteEffect.h"
#include "game/damage/tests/DamageTestSupport.h"
#include "game/flow/LoadSceneManager.h"
#include "game/flow/testing/LoadSceneManagerTesting.h"

namespace Verrin::WildWeave::Damage {
namespace {

using Rendering::EyeVignette;

class DamageVignetteTest : public Tests::DamageScene {
protected:
    void SetUp() override {
        DamageScene::SetUp();
        vignette = AddInjected<DamageVignetteEffect>();
        // A loss of 0.5 health is a full vignette.
        vignette->SetDamageRange(Common::CurvedRange(0.0f, 0.5f));
        vignette->SetVignetteMaxSize(0.9f, 0.4f);
        Wake();
        SetHealth(1.0f);
    }
    DamageVignetteEffect* vignette = nullptr;
};

TEST_F(DamageVignetteTest, LossesAddUpToAFullVignetteAndHealingAddsNothing) {
    SetHealth(0.9f);
    EXPECT_NEAR(vignette->VignetteAmount(), 0.2f, 1e-5f);
    SetHealth(1.0f);
    EXPECT_NEAR(vignette->VignetteAmount(), 0.2f, 1e-5f);
    SetHealth(0.7f);
    SetHealth(0.4f);
    EXPECT_FLOAT_EQ(vignette->VignetteAmount(), 1.0f);

    Frames(1);
    EXPECT_TRUE(vignette->IsVignetteActive());
    // Not in virtual reality: the desktop size; the colour is red at full strength.
    EXPECT_NEAR(EyeVignette::ClosedAmount(), 0.4f, 1e-5f);
    EXPECT_EQ(EyeVignette::Color(), Engine::Color(1, 0, 0, 1));
}

TEST_F(DamageVignetteTest, AFullVignetteFadesOutOverItsDurationOfRealTime) {
    // Real time: the vignette of a deadly hit fades while game time nearly stands still.
    Engine::Time::SetTimeScale(0.001f);
    SetHealth(0.5f);
    Frames(24);
    EXPECT_TRUE(vignette->IsVignetteActive());
    EXPECT_GT(EyeVignette::ClosedAmount(), 0.0f);
    // Colour and size follow the amount down: after 24 of 25 frames it is at 1/25 + the last step.
    EXPECT_NEAR(EyeVignette::Color().r, 2.0f / 25.0f, 1e-4f);
    Frames(2);
    EXPECT_FALSE(vignette->IsVignetteActive());
    EXPECT_FLOAT_EQ(EyeVignette::ClosedAmount(), 0.0f);
}

TEST_F(DamageVignetteTest, EnablingAgainListensOnceAndPicksUpHealthChangedMeanwhile) {
    vignette->SetEnabled(false);
    SetHealth(0.6f); // unseen while off
    vignette->SetEnabled(true);
    vignette->SetEnabled(false);
    vignette->SetEnabled(true);
    SetHealth(0.5f);
    // One listener, counting from 0.6: a loss of 0.1, not 0.5, and not twice.
    EXPECT_NEAR(vignette->VignetteAmount(), 0.2f, 1e-5f);
}

TEST_F(DamageVignetteTest, ASceneLoadClearsTheVignetteAndStopsListening) {
    Engine::SceneManager::RegisterScene("Next", [](Engine::Scene&) {});
    SetHealth(0.7f);
    Frames(1);
    ASSERT_GT(EyeVignette::ClosedAmount(), 0.0f);
    userObject->SurviveSceneLoads();
    Testing::MakeLoadSceneManager().LoadScene("Next");
    EXPECT_FLOAT_EQ(EyeVignette::ClosedAmount(), 0.0f);
    EXPECT_EQ(EyeVignette::Color(), Engine::Color(0, 0, 0, 1));
    EXPECT_FALSE(vignette->IsVignetteActive());
    EXPECT_FLOAT_EQ(vignette->VignetteAmount(), 0.0f);
    SetHealth(0.2f);
    EXPECT_FLOAT_EQ(vignette->VignetteAmount(), 0.0f);
}

} // namespace
} // namespace Verrin::WildWeave::Damage
