// The shield spell's settings through the data-asset loader: their templates, sounds and haptics by
// key, the numbers, the defaults of what is left out, and the refusal of a bad field.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/scene/ObjectTemplate.h"
#include "game/magic/shield/WildWeaveShieldSettings.h"
#include "packages/audio/AudioClipAsset.h"
#include "packages/common/assets/AssetRegistry.h"
#include "packages/common/assets/DataAssetLoader.h"
#include "packages/input/haptics/HapticActionAssets.h"
#include "packages/input/haptics/HapticActionAudioClipSO.h"
#include "packages/input/haptics/HapticActionSO.h"

namespace ShieldSettingsAssetTests {

using Verrin::Common::AssetRegistry;
using WildWeave::WildWeaveShieldSettings;

namespace {

// Supplies one template, one sound and two haptics of different kinds, so that tests can name keys
// that resolve, keys of the wrong kind and keys that do not exist. Whatever the loader returns is
// collected in loaded and destroyed at the end.
class ShieldSettingsAsset : public ::testing::Test {
protected:
    void SetUp() override {
        // The refusal tests provoke errors on purpose; without this they would clutter the test
        // output.
        Engine::Log::SetEchoToStderr(false);
        // Types have to be known to the loader before any text that names them is loaded,
        // including the haptics below.
        loader.AddType<WildWeaveShieldSettings>(WildWeaveShieldSettings::AssetTypeName);
        Verrin::Input::AddHapticActionAssetTypes(loader);
        shield = Engine::ObjectTemplate::Create("Shield");
        AssetRegistry::Register("Shield", *shield);
        clip = Engine::AudioClip::Create("Clang", 4410, 1, 44100);
        clang = Verrin::Audio::AudioClipAsset::CreateInstance(clip);
        AssetRegistry::Register("Clang", *clang);
        // Knock and Hum differ in class on purpose: _hitHaptics takes the first kind and
        // _shieldHaptics the second, so swapping them makes a wrong-kind key.
        Keep(loader.LoadText(R"([{"type": "HapticActionSO", "name": "Knock", "_duration": 0.1},
                                 {"type": "HapticActionAudioClipSO", "name": "Hum"}])",
                             "haptics.json"));
    }
    void TearDown() override {
        // Loaded settings go first, then the objects they refer to, and the sound asset goes
        // before the clip it was created from.
        for (Engine::Object* asset : loaded) Engine::Object::DestroyImmediate(asset);
        for (Engine::Object* object : std::vector<Engine::Object*>{shield, clang, clip}) Engine::Object::DestroyImmediate(object);
        AssetRegistry::Clear();
    }
    void Keep(const std::vector<Engine::Object*>& assets) { loaded.insert(loaded.end(), assets.begin(), assets.end()); }
    // The argument is raw JSON members without braces. The comma is added only when there are
    // some, as a trailing one would make the text invalid. Returns null when the loader dropped
    // the asset.
    const WildWeaveShieldSettings* Load(const std::string& fields) {
        Keep(loader.LoadText(R"({"type": "WildWeaveShieldSettings", "name": "Shield Settings")" +
                                 (fields.empty() ? std::string() : ", " + fields) + "}",
                             "shield.json"));
        return AssetRegistry::Find<WildWeaveShieldSettings>("Shield Settings");
    }
    // Frees the name for another Load in the same test. The pointer must also leave the list, or
    // TearDown would destroy the object a second time.
    void Unload(const WildWeaveShieldSettings* settings) {
        AssetRegistry::Unregister("Shield Settings");
        std::erase(loaded, static_cast<const Engine::Object*>(settings));
        Engine::Object::DestroyImmediate(const_cast<WildWeaveShieldSettings*>(settings));
    }

    Verrin::Common::DataAssetLoader loader;
    std::vector<Engine::Object*> loaded;
    Engine::ObjectTemplate* shield = nullptr;
    Engine::AudioClip* clip = nullptr;
    Verrin::Audio::AudioClipAsset* clang = nullptr;
};

} // namespace

