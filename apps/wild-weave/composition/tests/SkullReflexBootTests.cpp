// The tower's skull's reflexes as the runner composes it: hits that add up wake it, a deep sleep holds,
// the player's speech cuts off its line unless the line is protected, and a rewind switches its voice.
#include <gtest/gtest.h>

#include "GameBoot.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioMixerSnapshot.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "game/damage/types/EntityDamagedEvent.h"
#include "game/entities/EntitySpeechEvents.h"
#include "game/skull/BonewickInterruptWhenUserSpeaks.h"
#include "game/skull/BonewickPlaybackEffectHandler.h"
#include "game/skull/DamageWakeUpHandler.h"
#include "game/skull/Skull.h"
#include "packages/common/assets/AssetRegistry.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEventInvokeBuilder.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/speech/SpeechEvents.h"

namespace SkullReflexBootTests {

namespace {

using Verrin::Entities::Entity;

// Each test boots the scene, fetches its one skull and asserts that the reflex under test sits on
// the skull's scene object. It then drives that reflex through the skull's entity or a global
// speech event. Apart from the one second between two hits, no frames run after the boot, so the
// expectations hold only if the reflexes answer within the call that raises the event or changes
// the component.
class SkullReflexBootTest : public GameTest::GameBoot {
protected:
    // Null when the scene holds no skull or more than one, so the callers' ASSERT_NE stops the
    // test before the pointer is used. Call it after Boot, which brings the skull into the scene.
    WildWeave::Skull* TheSkull() {
        const auto skulls = Engine::SceneManager::FindObjectsOfType<WildWeave::Skull>();
        return skulls.size() == 1 ? skulls.front() : nullptr;
    }
    static void Hit(Entity skull, float amount) {
        skull.Event(WildWeave::EntityDamagedEvent(WildWeave::DamageType::Kinetic, amount)).Invoke();
    }
};

TEST_F(SkullReflexBootTest, HitsThatAddUpWakeTheTowersSkullButNotFromADeepSleep) {
    Boot(false);
    WildWeave::Skull* skull = TheSkull();
    ASSERT_NE(skull, nullptr);
    ASSERT_NE(skull->sceneObject().GetComponent<WildWeave::DamageWakeUpHandler>(), nullptr);
    const Entity bonewick = skull->entity();

    // The flag is DeepSleep: false here is the light sleep that damage can end.
    bonewick.Set(WildWeave::IsSleepingComponent{false});
    Hit(bonewick, 0.6f);
    For(1.0f);
    // Undrained, 0.6 and 0.6 would make 1.2, the sum that wakes it two lines below. Still sleeping
    // here shows that the second in between took enough away.
    Hit(bonewick, 0.6f);
    EXPECT_TRUE(bonewick.Has<WildWeave::IsSleepingComponent>()) << "the first hit drained away";
    // No frame runs since the previous hit, so nothing drains and the two count in full.
    Hit(bonewick, 0.6f);
    EXPECT_FALSE(bonewick.Has<WildWeave::IsSleepingComponent>()) << "two quick hits of 0.6 wake it";

    // The wake-up removed the component, so it is set anew. A hit of 50 is far beyond the 1.2 that
    // ended the light sleep, which leaves the flag as the reason it sleeps on.
    bonewick.Set(WildWeave::IsSleepingComponent{true});
    Hit(bonewick, 50.0f);
    EXPECT_TRUE(bonewick.Has<WildWeave::IsSleepingComponent>());
}

TEST_F(SkullReflexBootTest, ThePlayersSpeechCutsOffTheTowersSkullUnlessItsLineIsProtected) {
    Boot(false);
    WildWeave::Skull* skull = TheSkull();
    ASSERT_NE(skull, nullptr);
    ASSERT_NE(skull->sceneObject().GetComponent<WildWeave::BonewickInterruptWhenUserSpeaks>(), nullptr);
    const Entity bonewick = skull->entity();
    // 3 * 44100 samples at 44100 per second last 3 seconds. With no frames run, the line cannot
    // end by itself, so silence below comes from the interruption.
    Engine::AudioClip* riddle = Engine::AudioClip::Create("Bonewick Riddle", 3 * 44100, 1, 44100);

    ASSERT_TRUE(skull->PlayDialog(riddle, true, false, true));
    bonewick.Add(WildWeave::SpeechCantBeInterruptedByUserComponent{});
    Verrin::Entities::Events::EntityEvents::Invoke(Verrin::Speech::UserSpeakingEvent{"is it a"});
    EXPECT_TRUE(skull->IsTalking()) << "a protected question goes on";

    // The protection is a component on the skull's entity, so removing it exposes the line already
    // playing to the same event.
    bonewick.Remove<WildWeave::SpeechCantBeInterruptedByUserComponent>();
    Verrin::Entities::Events::EntityEvents::Invoke(Verrin::Speech::UserSpeakingEvent{"is it a"});
    EXPECT_FALSE(skull->IsTalking()) << "any other line stops at once, uninterruptible or not";
    EXPECT_FALSE(skull->IsWaitingToTalk());
}

TEST_F(SkullReflexBootTest, ARewindSwitchesTheTowersSkullsVoiceSnapshotWhileTheEffectIsOn) {
    Boot(false);
    WildWeave::Skull* skull = TheSkull();
    ASSERT_NE(skull, nullptr);
    ASSERT_NE(skull->sceneObject().GetComponent<WildWeave::BonewickPlaybackEffectHandler>(), nullptr);
    auto* mixer = Verrin::Common::AssetRegistry::Find<Engine::AudioMixer>("Game Audio Mixer");
    ASSERT_NE(mixer, nullptr);
    const Entity bonewick = skull->entity();
    // Gives an empty name unless the last transition went to exactly one snapshot, so a missing or
    // blended transition fails the comparisons.
    const auto lastSnapshot = [mixer]() -> std::string {
        const auto& last = mixer->lastTransition();
        return last.snapshots.size() == 1 ? last.snapshots.front()->name() : std::string();
    };

    bonewick.Add(WildWeave::BonewickPlaybackEffectComponent{});
    EXPECT_EQ(lastSnapshot(), "Bonewick Rewind");
    bonewick.Remove<WildWeave::BonewickPlaybackEffectComponent>();
    EXPECT_EQ(lastSnapshot(), "Tower");
}

} // namespace

} // namespace SkullReflexBootTests
