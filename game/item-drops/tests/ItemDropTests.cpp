// Drops from killed entities, the float of dropped items and their sparkle, on the real frame loop.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "engine/core/Random.h"
#include "engine/di/SceneContext.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneManager.h"
#include "game/concepts/components/HighlightComponent.h"
#include "game/damage/types/HealthComponent.h"
#include "game/item-drops/DragEffectComponent.h"
#include "game/item-drops/FloatOnItemDropHandler.h"
#include "game/item-drops/ItemDropComponents.h"
#include "game/item-drops/ItemDropHandler.h"
#include "game/item-drops/ItemDropHighlightEffectHandler.h"
#include "packages/common/assets/AssetReference.h"
#include "packages/common/timing/CoroutineStarter.h"
#include "packages/entities-spawning/EntityPrefabSpawner.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/hierarchy/SpawnedByComponent.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"
#include "packages/entities/proxies/testing/SceneEntityFixture.h"
#include "packages/scene/PoolManager.h"
#include "packages/scene/SceneContextRegistry.h"

namespace ItemDropTests {

namespace {

using namespace WildWeave;
using Engine::Vector3;
using Verrin::Common::Prefab;
using Verrin::Common::PrefabWeightedCollection;
using Verrin::Common::WeightedItem;
using Verrin::Entities::Entity;
using Verrin::Entities::Components::AnchorComponent;
using Verrin::Entities::Components::MakeFloatableComponent;
using Verrin::Entities::Events::EntityComponentAddedEvent;
using Verrin::Entities::Events::EntityEvents;
using Verrin::WildWeave::Platform;
using Verrin::WildWeave::PlatformMask;

// A mesh renderer of a kind of its own: the sparkle keeps the effect's own shape on it.
class TrimRenderer final : public Engine::MeshRenderer {};

// Base scene for the tests here that need entities. It sets up spawning, the context registry and
// delayed destruction, and notes each entity that gets the float mark, which is how the tests
// count drops.
class DropScene : public SceneEntityTest::SceneEntityFixture {
protected:
    void SetUp() override {
        SceneEntityFixture::SetUp();
        // Pools and registry are reached through static calls, so whatever an earlier test left in
        // them is cleared before this one fills them.
        Verrin::Scene::PoolManager::ClearCache();
        Verrin::Scene::SceneContextRegistry::Clear();
        Verrin::Entities::Spawning::EntityPrefabSpawner::OnInitialize();
        context = std::make_shared<Engine::DI::SceneContext>(nullptr);
        Verrin::Scene::SceneContextRegistry::Register(*Engine::SceneManager::GetActiveScene(), context);
        Verrin::Common::CoroutineStarter::Initialize(); // the timers of delayed destruction
        // A fixed seed makes the weighted picks and the direction draws the same on every run.
        Engine::Random::InitState(7);
        // The lambda captures this fixture, so the listener must be gone before the fixture is;
        // TearDown clears it first.
        EntityEvents::SubscribeTo<EntityComponentAddedEvent<FloatOnItemDropComponent>>(
            Engine::Delegate<void(EntityComponentAddedEvent<FloatOnItemDropComponent>&, Entity)>::FromLambda(
                this, [this](EntityComponentAddedEvent<FloatOnItemDropComponent>&, Entity item) { dropped.push_back(item); }),
            -100);
    }
    void TearDown() override {
        EntityEvents::ClearListeners<EntityComponentAddedEvent<FloatOnItemDropComponent>>();
        Verrin::Scene::PoolManager::ClearCache();
        Verrin::Scene::SceneContextRegistry::Clear();
        SceneEntityFixture::TearDown();
    }

