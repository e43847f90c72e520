/*
 * Checks the components an intent keeps on its own entity, its component lists, and the registered
 * type found for it. Entities end in two steps: releasing an intent puts its entity in a static
 * queue, and DestroyQueuedEntities later destroys what is queued. That queue is shared by the
 * whole process, so the threaded test empties it before counting.
 */
#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include "packages/entities/Entities.h"
#include "packages/intents/Intent.h"
#include "packages/intents/NumberComponent.h"
#include "packages/intents/testing/TestPhrases.h"

namespace IntentTests {

using namespace Verrin::Intents;
using Verrin::Intents::Testing::LoudnessComponent;
using Verrin::Intents::Testing::StopIntent;

TEST(Intent, ComponentOperationsActOnItsOwnEntity) {
    StopIntent intent;
    EXPECT_FALSE(intent.Entity().IsNull());
    EXPECT_FALSE(intent.Has<NumberComponent>());

    EXPECT_TRUE(intent.TryAdd(NumberComponent{1, {}}));
    // TryAdd never overwrites, so the value stays 1; Set, used below, replaces whatever is there.
    EXPECT_FALSE(intent.TryAdd(NumberComponent{2, {}}));
    NumberComponent number;
    ASSERT_TRUE(intent.TryGet(number));
    EXPECT_EQ(number.Value, 1);

    intent.Set(NumberComponent{3, {}});
    intent.Set(NumberComponent{4, {}});
    // The argument is only a fallback for a missing component: 4 is present, so 9 is ignored.
    EXPECT_EQ(intent.GetOrAdd(NumberComponent{9, {}}).Value, 4);
    // GetOrAdd returns a reference into the stored component, so this write is seen by the next
    // TryGet.
    intent.GetOrAdd(NumberComponent{}).Value = 5;
    ASSERT_TRUE(intent.TryGet(number));
    EXPECT_EQ(number.Value, 5);

    EXPECT_TRUE(intent.Remove<NumberComponent>());
    EXPECT_FALSE(intent.Remove<NumberComponent>());
    EXPECT_FALSE(intent.Has<NumberComponent>());
}

TEST(Intent, ListsOfComponents) {
    StopIntent intent;
    // Removing from a list that never existed creates none.
    EXPECT_FALSE(intent.RemoveFromList(LoudnessComponent{1}));
    Verrin::Entities::Components::ListComponent<LoudnessComponent> list;
    EXPECT_FALSE(intent.TryGetList(list));

    intent.AddToList(LoudnessComponent{1});
    intent.AddToList(LoudnessComponent{2});
    intent.AddToList(LoudnessComponent{1});
    ASSERT_TRUE(intent.TryGetList(list));
    EXPECT_EQ(list.Count(), 3);
    EXPECT_TRUE(intent.RemoveFromList(LoudnessComponent{1}));
    // The list was fetched before the removal and still reports 2, so it refers to the intent's
    // storage and is no copy. Only one of the two equal entries went.
    EXPECT_EQ(list.Count(), 2);
    EXPECT_FALSE(intent.RemoveFromList(LoudnessComponent{7}));
}

TEST(IntentThreaded, ReleaseOnAnyThreadOnlyQueuesTheEntityForTheMainThread) {
    Verrin::Entities::Entity drained;
    // Entities released by earlier tests would upset the exact counts below.
    while (Intent::DestroyEntityQueue().TryDequeue(drained)) {}

    std::vector<std::shared_ptr<Intent>> intents;
    std::vector<Verrin::Entities::Entity> entities;
    for (int i = 0; i < 64; ++i) {
        auto intent = std::make_shared<StopIntent>();
        intent->Set(NumberComponent{static_cast<double>(i), {}});
        // The entity handle is kept apart from the intent, so the components can still be
        // inspected once the intent is gone.
        entities.push_back(intent->Entity());
        // Moving leaves the vector as sole owner, so clearing it really releases each intent.
        intents.push_back(std::move(intent));
    }
    // The lambda owns the pointers and is mutable so that clear() runs on the new thread. The join
    // makes sure all 64 are queued before anything is checked.
    std::thread releaser([moved = std::move(intents)]() mutable { moved.clear(); });
    releaser.join();

    // Released, not destroyed: the components are untouched until the main thread drains the queue.
    for (auto entity : entities) EXPECT_TRUE(entity.Has<NumberComponent>());
    EXPECT_EQ(Intent::DestroyEntityQueue().Count(), entities.size());

    Verrin::Entities::Entity entity;
    // Queue order is release order.
    std::vector<Verrin::Entities::Entity> queued;
    while (Intent::DestroyEntityQueue().TryDequeue(entity)) queued.push_back(entity);
    EXPECT_EQ(queued, entities);
    // Reading the order emptied the queue, so the entities go back in for DestroyQueuedEntities to
    // find.
    for (auto e : queued) Intent::DestroyEntityQueue().Enqueue(e);

    EXPECT_EQ(Intent::DestroyQueuedEntities(), 64);
    for (auto e : entities) EXPECT_FALSE(e.Has<NumberComponent>());
    EXPECT_EQ(Intent::DestroyEntityQueue().Count(), 0u);
}

namespace {
struct NeverRegisteredIntent final : Intent {};
} // namespace

TEST(Intent, TheRegisteredTypeOfAnIntentIsItsMostDerivedClassHoweverItWasMade) {
    Testing::RegisterTestIntents();
    // The pointer's static type is Intent, so IntentTypeOf has to look at the object itself to
    // name StopIntent.
    const std::shared_ptr<Intent> made = Engine::TypeRegistry::CreateAs<Intent>(Engine::TypeId::Of<StopIntent>());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(IntentTypeOf(*made), Engine::TypeId::Of<StopIntent>());
    EXPECT_EQ(IntentTypeOf(StopIntent{}), Engine::TypeId::Of<StopIntent>());
    EXPECT_EQ(IntentTypeOf(Testing::MakeBiggerIntent{}), Engine::TypeId::Of<Testing::MakeBiggerIntent>());
    // Unregistered: no type, so nothing keyed by type can mistake it for its base.
    EXPECT_TRUE(IntentTypeOf(NeverRegisteredIntent{}).IsNull());
    EXPECT_TRUE(IntentTypeOf(Intent{}).IsNull());
}

} // namespace IntentTests
