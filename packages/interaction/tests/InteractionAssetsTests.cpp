/*
 * Loads interaction assets from JSON through a DataAssetLoader and looks them up in the global
 * AssetRegistry. One test reads a fixture file and checks values and references; the other feeds
 * in bad entries and expects an error and no registration. The registry is shared state, so what a
 * test loads is destroyed and the registry cleared before the next load.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "packages/common/assets/AssetRegistry.h"
#include "packages/interaction/InteractionAssets.h"
#include "packages/interaction/contracts/GrabOffsetSO.h"
#include "packages/interaction/contracts/GrabOffsetType.h"
#include "packages/interaction/snapping/SnapLocationTypeSO.h"

namespace {

using Engine::LogCapture;
using Engine::LogType;
using Verrin::Common::AssetRegistry;
using Verrin::Common::DataAssetLoader;
using Verrin::Interaction::GrabOffset::GrabOffsetSO;
using Verrin::Interaction::GrabOffset::GrabOffsetType;

class InteractionAssetsTest : public ::testing::Test {
protected:
    // The loader is handed the interaction asset types before it reads anything, because it has to
    // map names such as "GrabOffsetSO" to a class.
    void SetUp() override {
        Engine::Log::SetEchoToStderr(false);
        Verrin::Interaction::AddInteractionAssetTypes(loader);
    }
    // Also called by hand between the cases below. It destroys the assets but leaves the list
    // filled, so a caller that goes on must clear the list itself.
    void TearDown() override {
        for (Engine::Object* asset : loaded) Engine::Object::DestroyImmediate(asset);
        AssetRegistry::Clear();
    }
    DataAssetLoader loader;
    std::vector<Engine::Object*> loaded;
};

TEST_F(InteractionAssetsTest, TheFixtureFileLoadsEveryKindWithItsReferences) {
    const auto file = std::filesystem::path(WW_INTERACTION_TEST_DATA) / "interaction-assets.json";
    LogCapture log;
    loaded = loader.LoadFiles({file});
    EXPECT_EQ(log.Count(LogType::Error), 0u);
    // One grip, two controller types and one snap location type, each looked up below.
    ASSERT_EQ(loaded.size(), 4u);

    auto* grip = AssetRegistry::Find<GrabOffsetSO>("Wand grip");
    ASSERT_NE(grip, nullptr);
    EXPECT_TRUE(grip->Position() == Engine::Vector3(0, -0.02f, 0.1f));
    EXPECT_TRUE(grip->Rotation() == Engine::Quaternion::identity()) << "normalised";
    EXPECT_FLOAT_EQ(grip->Scale(), 1.5f);

    // The fallback is listed before it is defined in the file.
    auto* right = AssetRegistry::Find<GrabOffsetType>("Right controller");
    auto* any = AssetRegistry::Find<GrabOffsetType>("Any hand");
    ASSERT_NE(right, nullptr);
    ASSERT_NE(any, nullptr);
    // The score comes from the fallback link, so it also shows that the reference was resolved to
    // the loaded asset.
    EXPECT_FLOAT_EQ(right->GetMatchScore(any), 50.0f);
    EXPECT_NE(AssetRegistry::Find<Verrin::Interaction::Snapping::SnapLocationTypeSO>("Shelf"), nullptr);
}

// Each case loads one text, expects an error that names both the file and the problem, and then
// resets the registry.
TEST_F(InteractionAssetsTest, AssetsWithBadValuesAreDroppedWithAnError) {
    struct Case {
        const char* name;
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"scale not positive", R"({"type": "GrabOffsetSO", "name": "A", "_scale": 0})", "scale must be positive"},
        {"zero rotation", R"({"type": "GrabOffsetSO", "name": "A", "_rotation": {"x": 0, "y": 0, "z": 0, "w": 0}})",
         "must not be zero"},
        {"position of the wrong kind", R"({"type": "GrabOffsetSO", "name": "A", "_position": [1, 2, 3]})", "'A' was dropped"},
        {"unknown fallback", R"({"type": "GrabOffsetType", "name": "A", "_fallbackTypes": ["Nobody"]})", "'Nobody'"},
        {"fallback cycle",
         R"([{"type": "GrabOffsetType", "name": "A", "_fallbackTypes": ["B"]},
             {"type": "GrabOffsetType", "name": "B", "_fallbackTypes": ["A"]}])",
         "'B' was dropped"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew in each pass, so an error from an earlier case cannot satisfy this one.
        LogCapture log;
        const auto assets = loader.LoadText(c.text, "fixture.json");
        EXPECT_TRUE(log.Contains(LogType::Error, "fixture.json")) << "the error names the file";
        EXPECT_TRUE(log.Contains(LogType::Error, c.message));
        // A text can still yield assets beside the dropped one, so they are kept for destruction.
        for (Engine::Object* asset : assets) loaded.push_back(asset);
        // In the cycle A -> B -> A it is B that gets dropped; the other cases define only A.
        const std::string dropped = std::string(c.name) == "fallback cycle" ? "B" : "A";
        EXPECT_EQ(AssetRegistry::Find(dropped), nullptr) << "a dropped asset is not left registered";
        TearDown();
        // Without this the next TearDown() would destroy the same assets a second time.
        loaded.clear();
    }
}

} // namespace
