// "give me this" on the real entity events: the listed magic commands are configured from the spoken
// intent and raised on the same target and source, in order, until one is taken.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Delegate.h"
#include "engine/base/Exceptions.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineFixture.h"
#include "game/voice/GiveMeThisVoiceEvent.h"
#include "game/voice/dispatch/VoiceEventInstance.h"
#include "game/voice/give-me-this/GiveMeThisVoiceEventHandler.h"
#include "game/voice/intents/IntentComponents.h"
#include "game/voice/intents/RootIntents.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/dispatch/EntityEvents.h"

namespace GiveMeThisVoiceEventHandlerTests {

namespace {

using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEvents;
using namespace Verrin::WildWeave::Voice;
namespace Words = Verrin::WildWeave::Voice::Intents;

// Magic commands that say what the phrase named (configurable) or keep their preset (not configurable).
struct PullCommand : IMagicCommandVoiceEvent, IConfigurableVoiceEvent {
    std::string Label = "preset";
    // Writes Label on every call: a phrase without a label component leaves "" and not "preset",
    // so a test can tell a command configured without a label from one that was not configured.
    void Configure(const Verrin::Intents::Intent& intent) {
        Words::TargetLabelComponent label;
        Label = intent.TryGet(label) ? label.Label : "";
    }
};
// Behaves like PullCommand but is a type of its own, because listeners are registered by event
// type and the tests must see which command was raised.
struct SummonCommand : IMagicCommandVoiceEvent, IConfigurableVoiceEvent {
    std::string Label = "preset";
    void Configure(const Verrin::Intents::Intent& intent) {
        Words::TargetLabelComponent label;
        Label = intent.TryGet(label) ? label.Label : "";
    }
};
// Lacks IConfigurableVoiceEvent, so its label should still read "preset" when it is raised.
struct WaveCommand : IMagicCommandVoiceEvent {
    std::string Label = "preset";
};
// A magic command nothing listens to: the event system cannot raise it by run-time type.
struct UnheardCommand : IMagicCommandVoiceEvent {};
// A voice event that is no magic command, there to be refused by SetMagicCommands.
struct PlainEvent : IVoiceEvent {};

// One raised command as its listener saw it. The label is copied, so configuring the command again
// later does not alter an earlier record.
struct Call {
    std::string command;
    std::string label;
    Entity target;
    Entity source;
};
// What the listeners saw and how they should answer. The flags start false, so a command is
// rejected unless the test sets its flag.
struct Heard {
    std::vector<Call> calls;
    // Which commands take the event.
    bool pullTakes = false;
    bool summonTakes = false;
    bool waveTakes = false;
    int laterGiveMeThis = 0;
};
// The listeners are free functions without a fixture pointer, so they reach their state through
// this static. It outlives a single test, which is why SetUp assigns a fresh Heard.
Heard& Record() {
    static Heard heard;
    return heard;
}
// Records first and consumes second, so a command that is taken appears in the calls as well.
void OnPull(PullCommand& e, Entity target, Entity source) {
    Record().calls.push_back({"pull", e.Label, target, source});
    if (Record().pullTakes) EntityEvents::Consume(e);
}
void OnSummon(SummonCommand& e, Entity target, Entity source) {
    Record().calls.push_back({"summon", e.Label, target, source});
    if (Record().summonTakes) EntityEvents::Consume(e);
}
void OnWave(WaveCommand& e, Entity target, Entity source) {
    Record().calls.push_back({"wave", e.Label, target, source});
    if (Record().waveTakes) EntityEvents::Consume(e);
}
void OnLaterGiveMeThis(GiveMeThisVoiceEvent&) { ++Record().laterGiveMeThis; }

class GiveMeThisTest : public EngineTesting::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Record() = Heard{};
        Engine::SceneManager::RegisterScene("Tower", [](Engine::Scene&) {});
        ASSERT_TRUE(Engine::SceneManager::LoadScene("Tower"));
        EntityEvents::Implement<PullCommand>(Engine::Delegate<void(PullCommand&, Entity, Entity)>::From(&OnPull));
        EntityEvents::Implement<SummonCommand>(Engine::Delegate<void(SummonCommand&, Entity, Entity)>::From(&OnSummon));
        EntityEvents::Implement<WaveCommand>(Engine::Delegate<void(WaveCommand&, Entity, Entity)>::From(&OnWave));
        // Order 1 comes after the handler's GiveMeThisOrder of 0, so the count shows whether the
        // spoken event is still travelling once the handler has finished its walk.
        EntityEvents::Implement<GiveMeThisVoiceEvent>(
            Engine::Delegate<void(GiveMeThisVoiceEvent&)>::From(&OnLaterGiveMeThis), 1);
        target = Entity::CreateEmpty();
        source = Entity::CreateEmpty();
    }
    // SetUp adds these listeners again for every test, so each event type it touches is cleared
    // here, before the engine itself is torn down.
    void TearDown() override {
        EntityEvents::ClearListeners<PullCommand>();
        EntityEvents::ClearListeners<SummonCommand>();
        EntityEvents::ClearListeners<WaveCommand>();
        EntityEvents::ClearListeners<GiveMeThisVoiceEvent>();
        EngineFixture::TearDown();
    }