    // A template with a proxy and, when asked, a small weightless body.
    static Engine::ObjectTemplate* ItemTemplate(const char* name, bool body = true) {
        Engine::ObjectTemplate* item = Engine::ObjectTemplate::Create(name);
        item->root().AddComponent<Verrin::Entities::EntityBehavior>();
        if (body) {
            item->root().AddComponent<Engine::SphereCollider>()->SetRadius(0.1f);
            auto* rigid = item->root().AddComponent<Engine::RigidBody>();
            // Without gravity or drag an item keeps exactly the velocity it was pushed with, so
            // the tests can compare speeds after a step.
            rigid->SetUseGravity(false);
            rigid->SetDrag(0.0f);
        }
        return item;
    }
    // Every template gets weight 1, so a table of one template makes the pick certain.
    static Engine::Handle<PrefabWeightedCollection> Table(std::vector<Engine::ObjectTemplate*> templates) {
        std::vector<PrefabWeightedCollection::Item> items;
        for (Engine::ObjectTemplate* t : templates)
            items.emplace_back(Verrin::Common::AssetReference<Prefab>(Prefab(t)), 1.0f);
        return Engine::Handle<PrefabWeightedCollection>(PrefabWeightedCollection::Create(std::move(items)));
    }
    // A still, weightless enemy at the position.
    Entity Enemy(Vector3 position) {
        Engine::RigidBody* body = Ball("Enemy", position);
        body->SetUseGravity(false);
        return EntityOf(body);
    }
    // Goes through the health, so the kill event comes from the damage code and not from the test.
    // The drops are made before this returns, and the tests read the list straight after it.
    static void Kill(Entity entity) { HealthComponentExtensions::SetHealth(entity, 0.0f); }
    static void Seconds(float seconds) {
        // Adding 0.5 rounds to the nearest frame, so a quotient that lands just under a whole
        // number doesn't lose one: 0.4 s is 20 frames and 4.8 s is 240.
        const int frames = static_cast<int>(seconds / 0.02f + 0.5f);
        for (int i = 0; i < frames; ++i) Engine::FrameLoop::Step(0.02f);
    }
    ItemDropHandler* Handler(std::vector<WeightedItem<int>> amounts, Engine::ObjectTemplate* item) {
        // Set up before it wakes, when it chooses its table; no platform is known here, so the mask
        // lists every platform.
        Engine::SceneObject* o = Node("Drops");
        o->SetActive(false);
        auto* handler = o->AddComponent<ItemDropHandler>();
        handler->SetRandomItemsAmount(std::move(amounts));
        handler->SetListOfSpawnables(
            {{Table({item}), PlatformMask{PlatformMask::IncludeExclude::Include, static_cast<Platform>(~0)}}});
        o->SetActive(true);
        // Returned so that a test can still change light, force and ranges, which are read at each
        // drop. The table list is not: it was read on waking.
        return handler;
    }

