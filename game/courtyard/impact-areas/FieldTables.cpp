/*
 * Lists, under fixed string names, the members of the two components that belong to their stored
 * data.
 */
#include "game/courtyard/impact-areas/FieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "packages/common/assets/PrefabCodec.h"
#include "game/courtyard/impact-areas/DamageForceInTrigger.h"
#include "game/courtyard/impact-areas/EffectOnImpactArea.h"

namespace WildWeave {

void RegisterImpactAreaFieldTables() {
    Engine::FieldTables::RegisterOnce("WildWeave.Courtyard.ImpactAreas", [] {
        // _entity and _renderer are absent because Wiring() fills them. The strings are
        // independent of the member names, so renaming a member must leave its string as it is.
        Engine::FieldTableBuilder<EffectOnImpactArea>("WildWeave.EffectOnImpactArea", "WildWeave")
            .Field("_impactPrefab", &EffectOnImpactArea::_impactPrefab)
            .Field("_impactAudio", &EffectOnImpactArea::_impactAudio)
            .Field("_soundObject", &EffectOnImpactArea::_soundObject)
            .Field("_layersNotToTrigger", &EffectOnImpactArea::_layersNotToTrigger)
            .Register();
        // The two timers and the computed strength and damage are left out; they start from their
        // initializers.
        Engine::FieldTableBuilder<DamageForceInTrigger>("WildWeave.DamageForceInTrigger", "WildWeave")
            .Field("_lifeTimeCurve", &DamageForceInTrigger::_lifeTimeCurve)
            .Field("_lifeTimeDuration", &DamageForceInTrigger::_lifeTimeDuration)
            .Field("_frequencyPerSecond", &DamageForceInTrigger::_frequencyPerSecond)
            .Field("_forceStrength", &DamageForceInTrigger::_forceStrength)
            .Field("_damageAmount", &DamageForceInTrigger::_damageAmount)
            .Register();
    });
}

} // namespace WildWeave
