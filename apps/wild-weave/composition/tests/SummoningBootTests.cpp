// Summoning in the runner's own composition: a typed summoning sentence reaches the scene's summoning
// handler, which places the scene's summonable templates in front of the player within the cost budget.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "GameBoot.h"
#include "engine/base/Delegate.h"
#include "engine/console/DeveloperConsole.h"
#include "engine/core/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/data/TemplateLibrary.h"
#include "game/concepts/AbstractEntityConcept.h"
#include "game/concepts/EntityConcepts.h"
#include "game/voice/MakeThisAppearVoiceEvent.h"
#include "game/voice/SuccessfulVoiceEvent.h"
#include "game/voice/dispatch/VoiceTargetObjectFinder.h"
#include "game/voice/handlers/VoiceMagicSpellActiveComponent.h"
#include "game/voice/intents/TargetWord.h"
#include "game/voice/summoning/VoiceSummoningHandler.h"
#include "packages/entities/components/SingletonComponent.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/components/EntityComponentsRegistry.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/hierarchy/UserEntities.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"
#include "packages/scene/user/IUserInfo.h"
#include "packages/speech/VoiceUserComponents.h"
#include "packages/voice/LabelsComponent.h"
#include "packages/voice/NearbyMatchingEntities.h"
#include "packages/voice/SummonedObjectComponent.h"
#include "packages/voice/SummoningClampedEvent.h"

namespace SummoningBootTests {

using namespace GameTest;
using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEvents;
namespace Voice = Verrin::WildWeave::Voice;

namespace {

// Returns a reference so that a test can also write through it: the stop tests set it to 0 after
// their summon to count only what the stop causes.
int& Successes() {
    static int count = 0;
    return count;
}
// One entry per clamping event, holding the reduced amount; five crates cut to three leave a 3.
std::vector<int>& Clamps() {
    static std::vector<int> amounts;
    return amounts;
}
// Counts success events of every spoken command, not just summons, so tests compare against a
// value taken or reset just before the step they check.
void OnSuccess(Voice::SuccessfulVoiceEvent&, Entity, Entity) { ++Successes(); }
void OnClamped(Verrin::Voice::SummoningClampedEvent& e, Entity, Entity) { Clamps().push_back(e.AmountToBeSummoned); }

class SummoningBootTest : public GameBoot {
protected:
    // Boots the game for every test. The listeners are added after the boot, so events raised
    // while the game starts are not counted, and the console is enabled because all typed
    // sentences go through it.
    void SetUp() override {
        GameBoot::SetUp();
        Successes() = 0;
        Clamps().clear();
        Boot(false, WildWeave::GameDataAssets::DefaultFolder(), {"-development"});
        Engine::DeveloperConsole::SetEnabled(true);
        // Spoken magic stays blocked until the player has been given voice magic (the voice ring).
        Scene().Resolve<Verrin::Entities::UserEntities>()->User.Remove<Verrin::Speech::VoiceMagicBlockerComponent>();
        EntityEvents::SubscribeTo<Voice::SuccessfulVoiceEvent>(
            Engine::Delegate<void(Voice::SuccessfulVoiceEvent&, Entity, Entity)>::From(&OnSuccess));
        EntityEvents::SubscribeTo<Verrin::Voice::SummoningClampedEvent>(
            Engine::Delegate<void(Verrin::Voice::SummoningClampedEvent&, Entity, Entity)>::From(&OnClamped));
    }
    void TearDown() override {
        EntityEvents::UnsubscribeFrom<Voice::SuccessfulVoiceEvent>(
            Engine::Delegate<void(Voice::SuccessfulVoiceEvent&, Entity, Entity)>::From(&OnSuccess));
        EntityEvents::UnsubscribeFrom<Verrin::Voice::SummoningClampedEvent>(
            Engine::Delegate<void(Verrin::Voice::SummoningClampedEvent&, Entity, Entity)>::From(&OnClamped));
        Engine::DeveloperConsole::Reset();
        GameBoot::TearDown();
    }

