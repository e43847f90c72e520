#pragma once
// Eases its audio source's pitch towards a point of a range picked by how fast a transform turns.
#include "packages/audio/TorqueBasedAudio.h"

namespace Verrin::Audio {

class TorqueBasedPitch : public TorqueBasedAudio {
public:
    Common::Range _pitchMinMax{0.5f, 1.0f}; // limits 0 to 3

protected:
    Common::Range OutputRange() const override { return _pitchMinMax; }
    float Read(const Engine::AudioSource& source) const override { return source.pitch(); }
    void Write(Engine::AudioSource& source, float value) const override { source.SetPitch(value); }
};

} // namespace Verrin::Audio
