#pragma once
// A group of a mixer: sources routed to it are heard through it and through its parents up to the
// master group. Each group has a volume (decibels, 0 by default; -80 or less is silence) and a pitch
// (a factor, 1 by default) that the mixer's snapshots and exposed parameters drive. Owned by its mixer
// and released with it.
#include <string>

#include "engine/core/Object.h"

namespace Engine {

class AudioMixer;

class AudioMixerGroup final : public Object {
public:
    AudioMixer* audioMixer() const noexcept { return _mixer; }
    // Null for the master group.
    AudioMixerGroup* parent() const noexcept { return _parent; }
    // The names from the master group down, joined by "/": "Master/SFX/Footsteps".
    const std::string& path() const noexcept { return _path; }

    // Ids of the group's two parameters: "<path>/Volume" and "<path>/Pitch".
    std::string volumeParameter() const { return _path + "/Volume"; }
    std::string pitchParameter() const { return _path + "/Pitch"; }

    // Current values (snapshot-driven or overridden through an exposed parameter).
    float volumeDecibels() const;
    float pitch() const;
    // Linear gain and pitch through this group and all its parents.
    float chainGain() const;
    float chainPitch() const;

protected:
    bool CanDestroy() const override;
    void ReleaseObject() override {}

private:
    friend class AudioMixer;
    AudioMixerGroup(std::string name, AudioMixer* mixer, AudioMixerGroup* parent);

    AudioMixer* _mixer;
    AudioMixerGroup* _parent;
    std::string _path;
    int _volumeIndex = -1;
    int _pitchIndex = -1;
};

} // namespace Engine
