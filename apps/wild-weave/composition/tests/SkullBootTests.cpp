// The skull in the tower as the runner composes it: placed by the main scene with its voice settings,
// the game manager's reference to it, and a line spoken through a spoken sound entity from the request
// to its end; typed small talk answered with a line of the shipped reactions.
#include <gtest/gtest.h>

#include "GameBoot.h"
#include "apps/wild-weave/composition/PlayReport.h"
#include "apps/wild-weave/composition/MainScene.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Delegate.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "game/entities/AudioClipComponentExtensions.h"
#include "game/entities/AudioClipEntityContext.h"
#include "game/entities/EntitySpeechEvents.h"
#include "game/skull/Skull.h"
#include "game/tower/GameManager.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"
#include "packages/snippets/LipSync.h"
#include "packages/speech/VoiceUserComponents.h"

namespace SkullBootTests {

namespace {

using Verrin::Entities::Entity;

int& Stops() {
    static int stops = 0;
    return stops;
}
void OnStopped(WildWeave::EntityStoppedSpeakingEvent&) { ++Stops(); }

class SkullBootTest : public GameTest::GameBoot {};

TEST_F(SkullBootTest, TheTowersSkullSpeaksASpokenSoundEntityAfterItsDelayAndStopsWhenInterrupted) {
    Boot(false);
    const auto skulls = Engine::SceneManager::FindObjectsOfType<WildWeave::Skull>();
    ASSERT_EQ(skulls.size(), 1u);
    WildWeave::Skull* skull = skulls.front();
    EXPECT_EQ(skull->sceneObject().name(), "Bonewick");
    ASSERT_NE(WildWeave::GameManager::Instance(), nullptr);
    EXPECT_EQ(WildWeave::Skull::Of(WildWeave::GameManager::Instance()->referenceManager()), skull);
    Engine::AudioSource* voice = skull->MainAudioSource();
    ASSERT_NE(voice, nullptr);
    EXPECT_FLOAT_EQ(voice->maxDistance(), 12.0f) << "the scene's voice settings";
    EXPECT_FLOAT_EQ(voice->minDistance(), 0.5f);
    auto* lipSync = skull->sceneObject().GetComponent<Verrin::Snippets::LipSync>();
    ASSERT_NE(lipSync, nullptr);
    EXPECT_EQ(lipSync->JointCount(), 1);
    const Entity bonewick = skull->entity();
    ASSERT_FALSE(bonewick.IsNull());
    Verrin::Entities::Events::EntityEventListenerDelegateExtensions::SubscribeTo<WildWeave::EntityStoppedSpeakingEvent>(
        bonewick, Engine::Delegate<void(WildWeave::EntityStoppedSpeakingEvent&)>::From(&OnStopped));

    Engine::AudioClip* hello = Engine::AudioClip::Create("Bonewick Hello", 3 * 44100, 1, 44100);
    const Entity sound =
        WildWeave::AudioClipComponentExtensions::AsNewEntity(hello, Verrin::Audio::AudioGroup::SFX, nullptr).SpokenBy(bonewick).Entity;
    EXPECT_TRUE(bonewick.Has<Verrin::Speech::IsSpeakingComponent>());
    EXPECT_FALSE(skull->IsTalking());
    For(0.2f);
    EXPECT_TRUE(skull->IsTalking());
    EXPECT_EQ(skull->CurrentClip(), hello);
    EXPECT_TRUE(voice->isPlaying());
    EXPECT_EQ(bonewick.Get<WildWeave::LastSpokenAudioClipComponent>().Clip.Get(), hello);
    EXPECT_EQ(sound.GetValue<Engine::Handle<Engine::AudioSource>>().Get(), voice) << "the sound entity acts on the voice";

    Verrin::Entities::Events::EntityEvents::Invoke(WildWeave::EntitySpeechInterruptedEvent{}, bonewick, Entity::Null);
    EXPECT_FALSE(skull->IsTalking());
    EXPECT_FALSE(voice->isPlaying());
    EXPECT_FALSE(bonewick.Has<Verrin::Speech::IsSpeakingComponent>());
    EXPECT_EQ(Stops(), 1);
}

TEST_F(SkullBootTest, TypedSmallTalkMakesTheSkullStartALineOfItsShippedAnswers) {
    Boot(false);
    const auto skulls = Engine::SceneManager::FindObjectsOfType<WildWeave::Skull>();
    ASSERT_EQ(skulls.size(), 1u);
    WildWeave::Skull* skull = skulls.front();
    const Entity bonewick = skull->entity();
    ASSERT_FALSE(bonewick.IsNull());
    WildWeave::PlayReport report;
    report.Poll(); // the voice ring's consent dialog, opened as the scene started

    report.Type("hello");
    For(0.2f);
    ASSERT_TRUE(skull->IsTalking());
    ASSERT_TRUE(bonewick.Has<WildWeave::LastSpokenAudioClipComponent>());
    const std::string greeting = bonewick.Get<WildWeave::LastSpokenAudioClipComponent>().Clip.Get()->name();
    EXPECT_TRUE(greeting == "Bonewick Hello" || greeting == "Bonewick Greetings Wizard" || greeting == "Bonewick Oh Hi") << greeting;

    report.Type("what is your name");
    For(0.2f);
    ASSERT_TRUE(skull->IsTalking());
    const std::string name = skull->CurrentClip()->name();
    EXPECT_TRUE(name == "Bonewick My Name" || name == "Bonewick Still Bonewick") << name;
}

} // namespace

} // namespace SkullBootTests