    // The object stays inactive until the list is set, so the handler is enabled with its commands
    // already in place. The scene object holds the component; callers get only a reference.
    GiveMeThisVoiceEventHandler& Make(std::vector<std::shared_ptr<VoiceEventInstance>> commands) {
        Engine::SceneObject* object = Engine::SceneObject::Create("Give Me This");
        object->SetActive(false);
        auto* handler = object->AddComponent<GiveMeThisVoiceEventHandler>();
        handler->SetMagicCommands(std::move(commands));
        object->SetActive(true);
        return *handler;
    }
    // Builds new instances on each call, since configuring writes into the commands and shared
    // ones would carry a label from one test to the next.
    static std::vector<std::shared_ptr<VoiceEventInstance>> PullSummonWave() {
        return {VoiceEventInstance::Of(PullCommand{}), VoiceEventInstance::Of(SummonCommand{}), VoiceEventInstance::Of(WaveCommand{})};
    }
    // "give me the <label>"; whether a During listener took it.
    bool GiveMe(const std::string& label) {
        auto intent = std::make_shared<Words::GiveMeThisIntent>();
        // An empty label means that the component is absent from the intent, not that it is
        // present with empty text.
        if (!label.empty()) intent->Set(Words::TargetLabelComponent{label});
        GiveMeThisVoiceEvent spoken;
        spoken.Configure(intent);
        return EntityEvents::Invoke(spoken, target, source);
    }
    static std::vector<std::string> Commands() {
        std::vector<std::string> names;
        for (const Call& call : Record().calls) names.push_back(call.command);
        return names;
    }

    Entity target;
    Entity source;
};

// Pull rejects, summon takes, and wave would take too. Because wave is willing, its absence from
// the calls shows that the walk stopped at summon.
TEST_F(GiveMeThisTest, ARejectedCommandIsFollowedByTheNextAndTheFirstTakenEndsTheList) {
    Make(PullSummonWave());
    Record().summonTakes = true;
    Record().waveTakes = true;
    EXPECT_FALSE(GiveMe("ball")) << "the give-me-this command itself is never taken";
    EXPECT_EQ(Commands(), (std::vector<std::string>{"pull", "summon"}));
    for (const Call& call : Record().calls) {
        EXPECT_EQ(call.label, "ball") << call.command << " is configured from the spoken intent";
        EXPECT_EQ(call.target, target) << call.command;
        EXPECT_EQ(call.source, source) << call.command;
    }
    // Summon was consumed inside the dispatch of the spoken event, yet the order 1 listener still
    // ran: consuming the nested command does not consume the outer event.
    EXPECT_EQ(Record().laterGiveMeThis, 1);
}

TEST_F(GiveMeThisTest, WhenNoneTakesItEveryCommandIsTriedInOrder) {
    Make(PullSummonWave());
    EXPECT_FALSE(GiveMe("ball"));
    EXPECT_EQ(Commands(), (std::vector<std::string>{"pull", "summon", "wave"}));
    EXPECT_EQ(Record().calls[2].label, "preset") << "a command that is not configurable keeps its preset";
}

// The unheard command sits between two heard ones, so seeing pull and then summon shows that it
// neither ends the walk nor breaks it.
TEST_F(GiveMeThisTest, TheCommandsKeepTheirLastConfigurationAndAnUnheardOneIsPassedOver) {
    GiveMeThisVoiceEventHandler& handler =
        Make({VoiceEventInstance::Of(PullCommand{}), VoiceEventInstance::Of(UnheardCommand{}), VoiceEventInstance::Of(SummonCommand{})});
    Record().summonTakes = true;
    GiveMe("wand");
    EXPECT_EQ(Commands(), (std::vector<std::string>{"pull", "summon"}));
    // Read from the handler's own list and not from the recorded calls, to show that the
    // configuration stays in the stored instance after the walk.
    EXPECT_EQ(handler.MagicCommands()[0]->TryGet<PullCommand>()->Label, "wand");
    EXPECT_EQ(handler.MagicCommands()[2]->TryGet<SummonCommand>()->Label, "wand");

    // The next command rewrites what the phrase says; without a label there is none.
    Record().calls.clear();
    GiveMe("");
    // An assertion that stops the test, because the next line indexes into the calls.
    ASSERT_EQ(Record().calls.size(), 2u);
    EXPECT_EQ(Record().calls[0].label, "");
    EXPECT_EQ(handler.MagicCommands()[2]->TryGet<SummonCommand>()->Label, "");
}

TEST_F(GiveMeThisTest, OnlyMagicCommandsMayBeListedAndADisabledHandlerTriesNothing) {
    GiveMeThisVoiceEventHandler& handler = Make(PullSummonWave());
    // The valid command comes before the bad one, so a handler that stored entries while checking
    // them would end with a list of one. The size of 3 checked below shows that the list is
    // refused as a whole.
    EXPECT_THROW(handler.SetMagicCommands({VoiceEventInstance::Of(PullCommand{}), VoiceEventInstance::Of(PlainEvent{})}),
                 Engine::ArgumentException);
    EXPECT_THROW(handler.SetMagicCommands({nullptr}), Engine::ArgumentException);
    EXPECT_EQ(handler.MagicCommands().size(), 3u) << "a refused list leaves the old one";

    // The order 1 listener still counts one event below, so the empty calls come from the disabled
    // handler and not from a phrase that was never raised.
    handler.sceneObject().SetActive(false);
    GiveMe("ball");
    EXPECT_TRUE(Record().calls.empty());
    EXPECT_EQ(Record().laterGiveMeThis, 1);
}

} // namespace

} // namespace GiveMeThisVoiceEventHandlerTests
