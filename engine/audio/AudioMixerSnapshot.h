#pragma once
// A stored set of parameter values of one mixer. A parameter the snapshot does not set takes its
// default. Owned by its mixer and released with it.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace Engine {

class AudioMixer;

class AudioMixerSnapshot final : public Object {
public:
    AudioMixer* audioMixer() const noexcept { return _mixer; }

    // ArgumentException for a parameter the mixer does not have, or a value that is not finite.
    void SetParameter(const std::string& parameterId, float value);
    // The stored value, or the parameter's default. ArgumentException for an unknown parameter.
    float GetParameter(const std::string& parameterId) const;

    // Moves the mixer's parameters from where they are now to this snapshot's values, linearly over
    // `timeToReach` seconds (at once for 0). ArgumentOutOfRangeException for a time below 0 or not finite.
    void TransitionTo(float timeToReach);

protected:
    bool CanDestroy() const override;
    void ReleaseObject() override {}

private:
    friend class AudioMixer;
    AudioMixerSnapshot(std::string name, AudioMixer* mixer) : Object(std::move(name)), _mixer(mixer) {}
    float ValueAt(std::size_t index) const;

    AudioMixer* _mixer;
    std::vector<std::optional<float>> _values; // by parameter index; may be shorter than the parameter list
};

} // namespace Engine
