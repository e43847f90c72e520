// The skull's answers on a real skull object: which comment an object gets and how often it is said,
// the tips of a scene without quick repeats, and the repeat sequence with its playback effect, cut short
// by any other line.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Delegate.h"
#include "engine/di/DiContainer.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneObject.h"
#include "game/concepts/events/WhatCanIDoEvent.h"
#include "game/concepts/events/WhatIsThisEvent.h"
#include "game/entities/EntitySpeechEvents.h"
#include "game/flow/events/SceneComponent.h"
#include "game/save/MicSaveData.h"
#include "game/skull/BonewickPlaybackEffectHandler.h"
#include "game/skull/Skull.h"
#include "game/skull/testing/SpeakingSkull.h"
#include "game/skull/answers/BonewickGameTips.h"
#include "game/skull/answers/BonewickWhatCanThisDoHandler.h"
#include "game/skull/answers/BonewickWhatIsThisHandler.h"
#include "game/skull/answers/VoiceRepeatHandler.h"
#include "game/voice/QuestionVoiceEvents.h"
#include "game/voice/SuccessfulVoiceEvent.h"
#include "packages/audio/AudioClipAsset.h"
#include "packages/common/timing/CoroutineStarter.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/proxies/testing/SceneEntityFixture.h"
#include "packages/speech/VoiceUserComponents.h"
#include "packages/voice/IdentifierComponent.h"
#include "packages/voice/LabelsComponent.h"

namespace SkullAnswerTests {

namespace {

using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEvents;
namespace Voice = Verrin::WildWeave::Voice;

// Kept in a function-local static because the listener is a plain function with no access to the
// fixture. It outlives a single test, so SetUp resets it.
int& Successes() {
    static int count = 0;
    return count;
}
void OnSuccess(Voice::SuccessfulVoiceEvent&) { ++Successes(); }

int& ShownAfterAnswer() {
    static int count = 0;
    return count;
}
// Subscribed at order 1, behind the handler's order 0, so it counts only the events that the
// handler did not consume.
void OnShownLate(WildWeave::WhatIsThisEvent&) { ++ShownAfterAnswer(); }

// A skull object (voice, entity, Skull) to which each test adds the answers it needs, while the object
// is still inactive; every line the skull starts is recorded by its clip's name.
class SkullAnswerTest : public SceneEntityTest::SceneEntityFixture {
protected:
    // The object is deactivated before anything is added to it. A derived fixture can then add a
    // handler and fill its fields before Activate wakes it, which matters for handlers that read
    // their lists on waking.
    void SetUp() override {
        SceneEntityFixture::SetUp();
        Verrin::Common::CoroutineStarter::Initialize(); // the skull's start delay
        Successes() = 0;
        ShownAfterAnswer() = 0;
        object = Node("Bonewick");
        object->SetActive(false);
        skullEntity = EntityOf(object);
        skull = WildWeave::Testing::AddSpeakingSkull(*object, *container, lines);
        EntityEvents::SubscribeTo<Voice::SuccessfulVoiceEvent>(Engine::Delegate<void(Voice::SuccessfulVoiceEvent&)>::From(&OnSuccess));
    }
    void Activate() { object->SetActive(true); }

    // A line asset of that name, one second long.
    static Engine::Handle<Verrin::Audio::AudioAsset> Line(const std::string& name, float seconds = 1.0f) {
        // The clip has 1000 samples a second, so the length in seconds times 1000 is the sample
        // count: 0.5 s gives 500 samples.
        Engine::AudioClip* clip = Engine::AudioClip::Create(name, static_cast<int32_t>(seconds * 1000), 1, 1000);
        return Engine::Handle<Verrin::Audio::AudioAsset>(Verrin::Audio::AudioClipAsset::CreateInstance(clip));
    }
    static std::string NameOf(Verrin::Audio::AudioAsset* asset) { return asset == nullptr ? "nothing" : asset->name(); }
    static void Seconds(float seconds) {
        // Advances the game in frames of 0.01 s. The small margin absorbs the rounding error that
        // builds up in t, which could otherwise add a frame: 0.15 s gives 15 steps, not 16.
        for (float t = 0; t < seconds - 1e-4f; t += 0.01f) Engine::FrameLoop::Step(0.01f);
    }
    // A thing with these words (and identifier, when given).
    Entity Thing(const char* name, std::vector<std::string> labels, std::vector<std::string> specifiers, const char* id = nullptr) {
        const Entity thing = EntityOf(Node(name));
        // A thing without any words gets no LabelsComponent at all, rather than an empty one.
        if (!labels.empty() || !specifiers.empty()) {
            Verrin::Voice::LabelsComponent words;
            for (std::string& label : labels) words.Labels.emplace_back(std::move(label), 1.0f);
            for (std::string& specifier : specifiers) words.Specifiers.emplace_back(std::move(specifier), 1.0f);
            thing.Add(words);
        }
        if (id != nullptr) thing.Add(Verrin::Voice::IdentifierComponent{id});
        return thing;
    }
    // Reads the same component that the repeat routine waits on and whose arrival cancels a stored
    // repeat.
    bool Speaking() const { return skullEntity.Has<Verrin::Speech::IsSpeakingComponent>(); }

