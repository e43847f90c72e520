// The user's death and revival, the death message and the restart of the level, on a user entity in a
// stepped frame loop with a real mixer and tweens.
#include <gtest/gtest.h>

#include "engine/audio/AudioMixer.h"
#include "engine/input/XRManager.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "game/concepts/components/DisableUserInputComponent.h"
#include "game/concepts/components/MuteUserComponent.h"
#include "game/concepts/events/SetUserInputEvent.h"
#include "game/damage/DamageVignetteEffect.h"
#include "game/damage/RestartDungeonOnUserDeath.h"
#include "game/damage/UserDamagedCameraShake.h"
#include "game/damage/types/EntityDamageExtensions.h"
#include "game/damage/UserDeathMessage.h"
#include "game/damage/UserDeathTransitionFinishedEvent.h"
#include "game/damage/UserOnDeathEffect.h"
#include "game/damage/tests/DamageTestSupport.h"
#include "game/dungeon/RestartDungeonLevelEvent.h"
#include "game/magic/ClearMagicEvent.h"
#include "game/magic/MagicBlockerComponent.h"
#include "game/user/CameraShakeEvent.h"
#include "game/user/ToggleUserInputEventHandler.h"
#include "packages/audio/AudioAssetCollection.h"
#include "packages/audio/AudioClipAsset.h"
#include "packages/common/timing/VerrinTime.h"
#include "packages/entities-spawning/EntitySpawnedEvent.h"

namespace Verrin::WildWeave::Damage {
namespace {

using Engine::RenderSettings;
using ::Verrin::Entities::Entity;

class UserDeathTest : public Tests::DamageScene {
protected:
    void SetUp() override {
        DamageScene::SetUp();
        Engine::TweenManager::KillAll();
        RenderSettings::Reset();
        RenderSettings::SetFogStartDistance(10.0f);
        RenderSettings::SetFogEndDistance(100.0f);
        RenderSettings::SetFogColor(Engine::Color(0.5f, 0.6f, 0.7f, 1.0f));
        LoadUser();

        timeScale = std::make_shared<TimeScale>();
        container->Bind<TimeScale>().FromInstance(timeScale);
        // Stands in for the flow: the game's time scale drives the engine clock, so dying slows game
        // time for real and what the death does on its own clock must run in real time.
        timeScale->SubscribeScaleChangedEvent(ScaleChangedEventHandler::FromLambda(
            this, [](TimeScale& scale) { Engine::Time::SetTimeScale(scale.Scale()); }));

        mixer = Engine::AudioMixer::Create("Game");
        mixer->ExposeParameter("MasterVolume", mixer->masterGroup()->volumeParameter());
        mixer->AddSnapshot(UserOnDeathEffect::DeathSnapshotName)
            ->SetParameter(mixer->masterGroup()->volumeParameter(), -20.0f);
        mixer->SetUpdateMode(Engine::AudioMixerUpdateMode::UnscaledTime);

        messageScreen = Engine::SceneObject::Create("Death Message");
        messageScreen->SetActive(false);
        sprite = messageScreen->AddComponent<Engine::SpriteRenderer>();
        sprite->SetSize({0.5f, 0.25f});
        message = messageScreen->AddComponent<UserDeathMessage>();
        container->Inject(*message);

        deathAudio = new Audio::AudioClipAsset("Death");
        laughs = Audio::AudioAssetCollection::CreateInstance({});

        death = AddInjected<UserOnDeathEffect>();
        death->SetMessageScreen(messageScreen);
        death->SetAudioMixer(mixer);
        death->SetDeathAudio(deathAudio, laughs, 0.5f);
        Wake();
        Engine::SceneObject::Create("Restart")->AddComponent<RestartDungeonOnUserDeath>();
        SetHealth(1.0f);
    }
    void TearDown() override {
        Engine::TweenManager::KillAll();
        RenderSettings::Reset();
        DamageScene::TearDown();
        Engine::Object::DestroyImmediate(mixer);
    }

    float MasterVolume() const { return mixer->GetParameterValue(mixer->masterGroup()->volumeParameter()); }
    int SoundsSpawned() const {
        int n = 0;
        for (const auto& e : spawns.entries)
            if (e.source.IsNull()) ++n;
        return n;
    }