    // Ran means only that the console command was executed, not that anything was summoned: the
    // dragon sentences pass here and summon nothing. A failed assertion leaves this helper but not
    // the test that called it.
    void Say(const std::string& sentence) {
        ASSERT_EQ(Engine::DeveloperConsole::Execute("say " + sentence), Engine::ConsoleResult::Ran) << sentence;
    }
    // Looks the handler up on each call and throws when the object or its component is missing, so
    // a test fails with a message instead of dereferencing null.
    static Voice::VoiceSummoningHandler& Handler() {
        Engine::SceneObject* object = Engine::SceneObject::Find("Voice Summoning");
        if (object == nullptr || object->GetComponent<Voice::VoiceSummoningHandler>() == nullptr)
            throw std::logic_error("the main scene places no summoning handler");
        return *object->GetComponent<Voice::VoiceSummoningHandler>();
    }
    // Leaves out destroyed entities that the registry still lists. The order is the registry's
    // own; the test of a spoken size relies on the newest object being last.
    static std::vector<Entity> Summoned() {
        std::vector<Entity> entities;
        for (const Entity e : Verrin::Entities::Components::EntityComponentsRegistry<Verrin::Voice::SummonedObjectComponent>::GetEntities())
            if (!e.IsDestroyed()) entities.push_back(e);
        return entities;
    }
    // Needs an exact match with one of the labels; an entity without the labels component has none
    // and gives false.
    static bool HasLabel(Entity entity, const std::string& label) {
        Verrin::Voice::LabelsComponent labels;
        if (!entity.TryGet(labels)) return false;
        for (const auto& word : labels.Labels)
            if (word._item == label) return true;
        return false;
    }
    // An entity without a transform gives an empty name instead of failing, which suits its use in
    // failure messages.
    static std::string NameOf(Entity entity) {
        Engine::Transform* transform = Verrin::Entities::Components::GetTransform(entity);
        return transform != nullptr ? transform->sceneObject().name() : std::string();
    }
    static Verrin::Common::Prefab Template(const char* id) { return Verrin::Common::Prefab(Engine::TemplateLibrary::Find(id)); }
    // The size multiplier that the entity's concepts give: the tests expect 1 for a plain ball and
    // 2 for a big one.
    static float Size(Entity entity) { return WildWeave::AbstractEntityConcept::GetMultiplierOfConcept<WildWeave::SizeConcept>(entity); }
};

// Runs four commands in one game, each building on the cost left by the one before: 1 for the
// ball, 10 with the crates, then two commands that exceed the budget in different ways. Reordering
// them changes the expected counts.
TEST_F(SummoningBootTest, ATypedSummonPlacesLabelledThingsInFrontOfThePlayerAndKeepsTheBudget) {
    const auto user = Scene().Resolve<Verrin::Scene::User::IUserInfo>();
    const Engine::Vector3 head = user->Head()->Transform().position();
    const Engine::Vector3 forward = user->Head()->Transform().forward();

    Say("summon a ball");
    std::vector<Entity> summoned = Summoned();
    // No frame has run since the sentence, so the first object of a command must appear while the
    // command itself is handled.
    ASSERT_EQ(summoned.size(), 1u);
    const Entity ball = summoned[0];
    EXPECT_TRUE(HasLabel(ball, "ball"));
    EXPECT_EQ(Successes(), 1);
    EXPECT_EQ(Verrin::Entities::Components::SingletonComponent::GetEntityWith<Voice::VoiceContextEntityComponent>(), ball);
    const Engine::Vector3 at = Verrin::Entities::Components::GetTransform(ball)->position();
    // The dot product is the distance along the view direction, the length below it the full
    // distance. An offset of (0.2, -0.3, 1.0) with forward (0, 0, 1) gives 1.0 and about 1.06,
    // which passes both.
    EXPECT_GT(Engine::Vector3::Dot(at - head, forward), 0.3f);
    EXPECT_LT((at - head).magnitude(), 1.5f);
    EXPECT_FLOAT_EQ(Handler().CurrentCostOfSummonedObjects(), 1.0f);

    // Three crates of cost 3 come one after another (1 + 9 fits), and ride on the first as its companions.
    Say("summon three crates");
    // The mark is on the world while the remaining crates are still to come, and must be gone once
    // the sequence has ended.
    EXPECT_TRUE(Entity::World.Has<Voice::VoiceMagicSpellActiveComponent>());
    For(3.0f);
    EXPECT_FALSE(Entity::World.Has<Voice::VoiceMagicSpellActiveComponent>());
    summoned = Summoned();
    // The ball and the three crates: nothing was destroyed to make room.
    ASSERT_EQ(summoned.size(), 4u);
    int crates = 0;
    for (const Entity e : summoned) crates += HasLabel(e, "crate") ? 1 : 0;
    EXPECT_EQ(crates, 3);
    const Entity firstCrate = Verrin::Entities::Components::SingletonComponent::GetEntityWith<Voice::VoiceContextEntityComponent>();
    EXPECT_TRUE(HasLabel(firstCrate, "crate"));
    Verrin::Voice::NearbyMatchingEntities companions;
    ASSERT_TRUE(firstCrate.TryGet(companions));
    // Two and not three, as the first crate carries the list and is not in it.
    ASSERT_EQ(companions.Entities.size(), 2u);
    for (const Entity e : companions.Entities) EXPECT_TRUE(HasLabel(e, "crate"));
    // 1 for the ball plus 3 times 3 for the crates. The budget is reached but not exceeded, hence
    // no clamp.
    EXPECT_FLOAT_EQ(Handler().CurrentCostOfSummonedObjects(), 10.0f);
    EXPECT_TRUE(Clamps().empty());

    // Two lanterns (cost 2 each) go over the budget: the oldest untouched objects (the ball, then the
    // first crate) are destroyed until it is kept.
    Say("summon two lanterns");
    For(3.0f);
    summoned = Summoned();
    // The cost would be 10 + 4 = 14. Without the ball it is 13, without the first crate 10, which
    // leaves two crates and two lanterns.
    ASSERT_EQ(summoned.size(), 4u);
    // Accepts either outcome, and the order matters: the component is only asked for when the
    // entity still exists.
    EXPECT_TRUE(ball.IsDestroyed() || !ball.Has<Verrin::Voice::SummonedObjectComponent>());
    int lanterns = 0;
    crates = 0;
    for (const Entity e : summoned) {
        lanterns += HasLabel(e, "lantern") ? 1 : 0;
        crates += HasLabel(e, "crate") ? 1 : 0;
    }
    EXPECT_EQ(lanterns, 2);
    EXPECT_EQ(crates, 2);
    EXPECT_LE(Handler().CurrentCostOfSummonedObjects(), Voice::VoiceSummoningHandler::MaxCostOfSummonedObjects);

    // Five crates ask for 15: the command is cut to three.
    Say("summon five crates");
    For(4.0f);
    // Exactly one in the whole test, so making room for the lanterns by destroying older objects
    // did not count as a clamp.
    ASSERT_EQ(Clamps().size(), 1u);
    // Three crates cost 9, and a fourth would make 12. The cut weighs the command against the
    // whole budget and not the room left, since older objects can give way.
    EXPECT_EQ(Clamps()[0], 3);
    EXPECT_LE(Handler().CurrentCostOfSummonedObjects(), Voice::VoiceSummoningHandler::MaxCostOfSummonedObjects);
}

// The catalogue's summoning sentences: each brings the named things, labelled, in front of the player.
TEST_F(SummoningBootTest, TheCataloguesSummoningSentencesBringTheNamedThings) {
    struct Case {
        const char* sentence;
        const char* label;
        // Both bounds are inclusive. A sentence with a number or a single thing has them equal,
        // while a bare plural such as "summon balls" leaves the amount open between 2 and 5.
        int least;
        int most;
    };
    const Case cases[] = {
        {"make a ball appear", "ball", 1, 1},    {"create a lantern", "lantern", 1, 1},
        {"spawn in two balls", "ball", 2, 2},    {"summon me a crate", "crate", 1, 1},
        {"load in three lanterns", "lantern", 3, 3}, {"make us a box appear", "box", 1, 1},
        {"summon balls", "ball", 2, 5},
    };
    const auto user = Scene().Resolve<Verrin::Scene::User::IUserInfo>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sentence);
        // The cases share one game, so objects of earlier sentences are still there and only those
        // absent from this snapshot count as new. Costs add up as well: the first four cases make
        // 1 + 2 + 2 + 3 = 8, and three lanterns would bring that to 14, so old objects may vanish
        // during a case.
        const std::vector<Entity> before = Summoned();
        const int successes = Successes();
        Say(c.sentence);
        // Gives the sequence time to place all its objects; the last check of the loop confirms
        // that no spell is still active.
        For(4.0f);
        EXPECT_EQ(Successes(), successes + 1);
        const Engine::Vector3 head = user->Head()->Transform().position();
        const Engine::Vector3 forward = user->Head()->Transform().forward();
        int fresh = 0;
        for (const Entity e : Summoned()) {
            if (std::find(before.begin(), before.end(), e) != before.end()) continue;
            ++fresh;
            EXPECT_TRUE(HasLabel(e, c.label)) << NameOf(e);
            const Engine::Vector3 at = Verrin::Entities::Components::GetTransform(e)->position();
            EXPECT_GT(Engine::Vector3::Dot(at - head, forward), 0.0f) << NameOf(e);
            EXPECT_LT((at - head).magnitude(), 2.0f) << NameOf(e);
        }
        EXPECT_GE(fresh, c.least);
        EXPECT_LE(fresh, c.most);
        EXPECT_LE(Handler().CurrentCostOfSummonedObjects(), Voice::VoiceSummoningHandler::MaxCostOfSummonedObjects);
        EXPECT_FALSE(Entity::World.Has<Voice::VoiceMagicSpellActiveComponent>());
    }
}