    std::shared_ptr<Engine::DI::DiContainer> container = Engine::DI::DiContainer::Create();
    Engine::SceneObject* object = nullptr;
    Entity skullEntity;
    WildWeave::Skull* skull = nullptr;
    std::vector<std::string> lines;
};

// ---- Identification

TEST_F(SkullAnswerTest, TheCommentOfAnObjectComesFromItsIdentifierThenItsFirstFittingLabelThenTheFallback) {
    // One authored setup and one object. In kinds the last word is the label and the words before
    // it are specifiers that the object must have; a null id leaves the object without an
    // identifier component.
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, const char*>> unique; // identifier, clip
        std::vector<std::pair<const char*, const char*>> kinds;  // "specifiers label", clip
        std::vector<std::string> labels;
        std::vector<std::string> specifiers;
        const char* id;
        const char* expected;
    };
    // The first three rows show that a label holds one entry, the last one authored. With "red
    // ball" and then "ball", the plain entry remains and a red ball gets "ball line". In the other
    // order only "red ball" remains, so a blue ball finds no fitting entry and gets the fallback.
    const std::vector<Case> cases = {
        {"a red ball authored before a ball: the plain ball's entry replaces it", {}, {{"red ball", "red ball line"}, {"ball", "ball line"}},
         {"ball"}, {"red"}, nullptr, "ball line"},
        {"a ball authored before a red ball: the red ball gets its own", {}, {{"ball", "ball line"}, {"red ball", "red ball line"}},
         {"ball"}, {"red"}, nullptr, "red ball line"},
        {"... and a ball that is not red gets the fallback", {}, {{"ball", "ball line"}, {"red ball", "red ball line"}},
         {"ball"}, {"blue"}, nullptr, "fallback"},
        {"every specifier must appear", {}, {{"large yellow lantern", "lantern line"}}, {"lantern"}, {"yellow"}, nullptr, "fallback"},
        {"specifiers in any order", {}, {{"large yellow lantern", "lantern line"}}, {"lantern"}, {"yellow", "big", "large"}, nullptr,
         "lantern line"},
        {"specifiers compare exactly", {}, {{"red ball", "red ball line"}}, {"ball"}, {"Red"}, nullptr, "fallback"},
        {"a doubled space asks for an empty specifier", {}, {{"red  ball", "red ball line"}}, {"ball"}, {"red"}, nullptr, "fallback"},
        {"a label that does not fit is passed over", {}, {{"green crate", "green crate line"}, {"box", "box line"}}, {"crate", "box"},
         {"wooden"}, nullptr, "box line"},
        {"the first fitting label wins", {}, {{"box", "box line"}, {"crate", "crate line"}}, {"crate", "box"}, {}, nullptr, "crate line"},
        {"the identifier before the labels", {{"tower/apples", "apples line"}}, {{"box", "box line"}}, {"box"}, {}, "tower/apples",
         "apples line"},
        {"an identifier without a comment falls to the labels", {{"tower/apples", "apples line"}}, {{"box", "box line"}}, {"box"}, {},
         "tower/pears", "box line"},
        {"a later identifier entry replaces an earlier one", {{"tower/apples", "old line"}, {"tower/apples", "apples line"}}, {}, {}, {},
         "tower/apples", "apples line"},
        {"no words at all", {}, {{"ball", "ball line"}}, {}, {}, nullptr, "fallback"},
    };
    const auto fallback = Line("fallback");
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The maps are built when the component wakes, from the lists it has by then.
        Engine::SceneObject* asker = Node(("skull " + std::to_string(index)).c_str());
        // Each case gets a new asker, inactive until its lists are filled, so no map carries over
        // from the case before.
        asker->SetActive(false);
        EntityOf(asker);
        auto* handler = asker->AddComponent<WildWeave::BonewickWhatIsThisHandler>();
        for (const auto& [id, clip] : c.unique) handler->_uniqueObjectComments.push_back({id, Line(clip)});
        for (const auto& [kind, clip] : c.kinds) handler->_objectComments.push_back({kind, Line(clip)});
        handler->_fallbackComment = fallback;
        asker->SetActive(true);
        // The index moves on only here, after the asker was named, so asker and thing of one case
        // share a number in their names.
        const Entity thing = Thing(("thing " + std::to_string(index++)).c_str(), c.labels, c.specifiers, c.id);
        EXPECT_EQ(NameOf(handler->GetBestClip(thing)), c.expected);
        handler->_objectComments.clear();
        EXPECT_EQ(NameOf(handler->GetBestClip(thing)), c.expected) << "the maps stay as they were built";
    }
}

