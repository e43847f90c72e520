// Wild Weave settings through the data-asset loader: every field read, defaults for what is left out,
// and bad values logged against the asset while the field keeps its default.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/scene/ObjectTemplate.h"
#include "game/magic/MagicAssets.h"
#include "game/magic/WildWeaveSettings.h"
#include "packages/audio/AudioClipAsset.h"
#include "packages/common/assets/AssetRegistry.h"
#include "packages/common/assets/DataAssetLoader.h"

namespace WildWeave {
namespace {

using Engine::LogCapture;
using Engine::LogType;
using Verrin::Common::AssetRegistry;
using Verrin::Common::Range;

// Keeps two lists of objects: the fixtures that settings can refer to by key, and the settings
// loaded by the test. Both are owned here and destroyed in TearDown.
class WildWeaveSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Log::SetEchoToStderr(false);
        AddMagicAssetTypes(loader);
        // The references in a settings asset are keys looked up in the registry, so their targets
        // have to be registered before any settings are loaded.
        for (const char* key : {"Gained", "Cast", "Hit", "Damage"}) Own(key, new Verrin::Audio::AudioClipAsset(key));
        // An audio clip and an object template stand beside the four sound assets, so that the
        // tests can also name a key that exists but has the wrong type.
        Own("Loop", Engine::AudioClip::Create("Loop", 44100, 1, 44100));
        Own("Burst", Engine::ObjectTemplate::Create("Burst"));
    }
    // The settings go first, as they may still point at the fixtures.
    void TearDown() override {
        for (Engine::Object* asset : loaded) Engine::Object::DestroyImmediate(asset);
        for (Engine::Object* asset : fixtures) Engine::Object::DestroyImmediate(asset);
        AssetRegistry::Clear();
    }
    void Own(const char* key, Engine::Object* asset) {
        AssetRegistry::Register(key, *asset);
        fixtures.push_back(asset);
    }
    // Loads one asset named "Look" with the given fields (a JSON object's inside).
    const WildWeaveSettings* LoadLook(const std::string& fields) {
        // The name is fixed, so a test that loads more than once has to unregister "Look" in
        // between.
        const std::string text = R"({"type": "WildWeaveSettings", "name": "Look")" +
                                 (fields.empty() ? std::string() : ", " + fields) + "}";
        const auto assets = loader.LoadText(text, "look.json");
        // Kept even when the test later unregisters the name, so earlier settings stay valid until
        // TearDown.
        loaded.insert(loaded.end(), assets.begin(), assets.end());
        return AssetRegistry::Find<WildWeaveSettings>("Look");
    }

    Verrin::Common::DataAssetLoader loader;
    std::vector<Engine::Object*> loaded;
    std::vector<Engine::Object*> fixtures;
};

