/*
 * Checks prefabs, asset references, weighted collections and the asset registry together, with
 * random draws pinned where a pick depends on them. The fixture resets the application and the
 * registry around each test, and destroys the assets handed to Own. Tests that load JSON register
 * the referenced assets first, because a reference is stored as a registry key.
 */
#include "packages/common/assets/AssetReference.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/RandomScope.h"
#include "engine/scene/Application.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneObject.h"
#include "packages/common/assets/AssetReferenceWeightedCollectionSO.h"
#include "packages/common/assets/AssetRegistry.h"
#include "packages/common/assets/Prefab.h"
#include "packages/common/assets/PrefabWeightedCollection.h"
#include "packages/common/math/testing/RandomTestSupport.h"

namespace {

using Engine::Object;
using Engine::ObjectTemplate;
using Engine::SceneObject;
using RandomTest::PinDraws;
using RandomTest::UnitBits;
using Verrin::Common::AssetReference;
using Verrin::Common::AssetReferenceWeightedCollectionSO;
using Verrin::Common::AssetRegistry;
using Verrin::Common::Prefab;
using Verrin::Common::PrefabWeightedCollection;
using Verrin::Common::WeightedItem;

// A concrete collection for Create to construct. The empty value of int is 0, so the items in
// these tests use other numbers to keep a real pick apart from an empty result.
class IntCollection final : public AssetReferenceWeightedCollectionSO<int> {
public:
    IntCollection() = default;
};

using IntItem = WeightedItem<AssetReference<int>>;

IntItem Direct(int value, float weight) { return IntItem(AssetReference<int>(value), weight); }

class AssetFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Application::Reset();
        Engine::Log::SetEchoToStderr(false);
        // Cleared here as well as in TearDown, so a key left behind by other tests in the same
        // process cannot collide with the ones registered here.
        AssetRegistry::Clear();
    }
    void TearDown() override {
        // The list holds handles because a test may destroy an owned asset itself; its handle then
        // reads as null and is skipped instead of being destroyed twice.
        for (const Engine::Handle<Object>& asset : owned)
            if (Object* alive = asset.Get()) Object::DestroyImmediate(alive);
        AssetRegistry::Clear();
        Engine::Application::Reset();
    }
    template <class T>
    T* Own(T* asset) {
        owned.push_back(asset);
        return asset;
    }
    IntCollection* Collection(std::vector<IntItem> items) {
        return Own(AssetReferenceWeightedCollectionSO<int>::Create<IntCollection>(std::move(items)));
    }

    std::vector<Engine::Handle<Object>> owned;
    Engine::RandomScope scope{7};
};

// Follows one const prefab across the destruction of its template. A prefab made from the template
// equals one made from the template's root, as both stand for the root object. Afterwards the
// untouched prefab has to behave as null in every respect: comparison, hash, text and conversion.
TEST_F(AssetFixture, APrefabFollowsItsTemplateAndReadsAsNullOnceItIsDestroyed) {
    ObjectTemplate* goblin = ObjectTemplate::Create("Goblin");
    const Prefab prefab(goblin);
    SceneObject* live = SceneObject::Create("Live");

    EXPECT_TRUE(static_cast<bool>(prefab));
    EXPECT_EQ(prefab.GameObject(), &goblin->root());
    EXPECT_TRUE(prefab == &goblin->root());
    EXPECT_FALSE(prefab == live);
    EXPECT_EQ(prefab, Prefab(&goblin->root()));
    EXPECT_EQ(prefab.GetHashCode(), goblin->root().GetInstanceID());
    EXPECT_EQ(prefab.ToString(), "Goblin");

    Object::DestroyImmediate(goblin);
    EXPECT_FALSE(static_cast<bool>(prefab));
    EXPECT_TRUE(prefab == nullptr);
    // A typed null pointer has to compare just like the literal nullptr.
    EXPECT_TRUE(prefab == static_cast<const Object*>(nullptr));
    EXPECT_EQ(prefab, Prefab::Null);
    EXPECT_EQ(prefab.GetHashCode(), 0);
    EXPECT_EQ(prefab.ToString(), "Verrin.Common.Prefab");
    EXPECT_EQ(static_cast<SceneObject*>(prefab), nullptr);
}

