#pragma once
// "Make it disappear": the whole object the entity belongs to (its root) goes at once, with a sound
// (half volume, pitch 0.7 to 1.3) and a burst of particles that lasts 4.5 s of real time, both at
// the root's position and spawned by the entity. A root without a scene object is left alone. A
// transmutation; commands naming several objects play one after another. Main thread only.
#include "engine/core/Handle.h"
#include "game/voice/ObjectCommandVoiceEvents.h"
#include "game/voice/handlers/BaseMagicVoiceEventHandlerMultiple.h"
#include "packages/audio/AudioAsset.h"
#include "packages/common/assets/Prefab.h"

namespace Verrin::WildWeave::Voice {

class MakeDisappearHandler : public BaseMagicVoiceEventHandlerMultiple<MakeDisappearVoiceEvent> {
public:
    static constexpr float ParticlesLifetime = 4.5f;

    ::Verrin::Entities::Components::MagicImmunities MagicTypes() const override {
        return ::Verrin::Entities::Components::MagicImmunities::Transmutation;
    }

    // Editor data; either may be empty (nothing of it plays).
    void SetReferences(::Verrin::Common::Prefab explosionParticlesPrefab, ::Verrin::Audio::AudioAsset* sfx) {
        _explosionParticlesPrefab = explosionParticlesPrefab;
        _sfx = sfx;
    }

protected:
    void PlayEffect(MakeDisappearVoiceEvent voiceEvent, ::Verrin::Entities::Entity entity) override;

private:
    ::Verrin::Common::Prefab _explosionParticlesPrefab;
    Engine::Handle<::Verrin::Audio::AudioAsset> _sfx;
};

// The particles of a vanishing object: spawned at `position` looking up, spawned by `source`,
// destroyed `lifetime` seconds of real time later. Nothing without a template.
void SpawnVanishingParticles(const ::Verrin::Common::Prefab& particles, Engine::Vector3 position,
                             ::Verrin::Entities::Entity source, float lifetime);

} // namespace Verrin::WildWeave::Voice
