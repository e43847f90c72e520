// The skull in the tower as the runner composes it: placed by the main scene with its voice settings,
// the game manager's reference to it, and a line spoken through a spoken sound entity from the request
// to its end; typed small talk answered with a line of the shipped reactions; its remarks when the
// player picks it up and holds it, and its body at pause.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameBoot.h"
#include "apps/wild-weave/composition/PlayReport.h"
#include "apps/wild-weave/composition/MainScene.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Delegate.h"
#include "engine/physics/RigidBody.h"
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
#include "game/concepts/events/PauseToggleEvent.h"
#include "packages/common/types/Hand.h"
#include "packages/interaction/grabbing/UserGrabHandler.h"
#include "packages/interaction/interactables/Grabbable.h"
#include "packages/snippets/LipSync.h"
#include "packages/speech/VoiceUserComponents.h"

namespace SkullBootTests {

namespace {

using Verrin::Entities::Entity;

// A free function holding a static, because OnStopped is handed to the delegate by its address and
// has no fixture to write to. Nothing sets the count back, so the exact 1 expected at the end of
// the speaking test counts from the start of the process.
int& Stops() {
    static int stops = 0;
    return stops;
}
void OnStopped(WildWeave::EntityStoppedSpeakingEvent&) { ++Stops(); }

class SkullBootTest : public GameTest::GameBoot {};

// The booted tower's skull with every line it starts recorded by clip name, and the player's right
// hand to pick it up with.
class SkullHandlingTest : public SkullBootTest {
protected:
    // A failed assertion here leaves SetUp and keeps the test body from running, so the tests can
    // use the pointers without checking them again.
    void SetUp() override {
        SkullBootTest::SetUp();
        Boot(false);
        const auto skulls = Engine::SceneManager::FindObjectsOfType<WildWeave::Skull>();
        ASSERT_EQ(skulls.size(), 1u);
        skull = skulls.front();
        bonewick = skull->entity();
        grabbable = skull->sceneObject().GetComponent<Verrin::Interaction::Interactables::Grabbable>();
        body = skull->sceneObject().GetComponent<Engine::RigidBody>();
        ASSERT_NE(grabbable, nullptr);
        ASSERT_NE(body, nullptr);
        hand = Scene().Resolve<Verrin::Interaction::Handlers::UserGrabHandler>(Verrin::Common::Hand::Right);
        // A new player is welcomed three seconds in; that line is cut short so the voice is free.
        For(3.3f);
        skull->stopTalking();
        // Listening starts only after the welcome has been cut short. The tests therefore begin
        // with no recorded lines and can treat lines[0] as the first one they caused.
        skull->LineStarted().Add(WildWeave::Skull::LineEvent::DelegateType::FromLambda(
            this, [this](Engine::AudioClip* clip, std::string_view) { lines.push_back(clip->name()); }));
    }
    // The player's right hand takes the skull, and lets it go.
    void PickUp() {
        // The grab is forced on the handler, then one frame is played before its effect is
        // checked. A fatal failure in this helper returns from the helper alone; the calling test
        // goes on.
        hand->ForceStartGrab(*grabbable);
        Frame();
        ASSERT_TRUE(grabbable->IsGrabbed());
    }
    void LetGo() {
        hand->ForceStopGrab();
        Frame();
        ASSERT_FALSE(grabbable->IsGrabbed());
    }
    // Searching backwards from position 0 can match at the very start and nowhere else, so this is
    // a prefix test. A name shorter than the prefix gives npos and so false.
    static bool Begins(const std::string& name, const char* prefix) { return name.rfind(prefix, 0) == 0; }

    WildWeave::Skull* skull = nullptr;
    Entity bonewick;
    Verrin::Interaction::Interactables::Grabbable* grabbable = nullptr;
    Engine::RigidBody* body = nullptr;
    std::shared_ptr<Verrin::Interaction::Handlers::UserGrabHandler> hand;
    // Clip names in the order the lines started. The size serves as the number of lines spoken so
    // far, so a refused line shows as an unchanged size.
    std::vector<std::string> lines;
};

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
    // Subscribed before the line is requested, so every stop from the request to the interruption
    // is counted.
    Verrin::Entities::Events::EntityEventListenerDelegateExtensions::SubscribeTo<WildWeave::EntityStoppedSpeakingEvent>(
        bonewick, Engine::Delegate<void(WildWeave::EntityStoppedSpeakingEvent&)>::From(&OnStopped));

