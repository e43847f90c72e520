#pragma once
// The rattle of a chain link: while the link's body moves at 0.1 m/s or more its audio source plays, at
// a volume of its speed (capped at 1); once it has been slower than that for a second the source stops.
// Main thread only.
#include "engine/audio/AudioSource.h"
#include "engine/core/Handle.h"
#include "engine/physics/ArticulationBody.h"
#include "packages/common/wiring/WiredComponent.h"

namespace WildWeave {

class ChainSounds final : public Verrin::Common::WiredComponent<ChainSounds> {
public:
    static constexpr auto Wiring() {
        using namespace Verrin::Common;
        return WireFields(GetComponentAttribute(&ChainSounds::_articulationBody), GetComponentAttribute(&ChainSounds::_audioSource));
    }

    ChainSounds();

    // Seconds since the link last moved.
    float Timer() const noexcept { return _timer; }

protected:
    void Update() override;

private:
    Engine::Handle<Engine::ArticulationBody> _articulationBody;
    Engine::Handle<Engine::AudioSource> _audioSource;
    float _timer = 0.0f;
};

} // namespace WildWeave
