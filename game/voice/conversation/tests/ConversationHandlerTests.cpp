// The conversation handlers one at a time: the menu command, the questions about the player's own
// body, the handlers' listening while disabled, and the fixed phrases' data asset.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Delegate.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "game/menu/MenuOptionEvent.h"
#include "game/voice/MenuVoiceEvent.h"
#include "game/voice/QuestionVoiceEvents.h"
#include "game/voice/SuccessfulVoiceEvent.h"
#include "game/voice/conversation/AndThisVoiceEventHandler.h"
#include "game/voice/conversation/MenuVoiceEventHandler.h"
#include "game/voice/conversation/ThisOtherVoiceEventHandler.h"
#include "game/voice/conversation/VoicePhraseCollection.h"
#include "game/voice/conversation/WhatCanUserWrapper.h"
#include "game/voice/dispatch/VoiceEventInvokedEvent.h"
#include "packages/audio/AudioClipAsset.h"
#include "packages/common/assets/AssetRegistry.h"
#include "packages/common/assets/DataAssetLoader.h"
#include "packages/entities/core/BoxedValue.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/hierarchy/UserEntities.h"
#include "packages/entities/proxies/testing/SceneEntityFixture.h"
#include "packages/voice/PrevTargetLabelComponent.h"

namespace ConversationHandlerTests {

namespace {

using namespace Verrin::WildWeave::Voice;
using Verrin::Entities::BoxedValue;
using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEvents;
using Verrin::Menu::MenuOptionEvent;
using Option = MenuOptionEvent::MenuOption;

// What the listeners below heard. Note appends to both lists at once, so targets[i] always belongs
// to events[i].
struct Heard {
    // In the order raised: "open", "close", "reset", "success", "i do", "i say", "this do", "this say".
    std::vector<std::string> events;
    // Entity::Null stands for an event raised without a target.
    std::vector<Entity> targets;
};
// The listeners are free functions with no fixture to write to, so they share this one static
// record. It outlives a test and must be cleared by assigning Heard{}.
Heard& Record() {
    static Heard heard;
    return heard;
}
void Note(const std::string& what, Entity target) {
    Record().events.push_back(what);
    Record().targets.push_back(target);
}
void OnMenuOption(MenuOptionEvent& e, Entity target) {
    // Whatever is neither Open nor Close is written down as "reset".
    Note(e.Option == Option::Open ? "open" : e.Option == Option::Close ? "close" : "reset", target);
}
void OnSuccess(SuccessfulVoiceEvent&, Entity target) { Note("success", target); }
void OnWhatCanIDo(WhatCanIDoVoiceEvent&, Entity target) { Note("i do", target); }
void OnWhatCanISay(WhatCanISayVoiceEvent&, Entity target) { Note("i say", target); }
// After listeners that come after the wrapper: they hear what it did not consume.
void OnWhatCanThisDo(WhatCanThisDoVoiceEvent&, Entity target) { Note("this do", target); }
void OnWhatCanThisSay(WhatCanThisSayVoiceEvent&, Entity target) { Note("this say", target); }
// The tests only ever box this event inside a VoiceEventInvokedEvent and never raise it
// themselves, so a "replayed" entry proves that a handler raised it.
struct Replayed : IVoiceEvent {};
void OnReplayed(Replayed&, Entity target) { Note("replayed", target); }
void OnAndThis(AndThisVoiceEvent&, Entity target) { Note("and this", target); }

class ConversationHandlerTest : public SceneEntityTest::SceneEntityFixture {
protected:
    void SetUp() override {
        SceneEntityFixture::SetUp();
        // Clears what the previous test left in the static record.
        Record() = Heard{};
        EntityEvents::SubscribeTo<MenuOptionEvent>(Engine::Delegate<void(MenuOptionEvent&, Entity)>::From(&OnMenuOption));
        EntityEvents::SubscribeTo<SuccessfulVoiceEvent>(Engine::Delegate<void(SuccessfulVoiceEvent&, Entity)>::From(&OnSuccess));
        EntityEvents::Implement<WhatCanIDoVoiceEvent>(Engine::Delegate<void(WhatCanIDoVoiceEvent&, Entity)>::From(&OnWhatCanIDo));
        EntityEvents::Implement<WhatCanISayVoiceEvent>(Engine::Delegate<void(WhatCanISayVoiceEvent&, Entity)>::From(&OnWhatCanISay));
        // Order 0 comes after the wrapper's -10, so a question the wrapper consumes leaves no
        // "this do" or "this say" entry.
        EntityEvents::SubscribeTo<WhatCanThisDoVoiceEvent>(
            Engine::Delegate<void(WhatCanThisDoVoiceEvent&, Entity)>::From(&OnWhatCanThisDo), 0);
        EntityEvents::SubscribeTo<WhatCanThisSayVoiceEvent>(
            Engine::Delegate<void(WhatCanThisSayVoiceEvent&, Entity)>::From(&OnWhatCanThisSay), 0);
        EntityEvents::Implement<Replayed>(Engine::Delegate<void(Replayed&, Entity)>::From(&OnReplayed));
        handlers = Node("Voice Handlers");
    }