    std::shared_ptr<TimeScale> timeScale;
    Engine::AudioMixer* mixer = nullptr;
    Engine::SceneObject* messageScreen = nullptr;
    Engine::SpriteRenderer* sprite = nullptr;
    UserDeathMessage* message = nullptr;
    Audio::AudioClipAsset* deathAudio = nullptr;
    Audio::AudioAssetCollection* laughs = nullptr;
    UserOnDeathEffect* death = nullptr;
    Tests::EventRecorder<::WildWeave::SetUserInputEvent> inputs;
    Tests::EventRecorder<::WildWeave::ClearMagicEvent> clears;
    Tests::EventRecorder<::WildWeave::RestartDungeonLevelEvent> restarts;
    Tests::EventRecorder<UserDeathTransitionFinishedEvent> finished;
    Tests::EventRecorder<::Verrin::Entities::Spawning::EntitySpawnedEvent> spawns;
};

// A death in a dungeon, step by step.
TEST_F(UserDeathTest, DeathBlocksTheUserClosesTheSceneInAndRestartsTheLevel) {
    SetHealth(0.0f);
    EXPECT_TRUE(death->WasKilled());
    EXPECT_TRUE(userEntity.Has<::WildWeave::MagicBlockerComponent>());
    EXPECT_TRUE(userEntity.Has<::WildWeave::MuteUserComponent>());
    EXPECT_EQ(clears.Count(), 1u);
    ASSERT_EQ(inputs.Count(), 1u);
    EXPECT_FALSE(inputs.entries[0].event.InputEnabled);
    EXPECT_TRUE(messageScreen->activeSelf());
    EXPECT_EQ(SoundsSpawned(), 1); // the death sound

    Frames(26); // just over 0.5 s: the laugh, the mixer in its death snapshot
    EXPECT_EQ(SoundsSpawned(), 2);
    EXPECT_NEAR(MasterVolume(), -20.0f, 1e-3f);
    Frames(100); // past 2.5 s: fog and time at their ends
    EXPECT_NEAR(RenderSettings::fogEndDistance(), 0.8f, 1e-4f);
    EXPECT_NEAR(RenderSettings::fogStartDistance(), 0.0f, 1e-4f);
    EXPECT_EQ(RenderSettings::fogColor(), Engine::Color(0, 0, 0, 0));
    EXPECT_NEAR(timeScale->Scale(), 0.001f, 1e-6f);
    EXPECT_EQ(finished.Count(), 0u);

    Frames(102); // past 4.5 s: the message has been shown and the level restarts
    // 2 m ahead of the head, then drawn 0.4 m back towards the user while it faded in.
    EXPECT_NEAR(messageScreen->transform().position().z, 1.6f, 1e-3f);
    EXPECT_NEAR(messageScreen->transform().position().y, 1.6f, 1e-3f);
    EXPECT_FLOAT_EQ(sprite->color().a, 1.0f);
    EXPECT_EQ(sprite->size(), Engine::Vector2(0.5f, 0.25f));
    EXPECT_EQ(finished.Count(), 1u);
    EXPECT_EQ(restarts.Count(), 1u);
}

TEST_F(UserDeathTest, ASecondDeathChangesNothingAndARevivalGivesInputAndSoundBack) {
    SetHealth(0.0f);
    Frames(30);
    ::WildWeave::HealthComponentExtensions::SetHealth(userEntity, 1.0f);
    userEntity.Event(::WildWeave::EntityKilledEvent{}).Invoke(); // again, while dead
    EXPECT_EQ(clears.Count(), 1u);
    EXPECT_EQ(inputs.Count(), 1u);

    ::WildWeave::HealthComponentExtensions::Revive(userEntity);
    EXPECT_FALSE(death->WasKilled());
    EXPECT_FALSE(userEntity.Has<::WildWeave::MagicBlockerComponent>());
    EXPECT_FALSE(userEntity.Has<::WildWeave::MuteUserComponent>());
    EXPECT_FLOAT_EQ(RenderSettings::fogEndDistance(), 100.0f);
    EXPECT_FLOAT_EQ(RenderSettings::fogStartDistance(), 10.0f);
    EXPECT_EQ(RenderSettings::fogColor(), Engine::Color(0.5f, 0.6f, 0.7f, 1.0f));
    EXPECT_FLOAT_EQ(timeScale->Scale(), 1.0f);
    EXPECT_FALSE(timeScale->IsOverriding());
    EXPECT_FALSE(messageScreen->activeSelf());
    ASSERT_EQ(inputs.Count(), 2u);
    EXPECT_TRUE(inputs.entries[1].event.InputEnabled);

    // The fade that was still running does not darken the living scene again, and the mixer
    // returns to its start snapshot.
    Frames(100);
    EXPECT_FLOAT_EQ(RenderSettings::fogEndDistance(), 100.0f);
    EXPECT_FLOAT_EQ(timeScale->Scale(), 1.0f);
    EXPECT_NEAR(MasterVolume(), 0.0f, 1e-3f);
    EXPECT_EQ(restarts.Count(), 0u);

    // And a later death runs again.
    SetHealth(0.0f);
    EXPECT_TRUE(death->WasKilled());
    EXPECT_EQ(clears.Count(), 2u);
}

TEST_F(UserDeathTest, DisablingMidDeathStopsTheFadeWhereItIsAndRestoresTheScene) {
    SetHealth(0.0f);
    Frames(50); // 1 s of 2.5
    const float fogMidway = RenderSettings::fogEndDistance();
    ASSERT_LT(fogMidway, 100.0f);
    ASSERT_GT(fogMidway, 0.8f);
    death->SetEnabled(false);
    EXPECT_FLOAT_EQ(RenderSettings::fogEndDistance(), 100.0f);
    EXPECT_FLOAT_EQ(timeScale->Scale(), 1.0f);
    EXPECT_FALSE(messageScreen->activeSelf());
    Frames(100);
    EXPECT_FLOAT_EQ(RenderSettings::fogEndDistance(), 100.0f);
    EXPECT_FLOAT_EQ(timeScale->Scale(), 1.0f);
    // The killed flag and the blocks stay.
    EXPECT_TRUE(death->WasKilled());
    EXPECT_TRUE(userEntity.Has<::WildWeave::MagicBlockerComponent>());
    EXPECT_EQ(finished.Count(), 0u);
}

TEST_F(UserDeathTest, TheDeathMessageWaitsThroughPausesAndScalesWithTheUserEachTimeFromItsOwnSize) {
    timeScale->SetScale(0.001f); // as after a death: the message keeps real time
    user->SetScale(2.0f);
    messageScreen->SetActive(true);
    EXPECT_EQ(sprite->size(), Engine::Vector2(1.0f, 0.5f));
    EXPECT_FLOAT_EQ(sprite->color().a, 0.0f);
    Common::VerrinTime::SetPause(true);
    Frames(200);
    EXPECT_EQ(finished.Count(), 0u);
    Common::VerrinTime::SetPause(false);
    Frames(76); // 1.5 s: placed 2 m x scale 2 ahead of the head
    EXPECT_NEAR(messageScreen->transform().position().z, 4.0f, 0.05f);
    messageScreen->SetActive(false);
    messageScreen->SetActive(true);
    EXPECT_EQ(sprite->size(), Engine::Vector2(1.0f, 0.5f));
    Frames(230);
    EXPECT_EQ(finished.Count(), 1u);
}

// The user's object goes mid-death (a scene change): its tweens, routines and listeners go with it,
// and the scene is put back.
TEST_F(UserDeathTest, DestroyingTheUserMidDeathLeavesNothingRunning) {
    SetHealth(0.0f);
    Frames(10);
    ASSERT_GT(Engine::TweenManager::ActiveCount(), 0);
    Engine::Object::Destroy(userObject);
    Frames(1);
    EXPECT_EQ(Engine::TweenManager::ActiveCount(), 0);
    Frames(200);
    EXPECT_FLOAT_EQ(RenderSettings::fogEndDistance(), 100.0f);
    EXPECT_FLOAT_EQ(timeScale->Scale(), 1.0f);
    EXPECT_FALSE(messageScreen->activeSelf());
    EXPECT_EQ(SoundsSpawned(), 1); // the laugh went with its host
    EXPECT_EQ(finished.Count(), 0u);
}

// A head looking down: in the headset the message stands level ahead of the head, on a flat screen
// along the view; either way it faces along that direction and ends 0.2 of its distance nearer.
TEST_F(UserDeathTest, TheDeathMessageIsPlacedLevelInTheHeadsetAndAlongTheViewOtherwise) {
    head->transform().SetLocalRotation(Engine::Quaternion::Euler(30, 0, 0));
    const Engine::Vector3 headPosition = head->transform().position();
    for (bool vr : {true, false}) {
        SCOPED_TRACE(vr ? "headset" : "flat screen");
        Engine::XRManager::Reset();
        if (vr) {
            Engine::XRManager::AddLoader("Headset Loader");
            Engine::XRManager::InitializeLoader();
        }
        ASSERT_EQ(user->IsVR(), vr);
        Engine::Vector3 direction = head->transform().forward();
        if (vr) direction.y = 0.0f;
        direction = direction.normalized();
        messageScreen->SetActive(true);
        Frames(180); // past the delay and the fade-in
        const Engine::Vector3 expected = headPosition + direction * (2.0f * 0.8f);
        EXPECT_NEAR((messageScreen->transform().position() - expected).magnitude(), 0.0f, 1e-3f);
        EXPECT_NEAR(Engine::Vector3::Dot(messageScreen->transform().forward(), direction), 1.0f, 1e-4f);
        messageScreen->SetActive(false);
    }
    Engine::XRManager::Reset();
}

} // namespace
} // namespace Verrin::WildWeave::Damage

