// The skull's playback of recorded phrases on a real skull: which sentences it answers and which it
// leaves to the intent classifier, and that the eye colour and the reservation go with every end of a
// playback.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Resources.h"
#include "engine/di/DiContainer.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneObject.h"
#include "game/concepts/components/BonewickEyeColorComponent.h"
#include "game/concepts/features/FeatureReservations.h"
#include "game/concepts/features/FeatureType.h"
#include "game/entities/EntitySpeechEvents.h"
#include "game/skull/BonewickRecordedPhrasesPlayback.h"
#include "game/skull/Skull.h"
#include "packages/common/timing/CoroutineStarter.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/proxies/testing/SceneEntityFixture.h"
#include "packages/speech/SpeechEvents.h"
#include "packages/speech/VoiceUserComponents.h"

namespace RecordedPhrasesPlaybackTests {

namespace {

using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEvents;
using Verrin::WildWeave::Voice::IRecordedPhrases;
using Verrin::WildWeave::Voice::RecordedPhrase;
using Verrin::WildWeave::Voice::RecordedPhraseId;
using WildWeave::BonewickEyeColorComponent;
using WildWeave::BonewickRecordedPhrasesPlayback;

// A store whose phrases match a sentence when their text equals it; only the look-up is used.
class PhraseList final : public IRecordedPhrases {
public:
    // Public so that a test can add phrases, or destroy a phrase's clip, after the playback has
    // been given the store.
    std::vector<RecordedPhrase> phrases;
    // Counts the calls of TryGetRecordedPhrases, so a test can tell how often a sentence led to a
    // look-up.
    int lookUps = 0;

    std::vector<RecordedPhrase> Phrases() const override { return phrases; }
    int32_t Count() const override { return static_cast<int32_t>(phrases.size()); }
    int32_t MaximumRecordings() const override { return 20; }
    bool IsRecording() const override { return false; }
    PhraseEvent& CreatedEvent() override { return _phraseEvent; }
    PhraseEvent& UpdatedEvent() override { return _phraseEvent; }
    IdEvent& DeletedEvent() override { return _idEvent; }
    AllEvent& DeletedAllEvent() override { return _allEvent; }
    // The task-returning members hand back tasks that are already complete and carry a default
    // phrase, so nothing here waits.
    Engine::Task<RecordedPhrase> Create() override { return Engine::Task<RecordedPhrase>::FromResult({}); }
    bool TryGet(const RecordedPhraseId&, RecordedPhrase&) const override { return false; }
    Engine::Task<RecordedPhrase> SetPhrase(const RecordedPhraseId&, std::string) override {
        return Engine::Task<RecordedPhrase>::FromResult({});
    }
    Engine::Task<RecordedPhrase> StartRecording(const RecordedPhraseId&, Engine::CancellationToken) override {
        return Engine::Task<RecordedPhrase>::FromResult({});
    }
    void StopRecording(bool) override {}
    Engine::Task<RecordedPhrase> DeleteRecording(const RecordedPhraseId&) override {
        return Engine::Task<RecordedPhrase>::FromResult({});
    }
    void Delete(const RecordedPhraseId&) override {}
    void DeleteAll() override {}
    // Matches are appended to what the caller passes in, and the list is not emptied first.
    // Phrases with equal text are all returned, in store order, with or without a reaction.
    void TryGetRecordedPhrases(std::string_view text, std::vector<RecordedPhrase>& found) const override {
        // The interface makes the look-up const, so counting needs the cast. It is legal because
        // the fixture creates the store as a non-const object.
        ++const_cast<PhraseList*>(this)->lookUps;
        for (const RecordedPhrase& phrase : phrases)
            if (phrase.Phrase == text) found.push_back(phrase);
    }

private:
    PhraseEvent _phraseEvent;
    IdEvent _idEvent;
    AllEvent _allEvent;
};

// What reaches the intent classifier (During band, order 0) after the playback.
int& Classified() {
    static int count = 0;
    return count;
}
// Counts and leaves the event untouched, so the result of Say depends on the playback and not on
// this handler.
void OnClassifier(Verrin::Speech::UserFinishedSpeakingEvent&) { ++Classified(); }

const Engine::Color Eyes(0.2f, 0.9f, 1.0f, 1.0f);

class RecordedPhrasesPlaybackTest : public SceneEntityTest::SceneEntityFixture {
protected:
    void SetUp() override {
        SceneEntityFixture::SetUp();
        Verrin::Common::CoroutineStarter::Initialize(); // the skull's start delay
        // Resources are emptied here and again in TearDown, so the feature type added below does
        // not carry over between tests.
        Engine::Resources::Reset();
        Classified() = 0;
        speech = new WildWeave::FeatureType("Speech");
        Engine::Resources::Add("FeatureTypes", speech);
        WildWeave::FeatureReservations::Initialize();

        object = Node("Bonewick");
        // Kept inactive until the skull is injected and the playback has its colour, request and
        // store. Activating earlier would enable both components half set up.
        object->SetActive(false);
        skullEntity = EntityOf(object);
        auto* source = object->AddComponent<Engine::AudioSource>();
        source->SetPlayOnAwake(false);
        skull = object->AddComponent<WildWeave::Skull>();
        skull->SetMainAudioSource(source);
        skull->SetSpeechFeature(speech);
        // The settings have to be bound before the next line, because the container injects the
        // skull with what it holds at that moment.
        container->Bind<WildWeave::BonewickAudioSettings>().FromInstance(WildWeave::BonewickAudioSettings{});
        container->Inject(*skull);
        playback = object->AddComponent<BonewickRecordedPhrasesPlayback>();
        playback->_eyeColor = Eyes;
        // The playback asks for the same speech feature that the tests reserve or check, which is
        // how a foreign reservation can block it.
        playback->_reservationRequest.ReservedFeatures = std::vector<Engine::Handle<WildWeave::FeatureType>>{speech};
        playback->SetRecordedPhrases(store);
        object->SetActive(true);
        EntityEvents::Implement<Verrin::Speech::UserFinishedSpeakingEvent>(
            Engine::Delegate<void(Verrin::Speech::UserFinishedSpeakingEvent&)>::From(&OnClassifier), 0);
    }
    // The subscription is made through static calls and would outlive the fixture. It is removed
    // with a delegate to the same function that was used to add it.
    void TearDown() override {
        EntityEvents::Unimplement<Verrin::Speech::UserFinishedSpeakingEvent>(
            Engine::Delegate<void(Verrin::Speech::UserFinishedSpeakingEvent&)>::From(&OnClassifier));
        SceneEntityFixture::TearDown();
        Engine::Resources::Reset();
    }