    std::shared_ptr<Engine::DI::SceneContext> context;
    std::vector<Entity> dropped;
};

TEST(ItemDropTable, TheLastEntryWhoseMaskIncludesThePlatformWins) {
    const auto a = Engine::Handle<PrefabWeightedCollection>(PrefabWeightedCollection::Create({}));
    const auto b = Engine::Handle<PrefabWeightedCollection>(PrefabWeightedCollection::Create({}));
    const PlatformMask onPC{PlatformMask::IncludeExclude::Include, Platform::PC};
    const PlatformMask notPC{PlatformMask::IncludeExclude::Exclude, Platform::PC};
    // A default mask includes every platform, as the first two cases rely on.
    const PlatformMask everywhere{};
    struct Case {
        std::vector<ItemDropHandler::ItemDropPlatformMask> list;
        Platform platform;
        const PrefabWeightedCollection* expected;
    };
    // In the second case the PC entry doesn't match Mobile, so the earlier choice stands. In the
    // third both masks exclude PC, which leaves the handle null.
    const Case cases[] = {
        {{{a, onPC}, {b, everywhere}}, Platform::PC, b.Get()}, // both match: the later one
        {{{a, everywhere}, {b, onPC}}, Platform::Mobile, a.Get()},
        {{{a, notPC}, {b, notPC}}, Platform::PC, nullptr},
        {{}, Platform::PC, nullptr},
    };
    for (const Case& c : cases) EXPECT_EQ(ItemDropHandler::ChooseCollection(c.list, c.platform).Get(), c.expected);
    // There is no fixture here to clean up, so the test destroys the two assets it created.
    Engine::Object::DestroyImmediate(a.Get());
    Engine::Object::DestroyImmediate(b.Get());
}

TEST(ItemDropDirection, IsNormalisedOrZero) {
    EXPECT_EQ(ItemDropHandler::DropDirection(0.1f, 0.0f, 0.0f), Vector3(0, 1, 0));
    EXPECT_EQ(ItemDropHandler::DropDirection(0.0f, 0.0f, 0.0f), Vector3::zero());
    // The length 1e-6 is under the 1e-5 limit, so this counts as zero although the vector isn't
    // exactly zero.
    EXPECT_EQ(ItemDropHandler::DropDirection(1e-6f, 0.0f, 0.0f), Vector3::zero());
    EXPECT_NEAR(ItemDropHandler::DropDirection(1.0f, 1.0f, 1.0f).magnitude(), 1.0f, 1e-5f);
}

TEST_F(DropScene, AKillScattersItemsAtTheCentreOfMassWithImpulseLightAndFloatMark) {
    Engine::ObjectTemplate* item = ItemTemplate("Coin");
    Engine::ObjectTemplate* light = ItemTemplate("Glow", false);
    ItemDropHandler* handler = Handler({{2, 1.0f}}, item);
    handler->SetDropLight(Prefab(light));
    // Equal ends turn the random draws into constants: the raw direction (0, 0.1, 0) normalises to
    // (0, 1, 0), and the default force of 2 makes the velocity (0, 2, 0).
    handler->SetUpwardsForceRange({0.1f, 0.1f});
    handler->SetSideForces({0.0f, 0.0f});
    const Entity enemy = Enemy({3, 1, 0});
    enemy.Add(DropItemOnKilledComponent{});

    Kill(enemy);
    // Checked before any frame runs: the items are spawned and marked within the kill itself.
    ASSERT_EQ(dropped.size(), 2u);
    Engine::FrameLoop::Step(0.02f);
    for (Entity coin : dropped) {
        EXPECT_EQ(coin.GetSpawnedBy(), enemy);
        Verrin::Common::PhysicsBody body;
        ASSERT_TRUE(Verrin::Entities::Components::TryGetPhysicsBody(coin, body));
        EXPECT_NEAR(body.velocity().x, 0.0f, 1e-4f);
        EXPECT_NEAR(body.velocity().y, 2.0f, 1e-4f); // purely upward, spawn force 2
        EXPECT_NEAR(body.velocity().z, 0.0f, 1e-4f);
        Engine::Transform* coinTransform = Verrin::Entities::Components::GetTransform(coin);
        // The only child is the drop light, which shows that it was parented to the coin and not
        // merely placed beside it.
        ASSERT_EQ(coinTransform->childCount(), 1);
        EXPECT_EQ(coinTransform->GetChild(0).sceneObject().name(), "Glow(Clone)");
    }
    // From the enemy's centre (the two coins and the enemy push each other a little).
    EXPECT_NEAR((Verrin::Entities::Components::GetTransform(dropped[0])->position() - Vector3(3, 1, 0)).magnitude(),
                0.0f, 0.1f);
}

TEST_F(DropScene, OnlyAnEnabledMarkerDropsAndTheEntitysOwnTablesWin) {
    Engine::ObjectTemplate* coin = ItemTemplate("Coin");
    Engine::ObjectTemplate* gem = ItemTemplate("Gem");
    Handler({{1, 1.0f}}, coin);

    const Entity unmarked = Enemy({0, 0, 0});
    Kill(unmarked);
    const Entity disabled = Enemy({2, 0, 0});
    disabled.Add(DropItemOnKilledComponent{});
    // The component is still on the entity, but the handler's check passes over a disabled one, so
    // this kill ends like the unmarked one.
    disabled.SetEnabled<DropItemOnKilledComponent>(false);
    Kill(disabled);
    EXPECT_TRUE(dropped.empty());

    // The handler would drop one coin. Three gems prove that both overrides were used, the table
    // and the amount.
    const Entity own = Enemy({4, 0, 0});
    own.Add(DropItemOnKilledComponent{});
    own.Add(ItemDropTableComponent(Table({gem})));
    own.Add(ItemDropAmountComponent({{3, 1.0f}}));
    Kill(own);
    ASSERT_EQ(dropped.size(), 3u);
    for (Entity item : dropped) EXPECT_EQ(Verrin::Entities::Components::GetGameObject(item)->name(), "Gem(Clone)");

    // The empty override replaces the handler's amount of one and doesn't fall back to it. The
    // count is cumulative, so it has to stay at the three gems.
    const Entity empty = Enemy({6, 0, 0});
    empty.Add(DropItemOnKilledComponent{});
    empty.Add(ItemDropAmountComponent(std::vector<WeightedItem<int>>{}));
    Kill(empty);
    EXPECT_EQ(dropped.size(), 3u); // an empty amount table drops nothing
}

TEST_F(DropScene, AmountsOfNoneOrThreeDropExactlyNoneOrThree) {
    Handler({{0, 1.0f}, {3, 1.0f}}, ItemTemplate("Coin"));
    std::set<std::size_t> seen;
    // With even odds and independent picks, 24 kills would miss one of the two amounts about once
    // in eight million runs (2 / 2^24), and the fixed seed makes the outcome repeatable.
    for (int i = 0; i < 24; ++i) {
        const Entity enemy = Enemy({static_cast<float>(i) * 2.0f, 0, 0});
        enemy.Add(DropItemOnKilledComponent{});
        // Emptied before each kill, so the size afterwards is the number of items from that kill
        // alone.
        dropped.clear();
        Kill(enemy);
        seen.insert(dropped.size());
    }
    // Equality of the sets also rules out a kill that dropped one or two items.
    EXPECT_EQ(seen, (std::set<std::size_t>{0u, 3u}));
}

TEST_F(DropScene, AZeroDirectionGivesNoImpulse) {
    ItemDropHandler* handler = Handler({{1, 1.0f}}, ItemTemplate("Coin"));
    // All three draws are 0, so the direction has no length. Dividing by it would give NaN
    // velocities; the zero vector leaves the coin still.
    handler->SetUpwardsForceRange({0.0f, 0.0f});
    handler->SetSideForces({0.0f, 0.0f});
    const Entity enemy = Enemy({0, 0, 0});
    enemy.Add(DropItemOnKilledComponent{});
    Kill(enemy);
    ASSERT_EQ(dropped.size(), 1u);
    Engine::FrameLoop::Step(0.02f);
    EXPECT_EQ(Verrin::Entities::Components::GetPhysicsBody(dropped[0]).velocity(), Vector3::zero());
}

// Adds the float handler to the drop scene. It is listening before any item exists, so marking an
// item in a test starts its sequence at once.
class FloatScene : public DropScene {
protected:
    void SetUp() override {
        DropScene::SetUp();
        floats = Node("Float")->AddComponent<FloatOnItemDropHandler>();
        floats->SetHighlightColor(Engine::Color::green());
    }
    // A dropped item as the drop handler leaves it: a weightless ball moving at the speed.
    Entity Dropped(Vector3 velocity, bool body = true) {
        Engine::SceneObject* o = Node("Item", {0, 1, 0});
        if (body) {
            Engine::RigidBody* rigid = Ball("Item", {0, 1, 0});
            rigid->SetUseGravity(false);
            rigid->SetDrag(0.0f);
            rigid->SetVelocity(velocity);
            // The placeholder node is only for the case without a body; otherwise the ball's own
            // object takes its place.
            Engine::Object::DestroyImmediate(o);
            o = &rigid->sceneObject();
        }
        const Entity item = EntityOf(o);
        // Added last: the mark starts the sequence, so body and velocity have to be in place by
        // then.
        item.Add(FloatOnItemDropComponent{});
        return item;
    }

