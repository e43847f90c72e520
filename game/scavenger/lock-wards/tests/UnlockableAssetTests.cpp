// The "Unlockable" data asset kind: its fields, its resources folder and what is refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/testing/EngineFixture.h"
#include "game/scavenger/lock-wards/LockWardAssets.h"
#include "packages/common/assets/AssetRegistry.h"
#include "packages/unlockables/Unlockable.h"

namespace UnlockableAssetTests {

namespace {

using Verrin::Unlockables::Unlockable;
using Verrin::WildWeave::Platform;
using Verrin::WildWeave::PlatformMask;

// Gives each test a loader that knows the "Unlockable" kind and undoes the global state that
// loading leaves in the asset registry and the resources. A test that loads entries successfully
// must store the result in loaded, since TearDown destroys just what it finds there.
class UnlockableAssetTest : public EngineTesting::EngineFixture {
protected:
    void SetUp() override {
        EngineTesting::EngineFixture::SetUp();
        // The tests provoke errors on purpose and count them through a LogCapture, so they need
        // not reach stderr.
        Engine::Log::SetEchoToStderr(false);
        Scavenger_Update::AddLockWardAssetTypes(loader);
    }
    void TearDown() override {
        // The loader leaves its assets to the caller, so they are destroyed here, before the
        // registry and the resources are emptied for the next test.
        for (Engine::Object* asset : loaded) Engine::Object::DestroyImmediate(asset);
        Verrin::Common::AssetRegistry::Clear();
        Engine::Resources::Reset();
        EngineTesting::EngineFixture::TearDown();
    }
    // Keeps the order LoadAll returns, so the comparisons below check the order of the listing as
    // well as its content.
    static std::vector<std::string> IdsIn(const char* folder) {
        std::vector<std::string> ids;
        for (const auto& asset : Engine::Resources::LoadAll<Unlockable>(folder)) ids.push_back(asset->ID());
        return ids;
    }

    Verrin::Common::DataAssetLoader loader;
    std::vector<Engine::Object*> loaded;
};

TEST_F(UnlockableAssetTest, AnEntryIsListedUnderItsFolderWithItsFlagsAndMask) {
    Engine::LogCapture log;
    // Three entries: one with nothing but its key, one with each text and flag set in a subfolder,
    // and one with a platform mask.
    loaded = loader.LoadText(R"([
      {"type": "Unlockable", "name": "Ward", "id": "ward"},
      {"type": "Unlockable", "name": "Phrase", "id": "phrase", "folder": "Unlockables/Bonewick", "displayName": "Hello",
       "description": "Say hello.", "isActive": false},
      {"type": "Unlockable", "name": "Task", "id": "task", "folder": "Unlockables/Stickers",
       "platform": {"Type": "Exclude", "Platforms": ["PlayStation", "iOSScreenMode"]}}])",
                             "test");
    EXPECT_EQ(log.Count(Engine::LogType::Error), 0u);
    ASSERT_EQ(loaded.size(), 3u);
    // A folder also lists what lies below it: "Unlockables" yields all three in load order, while
    // each subfolder yields only its own entry.
    EXPECT_EQ(IdsIn("Unlockables"), (std::vector<std::string>{"ward", "phrase", "task"}));
    EXPECT_EQ(IdsIn("Unlockables/Bonewick"), (std::vector<std::string>{"phrase"}));
    EXPECT_EQ(IdsIn("Unlockables/Stickers"), (std::vector<std::string>{"task"}));

    // The casts rely on loaded keeping the order of the JSON list, and on the size assertion above
    // having stopped the test if an entry was dropped.
    const auto* phrase = static_cast<Unlockable*>(loaded[1]);
    EXPECT_EQ(phrase->Name(), "Hello");
    EXPECT_EQ(phrase->Description(), "Say hello.");
    EXPECT_FALSE(phrase->IsActive());
    const auto* ward = static_cast<Unlockable*>(loaded[0]);
    EXPECT_TRUE(ward->IsActive());
    for (Platform platform : {static_cast<Platform>(0), Platform::Quest2, Platform::PSVR2, Platform::iOSScreenMode})
        EXPECT_TRUE(ward->Platform().Includes(platform)) << "no mask: every platform, the unknown one too";
    // The mask mixes a group and a single platform. "PlayStation" takes out PSVR1 without naming
    // it, "iOSScreenMode" takes out just itself, and Quest2, named by neither, stays included.
    const auto* task = static_cast<Unlockable*>(loaded[2]);
    EXPECT_TRUE(task->Platform().Includes(Platform::Quest2));
    EXPECT_FALSE(task->Platform().Includes(Platform::PSVR1));
    EXPECT_FALSE(task->Platform().Includes(Platform::iOSScreenMode));
}

TEST_F(UnlockableAssetTest, ABadEntryIsDroppedAndNeverListed) {
    struct Case {
        const char* what;
        const char* json;
    };
    // Each entry has a single defect, so a refusal can be put down to it. "UnlockablesX" shows
    // that the folder check respects path boundaries: sharing the first letters with "Unlockables"
    // is not enough.
    for (const Case& c : {Case{"no id", R"({"type": "Unlockable", "name": "A"})"},
                          Case{"an empty id", R"({"type": "Unlockable", "name": "A", "id": ""})"},
                          Case{"a folder outside the unlockables", R"({"type": "Unlockable", "name": "A", "id": "a", "folder": "Stickers"})"},
                          Case{"a folder that only starts alike", R"({"type": "Unlockable", "name": "A", "id": "a", "folder": "UnlockablesX"})"},
                          Case{"an unknown platform", R"({"type": "Unlockable", "name": "A", "id": "a", "platform": {"Platforms": ["Toaster"]}})"},
                          Case{"a bad mask type", R"({"type": "Unlockable", "name": "A", "id": "a", "platform": {"Type": "Maybe"}})"}}) {
        SCOPED_TRACE(c.what);
        Engine::LogCapture log;
        const std::vector<Engine::Object*> made = loader.LoadText(c.json, "test");
        EXPECT_TRUE(made.empty());
        // Exactly one error: a bad entry is reported, and reported once.
        EXPECT_EQ(log.Count(Engine::LogType::Error), 1u);
        EXPECT_TRUE(Engine::Resources::LoadAll<Unlockable>("").empty());
    }
}

} // namespace

} // namespace UnlockableAssetTests