// The tower's what-is-this answers: a ball, a crate, and a fallback for the rest.
class IdentifyTest : public SkullAnswerTest {
protected:
    // The handler is added and filled between the base SetUp and Activate, because its maps are
    // built on waking and entries added later would not be found.
    void SetUp() override {
        SkullAnswerTest::SetUp();
        handler = object->AddComponent<WildWeave::BonewickWhatIsThisHandler>();
        handler->_objectComments = {{"ball", Line("ball line")}, {"crate", Line("crate line")}};
        handler->_fallbackComment = Line("fallback");
        handler->_fallbackRepeatQuestion = Line("asked already");
        Activate();
    }
    // Asks by voice and lets the answer start.
    void Ask(Entity target) {
        // 0.15 s is enough for an answer to start but not for its 1 s clip to end. The next
        // question therefore arrives while the skull is still talking, and its answer has to cut
        // in.
        EntityEvents::Invoke(Voice::WhatIsThisVoiceEvent{}, target, Entity::Null);
        Seconds(0.15f);
    }
    WildWeave::BonewickWhatIsThisHandler* handler = nullptr;
};

// The count runs per comment entry, not per entity. The first question gets the comment, the
// second and third get the ask-back line, and the fourth gets silence while still raising the
// success event.
TEST_F(IdentifyTest, AskedFourTimesTheSkullComments_AsksBackTwice_ThenStaysSilent_EachObjectCountsOnItsOwn) {
    const Entity ball = Thing("ball", {"ball"}, {"red"});
    const Entity crate = Thing("crate", {"crate"}, {});
    const Entity otherBall = Thing("other ball", {"ball"}, {"blue"});
    for (int i = 0; i < 4; ++i) Ask(ball);
    EXPECT_EQ(lines, (std::vector<std::string>{"ball line", "asked already", "asked already"}));
    EXPECT_EQ(Successes(), 4) << "every question is reported answered, the silent one too";
    lines.clear();
    Ask(crate);
    // The blue ball fits the same "ball" entry as the red one, so this is the fifth question on a
    // count that has already gone silent, and no line is added.
    Ask(otherBall);
    EXPECT_EQ(lines, (std::vector<std::string>{"crate line"})) << "a different kind has its own count; the same kind shares one";
}

TEST_F(IdentifyTest, AnObjectWithoutWordsGetsTheFallbackEveryTimeAndTheQuestionIsLeftToOthers) {
    const Entity plain = Thing("plain", {}, {});
    // Five questions are more than the four after which a known kind goes silent, so five
    // fallbacks show that the fallback is not counted.
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(EntityEvents::Invoke(Voice::WhatIsThisVoiceEvent{}, plain, Entity::Null)) << "not consumed";
        Seconds(0.15f);
    }
    EXPECT_EQ(lines, std::vector<std::string>(5, "fallback"));
    lines.clear();
    // With a null target there is nothing to look up words on, and the fallback is still said.
    Ask(Entity::Null);
    EXPECT_EQ(lines, (std::vector<std::string>{"fallback"})) << "a question that found no target";
}