namespace Verrin::WildWeave::Damage {
namespace {

// A component added under the user's entity object, wired and given its services before it wakes.
template <class T>
T* AddUnderUser(Engine::SceneObject* userObject, Engine::DI::DiContainer& container, const char* name) {
    Engine::SceneObject* object = Engine::SceneObject::Create(name, &userObject->transform());
    object->SetActive(false);
    T* component = object->AddComponent<T>();
    container.Inject(*component);
    object->SetActive(true);
    return component;
}

// The user takes hits, dies and is revived: the vignette and the shake follow the losses, the death
// blocks input and changes the sound, the revival gives both back.
TEST_F(UserDeathTest, TheUserIsHurtDiesAndIsRevivedWithInputAndSoundRestored) {
    container->Bind<WildWeave::Entities::UserEntity>().FromInstance(WildWeave::Entities::UserEntity(userEntity));
    container->Bind<Entity>().FromInstance(userEntity);
    auto* vignette = AddUnderUser<DamageVignetteEffect>(userObject, *container, "Vignette");
    vignette->SetDamageRange(Common::CurvedRange(0.0f, 1.0f));
    AddUnderUser<UserDamagedCameraShake>(userObject, *container, "Shake");
    AddUnderUser<User::ToggleUserInputEventHandler>(userObject, *container, "Input");
    Tests::EventRecorder<User::CameraShakeEvent> shakes;
    // Stands in for the health system: a hit takes its amount off the user's health.
    ::Verrin::Entities::Events::EntityEventListenerDelegateExtensions::SubscribeTo<::WildWeave::EntityDamagedEvent>(
        userEntity, Engine::Delegate<void(::WildWeave::EntityDamagedEvent&, Entity)>::FromLambda(
                        this, [](::WildWeave::EntityDamagedEvent& e, Entity target) {
                            const float health = target.Get<::WildWeave::HealthComponent>().Current();
                            ::WildWeave::HealthComponentExtensions::SetHealth(target, health - e.InflictedDamage.Amount());
                        }));
    const Entity enemy = Entity::CreateEmpty();
    Frames(1);

    ::WildWeave::EntityDamageExtensions::DirectDamage(enemy, userEntity, 0.4f, ::WildWeave::DamageType::Fire);
    EXPECT_NEAR(userEntity.Get<::WildWeave::HealthComponent>().Current(), 0.6f, 1e-5f);
    EXPECT_EQ(shakes.Count(), 1u);
    Frames(1);
    EXPECT_NEAR(Rendering::EyeVignette::ClosedAmount(), 0.4f * 0.4f, 1e-4f);
    EXPECT_FALSE(death->WasKilled());
    EXPECT_FALSE(userEntity.Has<::WildWeave::DisableUserInputComponent>());

    ::WildWeave::EntityDamageExtensions::DirectDamage(enemy, userEntity, 0.9f, ::WildWeave::DamageType::Kinetic);
    EXPECT_EQ(shakes.Count(), 2u);
    EXPECT_TRUE(death->WasKilled());
    EXPECT_TRUE(userEntity.Has<::WildWeave::DisableUserInputComponent>());
    Frames(30);
    EXPECT_NEAR(MasterVolume(), -20.0f, 1e-3f);

    ::WildWeave::HealthComponentExtensions::Revive(userEntity);
    EXPECT_FALSE(death->WasKilled());
    EXPECT_FALSE(userEntity.Has<::WildWeave::DisableUserInputComponent>());
    EXPECT_EQ(shakes.Count(), 2u); // a heal
    Frames(30);
    EXPECT_NEAR(MasterVolume(), 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(RenderSettings::fogEndDistance(), 100.0f);
    EXPECT_FLOAT_EQ(timeScale->Scale(), 1.0f);
    EXPECT_EQ(restarts.Count(), 0u);
}

} // namespace
} // namespace Verrin::WildWeave::Damage
