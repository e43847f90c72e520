// The timed template event through the data-asset loader.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/ObjectTemplate.h"
#include "game/timed-events/PrefabTimedEventSO.h"
#include "packages/common/assets/AssetRegistry.h"
#include "packages/common/assets/DataAssetLoader.h"

namespace {

using Verrin::Common::AssetRegistry;
using WildWeave::PrefabTimedEventSO;

// Loads one asset named Visit from JSON text into the global registry, beside a registered
// template that its key can name.
class TimedEventAsset : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Log::SetEchoToStderr(false);
        loader.AddType<PrefabTimedEventSO>(PrefabTimedEventSO::AssetTypeName);
        visitor = Engine::ObjectTemplate::Create("Visitor");
        AssetRegistry::Register("Visitor", *visitor);
    }
    void TearDown() override {
        // The assets go first, since they may refer to the template destroyed next.
        for (Engine::Object* asset : loaded) Engine::Object::DestroyImmediate(asset);
        Engine::Object::DestroyImmediate(visitor);
        AssetRegistry::Clear();
    }
    // Wraps the given fields in a minimal asset and returns what the registry holds under its name
    // afterwards, which is null when the loader dropped it. Whatever was made is kept in `loaded`
    // for cleanup.
    const PrefabTimedEventSO* Load(const std::string& fields) {
        const auto assets = loader.LoadText(R"({"type": "PrefabTimedEventSO", "name": "Visit")" +
                                                (fields.empty() ? std::string() : ", " + fields) + "}",
                                            "visit.json");
        loaded.insert(loaded.end(), assets.begin(), assets.end());
        return AssetRegistry::Find<PrefabTimedEventSO>("Visit");
    }

    Verrin::Common::DataAssetLoader loader;
    std::vector<Engine::Object*> loaded;
    Engine::ObjectTemplate* visitor = nullptr;
};

TEST_F(TimedEventAsset, ReadsItsScheduleTemplateAndPrewarmCountWithDefaultsForWhatIsLeftOut) {
    const PrefabTimedEventSO* e = Load(R"("_interval": {"Hours": 1}, "_offsetTime": {"Minutes": 30, "Seconds": 5},
        "_prefabToSpawn": "Visitor", "_amountToPrewarm": 2)");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->Interval().ConvertToSeconds(), 3600);
    EXPECT_EQ(e->Offset().ConvertToSeconds(), 30 * 60 + 5);
    EXPECT_EQ(e->Prefab().GameObject(), &visitor->root());
    EXPECT_EQ(e->AmountToPrewarm(), 2);

    // The first asset must go before the second load, which uses the same name; clearing the list
    // keeps TearDown from destroying it twice.
    for (Engine::Object* asset : loaded) Engine::Object::DestroyImmediate(asset);
    loaded.clear();
    e = Load("");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->Interval().ConvertToSeconds(), 0) << "loads; never falls";
    EXPECT_FALSE(e->Prefab());
    EXPECT_EQ(e->AmountToPrewarm(), 1);
}

TEST_F(TimedEventAsset, BadFieldsDropTheAssetWithAnErrorNamingIt) {
    // The cases are a fraction, a number past 2147483647, a number where an object belongs, a key
    // no template is registered under, and text for a count.
    for (const char* fields : {R"("_interval": {"Hours": 1.5})", R"("_interval": {"Days": 3000000000})",
                               R"("_interval": 60)", R"("_prefabToSpawn": "Nobody")", R"("_amountToPrewarm": "two")"}) {
        // A fresh capture for each case keeps an earlier error from satisfying the check.
        Engine::LogCapture log;
        EXPECT_EQ(Load(fields), nullptr) << fields;
        EXPECT_TRUE(log.Contains(Engine::LogType::Error, "The timed event 'Visit'")) << fields;
    }
}

} // namespace
