#pragma once
// A spherical reverb zone: full effect within minDistance of its object, none beyond maxDistance, with
// the reverb properties sources in it are given. The properties are kept as set (the integer ones in
// millibels); this headless engine renders no reverb itself, so the zone is a carrier of settings that
// game code reads.
#include <cstdint>

#include "engine/scene/Behaviour.h"

namespace Engine {

class AudioReverbZone final : public Behaviour {
public:
    AudioReverbZone() = default;
    AudioReverbZone(const AudioReverbZone&) = default;

    float minDistance() const noexcept { return _minDistance; }
    void SetMinDistance(float value) noexcept { _minDistance = value; }
    float maxDistance() const noexcept { return _maxDistance; }
    void SetMaxDistance(float value) noexcept { _maxDistance = value; }

    int32_t room() const noexcept { return _room; }
    void SetRoom(int32_t value) noexcept { _room = value; }
    int32_t roomHF() const noexcept { return _roomHF; }
    void SetRoomHF(int32_t value) noexcept { _roomHF = value; }
    int32_t roomLF() const noexcept { return _roomLF; }
    void SetRoomLF(int32_t value) noexcept { _roomLF = value; }
    float decayTime() const noexcept { return _decayTime; }
    void SetDecayTime(float value) noexcept { _decayTime = value; }
    float decayHFRatio() const noexcept { return _decayHFRatio; }
    void SetDecayHFRatio(float value) noexcept { _decayHFRatio = value; }
    int32_t reflections() const noexcept { return _reflections; }
    void SetReflections(int32_t value) noexcept { _reflections = value; }
    float reflectionsDelay() const noexcept { return _reflectionsDelay; }
    void SetReflectionsDelay(float value) noexcept { _reflectionsDelay = value; }
    int32_t reverb() const noexcept { return _reverb; }
    void SetReverb(int32_t value) noexcept { _reverb = value; }
    float reverbDelay() const noexcept { return _reverbDelay; }
    void SetReverbDelay(float value) noexcept { _reverbDelay = value; }
    float HFReference() const noexcept { return _hfReference; }
    void SetHFReference(float value) noexcept { _hfReference = value; }
    float LFReference() const noexcept { return _lfReference; }
    void SetLFReference(float value) noexcept { _lfReference = value; }
    float diffusion() const noexcept { return _diffusion; }
    void SetDiffusion(float value) noexcept { _diffusion = value; }
    float density() const noexcept { return _density; }
    void SetDensity(float value) noexcept { _density = value; }

private:
    // The defaults of a generic room.
    float _minDistance = 10.0f;
    float _maxDistance = 15.0f;
    int32_t _room = -1000;
    int32_t _roomHF = -100;
    int32_t _roomLF = 0;
    float _decayTime = 1.49f;
    float _decayHFRatio = 0.83f;
    int32_t _reflections = -2602;
    float _reflectionsDelay = 0.007f;
    int32_t _reverb = 200;
    float _reverbDelay = 0.011f;
    float _hfReference = 5000.0f;
    float _lfReference = 250.0f;
    float _diffusion = 100.0f;
    float _density = 100.0f;
};

} // namespace Engine
