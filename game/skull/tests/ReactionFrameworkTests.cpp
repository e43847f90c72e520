// The reaction framework through real entity events: the importance walk and the uniform choice among
// the best, both listening modes and consumption, failures, switching inside a pass, conditions.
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
#include "game/skull/ConditionsReaction.h"
#include "game/skull/ReactionCondition.h"
#include "game/skull/ReactionSubscribeTo.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/dispatch/EntityEvents.h"

namespace {

using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEvents;
using WildWeave::BaseReaction;
using WildWeave::ConditionsReaction;
using WildWeave::ReactionCondition;
using WildWeave::ReactionImplement;
using WildWeave::ReactionSubscribeTo;

// Watched (After band) and taken (During band) events.
struct PokeEvent {
    // Raised by one for each reaction that executes, so a test can count the runs on the event
    // itself. For conditions it is the value to compare.
    int strength = 0;
};
struct TakeEvent {
    int strength = 0;
};
struct OtherEvent {};

// Keeps the names in call order, which shows how far the walk went and which reaction was chosen.
struct Journal {
    std::vector<std::string> asked, executed;
    void Clear() {
        asked.clear();
        executed.clear();
    }
};
// One journal shared by all reactions of both event types, so it must be cleared before each pass
// that is checked.
Journal& Log() {
    static Journal journal;
    return journal;
}

// The base decides how the reaction listens, and this class scripts its answers. The same script
// thus serves watching and taking reactions.
template <class Base, class TEvent>
class Scripted final : public Base {
public:
    Scripted(std::string name, int32_t importance, bool valid) : name(std::move(name)), importance(importance), valid(valid) {}
    int32_t Importance() const override { return importance; }
    bool IsValid(TEvent&, Entity, Entity) override {
        Log().asked.push_back(name);
        // Toggles another reaction while the walk over the enabled ones is still under way. The
        // pointer is not owned and may stay null.
        if (switchInValid != nullptr) switchInValid->SetIsEnabled(!switchInValid->IsEnabled());
        return valid;
    }
    void Execute(TEvent& e, Entity, Entity) override {
        Log().executed.push_back(name);
        ++e.strength;
        if (switchInExecute != nullptr) switchInExecute->SetIsEnabled(!switchInExecute->IsEnabled());
        // Throws last, so a failing run is still written to the journal and counted in the event.
        if (throws) throw std::runtime_error("broken reaction");
    }
    std::string name;
    int32_t importance;
    bool valid;
    bool throws = false;
    WildWeave::Reaction* switchInValid = nullptr;
    WildWeave::Reaction* switchInExecute = nullptr;
};
using Watching = Scripted<ReactionSubscribeTo<PokeEvent>, PokeEvent>;
using Taking = Scripted<ReactionImplement<TakeEvent>, TakeEvent>;

// Plain functions and globals, because the delegates are made from function pointers. They stand
// for listeners that come after the reactions.
int laterPokes = 0, laterTakesDuring = 0, laterTakesAfter = 0;
void OnLaterPoke(PokeEvent&) { ++laterPokes; }
void OnLaterTakeDuring(TakeEvent&) { ++laterTakesDuring; }
void OnLaterTakeAfter(TakeEvent&) { ++laterTakesAfter; }

class ReactionFrameworkTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log().Clear();
        laterPokes = laterTakesDuring = laterTakesAfter = 0;
        // A fixed seed makes the random choices the same on each run.
        Engine::Random::InitState(7);
        target = Entity::CreateEmpty();
        source = Entity::CreateEmpty();
        // Order 10 places these listeners behind the reactions, so they show what a reaction lets
        // through.
        EntityEvents::SubscribeTo<PokeEvent>(Engine::Delegate<void(PokeEvent&)>::From(&OnLaterPoke), 10);
        EntityEvents::Implement<TakeEvent>(Engine::Delegate<void(TakeEvent&)>::From(&OnLaterTakeDuring), 10);
        EntityEvents::SubscribeTo<TakeEvent>(Engine::Delegate<void(TakeEvent&)>::From(&OnLaterTakeAfter), 10);
    }
    void TearDown() override {
        // A delegate made from the same function removes the earlier subscription, so none needs
        // to be stored.
        EntityEvents::UnsubscribeFrom<PokeEvent>(Engine::Delegate<void(PokeEvent&)>::From(&OnLaterPoke));
        EntityEvents::Unimplement<TakeEvent>(Engine::Delegate<void(TakeEvent&)>::From(&OnLaterTakeDuring));
        EntityEvents::UnsubscribeFrom<TakeEvent>(Engine::Delegate<void(TakeEvent&)>::From(&OnLaterTakeAfter));
        // The lists of enabled reactions are static, one per event type. A reaction left in one
        // would take part in the next test, so each test has to end with both empty.
        EXPECT_TRUE(BaseReaction<PokeEvent>::EnabledReactions().empty());
        EXPECT_TRUE(BaseReaction<TakeEvent>::EnabledReactions().empty());
    }
    template <class TEvent>
    bool Raise(TEvent& e) {
        // Returns whether a listener in the During band implemented the event; watching reactions
        // leave it false.
        return EntityEvents::Invoke(e, target, source);
    }
    Entity target, source;
};

