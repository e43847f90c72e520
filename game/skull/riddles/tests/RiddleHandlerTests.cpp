// The riddle game on a real skull: what the skull says to answers, silences and requests, how the
// riddles record changes, and the rewards summoned.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Delegate.h"
#include "engine/di/DiContainer.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneObject.h"
#include "game/skull/Skull.h"
#include "game/skull/testing/SpeakingSkull.h"
#include "game/skull/riddles/BonewickRiddleHandler.h"
#include "game/voice/dispatch/UserUtteredIntentEvent.h"
#include "game/voice/intents/character/CharacterIntents.h"
#include "packages/audio/AudioClipAsset.h"
#include "packages/common/timing/CoroutineStarter.h"
#include "packages/common/timing/VerrinTime.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/proxies/testing/SceneEntityFixture.h"
#include "packages/saving/SaveFields.h"
#include "packages/speech/SpeechEvents.h"
#include "packages/speech/VoiceUserComponents.h"

namespace RiddleHandlerTests {

namespace {

using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEvents;
using Handler = WildWeave::BonewickRiddleHandler;
namespace Intents = Verrin::WildWeave::Voice::Intents::Character;
namespace Voice = Verrin::WildWeave::Voice;
using Lines = std::vector<std::string>;

// Records what would have been summoned instead of spawning it, so a test can count the rewards
// and see the prefab. The cost stays optional in the record because a cost of 0 and no cost at all
// are different results.
struct RecordingSummoning final : Verrin::Voice::IVoiceSummoningHandler {
    struct Call {
        Engine::SceneObject* prefab;
        std::optional<float> cost;
    };
    void SpawnPrefab(const Verrin::Common::Prefab& prefab, std::optional<float> cost) override { calls.push_back({prefab.GameObject(), cost}); }
    std::vector<Call> calls;
};

// A skull object with its voice and a riddle handler of two riddles ("bat", "egg"), every line one
// second long and named after its field; each line the skull starts is recorded by name.
class RiddleTest : public SceneEntityTest::SceneEntityFixture {
protected:
    // Rebuilds the shared objects as well as the scene, because several tests call TearDown and
    // SetUp again for each of their cases and need an empty save record and an empty list of
    // summonings. Whatever a case changes must therefore be set after this call.
    void SetUp() override {
        SceneEntityFixture::SetUp();
        Verrin::Common::CoroutineStarter::Initialize();
        container = Engine::DI::DiContainer::Create();
        summoning = std::make_shared<RecordingSummoning>();
        save = std::make_shared<Handler::RiddlesSaveData>();
        // The skull goes on adding to this same vector, so it is emptied here and not replaced.
        lines.clear();
        user = EntityOf(Node("User"));
        object = Node("Bonewick");
        // Stays inactive until Activate(), so the handler's fields, and the changes a test makes
        // to them, are in place before the component starts to run.
        object->SetActive(false);
        skullEntity = EntityOf(object);
        skull = WildWeave::Testing::AddSpeakingSkull(*object, *container, lines);
        handler = object->AddComponent<Handler>();
        handler->SetSaveData(save);
        handler->SetUserEntity(user);
        handler->SetSummoningHandler(summoning);
        // A riddle may accept several answers. Which of the two is asked first is not assumed, so
        // tests read it with Current().
        handler->_riddles = {{"bat", Line("riddle bat"), {"bat", "flying mouse"}}, {"egg", Line("riddle egg"), {"egg"}}};
        reward = Node("Reward");
        handler->_rewards = {Verrin::Common::Prefab(reward)};
        // The 2 s are the wait before the reward is summoned, longer than the line's own 1 s.
        handler->_correctRewardReactions = {{Line("correct reward"), 2.0f}};
        handler->_introFirstTimeReaction = Line("intro first");
        handler->_introNthTimeReaction = Line("intro nth");
        handler->_introFinishedAllReaction = Line("intro finished all");
        handler->_correctInitialReaction = Line("correct initial");
        handler->_correctTiredReaction = Line("correct tired");
        handler->_correctGivingUpReaction = Line("correct giving up");
        handler->_incorrectInitialReaction = Line("incorrect initial");
        handler->_incorrectTiredReaction = Line("incorrect tired");
        handler->_incorrectGivingUpReaction = Line("incorrect giving up");
        handler->_dontKnowInitialReaction = Line("dont know initial");
        handler->_dontKnowReaction = Line("dont know");
        handler->_checkUpReactions = {Line("check up 0"), Line("check up 1"), Line("check up 2")};
        handler->_tryAnotherYesReaction = Line("try another yes");
        handler->_tryAnotherNoContinueReaction = Line("try another no continue");
        handler->_tryAnotherNoStopReaction = Line("stop");
        handler->_tryAnotherFinishedAllReaction = Line("try another finished all");
        handler->_repeatRiddleReaction = Line("repeat");
        handler->_tellAnotherReaction = Line("tell another");
        handler->_finishedFinalRiddleReaction = Line("finished final");
        handler->_dontKnowUtterances = {"i don't know"};
        handler->_stopPlayingUtterances = {"stop playing"};
        handler->_repeatRiddleUtterances = {"say it again"};
        handler->_tellAnotherUtterances = {"tell me another"};
    }
    void Activate() { object->SetActive(true); }

