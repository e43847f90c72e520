// The intercom's lines through the data-asset loader.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/dungeon/IntercomAudioObject.h"
#include "packages/audio/AudioClipAsset.h"
#include "packages/common/assets/AssetRegistry.h"
#include "packages/common/assets/DataAssetLoader.h"

namespace {

using Verrin::Common::AssetRegistry;
using WildWeave::IntercomAudioObject;

// Each test gets its own loader, while the asset registry is static and shared, so what SetUp
// registers TearDown must take out again.
class IntercomLines : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Log::SetEchoToStderr(false);
        loader.AddType<IntercomAudioObject>(IntercomAudioObject::AssetTypeName);
        // The clips are registered under their keys before a test loads JSON, because the lines
        // name their audio by key and the lookup needs a registered asset to find.
        for (const char* key : {"Welcome", "Well Done"}) {
            auto* line = new Verrin::Audio::AudioClipAsset(key);
            AssetRegistry::Register(key, *line);
            fixtures.push_back(line);
        }
    }
    // The intercom assets go before the clips they point to, and the registry is cleared last, so
    // no key is left for the next test.
    void TearDown() override {
        for (Engine::Object* asset : loaded) Engine::Object::DestroyImmediate(asset);
        for (Engine::Object* asset : fixtures) Engine::Object::DestroyImmediate(asset);
        AssetRegistry::Clear();
    }
    // The fields are pasted into an object that already has its type and name, so they must be
    // bare JSON members without outer braces. The result is looked up in the registry rather than
    // taken from the loader's list, so null means that no asset named Intercom was registered.
    const IntercomAudioObject* Load(const std::string& fields) {
        const auto assets = loader.LoadText(R"({"type": "IntercomAudioObject", "name": "Intercom", )" + fields + "}", "intercom.json");
        loaded.insert(loaded.end(), assets.begin(), assets.end());
        return AssetRegistry::Find<IntercomAudioObject>("Intercom");
    }

    Verrin::Common::DataAssetLoader loader;
    std::vector<Engine::Object*> loaded;
    std::vector<Engine::Object*> fixtures;
};

TEST_F(IntercomLines, EachLevelHasItsStartAndEndLineAndEitherMayBeAbsent) {
    const IntercomAudioObject* intercom = Load(R"("_intercomLevelAudios": [
        {"StartAudioAsset": "Welcome", "EndAudioAsset": "Well Done"},
        {"StartAudioAsset": null},
        {"EndAudioAsset": "Well Done", "StartAudioAsset": ""}])");
    ASSERT_NE(intercom, nullptr);
    const auto levels = intercom->IntercomLevelAudios();
    ASSERT_EQ(levels.size(), 3u);
    EXPECT_EQ(levels[0].StartAudioAsset.Get(), AssetRegistry::Find("Welcome"));
    EXPECT_EQ(levels[0].EndAudioAsset.Get(), AssetRegistry::Find("Well Done"));
    // An explicit null, a key left out and an empty string all end as a null handle, and none of
    // them costs the asset its other entries.
    EXPECT_TRUE(levels[1].StartAudioAsset.IsNull());
    EXPECT_TRUE(levels[1].EndAudioAsset.IsNull());
    EXPECT_TRUE(levels[2].StartAudioAsset.IsNull());
    EXPECT_EQ(levels[2].EndAudioAsset.Get(), AssetRegistry::Find("Well Done"));
}

TEST_F(IntercomLines, BadEntriesDropTheAssetWithAnErrorNamingIt) {
    // The four faults are a key nobody registered, a number where a key belongs, a bare string
    // where an entry object belongs, and an object where the array belongs.
    for (const char* fields : {R"("_intercomLevelAudios": [{"StartAudioAsset": "Nobody"}])",
                               R"("_intercomLevelAudios": [{"StartAudioAsset": 3}])",
                               R"("_intercomLevelAudios": ["Welcome"])",
                               R"("_intercomLevelAudios": {"StartAudioAsset": "Welcome"})"}) {
        // The capture is made anew in each pass, so an error logged for one bad input cannot
        // satisfy the check for the next.
        Engine::LogCapture log;
        EXPECT_EQ(Load(fields), nullptr) << fields;
        EXPECT_TRUE(log.Contains(Engine::LogType::Error, "The intercom lines 'Intercom'")) << fields;
    }
}

} // namespace
