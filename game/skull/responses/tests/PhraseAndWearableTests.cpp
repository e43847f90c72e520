// The phrase installer's reactions (what it binds and skips, the exact match, the success report and the
// taken sentence), the wearable answers of the skull's object (its own wearer only, by the wearable's
// identifier, the later of two rows), and the answers to an immune target and to "what about this".
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/base/Delegate.h"
#include "engine/core/Handle.h"
#include "engine/di/DiContainer.h"
#include "engine/scene/SceneObject.h"
#include "game/damage/explosions/WearablePutOnEvent.h"
#include "game/entities/AudioClipComponents.h"
#include "game/skull/EntityEmotion.h"
#include "game/skull/Reaction.h"
#include "game/skull/responses/BonewickPhraseReactionInstaller.h"
#include "game/skull/responses/EquippedWearableResponseReaction.h"
#include "game/skull/responses/VoiceResponseReactions.h"
#include "game/voice/QuestionVoiceEvents.h"
#include "game/voice/SuccessfulVoiceEvent.h"
#include "game/voice/conversation/VoicePhraseCollection.h"
#include "game/voice/dispatch/EntityImmuneToVoiceMagicEvent.h"
#include "packages/audio/AudioClipAsset.h"
#include "packages/entities-spawning/EntitySpawnedEvent.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/ChildEntityComponent.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEventInvokeBuilder.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/proxies/testing/SceneEntityFixture.h"
#include "packages/speech/SpeechEvents.h"
#include "packages/voice/IdentifierComponent.h"

namespace PhraseAndWearableTests {

namespace {

using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEvents;
using Verrin::WildWeave::Voice::SuccessfulVoiceEvent;

// The clips spawned as spoken by each speaker, the success reports and the pushes.
struct Heard {
    // Clip names in the order they were spawned, which is how a test tells one answer from
    // another.
    std::vector<std::string> spoken;
    // Sources of the same spawns, pushed together with spoken. The tests clear spoken between
    // cases but let this list grow, so they read just its last entry, right after an answer.
    std::vector<Entity> speakers;
    int successes = 0;
    int pushes = 0;
};
// The handlers are free functions with no object behind them, so they meet the tests in this one
// static. It outlives a test, which is why SetUp has to reset it.
Heard& Record() {
    static Heard heard;
    return heard;
}
// The spawned sound is the target and whoever speaks it is the source. The spoken-by mark and the
// clip are read during the event, so both must already be on the sound when the event is raised.
void OnSpawned(Verrin::Entities::Spawning::EntitySpawnedEvent&, Entity target, Entity source) {
    WildWeave::AudioClipComponent clip;
    if (!target.Has<WildWeave::SpokenByComponent>() || !target.TryGet(clip) || clip.AudioClip.Get() == nullptr) return;
    Record().spoken.push_back(clip.AudioClip.Get()->name());
    Record().speakers.push_back(source);
}
// Reports and pushes are counted whoever they are for; unlike the clips, they leave no entity to
// check afterwards.
void OnSuccess(SuccessfulVoiceEvent&) { ++Record().successes; }
void OnPush(WildWeave::EntityEmotionalEvent&) { ++Record().pushes; }
using SpawnedHandler = Engine::Delegate<void(Verrin::Entities::Spawning::EntitySpawnedEvent&, Entity, Entity)>;

// Judges a reaction from outside: a test enables it, raises the event it waits for and compares
// what the handlers left in Record.
class AnswerTest : public SceneEntityTest::SceneEntityFixture {
protected:
    void SetUp() override {
        SceneEntityFixture::SetUp();
        Record() = {};
        // TearDown removes these handlers through delegates built anew from the same functions. A
        // handler added here needs its matching line there, or it goes on counting in the next
        // test.
        EntityEvents::SubscribeTo<Verrin::Entities::Spawning::EntitySpawnedEvent>(SpawnedHandler::From(&OnSpawned), -1000);
        EntityEvents::SubscribeTo<SuccessfulVoiceEvent>(Engine::Delegate<void(SuccessfulVoiceEvent&)>::From(&OnSuccess));
        EntityEvents::SubscribeTo<WildWeave::EntityEmotionalEvent>(Engine::Delegate<void(WildWeave::EntityEmotionalEvent&)>::From(&OnPush));
        speaker = Entity::CreateEmpty();
    }
    void TearDown() override {
        // Reactions are disabled before the list lets go of them, so that none still listens when
        // the next test raises its events.
        for (const auto& reaction : reactions) reaction->Disable();
        reactions.clear();
        EntityEvents::UnsubscribeFrom<Verrin::Entities::Spawning::EntitySpawnedEvent>(SpawnedHandler::From(&OnSpawned));
        EntityEvents::UnsubscribeFrom<SuccessfulVoiceEvent>(Engine::Delegate<void(SuccessfulVoiceEvent&)>::From(&OnSuccess));
        EntityEvents::UnsubscribeFrom<WildWeave::EntityEmotionalEvent>(Engine::Delegate<void(WildWeave::EntityEmotionalEvent&)>::From(&OnPush));
        SceneEntityFixture::TearDown();
    }
    // The name comes back through OnSpawned, so clips that a test wants to tell apart need
    // different names.
    static Engine::Handle<Verrin::Audio::AudioAsset> Clip(const std::string& name) {
        return Engine::Handle<Verrin::Audio::AudioAsset>(Verrin::Audio::AudioClipAsset::CreateInstance(Engine::AudioClip::Create(name, 1000, 1, 1000)));
    }