TEST_F(ReactionFrameworkTest, TheMostImportantValidReactionsAreAskedDownToTheirImportanceAndDrawnEvenly) {
    // A is asked first and refuses, so the walk goes down to importance 3. There B and C are
    // valid, and the rest of that level is still asked, but nothing below it: E at 1 stays out
    // although it is valid.
    Watching a("A", 5, false), b("B", 3, true), c("C", 3, true), d("D", 3, false), e("E", 1, true);
    for (Watching* r : {&e, &d, &c, &b, &a}) r->Enable();
    std::map<std::string, int> chosen;
    for (int i = 0; i < 400; ++i) {
        Log().Clear();
        PokeEvent poke;
        EXPECT_FALSE(Raise(poke));
        // Equal importance keeps the order of enabling: D, C, B.
        ASSERT_EQ(Log().asked, (std::vector<std::string>{"A", "D", "C", "B"})) << "E is never asked";
        ASSERT_EQ(Log().executed.size(), 1u);
        ++chosen[Log().executed.front()];
        EXPECT_EQ(poke.strength, 1);
    }
    EXPECT_EQ(chosen.size(), 2u);
    // An even draw gives about 200 each. The bound of 150 leaves wide room for chance but catches
    // a choice that favours one place in the list.
    EXPECT_GT(chosen["B"], 150);
    EXPECT_GT(chosen["C"], 150);
    EXPECT_EQ(laterPokes, 400) << "a watching reaction never consumes";
    for (Watching* r : {&a, &b, &c, &d, &e}) r->Disable();
}

TEST_F(ReactionFrameworkTest, EnablingAndDisablingKeepsOneSortedEntryPerReaction) {
    // Enabled in the order early, high, low, late and sorted by falling importance: 4, 2, 2, -1.
    // The two equal ones keep the order in which they were enabled.
    Watching early("early", 2, true), late("late", 2, true), high("high", 4, true), low("low", -1, true);
    early.Enable();
    high.Enable();
    low.Enable();
    late.Enable();
    late.SetIsEnabled(true);
    const std::vector<BaseReaction<PokeEvent>*> order{&high, &early, &late, &low};
    EXPECT_EQ(BaseReaction<PokeEvent>::EnabledReactions(), order) << "enabled twice, listed once; a later tie comes after";
    // A negative result means that this reaction sorts ahead, so higher importance compares as
    // less.
    EXPECT_LT(high.CompareTo(early), 0);
    EXPECT_EQ(early.CompareTo(late), 0);
    early.Disable();
    // Disabling twice has no further effect and leaves the other entries in place.
    early.Disable();
    EXPECT_EQ(BaseReaction<PokeEvent>::EnabledReactions(), (std::vector<BaseReaction<PokeEvent>*>{&high, &late, &low}));
    {
        Watching gone("gone", 9, true);
        // Left enabled on purpose when its scope ends. The list holds plain pointers, so
        // destruction has to take the entry out, or the next event would reach a dead object.
        gone.Enable();
    }
    EXPECT_EQ(BaseReaction<PokeEvent>::EnabledReactions().size(), 3u) << "a destroyed reaction leaves the list";
    for (Watching* r : {&high, &late, &low}) r->Disable();
}

// One taken event through a single During reaction, and what the listeners after it see.
struct TakeCase {
    const char* name;
    bool enabled, valid, throws;
    int executed, laterDuring, laterAfter;
    // implemented is what raising the event returns: true when a reaction ran to its end and
    // consumed it.
    bool implemented, exceptionLogged;
};

TEST_F(ReactionFrameworkTest, ATakingReactionConsumesWhatItRunsAndNothingElse) {
    // Consuming stops the later During listener but not the After band, which hears the event in
    // all four rows. A reaction that throws has run, yet the event goes on as if nobody had taken
    // it.
    const TakeCase cases[] = {
        {"none enabled: the event goes on", false, true, false, 0, 1, 1, false, false},
        {"valid: consumed in the band", true, true, false, 1, 0, 1, true, false},
        {"not valid: goes on", true, false, false, 0, 1, 1, false, false},
        {"Execute fails: logged, not consumed", true, true, true, 1, 1, 1, false, true},
    };
    for (const TakeCase& c : cases) {
        SCOPED_TRACE(c.name);
        Log().Clear();
        laterTakesDuring = laterTakesAfter = 0;
        // Made anew for each row and never disabled by hand; its destruction at the end of the row
        // empties the list again.
        Taking taking("taking", 0, c.valid);
        taking.throws = c.throws;
        taking.SetIsEnabled(c.enabled);
        Engine::LogCapture log;
        TakeEvent take;
        EXPECT_EQ(Raise(take), c.implemented);
        EXPECT_EQ(static_cast<int>(Log().executed.size()), c.executed);
        EXPECT_EQ(laterTakesDuring, c.laterDuring);
        EXPECT_EQ(laterTakesAfter, c.laterAfter);
        EXPECT_EQ(log.Count(Engine::LogType::Exception) > 0, c.exceptionLogged);
    }
}