// The inside of a JSON object without its braces, which LoadLook adds. The values are chosen to
// show a field that was not read or was mixed up with another: the six orb values all differ from
// their defaults, for instance a MinParticleCount of 80 against 50, and each range has two
// different ends.
constexpr const char* FullLook = R"(
    "_particleForceMultiplier": {"min": 0.5, "max": 4},
    "_particleForceImpactVelocities": {"min": 1, "max": 12},
    "_perParticleDamage": 0.2,
    "_desktopPerParticleDamage": 0.4,
    "_hitAudioSpawningFrequency": 0.1,
    "_hitLayerMask": 1025,
    "_castClusterLifetime": 6,
    "_timeBeforeGravityEffectorStops": 0.3,
    "_centralLightIntensity": 8,
    "_particleRegenerationRate": 5,
    "_palmAngleDotForCircularMovementDetection": -0.5,
    "_handVelocityForCircularMovementDetection": 0.7,
    "_handMovementTimeRequiredForCircularMovementDetection": 0.9,
    "_gravityEffectorRadiusIncrease": {"min": 0.1, "max": 0.2},
    "_simulatedParticlesMax": 600,
    "_regenerationCooldownAfterHandWasUsed": 0.75,
    "_particleVelocityRequiredForDamage": 3.5,
    "_desktopParticleVelocityRequiredForOrbital": 2.5,
    "_desktopParticleVelocityRequiredForDamage": 4.5,
    "_onCastingHandToParticleRadius": 0.35,
    "_castCooldownAfterHandWasUsed": 0.25,
    "_postCastParticleControlMultiplier": 1.5,
    "_throwCastVelocityMultiplier": {"min": 0.8, "max": 1.6},
    "_throwCastSpeedOffset": 0.05,
    "_castParticlesAmountOnSingleThrow": 120,
    "_hapticResponseFrequency": 160,
    "_projectileSpreadCurve": {"mode": 1, "curveMultiplier": 2,
                               "curveMax": {"keys": [{"time": 0, "value": 0}, {"time": 1, "value": 1}]}},
    "_spreadCurveMultiplier": {"min": 1, "max": 3},
    "_projectileVelocity": {"min": 2, "max": 9},
    "_projectileOrbital": 0.6,
    "_projectileRadialOrbit": -0.25,
    "_particleControlledColor": {"r": 0, "g": 2, "b": 4, "a": 1},
    "_particleDefaultColor": {"r": 0.2, "g": 0.4, "b": 1.5, "a": 1},
    "_particleDamageColor": {"r": 3, "g": 0, "b": 0, "a": 0.5},
    "_optionalCastPrefabEffect": "Burst",
    "_maxCastPerBooster": 7,
    "_handsSlowParticleSpeedLimitation": 0.15,
    "_energySphereSettings": {"ChargeUpTime": 2, "DechargeTime": 1, "MinChargeToActivate": 0.9,
                              "MinChargeToExplode": 0.4, "MinChargeToThrow": 0.3, "MinParticleCount": 80},
    "_castNoiseStrength": 0.05,
    "_effectGainedAudioAsset": "Gained",
    "_castingAudioAsset": "Cast",
    "_particleImpactAudioAsset": "Hit",
    "_particleDamageAudioAsset": "Damage",
    "_loopingCastingAudioClip": "Loop"
)";

