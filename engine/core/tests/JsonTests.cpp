/*
 * Checks that saving and loading JSON call an object's hooks, reach such objects inside a vector,
 * and leave the target's fields alone when the input is bad. The item type counts its hook calls
 * and notes what it sees in them, and the table nests it. The conversion functions sit in the same
 * namespace as their types because nlohmann::json finds them by argument-dependent lookup.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Log.h"

namespace Loot {

using namespace Engine;

// Stores a label made from its run-time item before saving, rebuilds a lookup value after loading.
struct WeightedName : ISerializationCallbackReceiver {
    std::string item;
    float weight = 0.0f;
    // The save hook derives this from the item, so a label set by hand is lost at the next save.
    std::string label = "empty";
    int beforeCalls = 0;
    int afterCalls = 0;
    // The weight as it stood when the load hook ran: -1 means the hook never ran, 0 that it ran
    // before the fields were read.
    float weightSeenAfterLoad = -1.0f;

    void OnBeforeSerialize() override {
        ++beforeCalls;
        label = item.empty() ? "empty" : item;
    }
    void OnAfterDeserialize() override {
        ++afterCalls;
        weightSeenAfterLoad = weight;
    }
};

void to_json(nlohmann::json& j, const WeightedName& w) {
    j = nlohmann::json{{"_name", w.label}, {"_weight", w.weight}, {"_item", w.item}};
}
// A missing key or a wrong type throws part-way, after the earlier fields have been set, so this
// function alone does not keep the target whole.
void from_json(const nlohmann::json& j, WeightedName& w) {
    j.at("_name").get_to(w.label);
    j.at("_weight").get_to(w.weight);
    j.at("_item").get_to(w.item);
}

// Has no hooks of its own, so calls counted on its items show that the hooks are reached through
// the vector.
struct Table {
    std::vector<WeightedName> items;
};
void to_json(nlohmann::json& j, const Table& t) { j = nlohmann::json{{"items", t.items}}; }
void from_json(const nlohmann::json& j, Table& t) { j.at("items").get_to(t.items); }

} // namespace Loot

namespace JsonTests {

using namespace Engine;
using namespace Loot;

TEST(Json, CallbacksRunAroundSerialisation) {
    WeightedName w;
    w.item = "sword";
    w.weight = 2.0f;
    nlohmann::json j = Json::Serialize(w);
    EXPECT_EQ(w.beforeCalls, 1);
    EXPECT_EQ(j.at("_name"), "sword"); // written after the callback refreshed it

    WeightedName loaded;
    Json::Deserialize(j, loaded);
    EXPECT_EQ(loaded.afterCalls, 1);
    EXPECT_EQ(loaded.weightSeenAfterLoad, 2.0f); // the callback saw the fields already read
    EXPECT_EQ(loaded.item, "sword");
}

TEST(Json, CallbacksReachNestedValues) {
    Table table;
    // The first item gets a name and the second stays empty, which covers both outcomes of the
    // label.
    table.items.resize(2);
    table.items[0].item = "axe";
    std::string text = Json::Save(table);
    EXPECT_EQ(table.items[0].beforeCalls, 1);
    EXPECT_EQ(table.items[1].beforeCalls, 1);
    // The search text has no space after the colon, so it relies on compact output.
    EXPECT_NE(text.find("\"_name\":\"axe\""), std::string::npos);
    EXPECT_NE(text.find("\"_name\":\"empty\""), std::string::npos);

    Table loaded;
    ASSERT_TRUE(Json::Load(text, loaded));
    ASSERT_EQ(loaded.items.size(), 2u);
    EXPECT_EQ(loaded.items[0].afterCalls, 1);
    EXPECT_EQ(loaded.items[1].afterCalls, 1);
    EXPECT_EQ(loaded.items[0].label, "axe");
}

TEST(Json, BadInputIsLoggedAndLeavesTheValueAlone) {
    Log::SetEchoToStderr(false);
    LogCapture log;
    const char* inputs[] = {
        "{\"_name\": \"x\", \"_weight\": ",               // malformed
        "{\"_name\": \"x\", \"_weight\": \"heavy\", \"_item\": \"y\"}", // wrong field type
        "{\"_name\": \"x\"}",                              // missing fields
    };
    for (const char* input : inputs) {
        WeightedName w;
        // Values other than the defaults, so that both an overwrite and a reset would show.
        w.item = "kept";
        w.weight = 3.0f;
        EXPECT_FALSE(Json::Load(input, w)) << input;
        EXPECT_EQ(w.item, "kept");
        EXPECT_EQ(w.weight, 3.0f);
        EXPECT_EQ(w.afterCalls, 0);
    }
    // One error per bad input; the text also names the target type with its namespace.
    EXPECT_EQ(log.Count(LogType::Error), 3u);
    EXPECT_TRUE(log.Contains(LogType::Error, "Loot::WeightedName"));
}

} // namespace JsonTests
