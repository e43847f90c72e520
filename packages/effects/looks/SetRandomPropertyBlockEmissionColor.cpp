/*
 * Picks one random emission colour on waking, hands it to the PropertyBlockSetter on the same
 * object and, when the object has an entity with labels, adds colour specifiers for it. This Awake
 * has to run before the setter's, which applies its colours once; nothing here calls
 * SetProperties.
 */
#include "packages/effects/looks/SetRandomPropertyBlockEmissionColor.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/SceneObject.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/voice/Labels.h"
#include "packages/voice/LabelsComponent.h"

namespace Verrin::Effects {

void SetRandomPropertyBlockEmissionColor::Awake() {
    _propertyBlockSetter = sceneObject().GetComponent<PropertyBlockSetter>();
    const Engine::Color color =
        Engine::Random::ColorHSV(hueMin, hueMax, saturationMin, saturationMax, valueMin, valueMax);
    const Engine::Color emission = color * Engine::Random::Range(intensity.min, intensity.max);
    if (PropertyBlockSetter* setter = _propertyBlockSetter.Get()) setter->_EmissionColorToSet = emission;
    else Engine::Log::Error("SetRandomPropertyBlockEmissionColor needs a PropertyBlockSetter on its object.", this);

    Entities::Entity entity;
    // Without an entity the emission colour stands and the labels are skipped.
    if (!Entities::TryGetEntity(sceneObject(), entity)) return;
    bool exists = false;
    Voice::LabelsComponent& labels = entity.TryGetByRef<Voice::LabelsComponent>(exists, true);
    if (exists) Voice::AddColorSpecifiers(labels, emission);
}

} // namespace Verrin::Effects