TEST_F(WildWeaveSettingsTest, AFullAssetReadsEveryField) {
    LogCapture log;
    const WildWeaveSettings* s = LoadLook(FullLook);
    ASSERT_NE(s, nullptr);
    // The message is only evaluated when the check fails, so entry 0 is not touched while the list
    // is empty.
    EXPECT_TRUE(log.Entries().empty()) << log.Entries()[0].message;

    EXPECT_EQ(s->ParticleForceMultiplier(), Range(0.5f, 4.0f));
    EXPECT_EQ(s->ParticleForceImpactVelocities(), Range(1.0f, 12.0f));
    EXPECT_FLOAT_EQ(s->PerParticleDamage(), 0.2f);
    EXPECT_FLOAT_EQ(s->DesktopPerParticleDamage(), 0.4f);
    EXPECT_FLOAT_EQ(s->HitAudioSpawningFrequency(), 0.1f);
    // 1025 is 1024 + 1, so bits 10 and 0 are set. Layer 1 is checked as well, to tell a bit mask
    // from a mask that lets everything through.
    EXPECT_TRUE(s->HitLayerMask().Contains(0) && s->HitLayerMask().Contains(10) && !s->HitLayerMask().Contains(1));
    EXPECT_FLOAT_EQ(s->CastClusterLifetime(), 6.0f);
    EXPECT_FLOAT_EQ(s->TimeBeforeGravityEffectorStops(), 0.3f);
    EXPECT_FLOAT_EQ(s->CentralLightIntensity(), 8.0f);
    EXPECT_EQ(s->ParticleRegenerationRate(), 5);
    EXPECT_FLOAT_EQ(s->PalmAngleDotForCircularMovementDetection(), -0.5f);
    EXPECT_FLOAT_EQ(s->HandVelocityForCircularMovementDetection(), 0.7f);
    EXPECT_FLOAT_EQ(s->HandMovementTimeRequiredForCircularMovementDetection(), 0.9f);
    EXPECT_EQ(s->GravityEffectorRadiusIncrease(), Range(0.1f, 0.2f));
    EXPECT_EQ(s->SimulatedParticlesMax(), 600);
    EXPECT_FLOAT_EQ(s->RegenerationCooldownAfterHandWasUsed(), 0.75f);
    EXPECT_FLOAT_EQ(s->ParticleVelocityRequiredForDamage(), 3.5f);
    EXPECT_FLOAT_EQ(s->DesktopParticleVelocityRequiredForOrbital(), 2.5f);
    EXPECT_FLOAT_EQ(s->DesktopParticleVelocityRequiredForDamage(), 4.5f);
    EXPECT_FLOAT_EQ(s->OnCastingHandToParticleRadius(), 0.35f);
    EXPECT_FLOAT_EQ(s->CastCooldownAfterHandWasUsed(), 0.25f);
    EXPECT_FLOAT_EQ(s->PostCastParticleControlMultiplier(), 1.5f);
    EXPECT_EQ(s->ThrowCastVelocityMultiplier(), Range(0.8f, 1.6f));
    EXPECT_FLOAT_EQ(s->ThrowCastSpeedOffset(), 0.05f);
    EXPECT_EQ(s->CastParticlesAmountOnSingleThrow(), 120);
    EXPECT_FLOAT_EQ(s->HapticResponseFrequency(), 160.0f);
    // The curve is given as an object whose mode 1 means Curve. Its keys run from 0 to 1 and the
    // multiplier of 2 is applied on evaluation.
    EXPECT_EQ(s->ProjectileSpreadCurve().mode, Engine::ParticleSystemCurveMode::Curve);
    EXPECT_FLOAT_EQ(s->ProjectileSpreadCurve().Evaluate(0.5f), 1.0f) << "half way up the curve, times 2";
    EXPECT_EQ(s->SpreadCurveMultiplier(), Range(1.0f, 3.0f));
    EXPECT_EQ(s->ProjectileVelocity(), Range(2.0f, 9.0f));
    // A bare number is accepted for a curve field too and becomes a constant, so 0.6 comes back
    // whatever time is asked for.
    EXPECT_EQ(s->ProjectileOrbital().mode, Engine::ParticleSystemCurveMode::Constant);
    EXPECT_FLOAT_EQ(s->ProjectileOrbital().Evaluate(0.3f), 0.6f);
    EXPECT_FLOAT_EQ(s->ProjectileRadialOrbit(), -0.25f);
    // Components above 1 are kept as they are and not clamped, here green 2 and blue 4.
    EXPECT_TRUE(s->ParticleControlledColor().ExactlyEquals(Engine::Color(0, 2, 4, 1)));
    EXPECT_TRUE(s->ParticleDefaultColor().ExactlyEquals(Engine::Color(0.2f, 0.4f, 1.5f, 1)));
    EXPECT_TRUE(s->ParticleDamageColor().ExactlyEquals(Engine::Color(3, 0, 0, 0.5f)));
    // The registered template is wrapped in a Prefab of its own, so that the two sides can be
    // compared by the object they refer to.
    EXPECT_EQ(s->OptionalCastPrefabEffect().GameObject(), Verrin::Common::Prefab(AssetRegistry::Find<Engine::ObjectTemplate>("Burst")).GameObject());
    EXPECT_TRUE(static_cast<bool>(s->OptionalCastPrefabEffect()));
    EXPECT_EQ(s->MaxCastPerBooster(), 7);
    EXPECT_FLOAT_EQ(s->HandsSlowParticleSpeedLimitation(), 0.15f);
    // A nested object with its own field names, which carry no leading underscore.
    const WildWeaveNeutronOrbSettings& orb = s->EnergySphereSettings();
    EXPECT_FLOAT_EQ(orb.ChargeUpTime, 2.0f);
    EXPECT_FLOAT_EQ(orb.DechargeTime, 1.0f);
    EXPECT_FLOAT_EQ(orb.MinChargeToActivate, 0.9f);
    EXPECT_FLOAT_EQ(orb.MinChargeToExplode, 0.4f);
    EXPECT_FLOAT_EQ(orb.MinChargeToThrow, 0.3f);
    EXPECT_EQ(orb.MinParticleCount, 80);
    EXPECT_FLOAT_EQ(s->CastNoiseStrength(), 0.05f);
    // Compared by pointer: the field must refer to the registered object itself and not to a copy
    // of it.
    EXPECT_EQ(s->EffectGainedAudioAsset(), AssetRegistry::Find("Gained"));
    EXPECT_EQ(s->CastingAudioAsset(), AssetRegistry::Find("Cast"));
    EXPECT_EQ(s->ParticleHitAudioAsset(), AssetRegistry::Find("Hit")) << "stored as _particleImpactAudioAsset";
    EXPECT_EQ(s->ParticleDamageAudioAsset(), AssetRegistry::Find("Damage"));
    EXPECT_EQ(s->LoopingCastingAudioClip(), AssetRegistry::Find("Loop"));
}