    Engine::SceneObject* handlers = nullptr;
};

// One command gives two events in a fixed order, the menu option and then the success, and neither
// carries the target on which the command was raised.
TEST_F(ConversationHandlerTest, EachMenuCommandRaisesItsOptionThenASuccessWithNoTarget) {
    handlers->AddComponent<MenuVoiceEventHandler>();
    // A real entity, so that the null targets expected below show the handler dropping it rather
    // than passing on a null it was given.
    const Entity anywhere = Entity::CreateEmpty();
    const std::vector<std::pair<Option, std::string>> cases = {
        {Option::Open, "open"}, {Option::Close, "close"}, {Option::ResetScene, "reset"}};
    for (const auto& [option, name] : cases) {
        SCOPED_TRACE(name);
        Record() = Heard{};
        MenuVoiceEvent command;
        command.Option = option;
        EXPECT_FALSE(EntityEvents::Invoke(command, anywhere, Entity::Null)) << "heard in the After band, never taken";
        EXPECT_EQ(Record().events, (std::vector<std::string>{name, "success"}));
        EXPECT_EQ(Record().targets, (std::vector<Entity>{Entity::Null, Entity::Null}));
    }
}

// Covers both sides of the wrapper: questions on the user's entity are replaced by the targetless
// ones, and questions on another entity pass through with their target.
TEST_F(ConversationHandlerTest, AQuestionAboutThePlayersOwnBodyIsTakenAndAskedAboutThePlayer) {
    auto users = std::make_shared<Verrin::Entities::UserEntities>();
    users->User = Entity::CreateEmpty();
    // The wrapper reads the user's entity in OnEnable and never again until the next enable. The
    // object stays inactive until SetServices has run; otherwise the wrapper would find no user
    // and listen to nothing.
    handlers->SetActive(false);
    handlers->AddComponent<WhatCanUserWrapper>()->SetServices(users);
    handlers->SetActive(true);
    const Entity ball = Entity::CreateEmpty();

    EntityEvents::Invoke(WhatCanThisDoVoiceEvent{}, users->User, Entity::Null);
    EntityEvents::Invoke(WhatCanThisSayVoiceEvent{}, users->User, Entity::Null);
    EXPECT_EQ(Record().events, (std::vector<std::string>{"i do", "i say"})) << "the questions about the body are taken";
    EXPECT_EQ(Record().targets, (std::vector<Entity>{Entity::Null, Entity::Null}));

    Record() = Heard{};
    // The wrapper subscribed on the user's entity alone, so it never hears questions about the
    // ball and the order 0 listeners record them.
    EntityEvents::Invoke(WhatCanThisDoVoiceEvent{}, ball, Entity::Null);
    EntityEvents::Invoke(WhatCanThisSayVoiceEvent{}, ball, Entity::Null);
    EXPECT_EQ(Record().events, (std::vector<std::string>{"this do", "this say"}));
    EXPECT_EQ(Record().targets, (std::vector<Entity>{ball, ball}));
}

// Puts three handlers through disable and enable. Subscriptions must go and come back, while the
// command remembered by the and-this handler must survive in between.
TEST_F(ConversationHandlerTest, DisabledHandlersHearNothingAndListenAgainWhenEnabled) {
    auto users = std::make_shared<Verrin::Entities::UserEntities>();
    users->User = Entity::CreateEmpty();
    handlers->SetActive(false);
    handlers->AddComponent<MenuVoiceEventHandler>();
    handlers->AddComponent<WhatCanUserWrapper>()->SetServices(users);
    auto* andThis = handlers->AddComponent<AndThisVoiceEventHandler>();
    handlers->SetActive(true);
    const Entity first = Entity::CreateEmpty();
    const Entity second = Entity::CreateEmpty();
    // The replay raises Replayed from a box, not by its static type, so the type is first made
    // known to the non-generic dispatch.
    EntityEvents::InitializeNonGenericType<Replayed>();
    // Announces a command that reached an entity, as the dispatch would, to give the and-this
    // handler something to repeat.
    EntityEvents::Invoke(VoiceEventInvokedEvent{BoxedValue::Of(Replayed{}), {}}, first, Entity::Null);

    // Starts from an empty record, raises one event for each handler and returns a copy of the
    // names. The targets stay in the record for the check after the last call.
    auto askEverything = [&] {
        Record() = Heard{};
        EntityEvents::Invoke(MenuVoiceEvent{});
        EntityEvents::Invoke(WhatCanThisDoVoiceEvent{}, users->User, Entity::Null);
        EntityEvents::Invoke(AndThisVoiceEvent{}, second, Entity::Null);
        return Record().events;
    };
    handlers->SetActive(false);
    // Only the fixture's own order 0 listener answers: nothing consumes the body question, and the
    // menu command and the and-this raise nothing further.
    EXPECT_EQ(askEverything(), (std::vector<std::string>{"this do"}));
    handlers->SetActive(true);
    // The menu command accounts for "open" and "success", the wrapper for "i do" in place of "this
    // do", and the and-this for "replayed".
    EXPECT_EQ(askEverything(), (std::vector<std::string>{"open", "success", "i do", "replayed"}));
    // The command was remembered from first, yet the replay goes to the entity the and-this was
    // aimed at.
    EXPECT_EQ(Record().targets.back(), second);
    EXPECT_TRUE(andThis->PrevTargetedVoiceEvent().Is<Replayed>()) << "remembered while enabled, kept while disabled";
}

// Two separate reasons keep a command from being remembered: it is itself a follow-up, or it had
// no target. The one good command is announced first, so any wrong acceptance would overwrite it.
TEST_F(ConversationHandlerTest, AndThisRemembersOnlyCommandsThatReachedAnEntityAndNoFollowUps) {
    auto* andThis = handlers->AddComponent<AndThisVoiceEventHandler>();
    const Entity target = Entity::CreateEmpty();
    // Kept in a variable so that its data pointer can be compared with the remembered one at the
    // end.
    const BoxedValue command = BoxedValue::Of(Replayed{});
    EntityEvents::Invoke(VoiceEventInvokedEvent{command, {}}, target, Entity::Null);
    // These are aimed at a real entity, which leaves their kind as the only ground for ignoring
    // them.
    for (const BoxedValue& ignored : {BoxedValue::Of(AndThisVoiceEvent{}), BoxedValue::Of(ThisVoiceEvent{}),
                                      BoxedValue::Of(WhatAboutThisVoiceEvent{})})
        EntityEvents::Invoke(VoiceEventInvokedEvent{ignored, {}}, target, Entity::Null);
    // The opposite case: no follow-up, but a null target.
    EntityEvents::Invoke(VoiceEventInvokedEvent{BoxedValue::Of(WhatCanIDoVoiceEvent{}), {}}, Entity::Null, Entity::Null);
    EXPECT_EQ(andThis->PrevTargetedVoiceEvent().Data(), command.Data()) << "the very box the dispatch holds";

    // An and-this aimed at nothing is left alone.
    EXPECT_FALSE(EntityEvents::Invoke(AndThisVoiceEvent{}));
    // A command is remembered at this point, so an empty record means the missing target alone
    // stopped the replay.
    EXPECT_TRUE(Record().events.empty());
}

// The specifiers stored with an entity's previous label decide whether a this-command becomes an
// and-this. The comparison is case-sensitive, and the word can be changed on the handler.
TEST_F(ConversationHandlerTest, OnlyAnObjectNamedWithTheExactOtherWordTurnsThisIntoAndThis) {
    auto* thisOther = handlers->AddComponent<ThisOtherVoiceEventHandler>();
    EXPECT_EQ(thisOther->OtherSpecifier(), "other");
    // Subscribed in this test only; the others raise and-this commands too, and their expected
    // lists have no such entry.
    EntityEvents::SubscribeTo<AndThisVoiceEvent>(Engine::Delegate<void(AndThisVoiceEvent&, Entity)>::From(&OnAndThis));
    struct Case {
        const char* name;
        // nullopt leaves the label component off the entity altogether, while an empty vector sets
        // one without specifiers.
        std::optional<std::vector<std::string>> specifiers;
        bool turned;
    };
    const std::vector<Case> cases = {
        {"other", std::vector<std::string>{"red", "other"}, true},
        {"Other", std::vector<std::string>{"Other"}, false},
        {"no specifiers", std::vector<std::string>{}, false},
        {"never named", std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Record() = Heard{};
        // A new entity for each case, so no label component carries over from the case before.
        const Entity target = Entity::CreateEmpty();
        if (c.specifiers) target.Set(Verrin::Voice::PrevTargetLabelComponent{"ball", std::make_shared<const std::vector<std::string>>(*c.specifiers)});
        EntityEvents::Invoke(ThisVoiceEvent{}, target, Entity::Null);
        EXPECT_EQ(Record().events, c.turned ? std::vector<std::string>{"and this"} : std::vector<std::string>{});
        if (c.turned) {
            EXPECT_EQ(Record().targets, (std::vector<Entity>{target}));
        }
    }

    Record() = Heard{};
    // Changed while the handler is already listening: the new word has to work without enabling it
    // again.
    thisOther->SetOtherSpecifier("another");
    const Entity another = Entity::CreateEmpty();
    // The count and value constructor: a list holding "another" once.
    another.Set(Verrin::Voice::PrevTargetLabelComponent{"ball", std::make_shared<const std::vector<std::string>>(1, "another")});
    EntityEvents::Invoke(ThisVoiceEvent{}, another, Entity::Null);
    EXPECT_EQ(Record().events, (std::vector<std::string>{"and this"}));
}

// Loads phrase collections from JSON text through the real loader and the static asset registry,
// with one registered audio clip for responses to refer to.
class VoicePhraseAssets : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Log::SetEchoToStderr(false);
        loader.AddType<VoicePhraseCollection>(VoicePhraseCollection::AssetTypeName);
        line = new Verrin::Audio::AudioClipAsset("Hello Back");
        // A phrase names its response by this string, so the clip has to be registered before any
        // text is loaded.
        Verrin::Common::AssetRegistry::Register("Hello Back", *line);
    }
    // The registry is static, so it is emptied as well; otherwise the next test could look up
    // names whose assets are already destroyed.
    void TearDown() override {
        for (Engine::Object* asset : loaded) Engine::Object::DestroyImmediate(asset);
        Engine::Object::DestroyImmediate(line);
        Verrin::Common::AssetRegistry::Clear();
    }
    // Wraps the given fields in an asset called "Phrases", keeps whatever was loaded for TearDown,
    // and looks the asset up by name. The result is null when the loader dropped it.
    const VoicePhraseCollection* Load(const std::string& fields) {
        const auto assets = loader.LoadText(R"({"type": "VoicePhraseCollection", "name": "Phrases", )" + fields + "}", "phrases.json");
        loaded.insert(loaded.end(), assets.begin(), assets.end());
        return Verrin::Common::AssetRegistry::Find<VoicePhraseCollection>("Phrases");
    }