    FloatOnItemDropHandler* floats = nullptr;
};

// Timeline with the default settings, counted from the mark: outline after 0.5 s, float 5 s later
// at about 5.5 s, end 60 s after that at about 65.5 s. The waits below stop a little before or
// after these moments to leave room for whole frames.
TEST_F(FloatScene, AnItemAtRestIsOutlinedAfterHalfASecondFloatsFiveSecondsLaterAndStopsAfterAMinute) {
    const Entity item = Dropped(Vector3::zero());
    // State right after marking, before any frame: angular drag only, since linear drag would slow
    // the item artificially while its speed is being watched.
    DragEffectComponent drag;
    ASSERT_TRUE(item.TryGet(drag));
    EXPECT_FLOAT_EQ(drag.DragAmount, 0.0f);
    EXPECT_FLOAT_EQ(drag.AngularDragAmount, 1.0f);
    EXPECT_TRUE(item.Has<ItemDropHighlightEffectComponent>());
    ASSERT_EQ(floats->DroppedItems().size(), 1u);

    // At 0.4 s the first wait of 0.5 s is still running.
    Seconds(0.4f);
    EXPECT_FALSE(item.Has<HighlightComponent>());
    // Now at 0.6 s. The item is already at rest, so the speed check passes and the outline follows
    // directly.
    Seconds(0.2f);
    HighlightComponent outline;
    ASSERT_TRUE(item.TryGet(outline));
    EXPECT_EQ(outline.Color, Engine::Color::green());
    EXPECT_FLOAT_EQ(outline.FadeInDuration, 10.0f);
    EXPECT_FLOAT_EQ(outline.FadeOutDuration, 0.5f);
    EXPECT_EQ(outline.VisionMask, VisionMask::All);

    // At 5.4 s the float delay, which began at about 0.5 s, has not run out; 0.2 s later, at 5.6
    // s, it has.
    Seconds(4.8f);
    EXPECT_FALSE(item.Has<MakeFloatableComponent>());
    Seconds(0.2f);
    MakeFloatableComponent floatable;
    ASSERT_TRUE(item.TryGet(floatable));
    EXPECT_FLOAT_EQ(floatable.HoverDistance, 0.01f);
    EXPECT_FLOAT_EQ(floatable.MaxDistanceDelta, 0.1f);
    EXPECT_FALSE(floatable.SpecifyRotation);
    EXPECT_FLOAT_EQ(floatable.MaxDistanceFromAnchor, 0.5f);
    AnchorComponent anchor;
    ASSERT_TRUE(item.TryGet(anchor));
    // The item rests at height 1 and the default floating height is 0.3, so the anchor is at 1.3.
    EXPECT_NEAR((anchor.Position - Vector3(0, 1.3f, 0)).magnitude(), 0.0f, 1e-4f);
    // Read again because the component was replaced: linear drag has gone from 0 to 1.
    ASSERT_TRUE(item.TryGet(drag));
    EXPECT_FLOAT_EQ(drag.DragAmount, 1.0f);

    // At 65.8 s the floating time has passed, and everything the sequence had put on the item must
    // be gone, its record too.
    Seconds(60.2f);
    EXPECT_FALSE(item.Has<MakeFloatableComponent>());
    EXPECT_FALSE(item.Has<DragEffectComponent>());
    EXPECT_FALSE(item.Has<HighlightComponent>());
    EXPECT_FALSE(item.Has<ItemDropHighlightEffectComponent>());
    EXPECT_TRUE(floats->DroppedItems().empty());
}

// The ball moves at 1, ten times the threshold of 0.1, and with no linear drag nothing slows it.
// The sequence stays in its speed check, so 10 s, well past the usual 5.5 s, bring no outline.
TEST_F(FloatScene, AnItemThatKeepsRollingNeverFloats) {
    const Entity item = Dropped({1, 0, 0});
    Seconds(10.0f);
    EXPECT_FALSE(item.Has<HighlightComponent>());
    EXPECT_FALSE(item.Has<MakeFloatableComponent>());
}

TEST_F(FloatScene, GrabbingAFloatingItemEndsItAtOnceAndTheLaterStopFindsNothing) {
    const Entity item = Dropped(Vector3::zero());
    // At 6 s the item has been floating for about half a second.
    Seconds(6.0f);
    ASSERT_TRUE(item.Has<MakeFloatableComponent>());

    // No frame runs between the grab and the checks: the grab removes the float request, and that
    // removal clears the rest in the same call.
    item.Add(Verrin::Entities::Components::Interaction::IsGrabbedComponent(Entity::CreateEmpty()));
    EXPECT_FALSE(item.Has<MakeFloatableComponent>());
    EXPECT_FALSE(item.Has<HighlightComponent>());
    EXPECT_FALSE(item.Has<DragEffectComponent>());
    EXPECT_FALSE(item.Has<ItemDropHighlightEffectComponent>());
    EXPECT_TRUE(floats->DroppedItems().empty());

    // Runs past the moment at which the 60 s stop would have come, to show that it neither brings
    // anything back nor trips over the missing record.
    Seconds(61.0f);
    EXPECT_FALSE(item.Has<MakeFloatableComponent>());
    EXPECT_TRUE(floats->DroppedItems().empty());
}

// Contrast with the grab: the float request stays, so the clean-up that hangs on its removal
// doesn't run, and outline and sparkle remain.
TEST_F(FloatScene, ReachAssistTakesOnlyTheDrag) {
    const Entity item = Dropped(Vector3::zero());
    Seconds(6.0f);
    item.Add(Verrin::ReachAssist::IsBeingReachAssisted{});
    EXPECT_FALSE(item.Has<DragEffectComponent>());
    EXPECT_TRUE(item.Has<MakeFloatableComponent>());
    EXPECT_TRUE(item.Has<HighlightComponent>());
    EXPECT_TRUE(item.Has<ItemDropHighlightEffectComponent>());
}

TEST_F(FloatScene, AnItemWithoutABodyKeepsItsSparkleAndDragAndNeverFloats) {
    const Entity item = Dropped(Vector3::zero(), false);
    // Longer than the whole 65.5 s of an item with a body. The sequence ended after its first half
    // second, before any stop sequence was started, so nothing takes the sparkle and the drag
    // away.
    Seconds(70.0f);
    EXPECT_TRUE(item.Has<ItemDropHighlightEffectComponent>());
    EXPECT_TRUE(item.Has<DragEffectComponent>());
    EXPECT_FALSE(item.Has<HighlightComponent>());
    EXPECT_FALSE(item.Has<MakeFloatableComponent>());
}

TEST_F(FloatScene, ADisabledHandlerStopsTheSequencesKeepsTheRecordsAndHearsNoNewDrops) {
    const Entity item = Dropped(Vector3::zero());
    // Disabled before the first 0.5 s has passed, so the outline would still have come if the
    // sequence had gone on.
    floats->SetEnabled(false);
    Seconds(6.0f);
    EXPECT_FALSE(item.Has<HighlightComponent>());
    EXPECT_EQ(floats->DroppedItems().size(), 1u);
    // Marked while the handler isn't listening: even the angular drag, normally added at once, is
    // missing.
    const Entity later = Dropped(Vector3::zero());
    EXPECT_FALSE(later.Has<DragEffectComponent>());
}

// Joins both handlers: the kill spawns and marks the coin, and that mark alone makes the float
// handler take it up.
TEST_F(FloatScene, AKilledEnemysItemFloatsOnceItRests) {
    ItemDropHandler* handler = Handler({{1, 1.0f}}, ItemTemplate("Coin"));
    // Zero force cancels the push whatever direction is drawn, so the coin is at rest from the
    // start and floats after about 5.5 s, inside the 5.6 s waited below.
    handler->SetSpawnForce(0.0f);
    const Entity enemy = EntityOf(Node("Ghost", {0, 2, 0})); // nothing to push the item away
    enemy.Add(DropItemOnKilledComponent{});
    Kill(enemy);
    ASSERT_EQ(dropped.size(), 1u);
    Seconds(5.6f);
    EXPECT_TRUE(dropped[0].Has<MakeFloatableComponent>());
}

class SparkleScene : public DropScene {
protected:
    void SetUp() override {
        DropScene::SetUp();
        effect = Engine::ObjectTemplate::Create("Sparkle");
        effect->root().AddComponent<Verrin::Entities::EntityBehavior>();
        // A sphere is neither of the two mesh shapes, so a test can tell an effect whose shape was
        // left alone.
        effect->root().AddComponent<Engine::ParticleSystem>()->shape().shapeType = Engine::ParticleSystemShapeType::Sphere;
        sparkle = Node("Sparkle")->AddComponent<ItemDropHighlightEffectHandler>();
        sparkle->SetSpawnEffect(Prefab(effect));
    }