// Loads twice under one log capture: first with a single orb field, then with references that are
// explicitly null. Neither may log anything.
TEST_F(WildWeaveSettingsTest, FieldsLeftOutKeepTheirDefaults) {
    LogCapture log;
    const WildWeaveSettings* s = LoadLook(R"("_energySphereSettings": {"ChargeUpTime": 3})");
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(log.Entries().empty());

    // Both cooldowns default to 1, while the other numbers checked here default to 0. A missing
    // field must therefore leave the member alone rather than reset it to zero.
    EXPECT_FLOAT_EQ(s->RegenerationCooldownAfterHandWasUsed(), 1.0f);
    EXPECT_FLOAT_EQ(s->CastCooldownAfterHandWasUsed(), 1.0f);
    EXPECT_FLOAT_EQ(s->PerParticleDamage(), 0.0f);
    EXPECT_EQ(s->CastParticlesAmountOnSingleThrow(), 0);
    EXPECT_EQ(s->HitLayerMask().value, 0);
    EXPECT_EQ(s->ParticleForceMultiplier(), Range());
    EXPECT_FALSE(static_cast<bool>(s->OptionalCastPrefabEffect()));
    EXPECT_EQ(s->CastingAudioAsset(), nullptr);
    EXPECT_EQ(s->LoopingCastingAudioClip(), nullptr);
    // The orb's own defaults under the one field given.
    const WildWeaveNeutronOrbSettings& orb = s->EnergySphereSettings();
    // Giving one orb field does not reset the others: ChargeUpTime becomes 3 and the remaining
    // five keep their own defaults.
    EXPECT_FLOAT_EQ(orb.ChargeUpTime, 3.0f);
    EXPECT_FLOAT_EQ(orb.DechargeTime, 0.5f);
    EXPECT_FLOAT_EQ(orb.MinChargeToActivate, 0.75f);
    EXPECT_FLOAT_EQ(orb.MinChargeToExplode, 0.25f);
    EXPECT_FLOAT_EQ(orb.MinChargeToThrow, 0.25f);
    EXPECT_EQ(orb.MinParticleCount, 50);

    // Null references are "none", not faults.
    AssetRegistry::Unregister("Look");
    // The first asset is unregistered but not destroyed, so the name now leads to the second one.
    const WildWeaveSettings* none =
        LoadLook(R"("_castingAudioAsset": null, "_optionalCastPrefabEffect": null, "_loopingCastingAudioClip": "")");
    ASSERT_NE(none, nullptr);
    // The capture has been open since the start of the test, so this covers both loads.
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(none->CastingAudioAsset(), nullptr);
}

