/*
 * Checks how the hash set, dictionary and key-value pair are written to JSON and read back, alone
 * and as fields of a record. Each collection is stored as an object with one list field, and
 * loading replaces the old contents with what that list holds. Hash order is open, so the tests
 * compare as sets or maps, sort first, or use a single element wherever exact text matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "packages/common/collections/KeyValue.h"
#include "packages/common/collections/SerializableHashSet.h"
#include "packages/common/collections/VanticDictionary.h"

namespace {

using nlohmann::json;
using Verrin::Common::KeyValue;
using Verrin::Common::SerializableHashSet;
using Verrin::Common::VanticDictionary;

// A save record of the shape that keeps these collections as fields.
struct RiddleRecord {
    SerializableHashSet<std::string> finished;
    VanticDictionary<int32_t, std::string> murals;
};
// This pair of functions is found by argument-dependent lookup, so both must stay in the namespace
// of RiddleRecord.
void to_json(json& j, const RiddleRecord& r) { j = json{{"finished", r.finished}, {"murals", r.murals}}; }
void from_json(const json& j, RiddleRecord& r) {
    // at throws when the field is absent, so a record without either collection fails to load
    // instead of keeping a default.
    j.at("finished").get_to(r.finished);
    j.at("murals").get_to(r.murals);
}

TEST(VanticDictionary, PersistsAsKeyValueRecordsAndLoadsBack) {
    VanticDictionary<int32_t, std::string> map{{1, "a"}, {2, "b"}};
    const json stored = Engine::Json::Serialize(map);
    ASSERT_EQ(stored.size(), 1u);
    const json& records = stored.at("_keyValues");
    ASSERT_EQ(records.size(), 2u);
    // Record order follows the map's enumeration, which a hash map leaves open.
    const json a = json::parse(R"({"Key":1,"Value":"a"})");
    const json b = json::parse(R"({"Key":2,"Value":"b"})");
    EXPECT_TRUE((records[0] == a && records[1] == b) || (records[0] == b && records[1] == a)) << records;

    // The entry under 9 must vanish: loading replaces the contents and does not merge into them.
    VanticDictionary<int32_t, std::string> loaded{{9, "stale"}};
    Engine::Json::Deserialize(stored, loaded);
    using Map = std::unordered_map<int32_t, std::string>;
    // The cast to the base map compares contents regardless of order.
    EXPECT_EQ(static_cast<const Map&>(loaded), (Map{{1, "a"}, {2, "b"}}));
}

TEST(VanticDictionary, ARepeatedStoredKeyKeepsItsLastValue) {
    VanticDictionary<int32_t, std::string> map;
    Engine::Json::Deserialize(json::parse(R"({"_keyValues":[{"Key":1,"Value":"a"},{"Key":1,"Value":"b"}]})"), map);
    ASSERT_EQ(map.size(), 1u);
    EXPECT_EQ(map.at(1), "b");
}

TEST(VanticDictionary, PersistingTwiceGivesTheSameListAndAnEmptyMapAnEmptyOne) {
    VanticDictionary<int32_t, int32_t> map{{1, 10}, {2, 20}, {3, 30}};
    const json first = Engine::Json::Serialize(map);
    const json second = Engine::Json::Serialize(map);
    EXPECT_EQ(first, second);
    // The list is rebuilt on each save; if the second save had appended to it, it would hold 6
    // records.
    EXPECT_EQ(map.keyValues().size(), 3u);

    VanticDictionary<int32_t, int32_t> empty;
    const json stored = Engine::Json::Serialize(empty);
    EXPECT_EQ(stored, json::parse(R"({"_keyValues":[]})"));
    // Starting with an entry shows that an empty stored list clears the map and is not taken as
    // nothing to load.
    VanticDictionary<int32_t, int32_t> loaded{{4, 4}};
    Engine::Json::Deserialize(stored, loaded);
    EXPECT_TRUE(loaded.empty());
}

TEST(SerializableHashSet, PersistsAsValuesAndDropsDuplicatesOnLoad) {
    SerializableHashSet<std::string> set;
    Engine::Json::Deserialize(json::parse(R"({"_values":["owl","owl","moon"]})"), set);
    EXPECT_EQ(static_cast<const std::unordered_set<std::string>&>(set), (std::unordered_set<std::string>{"owl", "moon"}));
    // The stored list is emptied once the set is rebuilt.
    EXPECT_TRUE(set.values().empty());

    const json stored = Engine::Json::Serialize(set);
    ASSERT_EQ(stored.size(), 1u);
    auto values = stored.at("_values").get<std::vector<std::string>>();
    std::sort(values.begin(), values.end());
    EXPECT_EQ(values, (std::vector<std::string>{"moon", "owl"}));
    // The set has not changed since the first save, so even the order of the stored list must
    // match.
    EXPECT_EQ(Engine::Json::Serialize(set), stored);
}

TEST(SerializableHashSet, EmptySetStoresAnEmptyList) {
    SerializableHashSet<std::string> set;
    const json stored = Engine::Json::Serialize(set);
    EXPECT_EQ(stored, json::parse(R"({"_values":[]})"));
    SerializableHashSet<std::string> loaded{"x"};
    Engine::Json::Deserialize(stored, loaded);
    EXPECT_TRUE(loaded.empty());
}

TEST(SerializableCollections, NestedInARecordTheyKeepTheirStoredFieldNames) {
    RiddleRecord record;
    // One element per collection leaves no hash order to vary, and nlohmann::json sorts object
    // keys by default, so the saved text can be compared exactly.
    record.finished = {"sphinx"};
    record.murals = {{3, "sun"}};
    const std::string text = Engine::Json::Save(record);
    EXPECT_EQ(text, R"({"finished":{"_values":["sphinx"]},"murals":{"_keyValues":[{"Key":3,"Value":"sun"}]}})");

    RiddleRecord loaded;
    ASSERT_TRUE(Engine::Json::Load(text, loaded));
    EXPECT_EQ(loaded.finished.count("sphinx"), 1u);
    EXPECT_EQ(loaded.murals.at(3), "sun");
}

TEST(SerializableCollections, AMissingStoredListIsAnErrorThatKeepsTheContents) {
    Engine::LogCapture capture;
    RiddleRecord record;
    record.finished = {"sphinx"};
    record.murals = {{3, "sun"}};
    // The first text lacks the _values list altogether; the second has _keyValues present but
    // null. Each load fails and logs one error.
    EXPECT_FALSE(Engine::Json::Load(R"({"finished":{},"murals":{"_keyValues":[]}})", record));
    EXPECT_FALSE(Engine::Json::Load(R"({"finished":{"_values":[]},"murals":{"_keyValues":null}})", record));
    EXPECT_EQ(capture.Count(Engine::LogType::Error), 2u);
    // In the second text the set's own list is valid and empty, so applying it before the
    // dictionary failed would have left a size of 0. A failed load must change neither field.
    EXPECT_EQ(record.finished.size(), 1u);
    EXPECT_EQ(record.murals.size(), 1u);
}

TEST(KeyValue, PersistsAsKeyAndValue) {
    const KeyValue<std::string, int32_t> pair("reach", 4);
    const json stored = Engine::Json::Serialize(pair);
    EXPECT_EQ(stored, json::parse(R"({"Key":"reach","Value":4})"));
    // Default construction has to work, since loading fills in an existing pair.
    KeyValue<std::string, int32_t> loaded;
    Engine::Json::Deserialize(stored, loaded);
    EXPECT_EQ(loaded, pair);
}

} // namespace
