// Summoning the visitor by bringing labelled things into the volume in order.
#include <string>
#include <vector>

#include "engine/physics/SphereCollider.h"
#include "engine/scene/SceneComponent.h"
#include "game/timed-events/SummonTowerVisitorOption.h"
#include "game/timed-events/tests/TimedEventsFixture.h"
#include "packages/entities/hierarchy/SpawnedByComponent.h"
#include "packages/entities/proxies/EntityBehavior.h"
#include "packages/voice/LabelsComponent.h"

namespace SummonTowerVisitorOptionTests {

using namespace TimedEventsTests;
using namespace WildWeave;
using Verrin::Common::VerrinTime;

namespace {

// Sets up a trigger volume awaiting mushroom and then candle, with the default 30 s cooldown and
// 15 s limit. Contacts are delivered by calling OnTriggerEnter directly, so no physics is needed
// to bring the things in.
class SummonVisitor : public TimedEventsTest {
protected:
    void SetUp() override {
        TimedEventsTest::SetUp();
        visitor = ObjectTemplate::Create("Visitor");
        visitor->root().AddComponent<Verrin::Entities::EntityBehavior>();
        visitorEvent = new PrefabTimedEventSO("Visitor Event");
        // The zero interval does not matter here, as the summon reads only the template.
        visitorEvent->SetData({}, {}, Verrin::Common::Prefab(visitor));
        SceneObject* o = SceneObject::Create("Summoning Spot");
        o->AddComponent<SphereCollider>()->SetIsTrigger(true);
        option = o->AddComponent<SummonTowerVisitorOption>();
        option->SetReferences(visitorEvent, {"mushroom", "candle"});
    }
    void TearDown() override {
        // The event refers to the template, so it is destroyed first.
        Object::DestroyImmediate(visitorEvent);
        Object::DestroyImmediate(visitor);
        TimedEventsTest::TearDown();
    }
    // A thing with a collider, an entity and the labels (none at all when empty).
    static Collider* Thing(const char* name, std::vector<std::string> labels) {
        SceneObject* o = SceneObject::Create(name);
        Collider* collider = o->AddComponent<SphereCollider>();
        Entity entity = o->AddComponent<Verrin::Entities::EntityBehavior>()->Entity();
        // Without labels the component is left off altogether, which takes the path where TryGet
        // fails.
        if (!labels.empty()) {
            Verrin::Voice::LabelsComponent component;
            for (std::string& label : labels) component.Labels.emplace_back(std::move(label), 1.0f);
            entity.Add(component);
        }
        return collider;
    }
    // The override is protected in the option, so the call goes through the base class.
    void Enter(Collider* thing) { static_cast<SceneComponent*>(option)->OnTriggerEnter(*thing); }
    static int Visitors() { return Count(true); }
    // Adding 0.5 rounds to the nearest frame count: 15 s gives 60 frames, 0.25 s gives 1. Quarter
    // seconds are exact in binary, which helps the checks right at a limit.
    static void Seconds(float seconds) { Frames(static_cast<int>(seconds / 0.25f + 0.5f), 0.25f); }

    ObjectTemplate* visitor = nullptr;
    PrefabTimedEventSO* visitorEvent = nullptr;
    SummonTowerVisitorOption* option = nullptr;
};

TEST_F(SummonVisitor, TheLabelsInOrderSummonAndEachEntityCountsOnce) {
    Collider* mushroom = Thing("Mushroom", {"red", "mushroom"}); // any of its labels may be the awaited one
    Collider* candle = Thing("Candle", {"candle"});
    Enter(candle); // not awaited first
    EXPECT_EQ(option->CurrentIndex(), 0);
    Enter(mushroom);
    // Were it judged again, it would lack the awaited candle and reset the index to 0.
    Enter(mushroom); // the same entity again counts once
    EXPECT_EQ(option->CurrentIndex(), 1);
    EXPECT_EQ(Visitors(), 0);
    Enter(candle);
    EXPECT_EQ(Visitors(), 1);
    EXPECT_TRUE(SpawnedEntities().back().entity.Get<Verrin::Entities::Components::SpawnedByComponent>().Entity.IsNull());
    EXPECT_EQ(option->CurrentIndex(), 0) << "progress starts over after a summon";
    EXPECT_TRUE(option->EntitiesTriggered().empty());
}

TEST_F(SummonVisitor, AWrongThingInBetweenOrAnUnfinishedAttemptStartsOver) {
    Collider* mushroom = Thing("Mushroom", {"mushroom"});
    Collider* candle = Thing("Candle", {"candle"});
    Collider* cup = Thing("Cup", {"cup"});
    Collider* stone = Thing("Stone", {});

    // The cup has labels but not the right one and the stone has no label component; both end in
    // the same reset. The mushroom can count again in the second round because the reset forgot
    // it.
    for (Collider* wrong : {cup, stone}) {
        Enter(mushroom);
        Enter(wrong);
        EXPECT_EQ(option->CurrentIndex(), 0) << wrong->sceneObject().name();
        Enter(candle);
        EXPECT_EQ(Visitors(), 0) << wrong->sceneObject().name();
    }

    Enter(mushroom);
    // The deadline is the first match plus 15 s and must be strictly passed, so one more frame
    // decides it.
    Seconds(15.0f);
    EXPECT_EQ(option->CurrentIndex(), 1) << "15 s is still in time";
    Seconds(0.25f);
    EXPECT_EQ(option->CurrentIndex(), 0) << "more than 15 s after the first match";
    Enter(candle);
    EXPECT_EQ(Visitors(), 0);
}

TEST_F(SummonVisitor, AfterASummonEveryContactIsIgnoredForTheCooldown) {
    Collider* mushroom = Thing("Mushroom", {"mushroom"});
    Collider* candle = Thing("Candle", {"candle"});
    Enter(mushroom);
    Enter(candle);
    ASSERT_EQ(Visitors(), 1);
    Seconds(29.75f);
    Enter(mushroom);
    EXPECT_EQ(option->CurrentIndex(), 0) << "ignored within 30 s";
    // At exactly 30 s the cooldown test is false again and contacts count.
    Seconds(0.25f);
    Enter(mushroom);
    Enter(candle);
    EXPECT_EQ(Visitors(), 2);

    // A game pause does not count toward the cooldown.
    VerrinTime::SetPause(true);
    // Forty seconds would outlast the cooldown if VerrinTime ran on; a counted mushroom would then
    // show as index 1.
    Seconds(40.0f);
    VerrinTime::SetPause(false);
    Enter(mushroom);
    EXPECT_EQ(option->CurrentIndex(), 0);
}

TEST_F(SummonVisitor, NothingWithoutAnEntityOrWithoutLabelsToMatch) {
    SceneObject* bare = SceneObject::Create("Leaf");
    Enter(bare->AddComponent<SphereCollider>());
    EXPECT_EQ(option->CurrentIndex(), 0);

    // The empty list must be caught before the code indexes its first label.
    option->SetReferences(visitorEvent, {});
    Enter(Thing("Mushroom", {"mushroom"}));
    EXPECT_EQ(Visitors(), 0);
}

} // namespace

} // namespace SummonTowerVisitorOptionTests
