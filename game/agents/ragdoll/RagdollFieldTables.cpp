/*
 * Describes the ragdoll components to the field-table registry, tying the names used in stored
 * data to C++ members. A single lambda, registered under one key, builds a table per type: a
 * builder names the type, chains its fields and methods, and finishes with Register. The two
 * telekinesis structs come before the component that embeds them.
 */
#include "game/agents/ragdoll/RagdollFieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "packages/common/math/RangeCodec.h"
#include "game/agents/ragdoll/AddTelekinesisComponentsToChildren.h"
#include "game/agents/ragdoll/DeathHooks.h"
#include "game/agents/ragdoll/MakeRagdoll.h"

namespace Verrin::WildWeave::Agents {

void RegisterRagdollFieldTables() {
    Engine::FieldTables::RegisterOnce("Verrin.WildWeave.Agents.Ragdoll", [] {
        using Engine::FieldTableBuilder;
        using A = MakeRagdollArticulation;
        // The strings are the names on the data side, so renaming a member must not change its
        // string without a FormerName. Runtime state such as _hasRagdolled has no entry.
        FieldTableBuilder<A>("Verrin.WildWeave.Agents.MakeRagdollArticulation", "Verrin.WildWeave")
            .Field("_deathAudio", &A::_deathAudio)
            .Field("_bodyParts", &A::_bodyParts)
            .Field("_ragdollDelay", &A::_ragdollDelay)
            .Field("_velocityMultiplier", &A::_velocityMultiplier)
            .Field("_randomFinalRotation", &A::_randomFinalRotation)
            .Method("Ragdoll", &A::Ragdoll)
            .Register();
        using D = MakeRagdollDrone;
        // The same five fields appear in MakeRagdollDrone::CopyFields; a new editor field belongs
        // in both places.
        FieldTableBuilder<D>("Verrin.WildWeave.Agents.MakeRagdollDrone", "Verrin.WildWeave")
            .Field("_brokenBodyParts", &D::_brokenBodyParts)
            .Field("_makePhysical", &D::_makePhysical)
            .Field("_disable", &D::_disable)
            .Field("_topPart", &D::_topPart)
            .Field("_mainRigidbody", &D::_mainRigidbody)
            .Method("Ragdoll", &D::Ragdoll)
            .Register();
        using R = MakeRagdollRigidbody;
        FieldTableBuilder<R>("Verrin.WildWeave.Agents.MakeRagdollRigidbody", "Verrin.WildWeave")
            .Field("_bodyParts", &R::_bodyParts)
            .Method("Ragdoll", &R::Ragdoll)
            .Register();
        // The data name is Event while the member is _storedEvent. The code-side list _event is
        // not in the table.
        FieldTableBuilder<OnDamaged>("Verrin.WildWeave.Agents.OnDamaged", "Verrin.WildWeave")
            .Field("Event", &OnDamaged::_storedEvent)
            .Register();
        FieldTableBuilder<OnDeath>("Verrin.WildWeave.Agents.OnDeath", "Verrin.WildWeave")
            .Field("Event", &OnDeath::_storedEvent)
            .Field("LateEvent", &OnDeath::_storedLateEvent)
            .Register();

        using Duration = ::WildWeave::TelekinesisHoverDurationComponent;
        // This struct is not specific to ragdolls and may already have a table, so it is
        // registered only when Find returns none.
        if (Engine::FieldTables::Find<Duration>() == nullptr)
            FieldTableBuilder<Duration>("WildWeave.TelekinesisHoverDurationComponent", "WildWeave")
                .Field("DischargeDuration", &Duration::DischargeDuration)
                .Field("ChargeDuration", &Duration::ChargeDuration)
                .Field("AllowCharging", &Duration::AllowCharging)
                .Field("DisableAfterRelease", &Duration::DisableAfterRelease)
                .Register();
        using Settings = ::WildWeave::TelekinesisSettingsComponent;
        // Checked separately from the duration struct, since either table may exist without the
        // other.
        if (Engine::FieldTables::Find<Settings>() == nullptr)
            FieldTableBuilder<Settings>("WildWeave.TelekinesisSettingsComponent", "WildWeave")
                .Field("ForceMultiplier", &Settings::ForceMultiplier)
                .Field("ShouldDisableGravity", &Settings::ShouldDisableGravity)
                .Register();
        using T = AddTelekinesisComponentsToChildren;
        // FormerName applies to the field just before it, so data that says _component is read
        // into _durationComponent. Moved one field down, it would attach to _settingsComponent
        // instead. The struct codecs handle each component as a nested value with the fields
        // listed above.
        FieldTableBuilder<T>("Verrin.WildWeave.Agents.AddTelekinesisComponentsToChildren", "Verrin.WildWeave")
            .Field("_durationComponent", &T::_durationComponent, Engine::Codecs::Struct<Duration>())
            .FormerName("_component")
            .Field("_settingsComponent", &T::_settingsComponent, Engine::Codecs::Struct<Settings>())
            .Field("_replaceIfAlreadyAdded", &T::_replaceIfAlreadyAdded)
            .Register();
    });
}

} // namespace Verrin::WildWeave::Agents
