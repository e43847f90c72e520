#pragma once
// Eases its audio source's volume towards a point of a range picked by how fast a transform turns.
#include "packages/audio/TorqueBasedAudio.h"

namespace Verrin::Audio {

class TorqueBasedVolume : public TorqueBasedAudio {
public:
    Common::Range _volumeMinMax{0.0f, 1.0f}; // limits 0 to 1

protected:
    Common::Range OutputRange() const override { return _volumeMinMax; }
    float Read(const Engine::AudioSource& source) const override { return source.volume(); }
    void Write(Engine::AudioSource& source, float value) const override { source.SetVolume(value); }
};

} // namespace Verrin::Audio
