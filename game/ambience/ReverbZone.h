#pragma once
// A reverb zone of the place: the engine's reverb-zone component on the same object carries the
// settings and the radii in the editor. Each time this zone is enabled it reads them again and switches
// the engine component off, so that only ReverbZoneManager's blend reaches the mixer. Main thread only.
#include <cstdint>

#include "engine/audio/AudioReverbZone.h"
#include "engine/core/Handle.h"
#include "engine/scene/SceneComponent.h"
#include "packages/entities/core/Entity.h"

namespace WildWeave {

class ReverbZone : public Engine::SceneComponent {
public:
    struct ReverbZoneSettings {
        float Room = 0.0f;
        float RoomHF = 0.0f;
        float RoomLF = 0.0f;
        float DecayTime = 0.0f;
        float DecayHFRatio = 0.0f;
        float Reflections = 0.0f;
        float ReflectionsDelay = 0.0f;
        float Reverb = 0.0f;
        float ReverbDelay = 0.0f;
        float HFReference = 0.0f;
        float LFReference = 0.0f;
        float Diffusion = 0.0f;
        float Density = 0.0f;

        constexpr ReverbZoneSettings() noexcept = default;
        // The integer values as the engine's component gives them (millibels).
        constexpr ReverbZoneSettings(int32_t room, int32_t roomHF, int32_t roomLF, float decayTime, float decayHFRatio,
                                     int32_t reflections, float reflectionsDelay, int32_t reverb, float reverbDelay,
                                     float hfReference, float lfReference, float diffusion, float density) noexcept
            : Room(static_cast<float>(room)), RoomHF(static_cast<float>(roomHF)), RoomLF(static_cast<float>(roomLF)),
              DecayTime(decayTime), DecayHFRatio(decayHFRatio), Reflections(static_cast<float>(reflections)),
              ReflectionsDelay(reflectionsDelay), Reverb(static_cast<float>(reverb)), ReverbDelay(reverbDelay),
              HFReference(hfReference), LFReference(lfReference), Diffusion(diffusion), Density(density) {}
    };

    ReverbZoneSettings Settings;
    float InnerRadius = 0.0f;
    float OuterRadius = 0.0f;

    Verrin::Entities::Entity entity() const noexcept { return _entity; }

    // 1 within the inner radius; 0 beyond the outer one, or everywhere outside when both radii are equal;
    // linear between.
    static float Weight(float distance, float innerRadius, float outerRadius) noexcept;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    Engine::Handle<Engine::AudioReverbZone> _audioReverbZone;
    Verrin::Entities::Entity _entity;
};

} // namespace WildWeave
