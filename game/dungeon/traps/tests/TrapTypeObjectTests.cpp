// The trap type as its data-asset JSON gives it: the formation template by key, the defaults of what is
// left out, and the files refused whole.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/base/Exceptions.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/testing/EngineFixture.h"
#include "game/dungeon/traps/TrapTypeObject.h"
#include "packages/common/assets/AssetRegistry.h"

namespace TrapTypeObjectTests {

namespace {

using WildWeave::Prototypes::TrapTypeObject;

// The template is registered before each test and cleared after it, so the key spike-formation
// resolves in both tests while no-such-template stays unknown.
class TrapTypeObjectTest : public EngineTesting::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The fixture's own SetUp comes first, since the template is an engine object and needs
        // the engine running.
        formation = Engine::ObjectTemplate::Create("Formation");
        Verrin::Common::AssetRegistry::Register("spike-formation", *formation);
    }
    void TearDown() override {
        // The registry was given a reference to the template, so it is emptied before the engine
        // shuts down.
        Verrin::Common::AssetRegistry::Clear();
        EngineFixture::TearDown();
    }
    Engine::ObjectTemplate* formation = nullptr;
};

// The template key must resolve to the template's root object itself, hence the comparison by
// address. An empty object is valid input and yields a maxCount of 5.
TEST_F(TrapTypeObjectTest, ReadsEveryFieldAndDefaultsWhatIsLeftOut) {
    TrapTypeObject full("Full");
    from_json(nlohmann::json::parse(R"({"spikePositionParent": "spike-formation", "spawningFrequency": 0.4,
        "projectileSpeed": 12, "maxCount": 7, "shouldAimAtUser": true})"),
              full);
    EXPECT_EQ(full.spikePositionParent.GameObject(), &formation->root());
    EXPECT_FLOAT_EQ(full.spawningFrequency, 0.4f);
    EXPECT_FLOAT_EQ(full.projectileSpeed, 12.0f);
    EXPECT_EQ(full.maxCount, 7);
    EXPECT_TRUE(full.shouldAimAtUser);

    TrapTypeObject empty("Empty");
    from_json(nlohmann::json::object(), empty);
    EXPECT_FALSE(empty.spikePositionParent);
    EXPECT_EQ(empty.spawningFrequency, 0.0f);
    EXPECT_EQ(empty.maxCount, 5);
    EXPECT_FALSE(empty.shouldAimAtUser);
}

// The numeric cases sit just outside their types: 1e39 exceeds the largest float, about 3.4e38,
// 3000000000 exceeds the int32 limit of 2147483647, and 2.5 has a fraction.
TEST_F(TrapTypeObjectTest, RefusesWhatItCannotRead) {
    for (const char* text : {R"({"spikePositionParent": "no-such-template"})", R"({"spikePositionParent": 3})",
                             R"({"spawningFrequency": "fast"})", R"({"projectileSpeed": 1e39})", R"({"maxCount": 2.5})",
                             R"({"maxCount": 3000000000})", R"({"shouldAimAtUser": 1})", R"([1, 2])"}) {
        SCOPED_TRACE(text);
        TrapTypeObject type("Broken");
        // 0.5 differs from the 0.0 an empty object leaves, so a partial write or a reset before
        // the throw would show.
        type.spawningFrequency = 0.5f;
        EXPECT_THROW(from_json(nlohmann::json::parse(text), type), Engine::ArgumentException);
        EXPECT_FLOAT_EQ(type.spawningFrequency, 0.5f) << "nothing half read";
    }
}

} // namespace

} // namespace TrapTypeObjectTests