// The same shown event is sent with the handler enabled and then disabled. The late listener
// staying at 0 in the first half means something only because it reaches 1 in the second, which
// proves that it was subscribed and working.
TEST_F(IdentifyTest, AnObjectShownToTheSkullIsNamedAndTheEventIsConsumed_WhileDisabledNothingAnswers) {
    const Entity crate = Thing("crate", {"crate"}, {});
    EntityEvents::SubscribeTo<WildWeave::WhatIsThisEvent>(Engine::Delegate<void(WildWeave::WhatIsThisEvent&)>::From(&OnShownLate), 1);
    EntityEvents::Invoke(WildWeave::WhatIsThisEvent{}, crate, skullEntity);
    Seconds(0.15f);
    EXPECT_EQ(lines, (std::vector<std::string>{"crate line"}));
    EXPECT_EQ(ShownAfterAnswer(), 0) << "consumed in the After band, so later listeners do not hear it";
    EXPECT_EQ(Successes(), 0) << "showing is no voice command";

    // Disabling has to end both subscriptions, the base's voice question and the handler's own
    // shown event, so both are tried below.
    handler->SetEnabled(false);
    Ask(crate);
    EntityEvents::Invoke(WildWeave::WhatIsThisEvent{}, crate, skullEntity);
    Seconds(0.15f);
    // The one line is the answer from before the handler was disabled; neither of the two later
    // events added another.
    EXPECT_EQ(lines.size(), 1u);
    EXPECT_EQ(ShownAfterAnswer(), 1);
}

// Both "what is this" events are sent first and must stay unanswered. The last question uses the
// same lantern and is answered, so the silence before it comes from the kind of event and not from
// an object that the handler does not know.
TEST_F(SkullAnswerTest, WhatCanThisDoAnswersItsOwnQuestionOnly) {
    auto* whatFor = object->AddComponent<WildWeave::BonewickWhatCanThisDoHandler>();
    whatFor->_objectComments = {{"lantern", Line("lights the way")}};
    whatFor->_fallbackComment = Line("no idea");
    Activate();
    const Entity lantern = Thing("lantern", {"lantern"}, {"blue"});
    EntityEvents::Invoke(Voice::WhatIsThisVoiceEvent{}, lantern, Entity::Null);
    EntityEvents::Invoke(WildWeave::WhatIsThisEvent{}, lantern, skullEntity);
    Seconds(0.15f);
    EXPECT_TRUE(lines.empty());
    EntityEvents::Invoke(Voice::WhatCanThisDoVoiceEvent{}, lantern, Entity::Null);
    Seconds(0.15f);
    EXPECT_EQ(lines, (std::vector<std::string>{"lights the way"}));
    EXPECT_EQ(Successes(), 1);
}

// ---- Tips

class TipsTest : public SkullAnswerTest {
protected:
    void SetUp() override {
        SkullAnswerTest::SetUp();
        using Mask = Verrin::WildWeave::ThraneSceneMask;
        // The scene entity is created only when there is none, and AddOrReplace then sets the
        // scene whether or not that entity already carries a scene component.
        if (Entity::Scene().IsNull()) Entity::SetScene(Entity::CreateEmpty());
        Entity::Scene().AddOrReplace(Verrin::WildWeave::SceneComponent{Verrin::WildWeave::ThraneScene::Tower});
        tips = object->AddComponent<WildWeave::BonewickGameTips>();
        // Three tips fit the tower from the start: 0, 1 through its combined mask, and 2 through
        // All. The courtyard tip does not fit, and the ring tip, marked true, joins only once the
        // tutorial is finished.
        tips->_bonewickAudioTips = {{Line("tower tip 0"), false, Mask::Tower},
                                    {Line("tower tip 1"), false, Mask::Tower | Mask::Courtyard},
                                    {Line("courtyard tip"), false, Mask::Courtyard},
                                    {Line("tower tip 2"), false, Mask::All},
                                    {Line("ring tip"), true, Mask::Tower}};
        Activate();
    }
    // The tip said, or "nothing".
    std::string Ask() {
        // Clearing first makes the last recorded line the answer to this question, so an old tip
        // cannot be mistaken for a new one. The question has to be consumed even when no tip is
        // said.
        lines.clear();
        const bool consumed = EntityEvents::Invoke(Voice::WhatCanIDoVoiceEvent{}, Entity::Null, Entity::Null);
        EXPECT_TRUE(consumed);
        Seconds(0.15f);
        const std::string said = lines.empty() ? "nothing" : lines.back();
        skull->stopTalking(); // tips cannot be cut off by the next question
        return said;
    }
    WildWeave::BonewickGameTips* tips = nullptr;
};

