/*
 * Ties names to members of the courtyard's force components so that they can be reached by name.
 * One function has the courtyard and body tables registered, then adds its own set once under a
 * fixed key. Within that set, a settings struct defined beside its component is registered before
 * the component that holds it. The names are strings separate from the members, so renaming a
 * member leaves its field name as it was.
 */
#include "game/courtyard/forces/FieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "game/agents/body/BodyFieldTables.h"
#include "game/courtyard/FieldTables.h"
#include "game/courtyard/forces/ArticulationButtonConstantForce.h"
#include "game/courtyard/forces/ArticulationConstantTorque.h"
#include "game/courtyard/forces/ArticulationNoise.h"
#include "game/courtyard/forces/ConstantForceNoise.h"
#include "game/courtyard/forces/Hover.h"
#include "game/courtyard/forces/NoiseController.h"
#include "packages/common/math/RangeCodec.h"

namespace WildWeave {

void RegisterCourtyardForcesFieldTables() {
    // These two calls sit outside the guard below and run every time, ahead of the tables that use
    // the body movers' noise settings.
    RegisterCourtyardFieldTables();
    Verrin::WildWeave::Agents::RegisterBodyFieldTables();
    Engine::FieldTables::RegisterOnce("WildWeave.Courtyard.Forces", [] {
        using Engine::FieldTableBuilder;
        using Torque = ArticulationConstantTorque;
        // _torque is private, so it is bound through its getter and setter, while _isLocal is
        // bound directly.
        FieldTableBuilder<Torque>("WildWeave.ArticulationConstantTorque", "WildWeave")
            .Field("_isLocal", &Torque::_isLocal)
            .Field("_torque", &Torque::Torque, &Torque::SetTorque)
            .Register();
        using Button = ArticulationButtonConstantForce;
        FieldTableBuilder<Button>("WildWeave.ArticulationButtonConstantForce", "WildWeave")
            .Field("_isLocal", &Button::IsLocal, &Button::SetIsLocal)
            .Field("_force", &Button::Force, &Button::SetForce)
            .Field("ForceMultiplier", &Button::ForceMultiplier, &Button::SetForceMultiplier)
            .Register();

        using Settings = ArticulationNoise::PerlinNoiseSettings;
        // The three axis fields of ArticulationNoise go through a struct codec for this type, so a
        // new settings member needs its entry here and not in the component's table.
        FieldTableBuilder<Settings>("WildWeave.ArticulationNoise.PerlinNoiseSettings", "WildWeave")
            .Field("PerlinTimeSettings", &Settings::PerlinTimeSettings)
            .Field("Multiplier", &Settings::Multiplier)
            .Register();
        FieldTableBuilder<ArticulationNoise>("WildWeave.ArticulationNoise", "WildWeave")
            .Field("_xSettings", &ArticulationNoise::_xSettings, Engine::Codecs::Struct<Settings>())
            .Field("_ySettings", &ArticulationNoise::_ySettings, Engine::Codecs::Struct<Settings>())
            .Field("_zSettings", &ArticulationNoise::_zSettings, Engine::Codecs::Struct<Settings>())
            .Field("_timeMultiplier", &ArticulationNoise::_timeMultiplier)
            .Method("ChangeMultiplier", &ArticulationNoise::ChangeMultiplier)
            .Method("ChangeTimeMultiplier", &ArticulationNoise::ChangeTimeMultiplier)
            .Register();

        using Noise = Verrin::WildWeave::Agents::PerlinNoiseSettings;
        // GlobalMultiplier, the axis settings and _cullIfOutOfView are inherited members.
        // _defaultForce has only a setter here: its getter returns an optional, while the setter
        // takes a plain vector. A value set through the table counts as a preset, so the component
        // keeps it instead of reading the constant force.
        FieldTableBuilder<ConstantForceNoise>("WildWeave.ConstantForceNoise", "WildWeave")
            .Field("GlobalMultiplier", &ConstantForceNoise::GlobalMultiplier)
            .Field("_xSettings", &ConstantForceNoise::_xSettings, Engine::Codecs::Struct<Noise>())
            .Field("_ySettings", &ConstantForceNoise::_ySettings, Engine::Codecs::Struct<Noise>())
            .Field("_zSettings", &ConstantForceNoise::_zSettings, Engine::Codecs::Struct<Noise>())
            .Field("_cullIfOutOfView", &ConstantForceNoise::_cullIfOutOfView)
            .Field("_useRelativeForce", &ConstantForceNoise::_useRelativeForce)
            .SetOnly<Engine::Vector3>("_defaultForce", &ConstantForceNoise::SetDefaultForce)
            .Register();

        // _RandomTiming has no entry because NoiseController draws it anew in Start; the start
        // angles and noise are likewise taken at run time.
        FieldTableBuilder<NoiseSegment>("WildWeave.NoiseSegment", "WildWeave")
            .Field("_Segment", &NoiseSegment::_Segment)
            .Field("_Enabled", &NoiseSegment::_Enabled)
            .Field("_Speed", &NoiseSegment::_Speed)
            .Field("_Scale", &NoiseSegment::_Scale)
            .Register();
        FieldTableBuilder<NoiseController>("WildWeave.NoiseController", "WildWeave")
            .Field("_Segments", &NoiseController::_Segments, Engine::Codecs::List(Engine::Codecs::Struct<NoiseSegment>()))
            .Register();

        // A value given to IsHovering before the component wakes does not last, since Awake
        // overwrites it with _playOnAwake.
        FieldTableBuilder<Hover>("WildWeave.Hover", "WildWeave")
            .Field("IsHovering", &Hover::IsHovering)
            .Field("_hoverTransform", &Hover::_hoverTransform)
            .Field("_playOnAwake", &Hover::_playOnAwake)
            .Field("_centerPosition", &Hover::_centerPosition)
            .Field("_sinDistance", &Hover::_sinDistance)
            .Field("_sinSpeed", &Hover::_sinSpeed)
            .Field("_lerpSpeed", &Hover::_lerpSpeed)
            .Field("_rotationAngle", &Hover::_rotationAngle)
            .Field("_rotationSpeed", &Hover::_rotationSpeed)
            .Register();
    });
}

} // namespace WildWeave
