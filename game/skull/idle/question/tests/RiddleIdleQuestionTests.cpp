// The skull's idle riddle question on a real skull with its riddle handler: when it is offered, what a
// yes, a no, other sentences and silence lead to, and that a yes is never cut off by the answer's
// timeout while the reply is said.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/di/DiContainer.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneObject.h"
#include "game/save/MicrophoneSettingsSessionSaveData.h"
#include "game/skull/EntityEmotion.h"
#include "game/skull/Skull.h"
#include "game/skull/testing/SpeakingSkull.h"
#include "game/skull/idle/BonewickIdleBehaviorManager.h"
#include "game/skull/idle/question/BonewickRiddleIdleQuestion.h"
#include "game/skull/riddles/BonewickRiddleHandler.h"
#include "game/voice/dispatch/UserUtteredIntentEvent.h"
#include "game/voice/intents/character/CharacterIntents.h"
#include "packages/audio/AudioClipAsset.h"
#include "packages/common/timing/CoroutineStarter.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/proxies/testing/SceneEntityFixture.h"
#include "packages/speech/VoiceUserComponents.h"

namespace RiddleIdleQuestionTests {

namespace {

using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEvents;
using WildWeave::BonewickIdleBehaviorManager;
using WildWeave::BonewickRiddleHandler;
using WildWeave::BonewickRiddleIdleQuestion;
namespace Intents = Verrin::WildWeave::Voice::Intents::Character;
using Lines = std::vector<std::string>;

// A skull with its voice, an idle manager that leaves the triggering to the test, a riddle handler of
// one riddle and the question; every line one second long unless said otherwise, recorded by name.
class RiddleIdleQuestionTest : public SceneEntityTest::SceneEntityFixture {
protected:
    void SetUp() override {
        SceneEntityFixture::SetUp();
        // Needed before the skull wakes, since its start delay runs as a coroutine.
        Verrin::Common::CoroutineStarter::Initialize();
        container = Engine::DI::DiContainer::Create();
        session = std::make_shared<BonewickRiddleIdleQuestion::SessionSave>();
        mic = std::make_shared<BonewickRiddleIdleQuestion::MicrophoneSettings>();
        // The question is offered only while the microphone may be used, so allowed is the
        // starting point and tests switch it off themselves.
        mic->SetMicrophoneCanBeUsed(true);
        // Some tests run TearDown and SetUp again in their body, so lines recorded by the previous
        // round must go.
        lines.clear();
        object = Node("Bonewick");
        // Kept inactive while it is built: the question reads its save data and the microphone
        // flag in OnEnable, so everything has to be in place before Activate.
        object->SetActive(false);
        skullEntity = EntityOf(object);
        // Without an emotion component the manager never counts the skull as bored, and the test
        // that waits for boredom would see no trigger.
        skullEntity.AddOrReplace(WildWeave::EntityEmotionComponent{});
        skull = WildWeave::Testing::AddSpeakingSkull(*object, *container, lines);
        manager = object->AddComponent<BonewickIdleBehaviorManager>();
        // Far longer than any test runs, so the manager doesn't trigger by itself; a test that
        // wants it to shortens the range before Activate.
        manager->_cooldownRange = {1000.0f, 1000.0f};
        handler = object->AddComponent<BonewickRiddleHandler>();
        handler->SetSaveData(std::make_shared<BonewickRiddleHandler::RiddlesSaveData>());
        handler->SetUserEntity(EntityOf(Node("User")));
        // With a single riddle the game's first line is certain to be "riddle bat".
        handler->_riddles = {{"bat", Line("riddle bat"), {"bat"}}};
        // Present so that an introduction, if it were said, would show up in the recorded lines.
        handler->_introFirstTimeReaction = Line("riddle intro");
        handler->_checkupTimeoutRange = {1000.0f, 1000.0f};
        question = object->AddComponent<BonewickRiddleIdleQuestion>();
        question->SetSessionSave(session);
        question->SetMicSaveData(mic);
        question->_questionAudio = Line("want a riddle");
        question->_positiveAnswerReaction = Line("splendid");
        question->_negativeAnswerReaction = Line("another time");
    }
    void Activate() { object->SetActive(true); }

    // The length is given in samples at 1000 per second: 1.0 s makes 1000 samples, 5.0 s makes
    // 5000.
    static Engine::Handle<Verrin::Audio::AudioAsset> Line(const std::string& name, float seconds = 1.0f) {
        Engine::AudioClip* clip = Engine::AudioClip::Create(name, static_cast<int32_t>(seconds * 1000), 1, 1000);
        return Engine::Handle<Verrin::Audio::AudioAsset>(Verrin::Audio::AudioClipAsset::CreateInstance(clip));
    }
    static void Seconds(float seconds) {
        // Counts in steps of 0.01 s. The small tolerance absorbs float rounding in the sum, which
        // could otherwise add a step: 0.5 s is meant to be 50 frames.
        for (float t = 0; t < seconds - 1e-4f; t += 0.01f) Engine::FrameLoop::Step(0.01f);
    }
    template <class TIntent>
    static void Intend(const std::string& text) {
        // Sends the event directly, without speech recognition; the intent's type decides the
        // outcome and the text is only its wording.
        Verrin::WildWeave::Voice::UserUtteredIntentEvent uttered(text, std::make_shared<TIntent>());
        EntityEvents::Invoke(uttered);
    }
    bool Offered() const { return manager->IsOffered(Engine::Ref<WildWeave::IIdleBehavior>(question)); }
    // Asks the question and lets it be said.
    void Ask() {
        question->TriggerIdleBehavior();
        // The question line lasts 1 s, so after 1.3 s it is over and the wait for an answer has
        // begun about 0.3 s ago.
        Seconds(1.3f);
        ASSERT_TRUE(question->IsWaitingForAnswer()) << ::testing::PrintToString(lines);
    }