// Three tips fit, so asking four times goes one past the end of the set. That covers both the draw
// without repeats and the first draw after the set starts over.
TEST_F(TipsTest, TheScenesTipsComeInRandomOrderWithoutRepeats_ThenStartOverWithoutTheLastOne) {
    const std::set<std::string> tower = {"tower tip 0", "tower tip 1", "tower tip 2"};
    std::set<std::string> drawnFirst;
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        std::vector<std::string> said;
        for (int i = 0; i < 4; ++i) said.push_back(Ask());
        // Round 0 starts fresh; later rounds start right after a reset.
        if (round == 0) {
            // Three answers that form a set of three different names can hold no duplicate. Their
            // order is left open because the draw is random.
            EXPECT_EQ(std::set<std::string>(said.begin(), said.begin() + 3), tower);
            // The fourth answer opens the next pass. It may be either of the first two tips said,
            // but not the third, which was heard just before it.
            EXPECT_TRUE(tower.count(said[3]) == 1 && said[3] != said[2]) << said[3];
            drawnFirst.insert(said[0]);
        }
        for (std::size_t i = 0; i < said.size(); ++i) {
            EXPECT_EQ(tower.count(said[i]), 1u) << said[i] << ": not a tip of the tower, or nothing";
            if (i > 0) EXPECT_NE(said[i], said[i - 1]) << "the same tip twice in a row";
        }
    }
    // 12 rounds of 4 questions, each reported as answered once.
    EXPECT_EQ(Successes(), 48);
}

TEST_F(TipsTest, TheRingTipWaitsForTheFinishedTutorial_AnAnswerIsKeptForWhatElseAndCannotBeCutOff) {
    std::set<std::string> said;
    // Twelve questions go through the three open tips several times, so a ring tip that does not
    // turn up was left out rather than merely not drawn yet.
    for (int i = 0; i < 12; ++i) said.insert(Ask());
    EXPECT_EQ(said.count("ring tip"), 0u) << "no microphone record: the ring counts as locked";

    auto record = std::make_shared<Verrin::WildWeave::Save::MicSaveData>();
    record->SetTutorialFinished(true);
    // The record is set after the component has woken, and the next questions already follow it,
    // so the lock is evaluated when a tip is asked for.
    tips->_micSaveData = record;
    said.clear();
    for (int i = 0; i < 12; ++i) said.insert(Ask());
    EXPECT_EQ(said.count("ring tip"), 1u);

    lines.clear();
    const Entity target = Thing("asked about", {}, {});
    // Invoked directly instead of through Ask for two reasons: the kept event must show a real
    // target, and Ask would stop the tip, which has to be still playing for the interruption check
    // below.
    EntityEvents::Invoke(Voice::WhatCanIDoVoiceEvent{}, target, Entity::Null);
    Seconds(0.15f);
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_TRUE(skullEntity.Has<Voice::WhatElseVoiceEvent::LastEvent>());
    const auto last = skullEntity.Get<Voice::WhatElseVoiceEvent::LastEvent>();
    EXPECT_EQ(last.Target, target);
    EXPECT_TRUE(last.VoiceEvent.HasValue());
    // Only 0.15 s have passed since the question, so the 1 s tip is still being said and
    // PlayDialog must refuse the new clip.
    EXPECT_FALSE(skull->PlayDialog(Engine::AudioClip::Create("interruption", 1000, 1, 1000))) << "a tip is uninterruptible";

    // The tip has to be stopped first, or the one asked for next would be refused in the same way.
    skull->stopTalking();
    lines.clear();
    // This event has the same effect on the skull as the voice question, but it is not consumed: a
    // tip is said and the event still goes on to others.
    EXPECT_FALSE(EntityEvents::Invoke(WildWeave::WhatCanIDoEvent{}, Entity::Null, Entity::Null)) << "the plain request is left";
    Seconds(0.15f);
    EXPECT_EQ(lines.size(), 1u);
}

// None of the four tips that remain has a mask covering the ruins. The list is edited after waking
// and the edit counts, so tips are picked from the current list, unlike the comment maps that are
// built once.
TEST_F(TipsTest, WithoutATipForTheSceneNothingIsSaid) {
    Entity::Scene().AddOrReplace(Verrin::WildWeave::SceneComponent{Verrin::WildWeave::ThraneScene::Ruins});
    tips->_bonewickAudioTips.erase(tips->_bonewickAudioTips.begin() + 3); // the one for every scene
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Ask(), "nothing");
}

