/*
 * Builds the tables that tie each stored field name of the shadow components to a getter and a
 * setter, so that data kept under those names can be read from and written to the live objects.
 * One function registers all the tables in a single callback, with one builder chain per component
 * type. Some fields go through the component's own accessors, others straight into the struct that
 * settings() returns. The quoted type and field names are the link to the stored data, so a C++
 * member can be renamed while its string has to stay.
 */
#include "game/realtime-lights/FieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "game/realtime-lights/CapsuleShadowSceneSettings.h"
#include "game/realtime-lights/CapsuleShapeShadowCaster.h"
#include "game/realtime-lights/CollidersShadowCaster.h"
#include "game/realtime-lights/DesktopGrabDropShadow.h"
#include "game/realtime-lights/TriggerReceiveGrabDropShadow.h"
#include "packages/common/math/RangeCodec.h"
#include "packages/modifiable/OverridePropertyCodec.h"

namespace Verrin::Rendering {

void RegisterRealtimeLightsFieldTables() {
    // The five tables share this one key, so they are registered together and a type added here
    // needs no key of its own. The key names the group and is not the name of a type.
    Engine::FieldTables::RegisterOnce("Verrin.Rendering.CapsuleShadows", [] {
        using Engine::FieldTableBuilder;
        using Cone = Common::OverrideProperty<float>;
        // The axis is matched by its name, X, Y or Z, through the enum codec. The cone angle
        // travels as a whole OverrideProperty, the angle together with its override flag, and the
        // lambdas pass it by value in the type its codec is made for. Reset is entered as a
        // method, not as a field.
        FieldTableBuilder<CapsuleShapeShadowCaster>("Verrin.WildWeave.CapsuleShapeShadowCaster", "WildWeave")
            .Field("_center", &CapsuleShapeShadowCaster::Center, &CapsuleShapeShadowCaster::SetCenter)
            .Field("_radius", &CapsuleShapeShadowCaster::Radius, &CapsuleShapeShadowCaster::SetRadius)
            .Field("_heightAxis", &CapsuleShapeShadowCaster::HeightAxis, &CapsuleShapeShadowCaster::SetHeightAxis,
                   Engine::Codecs::Enum<Common::Axis>({{"X", Common::Axis::X}, {"Y", Common::Axis::Y}, {"Z", Common::Axis::Z}}))
            .Field("_height", &CapsuleShapeShadowCaster::Height, &CapsuleShapeShadowCaster::SetHeight)
            .Field("_coneAngle", [](const CapsuleShapeShadowCaster& c) { return c.ConeAngle(); },
                   [](CapsuleShapeShadowCaster& c, Cone v) { c.SetConeAngle(v); }, Common::OverridePropertyCodec<float>())
            .Method("Reset", &CapsuleShapeShadowCaster::Reset)
            .Register();
        // Only the cone angle is stored: the capsules are measured from the colliders when the
        // component is enabled, so they have no place in the data.
        FieldTableBuilder<CollidersShadowCaster>("Verrin.WildWeave.CollidersShadowCaster", "WildWeave")
            .Field("_coneAngle", [](const CollidersShadowCaster& c) { return c.ConeAngle(); },
                   [](CollidersShadowCaster& c, Cone v) { c.SetConeAngle(v); }, Common::OverridePropertyCodec<float>())
            .Register();
        using Drop = DesktopGrabDropShadow;
        // These lambdas write single members of the struct behind settings(), so no setter of the
        // component runs on the way. The layer mask is wrapped in Engine::LayerMask on reading and
        // unwrapped through .value on writing. The cone angle here is a plain float without an
        // override flag, unlike in the casters above.
        FieldTableBuilder<Drop>("Verrin.WildWeave.DesktopGrabDropShadow", "WildWeave")
            .Field("_minDistance", [](const Drop& d) { return d.settings().minDistance; }, [](Drop& d, float v) { d.settings().minDistance = v; })
            .Field("_maxDistance", [](const Drop& d) { return d.settings().maxDistance; }, [](Drop& d, float v) { d.settings().maxDistance = v; })
            .Field("_radiusRange", [](const Drop& d) { return d.settings().radiusRange; },
                   [](Drop& d, Common::Range v) { d.settings().radiusRange = v; })
            .Field("_radiusMultiplier", [](const Drop& d) { return d.settings().radiusMultiplier; },
                   [](Drop& d, float v) { d.settings().radiusMultiplier = v; })
            .Field("_coneAngleOverride", [](const Drop& d) { return d.settings().coneAngleOverride; },
                   [](Drop& d, float v) { d.settings().coneAngleOverride = v; })
            .Field("_raycastLayerMask", [](const Drop& d) { return Engine::LayerMask(d.settings().raycastLayerMask); },
                   [](Drop& d, Engine::LayerMask v) { d.settings().raycastLayerMask = v.value; })
            .Field("_heightOffset", [](const Drop& d) { return d.settings().heightOffset; }, [](Drop& d, float v) { d.settings().heightOffset = v; })
            .Field("_heightRadiusOffset", [](const Drop& d) { return d.settings().heightRadiusOffset; },
                   [](Drop& d, float v) { d.settings().heightRadiusOffset = v; })
            .Field("_shadowHeight", [](const Drop& d) { return d.settings().shadowHeight; }, [](Drop& d, float v) { d.settings().shadowHeight = v; })
            .Field("_fadeInDuration", [](const Drop& d) { return d.settings().fadeInDuration; },
                   [](Drop& d, float v) { d.settings().fadeInDuration = v; })
            .Field("_fadeOutDuration", [](const Drop& d) { return d.settings().fadeOutDuration; },
                   [](Drop& d, float v) { d.settings().fadeOutDuration = v; })
            .Field("_heightSmoothTime", [](const Drop& d) { return d.settings().heightSmoothTime; },
                   [](Drop& d, float v) { d.settings().heightSmoothTime = v; })
            .Register();
        // A marker without fields: its presence on an object is all it says, so its table holds
        // the type name alone.
        FieldTableBuilder<TriggerReceiveGrabDropShadow>("Verrin.WildWeave.TriggerReceiveGrabDropShadow", "WildWeave").Register();
        using Settings = CapsuleShadowSceneSettings;
        // The cone angle is again a plain float; it becomes the manager's default cone, the one
        // given to casters that do not override theirs.
        FieldTableBuilder<Settings>("Verrin.WildWeave.CapsuleShadowSceneSettings", "WildWeave")
            .Field("_coneAngleOverride", &Settings::ConeAngleOverride, &Settings::SetConeAngleOverride)
            .Field("_minOcclusion", &Settings::MinOcclusion, &Settings::SetMinOcclusion)
            .Field("_contactShadowDistance", &Settings::ContactShadowDistance, &Settings::SetContactShadowDistance)
            .Field("_contactShadowPower", &Settings::ContactShadowPower, &Settings::SetContactShadowPower)
            .Field("_contactShadowBias", &Settings::ContactShadowBias, &Settings::SetContactShadowBias)
            .Register();
    });
}

} // namespace Verrin::Rendering
