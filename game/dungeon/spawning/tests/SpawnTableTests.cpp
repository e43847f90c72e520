// The spawn tables' arithmetic: chances of entries, nested collections, curves and installed multipliers.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Random.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/testing/EngineFixture.h"
#include "game/dungeon/spawning/SpawnableDungeonEntityProvider.h"
#include "packages/common/assets/AssetRegistry.h"
#include "packages/common/assets/DataAssetLoader.h"

namespace SpawnTableTests {

using namespace WildWeave::Spawners;
using Extensions = SpawnableDungeonEntityCollectionExtensions;

namespace {

// Builds providers with new and keeps a handle to each, so a test can use plain pointers and leave
// the cleanup to TearDown, even when an ASSERT ends it early.
class SpawnTableTest : public EngineTesting::EngineFixture {
protected:
    SpawnableDungeonEntity* Entity(const char* name) {
        auto* entity = new SpawnableDungeonEntity(name);
        owned.emplace_back(entity);
        return entity;
    }
    // The entries hold handles to providers that must exist first, so tests create the entities
    // before the collection that lists them.
    SpawnableDungeonEntityCollection* Collection(const char* name, std::vector<WeightedProvider> entries) {
        auto* collection = new SpawnableDungeonEntityCollection(name);
        collection->SetDungeonEntities(std::move(entries));
        owned.emplace_back(collection);
        return collection;
    }
    void TearDown() override {
        for (auto& handle : owned)
            if (Engine::Object* o = handle.Get()) Engine::Object::DestroyImmediate(o);
        EngineFixture::TearDown();
    }
    std::vector<Engine::Handle<Engine::Object>> owned;
};

WeightedProvider Item(SpawnableDungeonEntityProvider* provider, float weight) { return {ProviderHandle(provider), weight}; }

} // namespace

// Each case works out by hand. B of A:1 B:3 is 3/4. K weighs 2 x min(1, mean of 1 and 1) = 2
// beside D's 2, so K itself has 2/4 and A inside it has 2/4 x 1/2 = 0.25. A provider not in the
// list gets 0 from every entry, and an empty list has no entry to add anything.
TEST_F(SpawnTableTest, ChancesOfEntriesInALevelListAndInANestedCollection) {
    SpawnableDungeonEntity* a = Entity("A");
    SpawnableDungeonEntity* b = Entity("B");
    SpawnableDungeonEntity* d = Entity("D");
    SpawnableDungeonEntity* other = Entity("Other");
    SpawnableDungeonEntityCollection* k = Collection("K", {Item(a, 1), Item(b, 1)});
    struct Case {
        const char* what;
        std::vector<WeightedProvider> list;
        SpawnableDungeonEntityProvider* asked;
        float chance;
    };
    const std::vector<Case> cases = {
        {"A of A:1 B:3", {Item(a, 1), Item(b, 3)}, a, 0.25f},
        {"B of A:1 B:3", {Item(a, 1), Item(b, 3)}, b, 0.75f},
        {"another provider", {Item(a, 1), Item(b, 3)}, other, 0.0f},
        {"A inside K:2 beside D:2", {Item(k, 2), Item(d, 2)}, a, 0.25f},
        {"K itself beside D:2", {Item(k, 2), Item(d, 2)}, k, 0.5f},
        {"an empty list", {}, a, 0.0f},
    };
    for (const Case& c : cases) {
        // A new cache for each case, since a cache compares depth and multiplier count but not the
        // list it was filled from.
        ProviderWeightCache cache;
        EXPECT_FLOAT_EQ(Extensions::GetChanceOfSpawning(c.list, *c.asked, 0.5f, cache), c.chance) << c.what;
    }
}

TEST_F(SpawnTableTest, AMultiplierInstalledOrClearedAtAnUnchangedDepthIsWeighedWithANewTotal) {
    SpawnableDungeonEntity* a = Entity("A");
    SpawnableDungeonEntity* b = Entity("B");
    const std::vector<WeightedProvider> list = {Item(a, 1), Item(b, 3)};
    ProviderWeightCache cache;
    // Fills the cache with the total 4 at depth 0.5. Without this call the next check would start
    // from an empty cache and prove nothing about a stale one.
    ASSERT_FLOAT_EQ(Extensions::GetChanceOfSpawning(list, *a, 0.5f, cache), 0.25f);

    // Same depth, same cache: the old total (4) would give A 0.25 and B 0.
    b->SetChanceMultiplier([](const SpawnableDungeonEntityProvider&, float) { return 0.0f; });
    // B now weighs 3 x 0 = 0, so the new total is 1 and A has 1/1.
    EXPECT_FLOAT_EQ(Extensions::GetChanceOfSpawning(list, *a, 0.5f, cache), 1.0f);
    EXPECT_FLOAT_EQ(Extensions::GetChanceOfSpawning(list, *b, 0.5f, cache), 0.0f);

    // Clearing raises the count as installing does, so the total goes back from 1 to 4 and A to
    // 1/4.
    b->ClearChanceMultiplier();
    EXPECT_FLOAT_EQ(Extensions::GetChanceOfSpawning(list, *a, 0.5f, cache), 0.25f);

    // A collection's own cache follows too.
    SpawnableDungeonEntityCollection* k = Collection("K", {Item(a, 1), Item(b, 3)});
    // This query goes through the collection's private cache and fills it with 4, so the check
    // after the next install depends on that cache noticing the change.
    ASSERT_FLOAT_EQ(k->GetChanceOfSpawning(*a, 0.5f), 0.25f);
    b->SetChanceMultiplier([](const SpawnableDungeonEntityProvider&, float) { return 0.0f; });
    EXPECT_FLOAT_EQ(k->GetChanceOfSpawning(*a, 0.5f), 1.0f);
}

// The multiplier is met twice on the way to the result: ModifyWeightBasedOnPathDepth scales A's
// weight by it, and A returns it again when asked for its own chance. At depth 1 both weights are
// 1, so A has 1/2 x 1 = 0.5; the total of 1.5 left from depth 0.5 would have given about 0.67.
TEST_F(SpawnTableTest, TheOwnChanceEntersOnceInTheWeightAndOnceAsAFactor) {
    SpawnableDungeonEntity* a = Entity("A");
    SpawnableDungeonEntity* b = Entity("B");
    // Returns the depth itself, so one multiplier gives a different chance at each depth asked.
    a->SetChanceMultiplier([](const SpawnableDungeonEntityProvider&, float depth) { return depth; });
    const std::vector<WeightedProvider> list = {Item(a, 1), Item(b, 1)};
    ProviderWeightCache cache;
    // Weights 0.5 and 1 at depth 0.5: A = 0.5 / 1.5 x 0.5.
    EXPECT_FLOAT_EQ(Extensions::GetChanceOfSpawning(list, *a, 0.5f, cache), 0.5f / 1.5f * 0.5f);
    // The depth changed: the total follows.
    EXPECT_FLOAT_EQ(Extensions::GetChanceOfSpawning(list, *a, 1.0f, cache), 0.5f);
}

// The two curves mirror each other: early falls from 1 to 0 along the path and late rises from 0
// to 1. At either end one entry weighs 1 and the other 0, so the pick is known in advance although
// it is drawn at random.
TEST_F(SpawnTableTest, APathCurveOfZeroAtTheDepthRemovesTheEntryFromPicksThere) {
    SpawnableDungeonEntity* early = Entity("Early");
    SpawnableDungeonEntity* late = Entity("Late");
    early->SetPathDistribution(Engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f));
    late->SetPathDistribution(Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f));
    const std::vector<WeightedProvider> both = {Item(early, 1), Item(late, 1)};
    const std::vector<WeightedProvider> onlyEarly = {Item(early, 1)};
    // A fixed seed makes every run take the same draws.
    Engine::Random::InitState(11);
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(Extensions::GetWeightedRandomOnPath(both, 0.0f).Get(), early);
        // The depth changes between the two picks of each pass, so a modifier still reading the
        // earlier depth would return early here.
        EXPECT_EQ(Extensions::GetWeightedRandomOnPath(both, 1.0f).Get(), late);
    }
    // Also a list of one: its entry is weighed like any other.
    EXPECT_EQ(Extensions::GetWeightedRandomOnPath(onlyEarly, 1.0f).Get(), nullptr);
    ProviderWeightCache cache;
    // Late weighs 1 x 0 at depth 0 while the total is 1 from early, so late is skipped and its
    // chance is 0.
    EXPECT_FLOAT_EQ(Extensions::GetChanceOfSpawning(both, *late, 0.0f, cache), 0.0f);
}

