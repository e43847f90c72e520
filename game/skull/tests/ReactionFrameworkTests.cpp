// The reaction framework: importance, the random choice among the best, reactions switched off mid-pass,
// failures, and that a watching reaction never takes the event from later listeners.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/Delegate.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/skull/BaseReaction.h"
#include "game/skull/ReactionSubscribeTo.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/dispatch/EntityEvents.h"

namespace {

using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEvents;
using WildWeave::BaseReaction;
using WildWeave::ReactionSubscribeTo;

struct PokeEvent {
    int strength = 0;
};

std::vector<std::string>& Asked() {
    static std::vector<std::string> asked;
    return asked;
}
std::vector<std::string>& Executed() {
    static std::vector<std::string> executed;
    return executed;
}

class Watching final : public ReactionSubscribeTo<PokeEvent> {
public:
    Watching(std::string name, int32_t importance, bool valid) : name(std::move(name)), importance(importance), valid(valid) {}
    int32_t Importance() const override { return importance; }
    bool IsValid(PokeEvent&, Entity, Entity) override {
        Asked().push_back(name);
        if (throws) throw std::runtime_error("broken reaction");
        if (switchOff != nullptr) switchOff->Disable();
        return valid;
    }
    void Execute(PokeEvent& e, Entity, Entity) override {
        Executed().push_back(name);
        ++e.strength;
    }
    std::string name;
    int32_t importance;
    bool valid;
    bool throws = false;
    WildWeave::Reaction* switchOff = nullptr;
};

class Consuming final : public BaseReaction<PokeEvent> {
public:
    bool IsValid(PokeEvent&, Entity, Entity) override { return true; }
    void Execute(PokeEvent&, Entity, Entity) override { Executed().push_back("consuming"); }
    bool ConsumesEvent() const override { return true; }
};

int later = 0;
void OnLater(PokeEvent&) { ++later; }

class ReactionFrameworkTest : public ::testing::Test {
protected:
    void SetUp() override {
        Asked().clear();
        Executed().clear();
        later = 0;
        Engine::Random::InitState(7);
        // After the reactions' list (order 0).
        EntityEvents::SubscribeTo<PokeEvent>(Engine::Delegate<void(PokeEvent&)>::From(&OnLater), 10);
    }
    void TearDown() override { EntityEvents::UnsubscribeFrom<PokeEvent>(Engine::Delegate<void(PokeEvent&)>::From(&OnLater)); }
};

TEST_F(ReactionFrameworkTest, TheMostImportantValidReactionRunsAndTheLessImportantAreNotAsked) {
    Watching low("low", 0, true), invalidHigh("invalid high", 20, false), high("high", 10, true), lower("lower", 5, true);
    for (Watching* r : {&low, &invalidHigh, &high, &lower}) r->Enable();
    ASSERT_EQ(BaseReaction<PokeEvent>::EnabledReactions().size(), 4u);

    PokeEvent poke;
    EntityEvents::Invoke(poke, Entity::Null, Entity::Null);
    EXPECT_EQ(Asked(), (std::vector<std::string>{"invalid high", "high"})) << "by importance, stopping below the best";
    EXPECT_EQ(Executed(), (std::vector<std::string>{"high"}));
    EXPECT_EQ(poke.strength, 1);
    EXPECT_EQ(later, 1) << "a watching reaction never consumes";

    // Off: no longer asked; with none left, nothing listens.
    high.Disable();
    EXPECT_FALSE(high.IsEnabled());
    Asked().clear();
    EntityEvents::Invoke(PokeEvent{});
    EXPECT_EQ(Asked(), (std::vector<std::string>{"invalid high", "lower"}));
    for (Watching* r : {&low, &invalidHigh, &lower}) r->Disable();
    Asked().clear();
    EntityEvents::Invoke(PokeEvent{});
    EXPECT_TRUE(Asked().empty());
    EXPECT_TRUE(BaseReaction<PokeEvent>::EnabledReactions().empty());
}

TEST_F(ReactionFrameworkTest, OneOfTheEquallyImportantValidReactionsIsDrawnEachTime) {
    Watching a("a", 3, true), b("b", 3, true), c("c", 3, true);
    for (Watching* r : {&a, &b, &c}) r->Enable();
    std::map<std::string, int> chosen;
    for (int i = 0; i < 60; ++i) {
        Executed().clear();
        EntityEvents::Invoke(PokeEvent{});
        ASSERT_EQ(Executed().size(), 1u);
        ++chosen[Executed().front()];
    }
    EXPECT_EQ(chosen.size(), 3u) << "each of them comes up";
}

TEST_F(ReactionFrameworkTest, FailuresAreLoggedAndReactionsSwitchedOffMidPassAreLeftOut) {
    Watching broken("broken", 9, true), switcher("switcher", 5, true), victim("victim", 5, true);
    broken.throws = true;
    switcher.switchOff = &victim;
    for (Watching* r : {&broken, &victim, &switcher}) r->Enable();
    Engine::LogCapture log;
    for (int i = 0; i < 20; ++i) EntityEvents::Invoke(PokeEvent{});
    EXPECT_GE(log.Count(Engine::LogType::Exception), 1u);
    for (const std::string& name : Executed()) EXPECT_EQ(name, "switcher") << "the one it switched off is never run";
    EXPECT_EQ(Executed().size(), 20u);
}

TEST_F(ReactionFrameworkTest, AConsumingReactionStopsTheAfterListenersAndADestroyedReactionLeavesTheList) {
    {
        Consuming consuming;
        consuming.Enable();
        EntityEvents::Invoke(PokeEvent{});
        EXPECT_EQ(Executed(), (std::vector<std::string>{"consuming"}));
        EXPECT_EQ(later, 0);
    }
    EXPECT_TRUE(BaseReaction<PokeEvent>::EnabledReactions().empty());
    EntityEvents::Invoke(PokeEvent{});
    EXPECT_EQ(later, 1);
}

} // namespace