TEST_F(ShieldSettingsAsset, ReadsEveryFieldByKeyAndKeepsTheDefaultsOfWhatIsLeftOut) {
    // Covers two ways of having no asset, an explicit null as for _breakAudio and a field left out
    // as for _hitAudio. The angle is written as the integer 20 and must still be read as a float.
    const WildWeaveShieldSettings* s = Load(R"("_shieldPrefab": "Shield", "_hitEffect": null, "_dissolveEffect": "",
        "_hitEffectCollisionMask": 5, "_fadeDuration": 0.25, "_distanceInFrontOfHands": 0.3, "_rotationalAngle": 20,
        "_positionalVector": {"x": 0, "y": 0.05, "z": 0.1}, "_castAudio": "Clang", "_breakAudio": null,
        "_shieldHaptics": "Hum", "_hitHaptics": "Knock")");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->ShieldPrefab().GameObject(), &shield->root());
    EXPECT_FALSE(s->HitEffect());
    EXPECT_FALSE(s->DissolveEffect());
    EXPECT_EQ(s->HitEffectCollisionMask(), 5);
    EXPECT_FLOAT_EQ(s->FadeDuration(), 0.25f);
    EXPECT_FLOAT_EQ(s->DistanceInFrontOfHands(), 0.3f);
    EXPECT_FLOAT_EQ(s->RotationalAngle(), 20.0f);
    EXPECT_FLOAT_EQ(s->PositionalVector().y, 0.05f);
    EXPECT_FLOAT_EQ(s->PositionalVector().z, 0.1f);
    EXPECT_EQ(s->CastAudio(), clang);
    EXPECT_EQ(s->HitAudio(), nullptr);
    EXPECT_EQ(s->BreakAudio(), nullptr);
    // Looked up by concrete class, which shows that the key led to that very asset and not merely
    // to some haptic action.
    EXPECT_EQ(s->ShieldHaptics(), AssetRegistry::Find<Verrin::Input::HapticActionAudioClipSO>("Hum"));
    EXPECT_EQ(s->HitHaptics(), AssetRegistry::Find<Verrin::Input::HapticActionSO>("Knock"));
    ASSERT_NE(s->HitHaptics(), nullptr);
    Unload(s);

    // No fields at all, so each value checked below comes from the class's member initialisers.
    s = Load("");
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(s->ShieldPrefab());
    EXPECT_EQ(s->HitEffectCollisionMask(), -1);
    EXPECT_FLOAT_EQ(s->FadeDuration(), 0.1f);
    EXPECT_FLOAT_EQ(s->DistanceInFrontOfHands(), 0.2f);
    EXPECT_FLOAT_EQ(s->RotationalAngle(), 30.0f);
    EXPECT_EQ(s->ShieldHaptics(), nullptr);
}

TEST_F(ShieldSettingsAsset, ABadFieldDropsTheAssetWithAnErrorNamingIt) {
    // Each entry breaks one rule. 4294967296 is 2^32, one past the largest unsigned 32-bit value,
    // and would become 0 if cut to 32 bits; 1.5 is a number but not a whole one. Knock is a
    // registered asset, yet neither a sound nor the haptic kind _shieldHaptics takes.
    for (const char* fields :
         {R"("_fadeDuration": -0.1)", R"("_rotationalAngle": "steep")", R"("_hitEffectCollisionMask": 1.5)",
          R"("_hitEffectCollisionMask": 4294967296)", R"("_positionalVector": [0, 0, 0])", R"("_shieldPrefab": "Nothing")",
          R"("_shieldPrefab": 3)", R"("_castAudio": "Knock")", R"("_shieldHaptics": "Knock")", R"("_hitHaptics": "Hum")"}) {
        // A fresh capture for each entry, so an error logged for an earlier one cannot satisfy the
        // check.
        Engine::LogCapture log;
        EXPECT_EQ(Load(fields), nullptr) << fields;
        EXPECT_TRUE(log.Contains(Engine::LogType::Error, "The shield settings 'Shield Settings'")) << fields;
    }
}

} // namespace ShieldSettingsAssetTests