TEST_F(AssetFixture, AnAssetReferenceResolvesDirectlyThroughItsAssetOrToTheEmptyValue) {
    EXPECT_EQ(AssetReference<int>(5).Resolve(), 5);
    EXPECT_EQ(AssetReference<int>().Resolve(), 0);

    // No draw is pinned, since with a single item of weight 1 every draw below 1 lands on it. Once
    // the asset is destroyed the reference gives the empty value, not the 9 it gave before.
    IntCollection* asset = Collection({Direct(9, 1.0f)});
    const AssetReference<int> viaAsset(asset);
    EXPECT_FALSE(viaAsset._directReference);
    EXPECT_EQ(viaAsset.Resolve(), 9);
    Object::DestroyImmediate(asset);
    EXPECT_EQ(viaAsset.Resolve(), 0);
}

TEST_F(AssetFixture, AWeightedCollectionWalksInListOrderAndNeverPicksAZeroWeight) {
    IntCollection* asset = Collection({Direct(10, 1.0f), Direct(20, 0.0f), Direct(30, 3.0f)});
    // The weights 1, 0 and 3 add up to 4, which scales the draw. 0.2499 becomes 0.9996, still
    // within the first item's span from 0 to 1; 0.25 becomes exactly 1 and passes the zero-width
    // span of 20 to reach 30. A draw of 1.0 becomes 4, beyond the last span, and yields the empty
    // value.
    const struct {
        float draw;
        int expected;
    } cases[] = {{0.0f, 10}, {0.2f, 10}, {0.2499f, 10}, {0.25f, 30}, {0.5f, 30}, {0.999f, 30}, {1.0f, 0}};
    for (const auto& c : cases) {
        PinDraws({UnitBits(c.draw)});
        EXPECT_EQ(asset->Resolve(), c.expected) << c.draw;
    }

    IntCollection* empty = Collection({});
    // Resolving an empty collection must not use up a draw, or it would shift the results of later
    // picks from the same random sequence.
    const Engine::Random::State before = Engine::Random::state();
    EXPECT_EQ(empty->Resolve(), 0);
    EXPECT_EQ(Engine::Random::state(), before);
}

TEST_F(AssetFixture, ACollectionInsideIsPickedFromInTurnAndAnewOnEveryPass) {
    IntCollection* inner = Collection({Direct(7, 1.0f), Direct(8, 1.0f)});
    IntCollection* outer = Collection({Direct(1, 1.0f), IntItem(AssetReference<int>(inner), 1.0f)});

    // One draw is needed per level. In the outer total of 2, 0.75 becomes 1.5 and selects the
    // nested collection; in the inner total of 2, 0.9 becomes 1.8 and selects 8.
    PinDraws({UnitBits(0.75f), UnitBits(0.9f)});
    EXPECT_EQ(outer->Resolve(), 8);

    // Enumeration visits every outer item instead of picking one, so the single pinned draw
    // decides only the nested collection: 0.1 becomes 0.2 and gives 7, 0.9 becomes 1.8 and gives
    // 8. The second pass shows that the earlier pick is not remembered.
    for (const auto& [draw, expected] : {std::pair{0.1f, 7}, std::pair{0.9f, 8}}) {
        PinDraws({UnitBits(draw)});
        std::vector<int> values;
        std::vector<float> weights;
        for (const WeightedItem<int>& item : outer->GetEnumerator()) {
            values.push_back(item.Item());
            weights.push_back(item.Weight());
        }
        EXPECT_EQ(values, (std::vector<int>{1, expected}));
        EXPECT_EQ(weights, (std::vector<float>{1.0f, 1.0f}));
    }
}

