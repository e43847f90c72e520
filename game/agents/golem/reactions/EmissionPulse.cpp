/*
 * Changes a shared material's emission colour, either as a there-and-back tween or at once. Both
 * routes scale the start colour kept by the component and not the material's current colour, so
 * repeated or interrupted pulses cannot build up a drift.
 */
#include "game/agents/golem/reactions/EmissionPulse.h"

#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/tween/Tweens.h"

namespace Verrin::WildWeave::Agents::Golem {

namespace {
const Engine::ShaderPropertyId& EmissionColor() {
    static const Engine::ShaderPropertyId id("_EmissionColor");
    return id;
}
} // namespace

void PulseEmission(::WildWeave::CombineMaterialsToSingleInstance* materials, float factor, float toDuration, float backDuration) {
    Engine::Material* material = materials == nullptr ? nullptr : materials->GetSharedMaterial();
    if (material == nullptr) return;
    const Engine::Color start = materials->GetEmissionStartColor();
    // Runs before the new tweens are made, because the kill goes by material and would otherwise
    // take them too.
    Engine::TweenManager::Kill(material);
    Engine::Sequence pulse = Engine::Tweens::CreateSequence();
    pulse.Append(Engine::Tweens::MaterialColor(*material, start * factor, EmissionColor(), toDuration));
    // Appended, so it begins when the first tween ends: durations of 0.5 and 0.5 give a 1 s pulse.
    pulse.Append(Engine::Tweens::MaterialColor(*material, start, EmissionColor(), backDuration));
    // Keyed by the material too, so the next pulse's Kill stops this one.
    pulse.SetTarget(material);
}

void SetEmission(::WildWeave::CombineMaterialsToSingleInstance* materials, float factor) {
    Engine::Material* material = materials == nullptr ? nullptr : materials->GetSharedMaterial();
    if (material == nullptr) return;
    Engine::TweenManager::Kill(material);
    material->SetColor(EmissionColor(), materials->GetEmissionStartColor() * factor);
}

} // namespace Verrin::WildWeave::Agents::Golem