// A free reward at a full budget destroys none of the player's objects.
TEST_F(SummoningBootTest, AFreeDirectSummonAtAFullBudgetDestroysNothing) {
    // Ten balls at cost 1 fill the budget with as many objects as possible, so the loss of any one
    // would show in the count.
    Say("summon ten balls");
    For(8.0f);
    ASSERT_EQ(Summoned().size(), 10u);
    EXPECT_FLOAT_EQ(Handler().CurrentCostOfSummonedObjects(), 10.0f);
    // The second argument is the cost. At 0 the crate is added as an eleventh object while the
    // total stays at 10.
    Handler().SpawnPrefab(Template("summon-crate"), 0.0f);
    Frames(3);
    EXPECT_EQ(Summoned().size(), 11u);
    EXPECT_FLOAT_EQ(Handler().CurrentCostOfSummonedObjects(), 10.0f);
}

TEST_F(SummoningBootTest, AThingNothingCanBeSummonedAsDoesNothing) {
    // Makes the word a known target, so the sentences get past word recognition and fail because
    // no summonable thing carries the label.
    Voice::Intents::TargetWord::RegisterLabel("dragon");
    Say("summon a dragon");
    Say("summon dragons");
    For(1.0f);
    EXPECT_TRUE(Summoned().empty());
    EXPECT_EQ(Successes(), 0);
}