    // The length comes from 1000 samples at 1000 samples per second, which is 1 s. The clip's name
    // is what later appears in the recorded lines.
    static Engine::Handle<Verrin::Audio::AudioAsset> Line(const std::string& name) {
        Engine::AudioClip* clip = Engine::AudioClip::Create(name, 1000, 1, 1000);
        return Engine::Handle<Verrin::Audio::AudioAsset>(Verrin::Audio::AudioClipAsset::CreateInstance(clip));
    }
    // Advances simulated time in frames of 0.01 s, so 0.3 gives 30 steps. The margin of 1e-4 is
    // for a sum that rounding leaves just short of the target, which would otherwise add one more
    // frame.
    static void Seconds(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += 0.01f) Engine::FrameLoop::Step(0.01f);
    }
    bool Speaking() const { return skullEntity.Has<Verrin::Speech::IsSpeakingComponent>(); }
    // Lets the skull end what it says now.
    static void LinesEnd() { Seconds(1.2f); }
    // The listeners have run by the time this returns, so a test may read IsInRoutine() straight
    // after it. No intent comes with the sentence; only its words are matched.
    static void Say(const std::string& sentence) {
        Verrin::Speech::UserFinishedSpeakingEvent finished{sentence};
        EntityEvents::Invoke(finished);
    }
    template <class TIntent>
    static void Intend(const std::string& text) {
        // The counterpart of Say: an intent with its text but no finished-sentence event, so the
        // two ways of being understood are tested apart.
        Voice::UserUtteredIntentEvent uttered(text, std::make_shared<TIntent>());
        EntityEvents::Invoke(uttered);
    }
    // Asks for a riddle by voice and lets the introduction and the riddle be said.
    void BeginByVoice() {
        // The introduction and the riddle take 1 s each and the two waits give 2.4 s, so up to 0.4
        // s of silence has already passed when this returns. Tests with tight timings have to
        // count it.
        Intend<Intents::TellMeARiddleIntent>("tell me a riddle");
        LinesEnd();
        LinesEnd();
    }
    // The riddle being asked, by its identifier.
    std::string Current() const { return handler->CurrentRiddle() == nullptr ? "none" : handler->CurrentRiddle()->Identifier; }
    // Puts an article before the answer, so the tests that solve a riddle also depend on a match
    // inside a longer sentence.
    std::string AnswerOf(const std::string& id) const { return id == "bat" ? "a bat" : "an egg"; }