TEST_F(ReactionFrameworkTest, SwitchingReactionsInsideIsValidEndsThePassButFromExecuteIsAllowed) {
    Watching first("first", 5, false), second("second", 5, true), bystander("bystander", 1, true);
    // bystander starts disabled, so the toggle inside the first question adds an entry to the list
    // being walked.
    first.switchInValid = &bystander;
    first.Enable();
    second.Enable();
    {
        Engine::LogCapture log;
        PokeEvent poke;
        Raise(poke);
        // second is valid and of equal importance, but the change is noticed before it is asked,
        // so nothing executes in this pass.
        EXPECT_EQ(Log().asked, (std::vector<std::string>{"first"})) << "the walk ends at the change";
        EXPECT_TRUE(Log().executed.empty());
        EXPECT_GE(log.Count(Engine::LogType::Exception) + log.Count(Engine::LogType::Error), 1u) << "the framework logs the failing listener";
        EXPECT_TRUE(bystander.IsEnabled());
    }
    // Cleared, or the next event would toggle bystander again and end that pass too.
    first.switchInValid = nullptr;
    // Execute switches another one off: the pass is over, and the next one no longer sees it.
    second.switchInExecute = &first;
    Log().Clear();
    PokeEvent poke;
    Raise(poke);
    EXPECT_EQ(Log().executed, (std::vector<std::string>{"second"}));
    EXPECT_FALSE(first.IsEnabled());
    // Without this the next run would toggle first on again. Now second alone is asked: first is
    // off, and bystander lies below a valid reaction.
    second.switchInExecute = nullptr;
    Log().Clear();
    Raise(poke);
    EXPECT_EQ(Log().asked, (std::vector<std::string>{"second"}));
    second.Disable();
    bystander.Disable();
}

// Conditions: a passing, a failing, a typed one for the reaction's own event type and one typed for another.
class Fixed final : public ReactionCondition<> {
public:
    // Gives a fixed answer and counts the questions, which shows where the check of the conditions
    // stopped.
    explicit Fixed(bool answer) : answer(answer) {}
    bool IsValid(Entity, Entity source) override {
        ++asked;
        seenSource = source;
        return answer;
    }
    bool answer;
    int asked = 0;
    Entity seenSource;
};
class StrongEnough final : public ReactionCondition<TakeEvent> {
public:
    bool IsValid(TakeEvent& e, Entity, Entity) override { return e.strength >= 3; }
};
class ForOtherEvent final : public ReactionCondition<OtherEvent> {
public:
    // Would accept any event it is given, so the refusal in its row comes from the event type not
    // matching.
    bool IsValid(OtherEvent&, Entity, Entity) override { return true; }
};
class Conditioned final : public ConditionsReaction<TakeEvent> {
public:
    void Execute(TakeEvent&, Entity, Entity) override { Log().executed.push_back("conditioned"); }
};

TEST_F(ReactionFrameworkTest, AConditionsReactionIsValidWhenEveryConditionPasses) {
    auto passing = std::make_shared<Fixed>(true);
    auto failing = std::make_shared<Fixed>(false);
    auto after = std::make_shared<Fixed>(true);
    struct Case {
        const char* name;
        std::vector<std::shared_ptr<ReactionCondition<>>> conditions;
        int strength;
        bool runs;
    };
    // A null entry neither passes nor fails, and an empty list is valid. The typed condition needs
    // strength 3, so 3 runs and 2 does not. A condition typed for a different event counts as
    // failing rather than being skipped.
    const Case cases[] = {
        {"empty list", {}, 0, true},
        {"empty entries are skipped", {nullptr, passing}, 0, true},
        {"typed for this event, passing", {std::make_shared<StrongEnough>()}, 3, true},
        {"typed for this event, failing", {std::make_shared<StrongEnough>()}, 2, false},
        {"typed for another event", {std::make_shared<ForOtherEvent>()}, 0, false},
        {"stops at the first failing", {passing, failing, after}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Log().Clear();
        // The three conditions are shared between the rows, so their counts start again for each.
        passing->asked = failing->asked = after->asked = 0;
        Conditioned reaction;
        reaction._conditions = c.conditions;
        EXPECT_EQ(reaction.Conditions().size(), c.conditions.size());
        reaction.Enable();
        TakeEvent take{c.strength};
        EXPECT_EQ(Raise(take), c.runs);
        EXPECT_EQ(Log().executed.size(), c.runs ? 1u : 0u);
        // Bites in the last row, the one that lists this condition: failing stands before it and
        // ends the check.
        EXPECT_EQ(after->asked, 0);
        reaction.Disable();
    }
    // The condition outlives the reactions that used it and still holds the source of its latest
    // question, which is the one the event was raised with.
    EXPECT_EQ(passing->seenSource, source);
}

} // namespace
