/*
 * Ties the stored names of the magic effect handlers' settings to code that reads and writes them.
 * Each table pairs a name with a getter lambda and a setter: reading takes the private member
 * directly, while writing goes through the public setter and so through its checks. Only editor
 * data is listed; running state such as tracked entities, particles and timers is left out and
 * starts from the members' initial values.
 */
#include "game/magic/effects/FieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "game/magic/effects/ButterflyEffectHandler.h"
#include "game/magic/effects/FreezeEffectHandler.h"
#include "game/magic/effects/InflatedEffectHandler.h"
#include "game/magic/effects/LightningEffectHandler.h"
#include "game/magic/effects/MadnessEffectHandler.h"
#include "game/magic/effects/MagicEffectManager.h"
#include "packages/common/assets/PrefabCodec.h"
#include "packages/common/math/RangeCodec.h"

namespace WildWeave {

void RegisterMagicEffectsFieldTables() {
    // The key stands for the whole block, so a repeated call under it registers nothing twice. A
    // handler added later belongs inside this lambda; under the same key in another call it would
    // be skipped.
    Engine::FieldTables::RegisterOnce("WildWeave.MagicEffects", [] {
        using Engine::FieldTableBuilder;
        // The manager has no stored fields, but it still gets a table, which makes its type name
        // known.
        FieldTableBuilder<MagicEffectManager>("WildWeave.MagicEffectManager", "WildWeave").Register();

        using B = ButterflyEffectHandler;
        // The lambdas may read private members because the handler and its base both name the
        // enclosing function as a friend. The same lambdas in a separate helper function would not
        // compile.
        FieldTableBuilder<B>("WildWeave.ButterflyEffectHandler", "WildWeave")
            .Field("_wildWeaveSettings", [](const B& h) { return h._wildWeaveSettings.Get(); }, &B::SetWildWeaveSettings)
            .Field("_butterflyEffect", [](const B& h) { return h._butterflyEffect; }, &B::SetButterflyEffect)
            .Register();

        using F = FreezeEffectHandler;
        // The names are plain strings, separate from the C++ identifiers: renaming a member leaves
        // its stored name as it was, while changing the string changes the name that files are
        // matched by.
        FieldTableBuilder<F>("WildWeave.FreezeEffectHandler", "WildWeave")
            .Field("_wildWeaveSettings", [](const F& h) { return h._wildWeaveSettings.Get(); }, &F::SetWildWeaveSettings)
            .Field("_emissiveParticles", [](const F& h) { return h._emissiveParticles; }, &F::SetEmissiveParticles)
            .Field("_highlightStrength", [](const F& h) { return h._highlightStrength; }, &F::SetHighlightStrength)
            .Field("_effectAudio", [](const F& h) { return h._effectAudio.Get(); }, &F::SetEffectAudio)
            .Register();

        using I = InflatedEffectHandler;
        // Assets held by a handle are read with Get(), which gives the plain pointer type that the
        // setter takes; the particle template is passed by value instead.
        FieldTableBuilder<I>("WildWeave.InflatedEffectHandler", "WildWeave")
            .Field("_wildWeaveSettings", [](const I& h) { return h._wildWeaveSettings.Get(); }, &I::SetWildWeaveSettings)
            .Field("_upwardsForce", [](const I& h) { return h._upwardsForce; }, &I::SetUpwardsForce)
            .Field("_effectAudio", [](const I& h) { return h._effectAudio.Get(); }, &I::SetEffectAudio)
            .Field("_emissiveParticles", [](const I& h) { return h._emissiveParticles; }, &I::SetEmissiveParticles)
            .Register();

        // The particle handlers' own settings; the setters refuse values out of their ranges.
        using L = LightningEffectHandler;
        // Apart from the booster settings, these members are shared with the madness handler
        // through ParticleEffectHandler, yet each handler type needs a full table of its own.
        FieldTableBuilder<L>("WildWeave.LightningEffectHandler", "WildWeave")
            .Field("_wildWeaveSettings", [](const L& h) { return h._wildWeaveSettings.Get(); }, &L::SetWildWeaveSettings)
            .Field("_emissiveParticles", [](const L& h) { return h._emissiveParticles; }, &L::SetEmissiveParticles)
            .Field("_forceStrength", [](const L& h) { return h._forceStrength; }, &L::SetForceStrength)
            .Field("_timeRange", [](const L& h) { return h._timeRange; }, &L::SetTimeRange)
            .Field("_effectDuration", [](const L& h) { return h._effectDuration; }, &L::SetEffectDuration)
            .Field("_damageAmount", [](const L& h) { return h._damageAmount; }, &L::SetDamageAmount)
            .Register();

        using M = MadnessEffectHandler;
        // The same six fields as for lightning, followed by the two that only madness has. The
        // madness time is not among them, so a loaded handler starts with it at 0.
        FieldTableBuilder<M>("WildWeave.MadnessEffectHandler", "WildWeave")
            .Field("_wildWeaveSettings", [](const M& h) { return h._wildWeaveSettings.Get(); }, &M::SetWildWeaveSettings)
            .Field("_emissiveParticles", [](const M& h) { return h._emissiveParticles; }, &M::SetEmissiveParticles)
            .Field("_forceStrength", [](const M& h) { return h._forceStrength; }, &M::SetForceStrength)
            .Field("_timeRange", [](const M& h) { return h._timeRange; }, &M::SetTimeRange)
            .Field("_effectDuration", [](const M& h) { return h._effectDuration; }, &M::SetEffectDuration)
            .Field("_damageAmount", [](const M& h) { return h._damageAmount; }, &M::SetDamageAmount)
            .Field("_effectAudio", [](const M& h) { return h._effectAudio.Get(); }, &M::SetEffectAudio)
            .Field("_forceCurve", [](const M& h) { return h._forceCurve; }, &M::SetForceCurve)
            .Register();
    });
}

} // namespace WildWeave