    std::shared_ptr<Engine::DI::DiContainer> container = Engine::DI::DiContainer::Create();
    std::shared_ptr<Handler::RiddlesSaveData> save = std::make_shared<Handler::RiddlesSaveData>();
    std::shared_ptr<RecordingSummoning> summoning = std::make_shared<RecordingSummoning>();
    Engine::SceneObject* object = nullptr;
    Engine::SceneObject* reward = nullptr;
    Entity skullEntity;
    Entity user;
    WildWeave::Skull* skull = nullptr;
    Handler* handler = nullptr;
    Lines lines;
};

// With a single riddle the current one is certain. Asking IsCorrectAnswer directly leaves the game
// where it is, so all the sentences are tried on the same riddle.
TEST_F(RiddleTest, AnAnswerMatchesOnlyWholeConsecutiveWordsAnywhereInTheSentence) {
    handler->_riddles = {{"bat", Line("riddle bat"), {"bat", "flying mouse"}}};
    Activate();
    handler->StartRiddle();
    ASSERT_EQ(Current(), "bat");
    struct Case {
        const char* sentence;
        bool matches;
    };
    // Spaces around an answer do no harm, as in "  bat  ", but the two words of "flying mouse"
    // need exactly one space between them. Case counts too, and "battle" and "acrobat" show that a
    // word that begins or ends with the answer is not enough.
    const std::vector<Case> cases = {
        {"bat", true},
        {"it is a bat", true},
        {"bat I think", true},
        {"a flying mouse", true},
        {"a flying mouse maybe", true},
        {"  bat  ", true},
        {"battle", false},
        {"acrobat", false},
        {"Bat", false},
        {"mouse flying", false},
        {"flying  mouse", false},
        {"flying", false},
        {"", false},
        {"   ", false},
    };
    for (const Case& c : cases) EXPECT_EQ(handler->IsCorrectAnswer(c.sentence), c.matches) << '"' << c.sentence << '"';
}

TEST_F(RiddleTest, AnAnswerSaidOverTheRiddleCountsStopsTheLineAndTheFirstSolvedRiddleEarnsTheFirstRewardFree) {
    int started = 0;
    // The check inside the listener fixes the order: the event comes before the introduction, and
    // within the voice request itself, not a frame later.
    handler->GameStartedEvent.Add(Engine::Delegate<void()>::FromLambda(this, [&] {
        ++started;
        EXPECT_TRUE(lines.empty()) << "raised before anything is said";
    }));
    Activate();
    Intend<Intents::TellMeARiddleIntent>("tell me a riddle");
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(handler->IsInRoutine());
    // The introduction is over after 1 s, so at 1.2 + 0.3 = 1.5 s the riddle line is about half
    // said and the answer falls in the middle of it.
    LinesEnd();
    Seconds(0.3f);
    ASSERT_EQ(lines, (Lines{"intro first", "riddle " + Current()}));
    ASSERT_TRUE(Speaking());
    const std::string id = Current();
    Say(AnswerOf(id));
    // At about 1.7 s the riddle line would still be running if left alone, so a reward line at
    // this point proves that the answer cut it off.
    Seconds(0.2f);
    EXPECT_EQ(lines.back(), "correct reward") << "the riddle line was cut short";
    EXPECT_TRUE(save->RiddlesFinished.contains(id));
    EXPECT_EQ(Current(), "none");
    EXPECT_TRUE(summoning->calls.empty()) << "the reward waits for its delay";
    // This reaches 2.2 s after the answer, just past the delay of 2 s.
    Seconds(2.0f);
    ASSERT_EQ(summoning->calls.size(), 1u);
    EXPECT_EQ(summoning->calls[0].prefab, reward);
    EXPECT_EQ(summoning->calls[0].cost, std::optional<float>(0.0f));
    LinesEnd();
    // After a right answer only intents are understood: a yes asks the other riddle.
    Intend<Intents::YesIntent>("yes");
    LinesEnd();
    LinesEnd();
    // One of the two riddles is solved, so the next one has to be the other.
    const std::string other = id == "bat" ? "egg" : "bat";
    EXPECT_EQ(Lines(lines.end() - 2, lines.end()), (Lines{"try another yes", "riddle " + other}));
    // Solving the last riddle takes another way out: a final line, the end of the routine and no
    // further summoning.
    Say(AnswerOf(other));
    LinesEnd();
    EXPECT_EQ(lines.back(), "finished final");
    EXPECT_FALSE(handler->IsInRoutine());
    EXPECT_EQ(summoning->calls.size(), 1u) << "the final riddle earns no reward";
}

TEST_F(RiddleTest, SilenceGivesTheCheckUpsInOrder_ThenTheOfferAndTheGameEndsAfterTheLastLine) {
    Activate();
    BeginByVoice();
    const std::string riddle = "riddle " + Current();
    lines.clear();
    // With the 0.4 s that may be left over from BeginByVoice this makes 6.9 s at most, still below
    // the shortest wait of 7 s.
    Seconds(6.5f);
    EXPECT_TRUE(lines.empty()) << "at least 7 s of silence";
    Seconds(3.0f);
    LinesEnd();
    EXPECT_EQ(lines, (Lines{"check up 0", riddle}));
    // Each step of 9.5 s has to outlast one silence without completing a second. The timeout range
    // is left at its default here, so a new default may need new numbers in these tests.
    Seconds(9.5f);
    LinesEnd();
    EXPECT_EQ(lines, (Lines{"check up 0", riddle, "check up 1"})) << "the offer of another riddle";
    Seconds(9.5f);
    LinesEnd();
    EXPECT_EQ(lines, (Lines{"check up 0", riddle, "check up 1"})) << "silence after the offer waits on the riddle again";
    Seconds(9.5f);
    LinesEnd();
    EXPECT_EQ(lines.back(), "check up 2");
    EXPECT_FALSE(handler->IsInRoutine()) << "the last check-up line ends the game";
}

TEST_F(RiddleTest, FewerCheckUpLinesEndTheGameSooner_NoneAtAllOnlyRepeatsTheRiddleOnce) {
    struct Case {
        const char* name;
        std::vector<std::string> checkUps;
        Lines afterFirstSilence;
    };
    // The word "riddle" is a marker. The loop below replaces it with the line of the riddle in
    // play, which is known only once the game has begun.
    const std::vector<Case> cases = {
        {"no check-up lines", {}, {"riddle"}},
        {"one check-up line", {"check up 0"}, {"check up 0", "riddle"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // gtest has already called SetUp for this test, so each round tears down before it builds
        // again, and the last round is left to gtest's own TearDown.
        TearDown();
        SetUp();
        handler->_checkUpReactions.clear();
        for (const std::string& name : c.checkUps) handler->_checkUpReactions.push_back(Line(name));
        Activate();
        BeginByVoice();
        const std::string riddle = "riddle " + Current();
        lines.clear();
        Seconds(9.5f);
        LinesEnd();
        Lines expected = c.afterFirstSilence;
        for (std::string& line : expected)
            if (line == "riddle") line = riddle;
        EXPECT_EQ(lines, expected);
        EXPECT_TRUE(handler->IsInRoutine());
        // With no line left to say, the second silence is the last, whereas three check-up lines
        // carry the game through four.
        Seconds(9.5f);
        LinesEnd();
        EXPECT_EQ(lines, expected) << "the next silence ends the game without a line";
        EXPECT_FALSE(handler->IsInRoutine());
    }
}

TEST_F(RiddleTest, SilenceIsCountedWhileTheGameIsPaused) {
    Activate();
    BeginByVoice();
    lines.clear();
    // Only 1.2 s pass after the pause is lifted, far less than the 7 s a check-up needs, so the
    // silence must have been counted during the pause.
    Verrin::Common::VerrinTime::SetPause(true);
    Seconds(9.5f);
    // The pause is set through a static call and not on the fixture, so it is lifted before the
    // assertion that could leave the test early.
    Verrin::Common::VerrinTime::SetPause(false);
    LinesEnd();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "check up 0");
}

TEST_F(RiddleTest, TimeWhileThePlayerSpeaksIsNotSilence) {
    Activate();
    BeginByVoice();
    lines.clear();
    // The component goes on the entity that was given to SetUserEntity. The same component on the
    // skull's entity means that the skull is talking.
    user.Add(Verrin::Speech::IsSpeakingComponent{});
    // 20 s is more than two full silences, so a timer that ran on under the player's speech would
    // show up here.
    Seconds(20.0f);
    EXPECT_TRUE(lines.empty());
    user.Remove<Verrin::Speech::IsSpeakingComponent>();
    Seconds(9.5f);
    EXPECT_EQ(lines, (Lines{"check up 0"}));
}

// Neither utterance answers the riddle, so each brings the next check-up without the wait. The two
// line lengths after the yes leave room for the riddle to be asked again as lines[1], which is why
// the second check-up is expected at index 2.
TEST_F(RiddleTest, AYesOrARiddleRequestWhileTheSkullWaitsForAnAnswerIsACheckUp) {
    Activate();
    BeginByVoice();
    lines.clear();
    Intend<Intents::YesIntent>("yes");
    LinesEnd();
    LinesEnd();
    Intend<Intents::TellMeARiddleIntent>("tell me a riddle");
    Seconds(0.3f);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "check up 0");
    EXPECT_EQ(lines[2], "check up 1");
}

// Guesses and don't-knows share one count. After "a cat" and "a dog", the first "i don't know" is
// already the third reply, so it gets the later line and not the initial one.
TEST_F(RiddleTest, RepliesFollowTheGuessesAndDontKnowsTogether) {
    struct Case {
        const char* name;
        std::vector<std::string> sentences;
        Lines replies;
    };
    const std::vector<Case> cases = {
        {"two don't-knows keep the riddle, the third offers another", {"i don't know", "i don't know", "i don't know"},
         {"dont know initial", "dont know initial", "dont know"}},
        {"wrong answers count towards the same limit", {"a cat", "a dog", "i don't know"}, {"incorrect initial", "incorrect initial", "dont know"}},
        {"guesses 1-3 initial, 4-6 tired, 7 giving up", {"a", "b", "c", "d", "e", "f", "g"},
         {"incorrect initial", "incorrect initial", "incorrect initial", "incorrect tired", "incorrect tired", "incorrect tired",
          "incorrect giving up"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        lines.clear();
        SetUp();
        Activate();
        BeginByVoice();
        lines.clear();
        // Seven replies at 1.2 s each take 8.4 s, well below the 14 s that the next test still
        // finds in the first phase, so the count alone moves the phase here.
        for (const std::string& sentence : c.sentences) {
            Say(sentence);
            LinesEnd();
        }
        EXPECT_EQ(lines, c.replies);
    }
}

TEST_F(RiddleTest, TheTimeWaitedOnTheRiddleRaisesThePhase) {
    struct Case {
        float silence;
        const char* reply;
    };
    // One guess per case keeps the count at 1, so only time can raise the phase: 14 s is still the
    // first, 16 s the second and 26 s the third.
    for (const Case& c : {Case{14.0f, "incorrect initial"}, Case{16.0f, "incorrect tired"}, Case{26.0f, "incorrect giving up"}}) {
        SCOPED_TRACE(c.silence);
        TearDown();
        SetUp();
        // With both ends of the range at 40 s, no check-up falls within the longest silence of 26
        // s, and the reply is the only line recorded.
        handler->_checkupTimeoutRange = {40.0f, 40.0f};
        Activate();
        BeginByVoice();
        lines.clear();
        Seconds(c.silence);
        Say("a cat");
        Seconds(0.3f);
        EXPECT_EQ(lines, (Lines{c.reply}));
    }
}

// Asking for another skips the current riddle. As it was the only one, nothing is left to ask, and
// the game ends with a line of its own, different from the one for solving the last riddle.
TEST_F(RiddleTest, SkippingTheOnlyRemainingRiddleAndAskingForAnotherGivesTheFinishedAllLine) {
    handler->_riddles = {{"bat", Line("riddle bat"), {"bat"}}};
    Activate();
    BeginByVoice();
    lines.clear();
    Say("tell me another");
    LinesEnd();
    EXPECT_EQ(lines, (Lines{"try another finished all"}));
    EXPECT_FALSE(handler->IsInRoutine());
}

TEST_F(RiddleTest, TellAnotherBeginsAGameOnlyOnceARiddleWasGiven_AndAllSolvedStartsOverWithAFreshRecord) {
    Activate();
    Say("tell me another");
    Seconds(0.3f);
    EXPECT_FALSE(handler->IsInRoutine()) << "no riddle solved or skipped yet";
    TearDown();
    SetUp();
    // Set after SetUp, which puts a new record in place. Two solved riddles meet the condition
    // that the first half of the test lacks.
    save->RiddlesFinished = {"bat", "egg"};
    Activate();
    ASSERT_TRUE(handler->AvailableRiddles().empty());
    Say("tell me another");
    EXPECT_TRUE(handler->IsInRoutine());
    // The test still holds the record it gave to the handler, so an empty set here means that the
    // record was cleared in place and not exchanged for another.
    EXPECT_TRUE(save->RiddlesFinished.empty()) << "every riddle solved: the record starts over";
    EXPECT_EQ(handler->AvailableRiddles().size(), 2u);
}

TEST_F(RiddleTest, AFailingGameStartedHandlerIsLoggedAndTheGameGoesOn) {
    // The exception has to stay within the raising of the event. If it came out of StartRiddle,
    // the test would fail there.
    handler->GameStartedEvent.Add(Engine::Delegate<void()>::FromLambda(this, [] { throw std::runtime_error("listener fault"); }));
    Activate();
    handler->StartRiddle();
    EXPECT_TRUE(handler->IsInRoutine());
    Seconds(0.3f);
    EXPECT_EQ(lines.size(), 1u) << "no introduction from StartRiddle, the riddle at once";
}

TEST_F(RiddleTest, WhileDisabledTheGameWaits_DestroyedMidRiddleTheChainEndsQuietly) {
    Activate();
    BeginByVoice();
    lines.clear();
    // 20 s would be enough for a check-up, and "a cat" would earn a reply, so an empty list shows
    // that both the timer and the voice events are off. Disabling is a pause and not an end: the
    // routine is still on.
    handler->SetEnabled(false);
    Seconds(20.0f);
    Say("a cat");
    Seconds(0.3f);
    EXPECT_TRUE(lines.empty()) << "no timer and no listeners while disabled";
    EXPECT_TRUE(handler->IsInRoutine());
    handler->SetEnabled(true);
    Seconds(9.5f);
    EXPECT_EQ(lines, (Lines{"check up 0"})) << "the game goes on where it was";
    // The handler and the skull go with the object, so the fixture's raw pointers to them must not
    // be used from here on. The rest passes if time and speech raise no error.
    Engine::Object::DestroyImmediate(object);
    Seconds(3.0f);
    Say("a bat");
    Seconds(0.3f);
}

// The skipped riddle differs from the finished ones, so a mix-up of the two sets in writing or
// reading would show. RiddlesGiven() adds them up: 2 + 1 = 3.
TEST(RiddlesSaveData, KeepsBothSetsAcrossAWriteAndARead) {
    Verrin::WildWeave::Save::RiddlesSaveData written;
    written.RiddlesFinished = {"bat", "egg"};
    written.RiddlesSkipped = {"moon"};
    EXPECT_EQ(written.RiddlesGiven(), 3u);
    Verrin::Saving::SaveJsonValue json = Verrin::Saving::SaveJsonValue::object();
    auto writer = Verrin::Saving::SaveFields::Writer(json);
    written.SerializeFields(writer);
    // Fixes the stored form as well as the round trip: the set is written as a JSON array under
    // the member's name.
    EXPECT_TRUE(json["RiddlesFinished"].is_array());
    Verrin::WildWeave::Save::RiddlesSaveData read;
    auto reader = Verrin::Saving::SaveFields::Reader(json);
    read.SerializeFields(reader);
    reader.Commit();
    EXPECT_EQ(read.RiddlesFinished, written.RiddlesFinished);
    EXPECT_EQ(read.RiddlesSkipped, written.RiddlesSkipped);
    EXPECT_EQ(read.Identifier(), "riddles");
    EXPECT_EQ(read.Version(), 0);
    read.Reset();
    EXPECT_EQ(read.RiddlesGiven(), 0u);
}

} // namespace

} // namespace RiddleHandlerTests