// The specifier actions belong to the command that said them: a later direct summon gets none.
TEST_F(SummoningBootTest, ASpokenSizeAppliesToItsOwnObjectsAndNotToALaterDirectSummon) {
    Say("summon two big balls");
    For(2.0f);
    std::vector<Entity> summoned = Summoned();
    ASSERT_EQ(summoned.size(), 2u);
    for (const Entity e : summoned) EXPECT_FLOAT_EQ(Size(e), 2.0f);

    // Spawned without a spoken command. If the size action of the previous sentence were still
    // stored, this ball would also come out at 2.
    Handler().SpawnPrefab(Template("summon-ball"));
    Frames(2);
    summoned = Summoned();
    ASSERT_EQ(summoned.size(), 3u);
    EXPECT_FLOAT_EQ(Size(summoned.back()), 1.0f);
}

// A direct summon with cost 0 is free: it never counts toward the budget.
TEST_F(SummoningBootTest, AFreeDirectSummonStaysOutOfTheBudget) {
    Handler().SpawnPrefab(Template("summon-crate"), 0.0f);
    Frames(2);
    ASSERT_EQ(Summoned().size(), 1u);
    EXPECT_TRUE(Summoned()[0].Get<Verrin::Voice::SummonedObjectComponent>().WasFree);
    // Three crates cost 9 and fit. Had the free crate counted as 3, the total would be 12 and an
    // object would have to go, so four objects and no clamp show that it was left out.
    Say("summon three crates");
    For(3.0f);
    EXPECT_EQ(Summoned().size(), 4u);
    EXPECT_TRUE(Clamps().empty());
}