    std::shared_ptr<Engine::DI::DiContainer> container;
    std::shared_ptr<BonewickRiddleIdleQuestion::SessionSave> session;
    std::shared_ptr<BonewickRiddleIdleQuestion::MicrophoneSettings> mic;
    // The pointers below refer to the object of the latest SetUp and are replaced by the next one,
    // so don't keep copies of them across a TearDown.
    Engine::SceneObject* object = nullptr;
    Entity skullEntity;
    WildWeave::Skull* skull = nullptr;
    BonewickIdleBehaviorManager* manager = nullptr;
    BonewickRiddleHandler* handler = nullptr;
    BonewickRiddleIdleQuestion* question = nullptr;
    Lines lines;
};

// Checks each starting state twice: as found by OnEnable, and after the microphone flag flips
// while enabled.
TEST_F(RiddleIdleQuestionTest, OfferedWhileNotYetDoneAndTheMicrophoneMayBeUsed_FollowingTheMicrophoneUntilDone) {
    struct Case {
        const char* name;
        bool micCanBeUsed;
        bool done;
        bool offered;
    };
    for (const Case& c : {Case{"fresh, microphone allowed", true, false, true}, Case{"microphone not allowed", false, false, false},
                          Case{"asked before in this run", true, true, false}}) {
        SCOPED_TRACE(c.name);
        mic->SetMicrophoneCanBeUsed(c.micCanBeUsed);
        // Set before Activate, because OnEnable decides on the first offer from both values.
        session->HasPlayedRiddleOrAskedQuestion = c.done;
        Activate();
        EXPECT_EQ(Offered(), c.offered);
        if (Offered()) EXPECT_EQ(manager->EnabledIdleBehaviors().front().Weight(), 0.5f);
        mic->SetMicrophoneCanBeUsed(!c.micCanBeUsed);
        // Flipping turns allowed into withdrawn and not allowed into offered, but a question
        // already done stays withdrawn either way.
        EXPECT_EQ(Offered(), !c.done && !c.micCanBeUsed) << "the flag flipped";
        TearDown();
        // Gives the next case a new skull and save data. After the last case this SetUp is matched
        // by the TearDown the test framework runs itself.
        SetUp();
    }
}

TEST_F(RiddleIdleQuestionTest, ChosenWhenBoredAYesLeadsToThePositiveReplyThenTheRiddleGameWithoutItsIntroduction) {
    // Half a second of cooldown plus half a second of boredom puts the trigger at about 1.0 s,
    // within the 1.2 s stepped below.
    manager->_cooldownRange = {0.5f, 0.5f};
    manager->_boredDurationRequiredRange = {0.5f, 0.5f};
    Activate();
    Seconds(1.2f);
    ASSERT_EQ(lines, (Lines{"want a riddle"})) << "the only behaviour offered";
    EXPECT_TRUE(session->HasPlayedRiddleOrAskedQuestion);
    EXPECT_FALSE(Offered()) << "asked at most once";
    // Now at about 2.4 s; the question line ran from roughly 1.0 to 2.0 s, so the answer is
    // awaited.
    Seconds(1.2f);
    ASSERT_TRUE(question->IsWaitingForAnswer());
    Intend<Intents::YesIntent>("yes please");
    // Half of the one-second reply has been said, which shows that the game waits for the end of
    // the line.
    Seconds(0.5f);
    EXPECT_EQ(lines, (Lines{"want a riddle", "splendid"}));
    EXPECT_FALSE(handler->IsInRoutine()) << "not before the reply is over";
    Seconds(1.0f);
    EXPECT_TRUE(handler->IsInRoutine());
    EXPECT_EQ(lines, (Lines{"want a riddle", "splendid", "riddle bat"}));
    EXPECT_FALSE(question->IsAsking());
    EXPECT_FALSE(Offered());
}

TEST_F(RiddleIdleQuestionTest, ANoLeadsToTheNegativeReplyOnly_OtherSentencesChangeNothing) {
    Activate();
    Ask();
    // Neither cast in OnUserUtteredIntent matches a greeting, so the pending answer and its
    // timeout go on untouched.
    Intend<Intents::GreetingIntent>("hello");
    Seconds(2.0f);
    EXPECT_TRUE(question->IsWaitingForAnswer()) << "neither a yes nor a no";
    EXPECT_EQ(lines, (Lines{"want a riddle"}));
    Intend<Intents::NoIntent>("no thanks");
    Seconds(3.0f);
    EXPECT_EQ(lines, (Lines{"want a riddle", "another time"}));
    EXPECT_FALSE(handler->IsInRoutine());
    EXPECT_FALSE(question->IsAsking());
    // The answer was completed by the no, so this later yes finds nothing waiting.
    Intend<Intents::YesIntent>("yes after all");
    Seconds(2.0f);
    EXPECT_EQ(lines, (Lines{"want a riddle", "another time"})) << "the answer was given";
}

TEST_F(RiddleIdleQuestionTest, WithoutAnAnswerInTimeItEndsSilentlyAndIsNotOfferedAgain) {
    Activate();
    Ask();
    // The wait began about 0.3 s before Ask returned, so roughly 28.8 of the 30 s have passed here
    // and about 30.8 s after the next step.
    Seconds(28.5f);
    EXPECT_TRUE(question->IsWaitingForAnswer());
    Seconds(2.0f);
    EXPECT_FALSE(question->IsAsking()) << "30 s of game time after the question began to wait";
    Intend<Intents::YesIntent>("yes");
    Seconds(2.0f);
    EXPECT_EQ(lines, (Lines{"want a riddle"}));
    EXPECT_FALSE(handler->IsInRoutine());
    // Switching the flag off and on fires the event that would normally offer the question again;
    // the done mark has to stop it.
    mic->SetMicrophoneCanBeUsed(false);
    mic->SetMicrophoneCanBeUsed(true);
    EXPECT_FALSE(Offered());
}

TEST_F(RiddleIdleQuestionTest, AYesStopsTheTimeout_SoALongReplyStillEndsInTheRiddleGame) {
    // The wait starts about 1.0 s after the trigger, so this timeout is due near 3.0 s. The yes
    // comes near 2.8 s and its five-second reply lasts until about 7.8 s, well past that point.
    question->_responseTimeout = 2.0f;
    question->_positiveAnswerReaction = Line("splendid, let me think of a good one", 5.0f);
    Activate();
    Ask();
    Seconds(1.5f);
    Intend<Intents::YesIntent>("yes");
    Seconds(3.0f); // the timeout would have come half-way through the reply
    EXPECT_TRUE(question->IsAsking());
    Seconds(3.0f);
    EXPECT_TRUE(handler->IsInRoutine()) << "the game is begun after the reply";
    EXPECT_EQ(lines, (Lines{"want a riddle", "splendid, let me think of a good one", "riddle bat"}));
}

TEST_F(RiddleIdleQuestionTest, ARiddleGameBegunElsewhereWithdrawsTheQuestionOrEndsItQuietly) {
    Activate();
    ASSERT_TRUE(Offered());
    // The riddle handler answers this intent by starting its game, and the question learns of it
    // through GameStartedEvent alone.
    Intend<Intents::TellMeARiddleIntent>("tell me a riddle");
    EXPECT_TRUE(session->HasPlayedRiddleOrAskedQuestion);
    EXPECT_FALSE(Offered());
    mic->SetMicrophoneCanBeUsed(false);
    mic->SetMicrophoneCanBeUsed(true);
    EXPECT_FALSE(Offered()) << "until the game is launched again";

    // Begun while the question waits: the pending answer goes, nothing more is said by the question.
    TearDown();
    SetUp();
    Activate();
    Ask();
    // Raises GameStartedEvent while the answer is pending, which cancels the question's sequence;
    // the handler's own routine carries on.
    handler->StartRiddle();
    Seconds(0.1f);
    EXPECT_FALSE(question->IsAsking());
    EXPECT_FALSE(question->IsWaitingForAnswer());
    Seconds(2.0f);
    EXPECT_EQ(lines, (Lines{"want a riddle", "riddle bat"})) << "the riddle game's own lines only";
}

TEST_F(RiddleIdleQuestionTest, DisabledWhileWaitingItEndsQuietly_AndAMissingLineIsSkipped) {
    question->_questionAudio = {};
    Activate();
    // With no line to say, Say returns without suspending, so this call runs straight through to
    // the wait and no frame has to be stepped before the check.
    question->TriggerIdleBehavior();
    EXPECT_TRUE(question->IsWaitingForAnswer()) << "no question line: it waits at once";
    question->SetEnabled(false);
    // Checked without stepping a frame: the cancellation has unwound the sequence by the time
    // disabling returns.
    EXPECT_FALSE(question->IsAsking());
    EXPECT_FALSE(Offered());
    question->SetEnabled(true);
    EXPECT_FALSE(Offered()) << "asked once";
    // The cancelled answer counts as completed, so the yes has no effect even though the component
    // is enabled and listening again.
    Intend<Intents::YesIntent>("yes");
    Seconds(2.0f);
    EXPECT_TRUE(lines.empty());
    EXPECT_FALSE(handler->IsInRoutine());
}

} // namespace

} // namespace RiddleIdleQuestionTests