    // A phrase with a reaction of that many seconds, or without one.
    void Phrase(const char* text, const char* reaction = nullptr, float seconds = 1.0f) {
        RecordedPhrase phrase;
        // Each phrase gets a new id, so several phrases with the same text remain separate
        // entries.
        phrase.Id = RecordedPhraseId::New();
        phrase.Phrase = text;
        // The clip has one channel at 1000 samples a second, so the length in samples is the
        // seconds times 1000: 1.0 gives 1000 samples and 5.0 gives 5000.
        if (reaction != nullptr) phrase.Reaction = Engine::AudioClip::Create(reaction, static_cast<int32_t>(seconds * 1000), 1, 1000);
        store->phrases.push_back(phrase);
    }
    // Whether the sentence was taken (consumed) by the playback.
    static bool Say(const char* sentence) {
        return EntityEvents::Invoke(Verrin::Speech::UserFinishedSpeakingEvent{sentence, Verrin::Speech::UserSpeakType::Keyboard});
    }
    static void Seconds(float seconds) {
        // Time moves in frames of 0.01 s. The small tolerance absorbs float error in the running
        // sum, so 0.2 s takes 20 frames and not a 21st when the sum lands just under 0.2.
        for (float t = 0; t < seconds - 1e-4f; t += 0.01f) Engine::FrameLoop::Step(0.01f);
    }
    bool Speaking() const { return skullEntity.Has<Verrin::Speech::IsSpeakingComponent>(); }
    // False both when there is no eye colour component and when it holds some other colour, so a
    // true result means the playback's own colour is showing.
    bool EyesOverridden() const {
        BonewickEyeColorComponent eyes;
        return skullEntity.TryGet(eyes) && eyes.Color == Eyes;
    }
    // Asks the reservation system and not the playback, so a reservation the playback forgot
    // without disposing of it would still be noticed.
    bool SpeechFree() const { return !WildWeave::FeatureReservations::IsFeatureReserved(skullEntity, speech); }
    // Nothing of a playback is left: no override, no reservation, no line.
    void ExpectEnded() const {
        EXPECT_FALSE(playback->IsPlaying());
        EXPECT_FALSE(skullEntity.Has<BonewickEyeColorComponent>()) << "the last override took the eye colour with it";
        EXPECT_EQ(playback->Reservation(), nullptr);
        EXPECT_TRUE(SpeechFree());
    }