// A gift is a random ball or lantern; every object of the command is drawn on its own.
TEST_F(SummoningBootTest, EachObjectOfARandomSpawnActionIsItsOwnPick) {
    // A fixed seed makes the draws repeatable. The check for two kinds depends on it, because with
    // another seed all picks could happen to be alike.
    Engine::Random::InitState(7);
    Say("summon ten gifts");
    For(8.0f);
    const std::vector<Entity> summoned = Summoned();
    // Balls cost 1 and lanterns 2: at least five fit.
    EXPECT_GE(summoned.size(), 5u);
    // Collects distinct object names. A single pick shared by the whole command would leave one
    // name here instead of two.
    std::set<std::string> kinds;
    for (const Entity e : summoned) kinds.insert(NameOf(e));
    EXPECT_EQ(kinds.size(), 2u);
    EXPECT_LE(Handler().CurrentCostOfSummonedObjects(), Voice::VoiceSummoningHandler::MaxCostOfSummonedObjects);
}

// A stop after a sequence ended by itself finds nothing to stop: no success, another spell's mark stays.
TEST_F(SummoningBootTest, AStopAfterTheSummonEndedStopsNothing) {
    Say("summon a ball");
    Frames(2);
    ASSERT_EQ(Summoned().size(), 1u);
    EXPECT_FALSE(Handler().HasStoredSequence());
    // The summon has already counted as a success, so the counter starts again to see the stop
    // alone.
    Successes() = 0;
    // Put on by hand in place of another spell's mark. The handler has no stored sequence, so the
    // stop must not remove it.
    Entity::World.Add(Voice::VoiceMagicSpellActiveComponent{});
    Voice::MakeStopVoiceEvent stop;
    EntityEvents::Invoke(stop, Entity::Null, Entity::Null);
    EXPECT_EQ(Successes(), 0);
    EXPECT_TRUE(Entity::World.Has<Voice::VoiceMagicSpellActiveComponent>());
}

// Unlike the test above, the stop arrives while a sequence is stored, so it counts as a success
// and clears the spell mark.
TEST_F(SummoningBootTest, AStopDuringASummonKeepsTheObjectsSoFarAndEndsIt) {
    Say("summon three lanterns");
    // One frame is short enough that only the first lantern exists and two are still pending; the
    // two assertions below make sure of that before the stop is sent.
    Frames(1);
    ASSERT_EQ(Summoned().size(), 1u);
    ASSERT_TRUE(Handler().HasStoredSequence());
    Successes() = 0;
    Voice::MakeStopVoiceEvent stop;
    EntityEvents::Invoke(stop, Entity::Null, Entity::Null);
    EXPECT_GE(Successes(), 1);
    EXPECT_FALSE(Entity::World.Has<Voice::VoiceMagicSpellActiveComponent>());
    // Waits as long as the other tests give three objects to appear, so a count that stays at 1
    // shows the pending lanterns were dropped.
    For(3.0f);
    EXPECT_EQ(Summoned().size(), 1u);
}

} // namespace

} // namespace SummoningBootTests