    // 3 * 44100 samples in one channel at 44100 Hz last 3 s. The clip is still running when it is
    // interrupted about 0.2 s later, so the silence checked then can't come from the clip's own
    // end.
    Engine::AudioClip* hello = Engine::AudioClip::Create("Bonewick Hello", 3 * 44100, 1, 44100);
    const Entity sound =
        WildWeave::AudioClipComponentExtensions::AsNewEntity(hello, Verrin::Audio::AudioGroup::SFX, nullptr).SpokenBy(bonewick).Entity;
    // The two states differ during the start delay: the entity is marked as speaking as soon as
    // the sound is requested, while the skull talks only once its voice plays.
    EXPECT_TRUE(bonewick.Has<Verrin::Speech::IsSpeakingComponent>());
    EXPECT_FALSE(skull->IsTalking());
    For(0.2f);
    EXPECT_TRUE(skull->IsTalking());
    EXPECT_EQ(skull->CurrentClip(), hello);
    EXPECT_TRUE(voice->isPlaying());
    EXPECT_EQ(bonewick.Get<WildWeave::LastSpokenAudioClipComponent>().Clip.Get(), hello);
    // The sound entity refers to the skull's own audio source instead of one made for it, so
    // acting on the sound acts on the skull's voice.
    EXPECT_EQ(sound.GetValue<Engine::Handle<Engine::AudioSource>>().Get(), voice) << "the sound entity acts on the voice";

    // No frame is played between this call and the checks, so the interruption has to silence the
    // voice, clear the speaking mark and raise the stop event, exactly once, before Invoke
    // returns.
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
    // The clip is read from the entity's last spoken component here and from the skull itself for
    // the second answer, which covers both ways of asking what was said. Several names are
    // accepted because the test doesn't fix which answer is picked.
    const std::string greeting = bonewick.Get<WildWeave::LastSpokenAudioClipComponent>().Clip.Get()->name();
    EXPECT_TRUE(greeting == "Bonewick Hello" || greeting == "Bonewick Greetings Wizard" || greeting == "Bonewick Oh Hi") << greeting;

    // Nothing ends the greeting first, so the answer to this must be the current clip 0.2 s later,
    // whatever is left of the greeting.
    report.Type("what is your name");
    For(0.2f);
    ASSERT_TRUE(skull->IsTalking());
    const std::string name = skull->CurrentClip()->name();
    EXPECT_TRUE(name == "Bonewick My Name" || name == "Bonewick Still Bonewick") << name;
}

TEST_F(SkullHandlingTest, PickedUpTwiceWithinTwoSecondsItSaysOnePickupLine_HeldItComplainsOnceAfterTwoToTwoAndAHalfSeconds) {
    PickUp();
    For(0.2f);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(Begins(lines[0], "Bonewick Pickup")) << lines[0];
    LetGo();
    For(1.7f); // the pickup line is over, but the release was less than 2 s ago
    // Shows that the voice is free, so the silence after the next pickup comes from the 2 s rule
    // and not from a line still playing.
    ASSERT_FALSE(skull->IsTalking());
    PickUp();
    // Held past 2.5 s, the latest moment for a complaint, so one that was due would have been
    // recorded.
    For(3.0f);
    EXPECT_EQ(lines.size(), 1u) << "a grab inside 2 s of the release is ignored, and no complaint is due";
    LetGo();

    // 2.1 s after the latest release is outside the 2 s window, so this grab counts in full.
    For(2.1f);
    PickUp();
    // Stops just short of 2.0 s: exactly two lines here means the pickup line came and the
    // complaint did not come early.
    For(1.9f);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(Begins(lines[1], "Bonewick Pickup")) << lines[1];
    For(0.8f); // 2.0 .. 2.7 s after the pickup, with the start delay
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(Begins(lines[2], "Bonewick Complaint")) << lines[2];
    For(6.0f);
    EXPECT_EQ(lines.size(), 3u) << "one complaint per grab";
    LetGo();
}

TEST_F(SkullHandlingTest, APickupEndsALightSleepButNotADeepOne) {
    // True marks the deep sleep, which a pickup must leave in place; false, used further down,
    // marks the light one.
    bonewick.AddOrReplace(WildWeave::IsSleepingComponent{true});
    PickUp();
    For(0.2f);
    EXPECT_TRUE(bonewick.Has<WildWeave::IsSleepingComponent>()) << "a deep sleep stays";
    EXPECT_TRUE(lines.empty()) << "the sleeping skull's pickup line is refused";
    LetGo();

    // The component from the first half is still on the entity, so it is replaced, not added.
    bonewick.AddOrReplace(WildWeave::IsSleepingComponent{false});
    // Without this wait the grab would fall within 2 s of the last release and be ignored, and the
    // skull would not wake.
    For(2.1f);
    PickUp();
    EXPECT_FALSE(bonewick.Has<WildWeave::IsSleepingComponent>());
    For(0.2f);
    EXPECT_EQ(lines.size(), 1u) << "woken, it says its pickup line";
    LetGo();
}

TEST_F(SkullHandlingTest, ItsBodySleepsWhileTheGameIsPausedAndWakesOnResume) {
    using Verrin::Entities::Events::EntityEvents;
    // Raised with null for both entities, so the pause is addressed to no particular object. The
    // body is checked with no frame in between: it must already sleep when Invoke returns, and the
    // same goes for waking.
    EntityEvents::Invoke(WildWeave::PauseToggleEvent{true}, Entity::Null, Entity::Null);
    EXPECT_TRUE(body->IsSleeping());
    EntityEvents::Invoke(WildWeave::PauseToggleEvent{false}, Entity::Null, Entity::Null);
    EXPECT_FALSE(body->IsSleeping());
}

} // namespace

} // namespace SkullBootTests