TEST_F(AssetFixture, ACollectionLoadsItsReferencesThroughTheRegistryAndWritesThemBack) {
    ObjectTemplate* goblin = ObjectTemplate::Create("Goblin");
    ObjectTemplate* orc = ObjectTemplate::Create("Orc");
    AssetRegistry::Register("Goblin", *goblin);
    AssetRegistry::Register("Orc", *orc);
    // Registered while still empty and filled afterwards; the key refers to the object, so what is
    // loaded into it later is seen through the reference.
    PrefabWeightedCollection* inner = Own(PrefabWeightedCollection::Create({}));
    AssetRegistry::Register("Inner", *inner);
    Engine::Json::Deserialize(nlohmann::json::parse(R"({"_collection": [
        {"_name": "empty", "_weight": 1, "_item": {"_directReference": true, "_directReferenceObject": "Orc", "_reference": null}}
    ]})"),
                              *inner);

    PrefabWeightedCollection* spawns = Own(PrefabWeightedCollection::Create({}));
    const nlohmann::json data = nlohmann::json::parse(R"({"_collection": [
        {"_name": "empty", "_weight": 1, "_item": {"_directReference": true, "_directReferenceObject": "Goblin", "_reference": null}},
        {"_name": "empty", "_weight": 1, "_item": {"_directReference": false, "_directReferenceObject": null, "_reference": "Inner"}}
    ]})");
    Engine::Json::Deserialize(data, *spawns);

    ASSERT_EQ(spawns->_collection.size(), 2u);
    // Of a total of 2, 0.25 becomes 0.5 and picks the direct goblin with one draw. 0.75 becomes
    // 1.5 and picks the reference to the inner collection, which takes the second draw for its
    // only item.
    PinDraws({UnitBits(0.25f)});
    EXPECT_EQ(spawns->Resolve(), Prefab(goblin));
    PinDraws({UnitBits(0.75f), UnitBits(0.5f)});
    EXPECT_EQ(spawns->Resolve(), Prefab(orc));

    // The input spells out each field, including names and null references, because the written
    // document must equal it exactly.
    EXPECT_EQ(Engine::Json::Serialize(*spawns), data);
}

TEST_F(AssetFixture, UnknownOrMistypedKeysAreLoggedAndReadAsEmpty) {
    ObjectTemplate* goblin = ObjectTemplate::Create("Goblin");
    AssetRegistry::Register("Goblin", *goblin);
    Engine::LogCapture log;

    AssetReference<Prefab> troll;
    Engine::Json::Deserialize(nlohmann::json::parse(R"({"_directReference": true, "_directReferenceObject": "Troll"})"),
                              troll);
    // Only the unknown key is dropped; the flag that was read beside it stays.
    EXPECT_TRUE(troll._directReference);
    EXPECT_FALSE(static_cast<bool>(troll.Resolve()));
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "'Troll'"));

    // The key exists but belongs to a template, while _reference needs a collection, so the lookup
    // by type fails as it does for an unknown key.
    AssetReference<Prefab> mistyped;
    Engine::Json::Deserialize(nlohmann::json::parse(R"({"_directReference": false, "_reference": "Goblin"})"), mistyped);
    EXPECT_TRUE(mistyped._reference.IsNull());
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "'Goblin'"));

    PrefabWeightedCollection* broken = Own(PrefabWeightedCollection::Create({}));
    // A missing or null list is an error of structure and throws, whereas a bad key inside a
    // reference is only logged.
    EXPECT_THROW(Engine::Json::Deserialize(nlohmann::json::parse(R"({"_collection": null})"), *broken),
                 nlohmann::json::exception);
    EXPECT_THROW(Engine::Json::Deserialize(nlohmann::json::parse("{}"), *broken), nlohmann::json::exception);
}

TEST_F(AssetFixture, TheRegistryKeepsOneLiveAssetPerKey) {
    ObjectTemplate* first = ObjectTemplate::Create("First");
    ObjectTemplate* second = ObjectTemplate::Create("Second");
    AssetRegistry::Register("Enemy", *first);
    AssetRegistry::Register("Enemy", *first); // again: no change
    EXPECT_THROW(AssetRegistry::Register("Enemy", *second), Engine::InvalidOperationException);
    // The empty text is what KeyOf gives for an unregistered asset, so it cannot serve as a key.
    EXPECT_THROW(AssetRegistry::Register("", *second), Engine::ArgumentException);

    EXPECT_EQ(AssetRegistry::Find("Enemy"), first);
    // The typed lookup gives null because the key holds the template, not a scene object. In the
    // other direction, the root object leads back to the key of its template.
    EXPECT_EQ(AssetRegistry::Find<SceneObject>("Enemy"), nullptr);
    EXPECT_EQ(AssetRegistry::KeyOf(&first->root()), "Enemy");
    EXPECT_EQ(AssetRegistry::KeyOf(second), "");

    Object::DestroyImmediate(first);
    EXPECT_EQ(AssetRegistry::Find("Enemy"), nullptr);
    AssetRegistry::Register("Enemy", *second); // the key was freed by the destruction
    EXPECT_EQ(AssetRegistry::Find<ObjectTemplate>("Enemy"), second);
    EXPECT_TRUE(AssetRegistry::Unregister("Enemy"));
    EXPECT_FALSE(AssetRegistry::Unregister("Enemy"));
    EXPECT_EQ(AssetRegistry::Find("Enemy"), nullptr);
}

} // namespace