TEST_F(SpawnTableTest, ACollectionHandsOutTheTemplateOfTheEntryItPicksAndItsOwnChanceIsTheSmallerOfMultiplierAndMean) {
    SpawnableDungeonEntity* a = Entity("A");
    SpawnableDungeonEntity* b = Entity("B");
    Engine::ObjectTemplate* urn = Engine::ObjectTemplate::Create("Urn");
    owned.emplace_back(urn);
    a->SetEntityPrefab(Verrin::Entities::Spawning::EntityPrefab(urn));
    // With a chance of 0, B weighs nothing inside K, so the picks below must land on A whatever
    // the seed. B has no prefab of its own, so a pick of B would not return the urn.
    b->SetChanceMultiplier([](const SpawnableDungeonEntityProvider&, float) { return 0.0f; });
    SpawnableDungeonEntityCollection* k = Collection("K", {Item(a, 1), Item(b, 1)});
    Engine::Random::InitState(5);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(k->GetEntityPrefabToSpawn({0.5f}).Prefab.GameObject(), &urn->root());
    EXPECT_FLOAT_EQ(k->GetChanceOfSpawning(*k, 0.5f), 0.5f); // mean of 1 and 0
    // The multiplier 0.2 is below the mean 0.5, so now the collection's own chance decides;
    // before, it was 1 and the mean did.
    k->SetChanceMultiplier([](const SpawnableDungeonEntityProvider&, float) { return 0.2f; });
    EXPECT_FLOAT_EQ(k->GetChanceOfSpawning(*k, 0.5f), 0.2f);
    SpawnableDungeonEntityCollection* empty = Collection("Empty", {});
    // No entries means a total of 0, so nothing is drawn and the empty prefab comes back.
    EXPECT_FALSE(empty->GetEntityPrefabToSpawn({0.5f}).Prefab);
    // An empty collection answers 0 before the mean would divide by its size.
    EXPECT_FLOAT_EQ(empty->GetChanceOfSpawning(*empty, 0.5f), 0.0f);
}

