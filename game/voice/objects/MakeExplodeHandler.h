#pragma once
// "Make it explode": the whole object the entity belongs to (its root) goes at once in a burst of
// particles at the root's position, spawned by the entity and lasting 4.5 s of real time; no sound.
// A root without a scene object is left alone. A transmutation; commands naming several objects play
// one after another. Main thread only.
#include "game/voice/ObjectCommandVoiceEvents.h"
#include "game/voice/handlers/BaseMagicVoiceEventHandlerMultiple.h"
#include "packages/common/assets/Prefab.h"

namespace Verrin::WildWeave::Voice {

class MakeExplodeHandler : public BaseMagicVoiceEventHandlerMultiple<MakeExplodeVoiceEvent> {
public:
    ::Verrin::Entities::Components::MagicImmunities MagicTypes() const override {
        return ::Verrin::Entities::Components::MagicImmunities::Transmutation;
    }

    // Editor data; may be empty (the object just goes).
    void SetReferences(::Verrin::Common::Prefab explosionParticlesPrefab) { _explosionParticlesPrefab = explosionParticlesPrefab; }

protected:
    void PlayEffect(MakeExplodeVoiceEvent voiceEvent, ::Verrin::Entities::Entity entity) override;

private:
    ::Verrin::Common::Prefab _explosionParticlesPrefab;
};

} // namespace Verrin::WildWeave::Voice