// ---- Repeat

class RepeatTest : public SkullAnswerTest {
protected:
    void SetUp() override {
        SkullAnswerTest::SetUp();
        repeat = object->AddComponent<WildWeave::VoiceRepeatHandler>();
        repeat->_acknowledgeAudioAsset = Line("sure", 0.5f);
        repeat->_rewindAudioAsset = Line("rewind", 0.5f);
        Activate();
        said = Engine::AudioClip::Create("the last line", 1000, 1, 1000);
    }
    // True when the question was consumed, that is, when the handler took it on. The target can be
    // null because the handler answers for its own entity, whatever the question points at.
    bool AskToRepeat() { return EntityEvents::Invoke(Voice::CouldYouRepeatVoiceEvent{}, Entity::Null, Entity::Null); }
    bool Effect() const { return skullEntity.Has<WildWeave::BonewickPlaybackEffectComponent>(); }

    WildWeave::VoiceRepeatHandler* repeat = nullptr;
    Engine::AudioClip* said = nullptr;
};

// The entity has no LastSpokenAudioClipComponent yet, so OnRepeat returns before it consumes or
// reports anything. The second of waiting shows that no line follows late either.
TEST_F(RepeatTest, BeforeTheSkullHasSaidAnythingTheRequestIsLeftForOthers) {
    EXPECT_FALSE(AskToRepeat());
    EXPECT_FALSE(repeat->HasStoredSequence());
    EXPECT_EQ(Successes(), 0);
    Seconds(1.0f);
    EXPECT_TRUE(lines.empty());
}

TEST_F(RepeatTest, TheSkullAcknowledgesRewindsAsAPlaybackAndSaysItsLastLineAgain_AFinishedRepeatBlocksTheNext) {
    ASSERT_TRUE(skull->PlayDialog(said));
    // Longer than the 1 s clip, so the skull is quiet again and the repeat does not begin by
    // cutting off the line it is to repeat.
    Seconds(1.3f);
    lines.clear();
    EXPECT_TRUE(AskToRepeat());
    EXPECT_EQ(Successes(), 1);
    EXPECT_TRUE(repeat->IsRepeating());
    bool effectDuringRewind = false;
    bool effectDuringAcknowledgement = false;
    bool effectDuringLine = false;
    // At most 400 frames of 0.01 s, or 4 s. The three clips take 2 s, and the pauses fit into the
    // rest, so the limit is reached only if the sequence hangs.
    for (int i = 0; i < 400 && repeat->IsRepeating(); ++i) {
        Engine::FrameLoop::Step(0.01f);
        // Silent frames are skipped because the last recorded name is then that of a line already
        // over. The effect is requested before the rewind is heard, and such a frame would be
        // booked to the acknowledgement.
        if (!skull->IsTalking() || lines.empty()) continue;
        bool& seen = lines.back() == "sure" ? effectDuringAcknowledgement : lines.back() == "rewind" ? effectDuringRewind : effectDuringLine;
        // Once seen, the effect stays noted, so one frame with it is enough for a line that should
        // have it and one too many for the acknowledgement.
        seen = seen || Effect();
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"sure", "rewind", "the last line"}));
    EXPECT_FALSE(effectDuringAcknowledgement);
    EXPECT_TRUE(effectDuringRewind);
    EXPECT_TRUE(effectDuringLine);
    EXPECT_FALSE(repeat->IsRepeating());
    EXPECT_FALSE(Effect()) << "withdrawn at the end";
    EXPECT_FALSE(Speaking());

    EXPECT_TRUE(repeat->HasStoredSequence());
    // The sequence has ended but _hasSequence is still set, so OnRepeat returns at its first check
    // and the success count stays at 1.
    EXPECT_FALSE(AskToRepeat()) << "a finished repeat stays stored until the skull says something else";
    EXPECT_EQ(Successes(), 1);
}