// Follows the tables from JSON text through the registry to a chance. The entities stand before
// the collection that names them, and the last table names a key nobody registers, so its
// from_json throws.
TEST_F(SpawnTableTest, TablesAreReadFromDataAssetsAndACollectionNamingNoLoadedTableIsRefused) {
    Verrin::Common::DataAssetLoader loader;
    // The name given here is what the "type" field of each asset is matched with.
    loader.AddType<SpawnableDungeonEntity>(SpawnableDungeonEntity::AssetTypeName);
    loader.AddType<SpawnableDungeonEntityCollection>(SpawnableDungeonEntityCollection::AssetTypeName);
    const auto loaded = loader.LoadText(R"([
        {"type": "SpawnableDungeonEntity", "name": "Test Urn", "_pathDistribution": {"keys": [{"time": 0, "value": 0}, {"time": 1, "value": 2}]}},
        {"type": "SpawnableDungeonEntity", "name": "Test Bones"},
        {"type": "SpawnableDungeonEntityCollection", "name": "Test Props",
         "_dungeonEntities": [{"_item": "Test Urn", "_weight": 3}, {"_item": "Test Bones"}]},
        {"type": "SpawnableDungeonEntityCollection", "name": "Test Broken", "_dungeonEntities": [{"_item": "Nothing Such"}]}
    ])", "test tables");
    // Handed to the fixture before the first ASSERT, so a failure below still leaves them to
    // TearDown.
    for (Engine::Object* o : loaded) owned.emplace_back(o);
    ASSERT_EQ(loaded.size(), 3u) << "the broken table is dropped";
    auto* urn = Verrin::Common::AssetRegistry::Find<SpawnableDungeonEntity>("Test Urn");
    auto* props = Verrin::Common::AssetRegistry::Find<SpawnableDungeonEntityCollection>("Test Props");
    ASSERT_NE(urn, nullptr);
    ASSERT_NE(props, nullptr);
    EXPECT_EQ(Verrin::Common::AssetRegistry::Find("Test Broken"), nullptr);
    // The keys run from 0 at time 0 to 2 at time 1, so halfway the curve gives 1, which keeps the
    // urn's weight at 3 in the last check.
    EXPECT_FLOAT_EQ(urn->PathDistribution().Evaluate(0.5f), 1.0f);
    auto* bones = Verrin::Common::AssetRegistry::Find<SpawnableDungeonEntity>("Test Bones");
    ASSERT_NE(bones, nullptr);
    EXPECT_FLOAT_EQ(bones->PathDistribution().Evaluate(0.7f), 1.0f) << "a curve left out is a constant 1";
    ASSERT_EQ(props->DungeonEntities().size(), 2u);
    // Entries keep the order of the text, so index 1 is the bones entry, whose missing _weight
    // reads as 1.
    EXPECT_FLOAT_EQ(props->DungeonEntities()[1].Weight(), 1.0f);
    // Urn 3 x 1 (its curve at 0.5) against bones 1.
    EXPECT_FLOAT_EQ(props->GetChanceOfSpawning(*urn, 0.5f), 0.75f);
    // Done while the objects still exist, because KeyOf is given the object; TearDown destroys
    // them afterwards.
    for (Engine::Object* o : loaded) Verrin::Common::AssetRegistry::Unregister(Verrin::Common::AssetRegistry::KeyOf(o));
}

} // namespace SpawnTableTests