    Engine::ObjectTemplate* effect = nullptr;
    ItemDropHighlightEffectHandler* sparkle = nullptr;
};

TEST_F(SparkleScene, EachDrawnRendererGetsAnEffectShapedByItsKind) {
    Engine::SceneObject* item = Node("Item");
    auto* mesh = item->AddComponent<Engine::MeshRenderer>();
    // Doubled so that the scale check means something: 2 × 1.1 gives 2.2.
    item->transform().SetLocalScale({2, 2, 2});
    Engine::SceneObject* skin = Node("Skin", {}, item);
    auto* skinned = skin->AddComponent<Engine::SkinnedMeshRenderer>();
    // It derives from MeshRenderer, so it is not skipped, yet its exact type is another one and
    // its effect keeps the sphere.
    Node("Trim", {}, item)->AddComponent<TrimRenderer>();
    Node("Line", {}, item)->AddComponent<Engine::LineRenderer>();
    Engine::SceneObject* hidden = Node("Hidden", {}, item);
    hidden->AddComponent<Engine::MeshRenderer>();
    // The renderer search leaves out inactive children, so this mesh gets no effect although its
    // kind would qualify.
    hidden->SetActive(false);
    const Entity entity = EntityOf(item);

    entity.Add(ItemDropHighlightEffectComponent{});
    ASSERT_EQ(sparkle->HighlightEffectObjects().size(), 1u);
    const auto& record = sparkle->HighlightEffectObjects()[0];
    EXPECT_EQ(record.ObjectEntity, entity);
    ASSERT_EQ(record.Systems.size(), 3u); // mesh, skinned, trim: not the line nor the hidden one
    ASSERT_EQ(record.HighlightEntities.size(), 3u);

    // The indices follow the order of the search: the item's own renderer first, then its children
    // as they were added.
    const Engine::ShapeModule& first = record.Systems[0].Get()->shape();
    EXPECT_EQ(first.shapeType, Engine::ParticleSystemShapeType::MeshRenderer);
    EXPECT_EQ(first.meshRenderer.Get(), mesh);
    EXPECT_NEAR((first.scale - Vector3(2.2f, 2.2f, 2.2f)).magnitude(), 0.0f, 1e-5f);
    const Engine::ShapeModule& second = record.Systems[1].Get()->shape();
    EXPECT_EQ(second.shapeType, Engine::ParticleSystemShapeType::SkinnedMeshRenderer);
    EXPECT_EQ(second.skinnedMeshRenderer.Get(), skinned);
    EXPECT_EQ(record.Systems[2].Get()->shape().shapeType, Engine::ParticleSystemShapeType::Sphere);
    // Each effect names the item as its source and sits directly under the item's transform,
    // including those made for the renderers of children.
    for (Entity e : record.HighlightEntities) {
        EXPECT_EQ(e.GetSpawnedBy(), entity);
        EXPECT_EQ(Verrin::Entities::Components::GetTransform(e)->parent(), &item->transform());
    }
}

TEST_F(SparkleScene, RemovingTheMarkerStopsTheEffectsAndDestroysThemFiveSecondsLater) {
    Engine::SceneObject* item = Node("Item");
    item->AddComponent<Engine::MeshRenderer>();
    const Entity entity = EntityOf(item);
    entity.Add(ItemDropHighlightEffectComponent{});
    // A copy, not a reference: removing the marker erases the record from the handler's list, and
    // the test still needs its entities and handles afterwards.
    const auto record = sparkle->HighlightEffectObjects().at(0);
    // Started by hand, so that the check for no emission after the removal shows a real stop.
    record.Systems[0].Get()->Play();

    entity.Remove<ItemDropHighlightEffectComponent>();
    EXPECT_TRUE(sparkle->HighlightEffectObjects().empty());
    EXPECT_FALSE(record.Systems[0].Get()->isEmitting());
    // At 4.8 s the 5 s fade is not over and the effect still exists; at 5.2 s it must be gone.
    Seconds(4.8f);
    EXPECT_FALSE(record.HighlightEntities[0].IsDestroyed());
    Seconds(0.4f);
    EXPECT_TRUE(record.HighlightEntities[0].IsDestroyed());
}

TEST_F(SparkleScene, AnEffectWithoutAParticleSystemIsNotTrackedAndNoRenderersMeanNoRecord) {
    Engine::ObjectTemplate* plain = Engine::ObjectTemplate::Create("Plain");
    plain->root().AddComponent<Verrin::Entities::EntityBehavior>();
    sparkle->SetSpawnEffect(Prefab(plain));
    Engine::SceneObject* item = Node("Item");
    item->AddComponent<Engine::MeshRenderer>();
    EntityOf(item).Add(ItemDropHighlightEffectComponent{});
    // The item has a renderer, so a record is made, but the effect has no particle system and is
    // left out of its lists.
    ASSERT_EQ(sparkle->HighlightEffectObjects().size(), 1u);
    EXPECT_TRUE(sparkle->HighlightEffectObjects()[0].Systems.empty());

    // Without a renderer the handler returns before it makes a record, so the count stays at the
    // one from the first item.
    EntityOf(Node("Bare")).Add(ItemDropHighlightEffectComponent{});
    EXPECT_EQ(sparkle->HighlightEffectObjects().size(), 1u);
}

} // namespace

} // namespace ItemDropTests