TEST_F(RepeatTest, AnotherLineWhileRepeatingAbandonsTheRepeatAndEndsTheEffect_TheNextRequestIsAnsweredAgain) {
    ASSERT_TRUE(skull->PlayDialog(said));
    Seconds(1.3f);
    ASSERT_TRUE(AskToRepeat());
    // One second in all: the acknowledgement's 0.5 s with room for its start, the 0.25 s pause,
    // and a little more so that the rewind has been recorded.
    Seconds(0.2f + 0.5f + 0.25f + 0.05f); // the acknowledgement has ended, the rewind is under way
    ASSERT_TRUE(Effect());
    ASSERT_FALSE(lines.empty());
    ASSERT_EQ(lines.back(), "rewind");
    lines.clear();
    ASSERT_TRUE(skull->PlayDialog(Engine::AudioClip::Create("something else", 500, 1, 1000)));
    // Checked without stepping a frame: the speaking component is added inside PlayDialog, and the
    // listener forgets the sequence within that same call.
    EXPECT_FALSE(repeat->HasStoredSequence());
    EXPECT_FALSE(Effect());
    Seconds(2.0f);
    EXPECT_EQ(lines, (std::vector<std::string>{"something else"})) << "the old line is not said again";

    lines.clear();
    // The new line has replaced the old one as the last spoken, so the repeat now ends with
    // "something else". Three seconds leave ample time for three clips of 0.5 s.
    EXPECT_TRUE(AskToRepeat());
    Seconds(3.0f);
    EXPECT_EQ(lines, (std::vector<std::string>{"sure", "rewind", "something else"}));
}

// In a pause the skull says nothing, yet the sequence is stored and has more to come. The listener
// must therefore go by the stored sequence and not by whether a line is being cut off.
TEST_F(RepeatTest, AnotherLineInAPauseBetweenStepsAbandonsTheRepeatToo) {
    ASSERT_TRUE(skull->PlayDialog(said));
    Seconds(1.3f);
    ASSERT_TRUE(AskToRepeat());
    // 0.65 s lies after the 0.5 s acknowledgement and inside the 0.25 s pause that follows it, as
    // the check for silence confirms. The effect has not been requested at this point.
    Seconds(0.1f + 0.5f + 0.05f); // the acknowledgement is over; the skull is quiet before the rewind
    ASSERT_FALSE(Speaking());
    skull->PlayDialog(Engine::AudioClip::Create("interjection", 500, 1, 1000));
    EXPECT_FALSE(repeat->HasStoredSequence());
    Seconds(2.0f);
    EXPECT_FALSE(Effect());
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "rewind"), 0);
}

TEST_F(RepeatTest, ARepeatTheSleepingSkullCouldNotSayStillGivesWayToItsNextLine) {
    ASSERT_TRUE(skull->PlayDialog(said));
    Seconds(1.3f);
    skullEntity.Add(WildWeave::IsSleepingComponent{false});
    ASSERT_TRUE(AskToRepeat());
    // With all lines refused only the four pauses of 0.25 s are left, so the sequence is over
    // after about 1 s and stays stored.
    Seconds(1.5f); // every line of the repeat is refused; the sequence runs out
    EXPECT_FALSE(repeat->IsRepeating());
    EXPECT_FALSE(Effect());
    skullEntity.Remove<WildWeave::IsSleepingComponent>();
    // This depends on the own-line mark being lowered after each refused line. A mark left
    // standing would make the listener take "awake again" for a line of the repeat and keep the
    // finished sequence, which would block the request below.
    ASSERT_TRUE(skull->PlayDialog(Engine::AudioClip::Create("awake again", 500, 1, 1000)));
    EXPECT_FALSE(repeat->HasStoredSequence()) << "no refused line of the repeat may pass for its own";
    Seconds(1.0f);
    EXPECT_TRUE(AskToRepeat());
}

TEST_F(RepeatTest, DisablingForgetsTheRepeatAndWithdrawsTheEffect) {
    ASSERT_TRUE(skull->PlayDialog(said));
    Seconds(1.3f);
    ASSERT_TRUE(AskToRepeat());
    // The same moment as in the test of the interrupted rewind: the effect is on and the repeated
    // line is still to come.
    Seconds(1.0f);
    ASSERT_TRUE(Effect());
    repeat->SetEnabled(false);
    EXPECT_FALSE(Effect());
    EXPECT_FALSE(repeat->HasStoredSequence());
    EXPECT_FALSE(AskToRepeat()) << "not listening";
    lines.clear();
    // Long enough for the old line to have started had the routine gone on running after the
    // disable.
    Seconds(2.0f);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "the last line"), 0);
    repeat->SetEnabled(true);
    // No new line is needed first. The last spoken clip is kept on the skull's entity and not in
    // the handler, so it is still there after the handler has been off.
    EXPECT_TRUE(AskToRepeat());
}

} // namespace

} // namespace SkullAnswerTests