// Each row sets one bad field. The test expects a single warning, an untouched default for that
// field and a good neighbour that is still read.
TEST_F(WildWeaveSettingsTest, ABadValueIsLoggedAgainstTheAssetAndTheFieldKeepsItsDefault) {
    using Check = bool (*)(const WildWeaveSettings&);
    // The message is only a part of the logged text, which also has to name the asset. The check
    // compares with == even for floats, because a default that was never overwritten is exact.
    struct Case {
        const char* field;
        const char* message;
        Check keptDefault;
    };
    // Some rows pass one test only to fail the next. 1e300 is a valid double but beyond the range
    // of a float, and 3000000000 is a whole number above the 32-bit limit of 2147483647. "Loop" is
    // a registered key, but it belongs to a clip and not to a sound asset. Ranges, colours and
    // curves are refused as a whole: {"min": 1} leaves both ends at their defaults, and curve mode
    // 7 also discards the constantMax of 2 beside it.
    const Case cases[] = {
        {R"("_castCooldownAfterHandWasUsed": -0.5)", "_castCooldownAfterHandWasUsed must be 0 or more",
         [](const WildWeaveSettings& s) { return s.CastCooldownAfterHandWasUsed() == 1.0f; }},
        {R"("_perParticleDamage": "lots")", "_perParticleDamage must be a number, not string",
         [](const WildWeaveSettings& s) { return s.PerParticleDamage() == 0.0f; }},
        {R"("_castClusterLifetime": 1e300)", "_castClusterLifetime must be a finite number",
         [](const WildWeaveSettings& s) { return s.CastClusterLifetime() == 0.0f; }},
        {R"("_castParticlesAmountOnSingleThrow": 2.5)", "_castParticlesAmountOnSingleThrow must be a whole number",
         [](const WildWeaveSettings& s) { return s.CastParticlesAmountOnSingleThrow() == 0; }},
        {R"("_simulatedParticlesMax": -1)", "_simulatedParticlesMax must be 0 or more",
         [](const WildWeaveSettings& s) { return s.SimulatedParticlesMax() == 0; }},
        {R"("_simulatedParticlesMax": 3000000000)", "_simulatedParticlesMax must fit a 32-bit whole number",
         [](const WildWeaveSettings& s) { return s.SimulatedParticlesMax() == 0; }},
        {R"("_hitLayerMask": "Default")", "_hitLayerMask must be a whole number, not string",
         [](const WildWeaveSettings& s) { return s.HitLayerMask().value == 0; }},
        {R"("_particleForceMultiplier": {"min": 1})", R"(_particleForceMultiplier must be an object with "min" and "max")",
         [](const WildWeaveSettings& s) { return s.ParticleForceMultiplier() == Range(); }},
        {R"("_particleDefaultColor": {"r": 1, "g": 1, "b": 1})", R"(_particleDefaultColor must be an object with "r")",
         [](const WildWeaveSettings& s) { return s.ParticleDefaultColor().ExactlyEquals(Engine::Color()); }},
        {R"("_projectileSpreadCurve": {"mode": 7, "constantMax": 2})", "_projectileSpreadCurve has the unknown curve mode 7",
         [](const WildWeaveSettings& s) { return s.ProjectileSpreadCurve().constantMax == 0.0f; }},
        {R"("_projectileOrbital": {"mode": 1, "curveMax": {"keys": "none"}})", R"(_projectileOrbital has a curve "curveMax")",
         [](const WildWeaveSettings& s) { return s.ProjectileOrbital().mode == Engine::ParticleSystemCurveMode::Constant; }},
        {R"("_castingAudioAsset": "Nowhere")", "_castingAudioAsset names no loaded sound asset ('Nowhere')",
         [](const WildWeaveSettings& s) { return s.CastingAudioAsset() == nullptr; }},
        {R"("_castingAudioAsset": "Loop")", "_castingAudioAsset names no loaded sound asset ('Loop')",
         [](const WildWeaveSettings& s) { return s.CastingAudioAsset() == nullptr; }},
        {R"("_loopingCastingAudioClip": "Cast")", "_loopingCastingAudioClip names no loaded audio clip ('Cast')",
         [](const WildWeaveSettings& s) { return s.LoopingCastingAudioClip() == nullptr; }},
        {R"("_optionalCastPrefabEffect": "Cast")", "_optionalCastPrefabEffect names no loaded object template ('Cast')",
         [](const WildWeaveSettings& s) { return !s.OptionalCastPrefabEffect(); }},
        {R"("_particleImpactAudioAsset": 5)", "_particleImpactAudioAsset must be an asset key or null, not number",
         [](const WildWeaveSettings& s) { return s.ParticleHitAudioAsset() == nullptr; }},
        {R"("_energySphereSettings": {"MinChargeToThrow": 1.5, "ChargeUpTime": 3})",
         "_energySphereSettings.MinChargeToThrow must lie within 0 and 1",
         [](const WildWeaveSettings& s) {
             // The orb is the exception to refusal as a whole, since its fields are judged one by
             // one: 1.5 is refused and leaves 0.25, while the ChargeUpTime of 3 in the same object
             // is kept.
             return s.EnergySphereSettings().MinChargeToThrow == 0.25f && s.EnergySphereSettings().ChargeUpTime == 3.0f;
         }},
        {R"("_energySphereSettings": [1])", "_energySphereSettings must be an object, not array",
         [](const WildWeaveSettings& s) { return s.EnergySphereSettings().MinParticleCount == 50; }},
        {R"("_castCoolDownAfterHandWasUsed": 2)", "it has no field '_castCoolDownAfterHandWasUsed'",
         [](const WildWeaveSettings& s) { return s.CastCooldownAfterHandWasUsed() == 1.0f; }},
        {R"("_energySphereSettings": {"ChargeTime": 2})", "it has no field '_energySphereSettings.ChargeTime'",
         [](const WildWeaveSettings& s) { return s.EnergySphereSettings().ChargeUpTime == 1.0f; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        // A new capture for each row, so that the count below does not include the warnings of
        // earlier rows.
        LogCapture log;
        // A good field beside the bad one is still read.
        const WildWeaveSettings* s = LoadLook(std::string(c.field) + R"(, "_maxCastPerBooster": 3)");
        // A failed ASSERT leaves the whole test, so the rows after it are not run. The trace names
        // the row that failed.
        ASSERT_NE(s, nullptr) << "a bad value never drops the asset";
        const auto entries = log.Entries();
        // Exactly one entry of any kind: the fault is not reported twice, and the good field next
        // to it causes no message.
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].type, LogType::Warning);
        EXPECT_NE(entries[0].message.find(c.message), std::string::npos) << entries[0].message;
        EXPECT_NE(entries[0].message.find("'Look'"), std::string::npos) << entries[0].message;
        EXPECT_EQ(entries[0].contextName, "Look");
        // All rows use the name "Look" and the earlier objects live until TearDown, so the
        // instance id is what ties the warning to this very asset.
        EXPECT_EQ(entries[0].contextInstanceId, s->GetInstanceID());
        EXPECT_TRUE(c.keptDefault(*s));
        EXPECT_EQ(s->MaxCastPerBooster(), 3);
        // Frees the name for the next row. The object itself stays in the list and is destroyed in
        // TearDown.
        AssetRegistry::Unregister("Look");
    }
}

