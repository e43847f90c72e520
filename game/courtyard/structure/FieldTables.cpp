/*
 * Ties the names used in scene data to the members of four components, in one guarded pass; each
 * builder chain ends in Register, which enters that type's table.
 */
#include "game/courtyard/structure/FieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "game/courtyard/structure/ChildEntity.h"
#include "game/courtyard/structure/DisableBone.h"
#include "game/courtyard/structure/PerObjectSleepThreshold.h"
#include "game/courtyard/structure/Sword.h"

namespace WildWeave {

void RegisterCourtyardStructureFieldTables() {
    Engine::FieldTables::RegisterOnce("WildWeave.Courtyard.Structure", [] {
        // `_entity` has no entry, because it is wired from the object's proxy and not read from
        // data.
        Engine::FieldTableBuilder<ChildEntity>("WildWeave.ChildEntity", "WildWeave")
            .Field("_parentEntityObject", &ChildEntity::_parentEntityObject)
            .Register();
        Engine::FieldTableBuilder<DisableBone>("WildWeave.DisableBone", "WildWeave")
            .Field("_REF_Bone", &DisableBone::_REF_Bone)
            .Field("_DisableRotation", &DisableBone::_DisableRotation)
            .Field("_DisablePosition", &DisableBone::_DisablePosition)
            .Field("_isLocal", &DisableBone::_isLocal)
            .Register();
        using Sleep = PerObjectSleepThreshold;
        // Goes through getter and setter, since the value is private and a change after Start must
        // reach the bodies at once; a plain member entry would only store it.
        Engine::FieldTableBuilder<Sleep>("WildWeave.PerObjectSleepThreshold", "WildWeave")
            .Field("_sleepThresholdToSet", &Sleep::SleepThresholdToSet, &Sleep::SetSleepThresholdToSet)
            .Register();
        // The string is what stored data refers to, so a member can be renamed in C++ as long as
        // its string stays.
        Engine::FieldTableBuilder<Sword>("WildWeave.Sword", "WildWeave")
            .Field("_SwordBlade", &Sword::_SwordBlade)
            .Field("_Radius", &Sword::_Radius)
            .Field("_layerMask", &Sword::_layerMask)
            .Field("_ExplosionForce", &Sword::_ExplosionForce)
            .Field("_DamageMultiplier", &Sword::_DamageMultiplier)
            .Register();
    });
}

} // namespace WildWeave