    std::shared_ptr<Engine::DI::DiContainer> container = Engine::DI::DiContainer::Create();
    // The test and the playback share this one store, so phrases added after SetUp are found by
    // the next sentence.
    std::shared_ptr<PhraseList> store = std::make_shared<PhraseList>();
    WildWeave::FeatureType* speech = nullptr;
    Engine::SceneObject* object = nullptr;
    Entity skullEntity;
    WildWeave::Skull* skull = nullptr;
    BonewickRecordedPhrasesPlayback* playback = nullptr;
};

TEST_F(RecordedPhrasesPlaybackTest, ASentenceWithoutAPlayableReactionIsLeftToTheClassifier) {
    Phrase("hello skull");                         // no reaction
    Phrase("good night", "released reaction");
    // The phrase stays in the store and still matches its text, which is a different state from a
    // phrase that never had a reaction.
    Engine::Object::DestroyImmediate(store->phrases.back().Reaction.Get()); // its clip is gone
    struct Case {
        const char* name;
        const char* sentence;
    };
    for (const Case& c : {Case{"no phrase matches", "hello there"}, Case{"the match has no reaction", "hello skull"},
                          Case{"the match's clip was released", "good night"}}) {
        SCOPED_TRACE(c.name);
        // The count runs on through the cases, from 0 to 3, so each one is compared with its own
        // starting value.
        const int before = Classified();
        EXPECT_FALSE(Say(c.sentence));
        EXPECT_EQ(Classified(), before + 1);
        // Twenty frames give a playback that starts late the time to show itself.
        Seconds(0.2f);
        EXPECT_FALSE(Speaking());
        ExpectEnded();
    }
    EXPECT_EQ(store->lookUps, 3) << "the store is asked once a sentence";
}

TEST_F(RecordedPhrasesPlaybackTest, AMatchWithAReactionPlaysAsTheSkullsLineWithTheEyeColour_ThenEverythingIsGivenBack) {
    Phrase("hello skull");
    Phrase("hello skull", "hello reaction", 1.0f);
    Phrase("hello skull");
    // Two of the three matches have no reaction and stand on either side of the one that does.
    // Repeating the sentence shows that the choice does not fall on them, and that each ending
    // leaves the skull ready to play again.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(Say("hello skull")) << "consumed: not a command";
        EXPECT_EQ(Classified(), 0);
        EXPECT_TRUE(playback->IsPlaying());
        EXPECT_TRUE(Speaking());
        EXPECT_TRUE(EyesOverridden());
        ASSERT_NE(playback->Reservation(), nullptr);
        EXPECT_FALSE(SpeechFree());
        // The line, the eye colour and the reservation are there at once, but the clip is checked
        // only after 0.2 s, when the skull's start delay is over.
        Seconds(0.2f);
        ASSERT_NE(skull->CurrentClip(), nullptr);
        EXPECT_EQ(skull->CurrentClip()->name(), "hello reaction") << "the only match with a reaction, every time";
        EXPECT_TRUE(EyesOverridden());
        // Together with the 0.2 s above this makes 1.2 s, enough for the start delay and the whole
        // 1 s clip.
        Seconds(1.0f);
        EXPECT_FALSE(Speaking());
        ExpectEnded();
    }
}

TEST_F(RecordedPhrasesPlaybackTest, WhenTheFeaturesAreTakenTheSentenceGoesOnToTheClassifier) {
    Phrase("hello skull", "hello reaction");
    std::shared_ptr<WildWeave::FeatureReservation> theirs;
    // Someone else takes the speech feature first, so the playback finds a matching reaction but
    // cannot get its features.
    ASSERT_TRUE(WildWeave::FeatureTypeExtensions::TryReserve(speech, skullEntity, theirs));
    EXPECT_FALSE(Say("hello skull"));
    EXPECT_EQ(Classified(), 1);
    EXPECT_FALSE(playback->IsPlaying());
    EXPECT_FALSE(skullEntity.Has<BonewickEyeColorComponent>());
    EXPECT_EQ(playback->Reservation(), nullptr);
    // The refused attempt must leave the other holder's reservation as it was.
    EXPECT_TRUE(theirs->IsActive());

    // A reaction already playing keeps its features: the same phrase again is left to the classifier.
    theirs->Dispose();
    ASSERT_TRUE(Say("hello skull"));
    // Kept to show that the repeated phrase neither replaces nor ends the reservation of the
    // reaction already playing.
    const auto first = playback->Reservation();
    EXPECT_FALSE(Say("hello skull"));
    // The refused sentence counted 1, the one that was taken counted nothing, and the repeat makes
    // it 2.
    EXPECT_EQ(Classified(), 2);
    EXPECT_EQ(playback->Reservation(), first);
    EXPECT_TRUE(first->IsActive());
}

TEST_F(RecordedPhrasesPlaybackTest, EveryOtherEndOfAPlaybackGivesBackTheEyesAndTheFeatures) {
    // At 5 s the clip far outlasts the 0.25 s that a case runs, so the playback cannot reach its
    // natural end and only the case's own action can stop it.
    Phrase("hello skull", "hello reaction", 5.0f);
    struct Case {
        const char* name;
        std::function<void()> end;
    };
    const std::vector<Case> cases = {
        {"the line is stopped", [this] { skull->stopTalking(); }},
        {"the reservation is disposed by someone", [this] { playback->Reservation()->Dispose(); }},
        {"the playback is disabled", [this] { playback->SetEnabled(false); }},
        {"the skull's object is deactivated", [this] { object->SetActive(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Say("hello skull"));
        Seconds(0.2f);
        ASSERT_TRUE(skull->IsTalking());
        ASSERT_TRUE(EyesOverridden());
        c.end();
        // Five frames let the playback notice an end that it did not bring about itself.
        Seconds(0.05f);
        ExpectEnded();
        // Whatever the case switched off is switched on again and any line is stopped, so the next
        // case starts from an enabled, silent skull.
        playback->SetEnabled(true);
        object->SetActive(true);
        skull->stopTalking();
    }
    // Disabled, the playback hears nothing.
    playback->SetEnabled(false);
    EXPECT_FALSE(Say("hello skull"));
    // The four sentences in the loop were all taken, so this is the first one to reach the
    // classifier.
    EXPECT_EQ(Classified(), 1);
}

TEST_F(RecordedPhrasesPlaybackTest, ANewPlaybackKeepsItsOwnFeaturesAndEyesWhenTheOneBeforeItEnds) {
    Phrase("hello skull", "hello reaction", 5.0f);
    ASSERT_TRUE(Say("hello skull"));
    Seconds(0.2f);
    // Holding the pointer keeps the first reservation comparable after the playback has moved on
    // to another.
    const auto first = playback->Reservation();
    ASSERT_NE(first, nullptr);
    // The first one's features are taken away; before it notices, the phrase comes again.
    first->Dispose();
    // No frame runs between the disposal and this sentence, so the first playback has not yet
    // cleaned up when the second one starts.
    ASSERT_TRUE(Say("hello skull"));
    const auto second = playback->Reservation();
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second, first);
    // These frames let the first playback finish its ending while the second is under way. If that
    // ending cleared whatever is current, it would take the second one's reservation and eye
    // colour with it.
    Seconds(0.3f);
    EXPECT_TRUE(second->IsActive()) << "the first playback's end gave back only its own features";
    EXPECT_EQ(playback->Reservation(), second);
    EXPECT_TRUE(EyesOverridden());
    EXPECT_TRUE(skull->IsTalking());
    skull->stopTalking();
    Seconds(0.05f);
    ExpectEnded();
}

TEST_F(RecordedPhrasesPlaybackTest, ALineTheSkullRefusesEndsThePlaybackAtOnce) {
    Phrase("hello skull", "hello reaction");
    // Muting makes the skull refuse the line, while the speech feature stays free and can still be
    // reserved.
    skullEntity.Set(WildWeave::MuteSpeechComponent{});
    EXPECT_TRUE(Say("hello skull")) << "the features were granted, so the sentence was answered";
    // No frame has run since the sentence, so the checks require that everything was given back
    // before Say returned.
    EXPECT_FALSE(Speaking());
    ExpectEnded();
}

} // namespace

} // namespace RecordedPhrasesPlaybackTests
