/*
 * Gathers the reverb zones around the user's head into one weighted blend and writes it to the
 * mixer. Update asks BlendAt for the sums, which Blend::Add collects zone by zone, and divides
 * them by the total weight only when writing. _wasReverbActive carries over from frame to frame
 * whether there is still reverb to fade out.
 */
#include "game/ambience/ReverbZoneManager.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioMixer.h"
#include "engine/di/Injector.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/ambience/AmbienceComponents.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/components/EntityComponentsRegistry.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"
#include "packages/scene/user/IUserHead.h"

namespace WildWeave {

using Verrin::Entities::Entity;

void ReverbZoneManager::Blend::Add(const ReverbZone::ReverbZoneSettings& s, float weight) noexcept {
    TotalWeight += weight;
    MaxWeight = std::max(MaxWeight, weight);
    // The order must match ParameterNames, since Update pairs the two by index. RoomLF, the two
    // reference frequencies, Diffusion and Density are not blended.
    const float values[8] = {s.Room,        s.RoomHF,           s.DecayTime, s.DecayHFRatio,
                             s.Reflections, s.ReflectionsDelay, s.Reverb,    s.ReverbDelay};
    for (std::size_t i = 0; i < Sums.size(); ++i) Sums[i] += weight * values[i];
}

void ReverbZoneManager::InjectMembers(Engine::DI::Injector& in) { in(_userInfo); }

ReverbZoneManager::Blend ReverbZoneManager::BlendAt(Engine::Vector3 position) {
    Blend blend;
    for (Entity entity : Verrin::Entities::Components::EntityComponentsRegistry<ReverbZoneComponent>::GetEntities()) {
        ReverbZone* zone = nullptr;
        if (!entity.IsComponentEnabled<ReverbZoneComponent>()) continue;
        if (!Verrin::Entities::Components::TryGetVanticComponent(entity, zone)) continue;
        // Measured from the zone's own position, so the radii describe spheres around it.
        const float distance = Engine::Vector3::Distance(zone->transform().position(), position);
        const float weight = ReverbZone::Weight(distance, zone->InnerRadius, zone->OuterRadius);
        if (weight > 0.0f) blend.Add(zone->Settings, weight);
    }
    return blend;
}

void ReverbZoneManager::Update() {
    const Verrin::Scene::User::IUserHead* head = _userInfo == nullptr ? nullptr : _userInfo->Head();
    Engine::AudioMixerGroup* group = _masterAudioMixerGroup.Get();
    Engine::AudioMixer* mixer = group == nullptr ? nullptr : group->audioMixer();
    // Leaves _wasReverbActive as it is, so a fade that is due starts once head and mixer are back.
    if (head == nullptr || mixer == nullptr) return;

    const Blend blend = BlendAt(head->Transform().position());
    if (blend.TotalWeight > 0.0f) {
        // A fade still running would pull the wetness down under the values set here.
        if (_fadeOut.IsActive()) _fadeOut.Kill();
        // Weights 1 and 0.5 with Room -1000 and -4000 sum to -3000; divided by 1.5, that writes
        // -2000. The check on TotalWeight rules out a division by zero.
        for (std::size_t i = 0; i < ParameterNames.size(); ++i)
            mixer->SetFloat(ParameterNames[i], blend.Sums[i] / blend.TotalWeight);
        // Uses the largest weight, not the sum, so overlapping zones cannot push it above 0 dB. A
        // largest weight of 0.5 gives about -6 dB.
        mixer->SetFloat(WetnessName, 20.0f * std::log10(blend.MaxWeight));
        _wasReverbActive = true;
    } else if (_wasReverbActive) {
        // Only the wetness fades; the eight settings keep their last blend meanwhile. The tween is
        // kept so that a later frame can end it, and clearing the flag stops it from being started
        // again.
        _fadeOut = Engine::Tweens::MixerFloat(*mixer, WetnessName, SilentWetness, 1.0f);
        _wasReverbActive = false;
    }
}

} // namespace WildWeave
