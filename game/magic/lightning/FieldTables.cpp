/*
 * Binds the stored field names of the lightning and its bolt to class members through two field
 * tables, registered together under one key. Some lightning fields pass through checking setters
 * and the rest go straight to the member, so where a field is bound decides whether a bad stored
 * value is refused.
 */
#include "game/magic/lightning/FieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "game/magic/lightning/WildWeaveLightning.h"
#include "game/magic/lightning/WildWeaveLightningBolt.h"
#include "packages/common/assets/PrefabCodec.h"
#include "packages/common/math/RangeCodec.h"

namespace WildWeave {

void RegisterLightningFieldTables() {
    // Both tables sit inside this one lambda under a single key, so the lightning and its bolt are
    // registered together.
    Engine::FieldTables::RegisterOnce("WildWeave.Lightning", [] {
        using L = WildWeaveLightning;
        // Charge, cooldown and particle count fields are written through their setters, so a
        // stored _minCharge of 1.5 throws instead of reaching the member. A new field with a range
        // needs the same getter and setter pair, since a plain member pointer skips the check.
        Engine::FieldTableBuilder<L>("WildWeave.WildWeaveLightning", "WildWeave")
            .Field("_LightningPrefab", &L::_LightningPrefab)
            .Field("_LightningHandsEffectPrefab", &L::_LightningHandsEffectPrefab)
            .Field("_lightIntensity", &L::_lightIntensity)
            .Field("_lightFlashSpeed", &L::_lightFlashSpeed)
            .Field("_emissionMagnitude", &L::_emissionMagnitude)
            .Field("_behaviorGraph", &L::_behaviorGraph)
            .Field("_behaviorGraphsToDisable", &L::_behaviorGraphsToDisable)
            .Field("_chargeDuration", [](const L& l) { return l._chargeDuration; }, &L::SetChargeDuration)
            .Field("_dischargeDuration", [](const L& l) { return l._dischargeDuration; }, &L::SetDischargeDuration)
            .Field("_minCharge", [](const L& l) { return l._minCharge; }, &L::SetMinCharge)
            .Field("_dischargePerThrow", [](const L& l) { return l._dischargePerThrow; }, &L::SetDischargePerThrow)
            .Field("_throwCooldown", [](const L& l) { return l._throwCooldown; }, &L::SetThrowCooldown)
            .Field("_minParticleCount", [](const L& l) { return l._minParticleCount; }, &L::SetMinParticleCount)
            .Field("_loopVolume", &L::_loopVolume)
            .Field("_lightningThrownAudios", &L::_lightningThrownAudios)
            .Field("_lightningThrownAudiosExtra", &L::_lightningThrownAudiosExtra)
            .Field("_electricLoop", &L::_electricLoop)
            .Field("_sfxMixerGroup", &L::_sfxMixerGroup)
            .CopyFromFields()
            .Register();
        using B = WildWeaveLightningBolt;
        // The bolt's fields are all bound as plain members, so no range is checked here.
        Engine::FieldTableBuilder<B>("WildWeave.WildWeaveLightningBolt", "WildWeave")
            .Field("_HitDamage", &B::_HitDamage)
            .Field("_distanceMultiplierRange", &B::_distanceMultiplierRange)
            .Field("_HitForce", &B::_HitForce)
            .Field("_hitBlossiPrefab", &B::_hitBlossiPrefab)
            .Field("_Light", &B::_Light)
            .Field("SettingsSO", &B::SettingsSO)
            .Field("_electricAudios", &B::_electricAudios)
            .Field("part", &B::part)
            .Field("lightStrength", &B::lightStrength)
            .Register();
    });
}

} // namespace WildWeave