    Entity speaker;
    // A test that enables a reaction object itself puts it in here, since TearDown disables
    // nothing else.
    std::vector<std::shared_ptr<WildWeave::Reaction>> reactions;
};

// Goes the whole way from installer data through the container to spoken sentences. Two of the
// four phrases have a clip, and those two alone should become reactions.
TEST_F(AnswerTest, ThePhraseInstallerBindsAReactionPerAnsweredPhraseAndEachTakesOnlyItsExactSentences) {
    using Installer = WildWeave::BonewickPhraseReactionInstaller;
    Engine::SceneObject* object = Node("Phrases");
    auto* installer = object->AddComponent<Installer>();
    // A row's own name counts as a sentence too: the first row has to answer both "knock knock"
    // and "knock knock bonewick". The second row has no clip, so neither of its sentences may be
    // answered.
    installer->_phraseReactions = {{"knock knock", {"knock knock bonewick"}, Clip("who")},
                                   {"silent", {"still silent"}, {}}};
    auto* collection = new Verrin::WildWeave::Voice::VoicePhraseCollection("Phrases");
    // Here the name is not a sentence, unlike in the rows above: "door" is expected to answer
    // "open sesame" and "open up" alone.
    collection->VoicePhrases = {{"door", {"open sesame", "open up"}, Clip("door")}, {"mute", {"no answer"}, {}}};
    // The second handle is empty, as an unfilled slot in the list would be, and the installer has
    // to pass over it.
    installer->_voicePhraseCollections = {Engine::Handle<Verrin::WildWeave::Voice::VoicePhraseCollection>(collection), {}};

    auto container = Engine::DI::DiContainer::Create();
    container->Install(static_cast<Engine::DI::Installer&>(*installer));
    // Kept in the fixture's list for TearDown, while the loop below enables through
    // BoundReactions; this relies on both giving the same objects.
    reactions = container->ResolveAll<WildWeave::Reaction>();
    ASSERT_EQ(reactions.size(), 2u) << "the rows and phrases without an answer, and the empty collection entry, are skipped";
    ASSERT_EQ(installer->BoundReactions().size(), 2u);
    // The order is fixed as well: reactions from the rows come first, then those from the
    // collections.
    EXPECT_EQ(installer->BoundReactions()[0]->_phrases, (std::vector<std::string>{"knock knock", "knock knock bonewick"}));
    EXPECT_EQ(installer->BoundReactions()[1]->_phrases, (std::vector<std::string>{"open sesame", "open up"}));
    for (const auto& reaction : installer->BoundReactions()) {
        reaction->_entity = speaker;
        reaction->Enable();
    }

    // A later listener of the same band sees what the phrases leave.
    std::vector<std::string> passedOn;
    // Kept in a variable because Unimplement needs the same delegate again. It writes to a local
    // vector, so it must be removed before the test returns.
    const auto later = Engine::Delegate<void(Verrin::Speech::UserFinishedSpeakingEvent&)>::FromLambda(
        &passedOn, [&passedOn](Verrin::Speech::UserFinishedSpeakingEvent& e) { passedOn.push_back(e.Sentence); });
    EntityEvents::Implement<Verrin::Speech::UserFinishedSpeakingEvent>(later, 1);
    struct Case {
        const char* sentence;
        const char* answer; // "" for none
    };
    // The misses differ from a bound sentence by one capital, a trailing space or a leading space,
    // which shows that nothing is trimmed or case-folded. The last three belong to the phrases
    // without a clip.
    for (const Case& c : {Case{"knock knock", "who"}, Case{"knock knock bonewick", "who"}, Case{"open up", "door"},
                          Case{"Knock knock", ""}, Case{"knock knock ", ""}, Case{" open sesame", ""}, Case{"silent", ""},
                          Case{"still silent", ""}, Case{"no answer", ""}}) {
        SCOPED_TRACE(c.sentence);
        Record().spoken.clear();
        Record().successes = 0;
        passedOn.clear();
        EntityEvents::Invoke(Verrin::Speech::UserFinishedSpeakingEvent{c.sentence});
        const bool answered = *c.answer != '\0';
        EXPECT_EQ(Record().spoken, answered ? std::vector<std::string>{c.answer} : std::vector<std::string>{});
        EXPECT_EQ(Record().successes, answered ? 1 : 0);
        EXPECT_EQ(passedOn.empty(), answered) << "a matched sentence is taken";
        if (answered) EXPECT_EQ(Record().speakers.back(), speaker);
    }
    EntityEvents::Unimplement<Verrin::Speech::UserFinishedSpeakingEvent>(later);
}

TEST_F(AnswerTest, AWearableIsAnsweredOnlyWhenPutOnTheSkullOrItsSlots_ByItsIdentifier) {
    Engine::SceneObject* skull = Node("Bonewick");
    // The object stays inactive until the rows are filled in, so the component does not come alive
    // with an empty table.
    skull->SetActive(false);
    const Entity bonewick = EntityOf(skull);
    auto* answers = skull->AddComponent<WildWeave::EquippedWearableResponseReaction>();
    answers->_wearableResponseReactions = {{"hat", Clip("old hat")}, {"ring", Clip("ring")}, {"hat", Clip("new hat")}, {"mute", {}}};
    skull->SetActive(true);
    const Entity slot = Entity::CreateEmpty();
    slot.Add(Verrin::Entities::Components::ChildEntityComponent(bonewick));
    // The slot case below rests on this link: the wearer is then the slot, and the skull is found
    // as its root parent.
    ASSERT_EQ(slot.GetRootParent(), bonewick);
    const Entity other = EntityOf(Node("Other Character"));
    // A null id gives an item with no identifier component at all, which is a different case from
    // an identifier that no row lists.
    const auto wearable = [](const char* id) {
        const Entity item = Entity::CreateEmpty();
        if (id != nullptr) item.Add(Verrin::Voice::IdentifierComponent{id});
        return item;
    };
    struct Case {
        const char* name;
        Entity wearer;
        Entity item;
        const char* answer; // "" for none
    };
    // The wearer is the event's target and the item its source. The last case turns this round
    // with a listed "ring" as target, so the silence there comes from the missing wearer and not
    // from an unknown identifier.
    for (const Case& c : {Case{"on the skull", bonewick, wearable("ring"), "ring"},
                          Case{"a later row replaces an earlier one", bonewick, wearable("hat"), "new hat"},
                          Case{"on a slot under the skull", slot, wearable("ring"), "ring"},
                          Case{"on another character", other, wearable("ring"), ""},
                          Case{"no identifier", bonewick, wearable(nullptr), ""},
                          Case{"an unlisted identifier", bonewick, wearable("boot"), ""},
                          Case{"a row without a clip", bonewick, wearable("mute"), ""},
                          Case{"the event on the item, without a source", wearable("ring"), Entity::Null, ""}}) {
        SCOPED_TRACE(c.name);
        Record().spoken.clear();
        EntityEvents::Invoke(WildWeave::WearablePutOnEvent{}, c.wearer, c.item);
        const bool answered = *c.answer != '\0';
        EXPECT_EQ(Record().spoken, answered ? std::vector<std::string>{c.answer} : std::vector<std::string>{});
        // The skull itself speaks even when the item was put on its slot.
        if (answered) EXPECT_EQ(Record().speakers.back(), bonewick);
    }
    answers->SetEnabled(false);
    Record().spoken.clear();
    // The same event as in the first case, which was answered, so the disabled component is the
    // one difference.
    EntityEvents::Invoke(WildWeave::WearablePutOnEvent{}, bonewick, wearable("ring"));
    EXPECT_TRUE(Record().spoken.empty()) << "disabled, it does not listen";
}

// The event each reaction answers.
template <class TReaction>
struct EventOf;
// The general template has no body, so a reaction added to VoiceResponses without its own event
// here does not compile.
template <>
struct EventOf<WildWeave::EntityImmuneToVoiceMagicResponseReaction> {
    using Type = Verrin::WildWeave::Voice::EntityImmuneToVoiceMagicEvent;
};
template <>
struct EventOf<WildWeave::WhatAboutThisResponseReaction> {
    using Type = Verrin::WildWeave::Voice::WhatAboutThisVoiceEvent;
};

// Inside the typed tests this base depends on the type parameter, which is why inherited members
// are reached through this->.
template <class TReaction>
class VoiceResponseTest : public AnswerTest {};
using VoiceResponses = ::testing::Types<WildWeave::EntityImmuneToVoiceMagicResponseReaction, WildWeave::WhatAboutThisResponseReaction>;
TYPED_TEST_SUITE(VoiceResponseTest, VoiceResponses);

// With no conditions and no scene list set, nothing can hold the answer back or use it up, so
// three events must give three answers.
TYPED_TEST(VoiceResponseTest, ItsSingleAnswerAndEffectComeEveryTimeAndTheEventIsTaken) {
    auto reaction = std::make_shared<TypeParam>();
    reaction->_entity = this->speaker;
    reaction->_dialog = this->Clip("answer");
    reaction->_emotionalEffect = {WildWeave::EmotionalEffect{-0.1f, -0.5f, 0.1f, 0.5f}, true};
    reaction->Enable();
    this->reactions.push_back(reaction);
    const Entity target = Entity::CreateEmpty();
    for (int i = 0; i < 3; ++i) {
        typename EventOf<TypeParam>::Type entityEvent{};
        // True means that the event was taken. The source is null, so the answer may not depend on
        // who caused the event.
        EXPECT_TRUE(EntityEvents::Invoke(entityEvent, target, Entity::Null));
    }
    EXPECT_EQ(Record().spoken, (std::vector<std::string>{"answer", "answer", "answer"}));
    EXPECT_EQ(Record().pushes, 3);
}

} // namespace

} // namespace PhraseAndWearableTests
