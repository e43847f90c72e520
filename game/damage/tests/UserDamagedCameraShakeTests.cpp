/*
 * Moves the user's health up and down and counts the camera shake events that follow, which come
 * from losses and not from heals. The fixture wakes the user and sets health to 0.5 before the
 * shake component is enabled, so the component has a value to compare the first change with. The
 * second test changes health while the component is off.
 */
#include <gtest/gtest.h>

#include "engine/math/AnimationCurve.h"
#include "game/damage/UserDamagedCameraShake.h"
#include "game/damage/tests/DamageTestSupport.h"
#include "game/user/CameraShakeEvent.h"

namespace Verrin::WildWeave::Damage {
namespace {

class DamagedShakeTest : public Tests::DamageScene {
protected:
    void SetUp() override {
        DamageScene::SetUp();
        Wake();
        SetHealth(0.5f);
        container->Bind<WildWeave::Entities::UserEntity>().FromInstance(WildWeave::Entities::UserEntity(userEntity));
        Engine::SceneObject* object = Engine::SceneObject::Create("Shake");
        // Kept inactive until it has its settings and services, so that enabling finds both.
        object->SetActive(false);
        shake = object->AddComponent<UserDamagedCameraShake>();
        shake->SetCameraShakeEffectSettings(User::CameraShakeEffectSettings(0.3f, Engine::AnimationCurve::Linear(0, 1, 1, 0), 0.5f));
        container->Inject(*shake);
        object->SetActive(true);
    }
    UserDamagedCameraShake* shake = nullptr;
    Tests::EventRecorder<User::CameraShakeEvent> shakes;
};

TEST_F(DamagedShakeTest, ALossShakesTheCameraOnTheUserAndAFirstHealDoesNot) {
    SetHealth(0.8f); // the first change after enabling is a heal
    EXPECT_EQ(shakes.Count(), 0u);
    SetHealth(0.6f);
    ASSERT_EQ(shakes.Count(), 1u);
    EXPECT_EQ(shakes.entries[0].target, userEntity);
    EXPECT_FLOAT_EQ(shakes.entries[0].event.CameraShakeEffectSettings.Duration, 0.3f);
    EXPECT_FLOAT_EQ(shakes.entries[0].event.CameraShakeEffectSettings.IntensityMultiplier, 0.5f);
    // Setting the same health again is no loss, so the count stays.
    SetHealth(0.6f);
    EXPECT_EQ(shakes.Count(), 1u);
}

TEST_F(DamagedShakeTest, EnablingAgainStartsFromTheCurrentHealthAndListensOnce) {
    shake->SetEnabled(false);
    SetHealth(0.2f); // unheard while off
    shake->SetEnabled(true);
    shake->SetEnabled(false);
    shake->SetEnabled(true);
    // Up from 0.2, so a heal; measured from the 0.5 before the component was switched off it would
    // look like a loss.
    SetHealth(0.3f);
    EXPECT_EQ(shakes.Count(), 0u);
    SetHealth(0.1f);
    EXPECT_EQ(shakes.Count(), 1u);
}

} // namespace
} // namespace Verrin::WildWeave::Damage