// JSON has no way to write NaN or infinity, so the values are put into a json object in code and
// from_json is called directly, without the loader.
TEST_F(WildWeaveSettingsTest, NumbersThatJsonTextCannotHoldAreRefusedToo) {
    // A local object that is neither registered nor put in the fixture's lists, so it ends with
    // the test.
    WildWeaveSettings settings("Made in code");
    // The nested braces become a JSON object because each inner pair starts with a string. In the
    // range only "max" is bad.
    nlohmann::json fields = {{"_castClusterLifetime", std::numeric_limits<double>::quiet_NaN()},
                             {"_throwCastSpeedOffset", std::numeric_limits<double>::infinity()},
                             {"_particleForceMultiplier", {{"min", 0.0}, {"max", -std::numeric_limits<double>::infinity()}}}};
    LogCapture log;
    from_json(fields, settings);
    // One warning for each field, so the range counts once.
    EXPECT_EQ(log.Count(LogType::Warning), 3u);
    EXPECT_EQ(settings.CastClusterLifetime(), 0.0f);
    EXPECT_EQ(settings.ThrowCastSpeedOffset(), 0.0f);
    // The valid minimum of 0 does not save the range, which is refused as a whole.
    EXPECT_EQ(settings.ParticleForceMultiplier(), Range());
    // A bad field only warns, but a value that is not an object at all throws, so code that calls
    // from_json directly has to expect an exception.
    EXPECT_THROW(from_json(nlohmann::json::array(), settings), nlohmann::json::exception);
}

} // namespace
} // namespace WildWeave
