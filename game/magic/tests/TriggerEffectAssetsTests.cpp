// The trigger effect assets as the data-asset loader reads them: values in range are kept, values
// out of range or of the wrong kind are warned about against the asset and leave the default.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/magic/MagicAssets.h"
#include "game/magic/VibrationTriggerEffectSO.h"
#include "game/magic/WeaponTriggerEffectSO.h"
#include "packages/common/assets/AssetRegistry.h"
#include "packages/common/assets/DataAssetLoader.h"

using Verrin::Common::AssetRegistry;
using WildWeave::VibrationTriggerEffectSO;
using WildWeave::WeaponTriggerEffectSO;

namespace {

// Holds a loader that knows the magic asset types, and remembers each asset it has loaded so that
// the tests can destroy it. All assets are named "Pull", so one must be gone before the next is
// loaded and looked up.
class TriggerEffectAssetsTest : public ::testing::Test {
protected:
    // The tests provoke warnings on purpose, so the echo to stderr is switched off. The types must
    // be added before the first LoadText call.
    void SetUp() override {
        Engine::Log::SetEchoToStderr(false);
        WildWeave::AddMagicAssetTypes(loader);
    }
    void TearDown() override {
        for (Engine::Object* asset : loaded) Engine::Object::DestroyImmediate(asset);
        AssetRegistry::Clear();
    }
    template <class T>
    const T* Load(const char* type, const std::string& fields) {
        // With the fields "_amplitude": 0 the text becomes {"type": "...", "name": "Pull",
        // "_amplitude": 0}. Without fields the comma goes too, as a trailing one would not be
        // valid JSON.
        const std::string text =
            std::string(R"({"type": ")") + type + R"(", "name": "Pull")" + (fields.empty() ? "" : ", " + fields) + "}";
        const auto assets = loader.LoadText(text, "pull.json");
        loaded.insert(loaded.end(), assets.begin(), assets.end());
        // The asset is looked up by name rather than taken from the returned list, so its
        // registration is tested as well.
        return AssetRegistry::Find<T>("Pull");
    }
    // Unlike TearDown this also empties the list, because the test goes on and TearDown would
    // otherwise destroy the same objects a second time. Pointers returned by Load dangle
    // afterwards.
    void Drop() {
        for (Engine::Object* asset : loaded) Engine::Object::DestroyImmediate(asset);
        loaded.clear();
        AssetRegistry::Clear();
    }
    // The warnings logged against the loaded asset.
    static std::vector<std::string> Warnings(const Engine::LogCapture& log, const Engine::Object* asset) {
        std::vector<std::string> out;
        for (const Engine::LogEntry& e : log.Entries()) {
            // A bad field may only warn, so an error entry fails the test. EXPECT is needed here,
            // since the ASSERT macros return without a value and cannot be used in a function that
            // returns one.
            EXPECT_NE(e.type, Engine::LogType::Error) << e.message;
            if (e.type == Engine::LogType::Warning) {
                EXPECT_EQ(e.contextName, asset->name()) << e.message;
                out.push_back(e.message);
            }
        }
        return out;
    }

    Verrin::Common::DataAssetLoader loader;
    std::vector<Engine::Object*> loaded;
};

TEST_F(TriggerEffectAssetsTest, AVibrationKeepsValuesInRangeAndWarnsAboutTheRest) {
    // A refused field does not affect its neighbours: position 10 with amplitude 4 gives 0 and 4.
    // The frequency 4294967297 is 2^32 + 1, which would wrap to a valid 1 in 32 bits. As 1 is also
    // the default, only the warning shows that it was refused.
    const struct {
        const char* fields;
        int position, amplitude, frequency;
        const char* warned; // part of the one warning, or "" for none
    } cases[] = {
        {"", 0, 1, 1, ""},
        {R"("_position": 9, "_amplitude": 8, "_frequency": 255)", 9, 8, 255, ""},
        {R"("_position": 3, "_amplitude": 4, "_frequency": 120)", 3, 4, 120, ""},
        {R"("_position": 10, "_amplitude": 4)", 0, 4, 1, "_position 10 is outside 0..9"},
        {R"("_amplitude": 0)", 0, 1, 1, "_amplitude 0 is outside 1..8"},
        {R"("_frequency": 256)", 0, 1, 1, "_frequency 256 is outside 1..255"},
        {R"("_frequency": -1)", 0, 1, 1, "_frequency -1 is outside 1..255"},
        {R"("_frequency": 4294967297)", 0, 1, 1, "outside 1..255"},
        {R"("_position": 2.5)", 0, 1, 1, "_position is not a whole number"},
        {R"("_amplitude": "8")", 0, 1, 1, "_amplitude is not a whole number"},
        {R"("_amplitud": 5)", 0, 1, 1, "no field '_amplitud'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fields);
        // Made anew for each row and before the load, so it holds the warnings of this row alone.
        Engine::LogCapture log;
        const auto* effect = Load<VibrationTriggerEffectSO>(VibrationTriggerEffectSO::AssetTypeName, c.fields);
        ASSERT_NE(effect, nullptr) << "a bad value never drops the asset";
        EXPECT_EQ(effect->position(), c.position);
        EXPECT_EQ(effect->amplitude(), c.amplitude);
        EXPECT_EQ(effect->frequency(), c.frequency);
        const auto warnings = Warnings(log, effect);
        // Rows without a warning need their own branch, because searching for an empty text
        // succeeds in any message.
        if (std::string(c.warned).empty()) {
            EXPECT_TRUE(warnings.empty());
        } else {
            ASSERT_EQ(warnings.size(), 1u);
            EXPECT_NE(warnings[0].find(c.warned), std::string::npos) << warnings[0];
            EXPECT_NE(warnings[0].find("VibrationTriggerEffectSO 'Pull'"), std::string::npos) << warnings[0];
        }
        Drop();
    }
}

TEST_F(TriggerEffectAssetsTest, AWeaponEffectAlwaysEndsPastItsStart) {
    // The end must be greater than the start, and is moved to start + 1 when it is not: start 6
    // with the default end 3 gives 6 and 7. A start of at most 7 leaves room for that below the
    // limit of 8. The start is settled first: 8 and 8 warns only about the start, which falls back
    // to 2, and the end of 8 then stands.
    const struct {
        const char* fields;
        int start, end, amplitude;
        const char* warned;
    } cases[] = {
        {"", 2, 3, 1, ""},
        {R"("_startPosition": 4, "_endPosition": 8, "_amplitude": 6)", 4, 8, 6, ""},
        {R"("_startPosition": 7, "_endPosition": 8)", 7, 8, 1, ""},
        {R"("_startPosition": 1)", 2, 3, 1, "_startPosition 1 is outside 2..7"},
        {R"("_startPosition": 8, "_endPosition": 8)", 2, 8, 1, "_startPosition 8 is outside 2..7"},
        {R"("_endPosition": 9)", 2, 3, 1, "_endPosition 9 is outside 3..8"},
        {R"("_amplitude": 9)", 2, 3, 1, "_amplitude 9 is outside 1..8"},
        {R"("_startPosition": 5, "_endPosition": 5)", 5, 6, 1, "_endPosition 5 is not past _startPosition 5"},
        {R"("_startPosition": 6)", 6, 7, 1, "_endPosition 3 is not past _startPosition 6"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fields);
        Engine::LogCapture log;
        const auto* effect = Load<WeaponTriggerEffectSO>(WeaponTriggerEffectSO::AssetTypeName, c.fields);
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(effect->startPosition(), c.start);
        EXPECT_EQ(effect->endPosition(), c.end);
        EXPECT_EQ(effect->amplitude(), c.amplitude);
        const auto warnings = Warnings(log, effect);
        if (std::string(c.warned).empty()) {
            EXPECT_TRUE(warnings.empty());
        } else {
            // One fault gives one warning, even where the end had to be moved because of a start
            // that was itself valid.
            ASSERT_EQ(warnings.size(), 1u);
            EXPECT_NE(warnings[0].find(c.warned), std::string::npos) << warnings[0];
        }
        Drop();
    }
}

} // namespace