    Verrin::Common::DataAssetLoader loader;
    std::vector<Engine::Object*> loaded;
    Engine::Object* line = nullptr;
};

// The third phrase has neither Id nor Response and still loads, with an empty Id: leaving a field
// out is allowed, and so is a null response.
TEST_F(VoicePhraseAssets, EachPhraseKeepsItsIdItsAlternativesInOrderAndItsResponseOrNone) {
    const VoicePhraseCollection* phrases = Load(R"("VoicePhrases": [
        {"Id": "hello", "Alternatives": ["hello skull", "hi skull"], "Response": "Hello Back"},
        {"Id": "silent", "Alternatives": ["psst"], "Response": null},
        {"Alternatives": []}])");
    ASSERT_NE(phrases, nullptr);
    ASSERT_EQ(phrases->VoicePhrases.size(), 3u);
    EXPECT_EQ(phrases->VoicePhrases[0].Id, "hello");
    EXPECT_EQ(phrases->VoicePhrases[0].Alternatives, (std::vector<std::string>{"hello skull", "hi skull"}));
    // The name has been resolved to the registered clip itself, not to a copy.
    EXPECT_EQ(phrases->VoicePhrases[0].Response.Get(), line);
    EXPECT_TRUE(phrases->VoicePhrases[1].Response.IsNull());
    EXPECT_EQ(phrases->VoicePhrases[2].Id, "");
    EXPECT_TRUE(phrases->VoicePhrases[2].Alternatives.empty());
}

// Each text breaks one thing: the list's type, a phrase's type, the type of Id, Alternatives, one
// alternative or Response, and finally a response name that nobody registered. A single bad value
// costs the whole asset, even where the rest of the phrase is good.
TEST_F(VoicePhraseAssets, APhraseThatDoesNotFitDropsTheAsset) {
    for (const char* fields : {R"("VoicePhrases": {})", R"("VoicePhrases": ["hello"])",
                               R"("VoicePhrases": [{"Id": 3}])", R"("VoicePhrases": [{"Alternatives": "hello"}])",
                               R"("VoicePhrases": [{"Alternatives": ["hello", 2]}])",
                               R"("VoicePhrases": [{"Response": 1}])", R"("VoicePhrases": [{"Response": "Nobody"}])"}) {
        // Names the offending text when a case fails, as the expectation is the same for all of
        // them.
        SCOPED_TRACE(fields);
        EXPECT_EQ(Load(fields), nullptr);
    }
}

} // namespace

} // namespace ConversationHandlerTests
