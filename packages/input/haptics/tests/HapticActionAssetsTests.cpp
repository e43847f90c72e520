/*
 * Loads haptic action assets from JSON text and checks both outcomes: a valid array gives typed
 * objects that AssetRegistry finds by name, and a bad entry gives no object but a logged error.
 * The fixture registers the haptic types on a fresh loader before each test and afterwards
 * destroys what the test left in `loaded`, so a test has to store the loader's result there. The
 * registry is static state shared by the tests, which is why teardown clears it as well.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "packages/common/assets/AssetRegistry.h"
#include "packages/common/assets/AudioClipSamplesSO.h"
#include "packages/input/haptics/HapticActionAssets.h"
#include "packages/input/haptics/HapticActionAudioClipSO.h"
#include "packages/input/haptics/HapticActionSO.h"
#include "packages/input/haptics/HapticActionVelocityHitSO.h"

namespace Verrin::Input {
namespace {

using Common::AssetRegistry;
using Engine::LogCapture;
using Engine::LogType;

// Rumble stands before the samples asset it names, so this text loads without errors only if a
// reference may point forward in the array.
constexpr const char* kFixture = R"([
  {"type": "HapticActionSO", "name": "Spell charge", "_duration": 0.5, "_looping": true, "_pingPong": true,
   "_amplitudeCurve": {"keys": [{"time": 0, "value": 0}, {"time": 1, "value": 1}]}, "_amplitudeMultiplier": 0.8},
  {"type": "HapticActionVelocityHitSO", "name": "Knock", "_velocityMinMaxRange": {"min": 0.5, "max": 4},
   "_velocityFadeOutTime": 0.2},
  {"type": "HapticActionAudioClipSO", "name": "Rumble", "_audioClipSamples": "Rumble samples",
   "_amplitudeBoost": 2, "_amplitudeRange": {"min": 0.1, "max": 0.9}, "_loop": true},
  {"type": "AudioClipSamplesSO", "name": "Rumble samples", "_audioClip": null, "_samplesPerSecond": 4,
   "_bakedSamples": [0.1, 0.2, 0.3, 0.4], "_clipLength": 1, "_clipChannels": 1}
])";

class HapticActionAssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Log::SetEchoToStderr(false);
        AddHapticActionAssetTypes(loader);
    }
    void TearDown() override {
        // The loader hands out raw pointers and the fixture destroys them. Emptying the vector
        // afterwards keeps a second TearDown call from destroying the same objects again.
        for (Engine::Object* asset : loaded) Engine::Object::DestroyImmediate(asset);
        loaded.clear();
        AssetRegistry::Clear();
    }
    Common::DataAssetLoader loader;
    std::vector<Engine::Object*> loaded;
};

TEST_F(HapticActionAssetsTest, EveryKindLoadsWithItsFields) {
    LogCapture log;
    loaded = loader.LoadText(kFixture, "haptics.json");
    EXPECT_EQ(log.Count(LogType::Error), 0u);
    ASSERT_EQ(loaded.size(), 4u);

    auto* charge = AssetRegistry::Find<HapticActionSO>("Spell charge");
    ASSERT_NE(charge, nullptr);
    EXPECT_FLOAT_EQ(charge->_duration, 0.5f);
    EXPECT_TRUE(charge->_looping && charge->_pingPong);
    // Neither key holds 0.5, so this value can only come from evaluating between the keys (0, 0)
    // and (1, 1).
    EXPECT_FLOAT_EQ(charge->_amplitudeCurve.Evaluate(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(charge->_amplitudeMultiplier, 0.8f);
    EXPECT_FLOAT_EQ(charge->_frequencyMultiplier, 1.0f) << "left out: the default";

    auto* knock = AssetRegistry::Find<HapticActionVelocityHitSO>("Knock");
    ASSERT_NE(knock, nullptr);
    EXPECT_TRUE(knock->_velocityMinMaxRange == Common::Range(0.5f, 4.0f));
    EXPECT_FLOAT_EQ(knock->_velocityFadeOutTime, 0.2f);

    auto* rumble = AssetRegistry::Find<HapticActionAudioClipSO>("Rumble");
    ASSERT_NE(rumble, nullptr);
    EXPECT_EQ(rumble->AudioClipSamples(), AssetRegistry::Find<Common::AudioClipSamplesSO>("Rumble samples"))
        << "the samples are defined after the action";
    EXPECT_FLOAT_EQ(rumble->_amplitudeBoost, 2.0f);
    EXPECT_TRUE(rumble->_loop);
}

TEST_F(HapticActionAssetsTest, BadValuesDropTheAssetWithAnError) {
    struct Case {
        const char* name;
        const char* text;
        const char* message;
    };
    // Each asset is named A so that one registry lookup serves all the cases. The message is only
    // a fragment that the logged error must contain.
    const Case cases[] = {
        {"negative duration", R"({"type": "HapticActionSO", "name": "A", "_duration": -1})", "_duration"},
        {"unknown wrap mode",
         R"({"type": "HapticActionSO", "name": "A", "_amplitudeCurve": {"keys": [], "postWrapMode": 5}})", "wrap mode 5"},
        {"missing samples", R"({"type": "HapticActionAudioClipSO", "name": "A", "_audioClipSamples": "Nothing"})",
         "'Nothing'"},
        {"range of the wrong kind", R"({"type": "HapticActionVelocityHitSO", "name": "A", "_velocityMinMaxRange": 3})",
         "'A' was dropped"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        loaded = loader.LoadText(c.text, "haptics.json");
        EXPECT_TRUE(loaded.empty());
        EXPECT_TRUE(log.Contains(LogType::Error, c.message));
        EXPECT_EQ(AssetRegistry::Find("A"), nullptr);
        // Called by hand so that the next case starts with an empty list and registry. The
        // framework calls it once more after the test body, when nothing is left to destroy.
        TearDown();
    }
}

} // namespace
} // namespace Verrin::Input
