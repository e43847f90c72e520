#pragma once
// A mixer: a tree of groups under "Master", parameters (each group's volume and pitch, plus effect
// parameters), snapshots of parameter values with timed transitions between them, and exposed parameters
// that game code sets by name. A value set through an exposed name overrides the snapshots until it is
// cleared. Transitions advance once per frame with the scaled or the unscaled frame time (updateMode).
//
// Made with Create and owned by nobody: release it with Object::Destroy or DestroyImmediate; its groups
// and snapshots go with it, and sources routed to its groups then play straight to the listener.
// Main thread only.
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioMixerSnapshot.h"
#include "engine/core/Object.h"

namespace Engine {

namespace Detail {
struct AudioSystem;
}

enum class AudioMixerUpdateMode { Normal = 0, UnscaledTime = 1 };

// The latest transition a mixer was asked for: where to (snapshots with their weights) and how long.
struct AudioMixerTransition {
    std::vector<AudioMixerSnapshot*> snapshots;
    std::vector<float> weights;
    float timeToReach = 0.0f;
};

class AudioMixer final : public Object {
public:
    // A mixer with the group "Master" and the snapshot "Snapshot" (all defaults), which is current.
    static AudioMixer* Create(std::string name);
    ~AudioMixer() override;

    AudioMixerGroup* masterGroup() const noexcept { return _groups.front().get(); }
    // ArgumentException for an empty name, a name holding "/", a parent of another mixer, or a name the
    // parent already has. The master group is the parent when none is given.
    AudioMixerGroup* AddGroup(std::string name, AudioMixerGroup* parent = nullptr);
    // Groups whose path contains `subPath`, in the order they were added.
    std::vector<AudioMixerGroup*> FindMatchingGroups(std::string_view subPath) const;

    // An effect parameter "<group path>/<name>" with its default. ArgumentException when it exists.
    std::string AddEffectParameter(AudioMixerGroup& group, const std::string& name, float defaultValue);
    bool HasParameter(std::string_view parameterId) const { return IndexOf(parameterId) >= 0; }
    // The current value of any parameter. ArgumentException for an unknown one.
    float GetParameterValue(std::string_view parameterId) const;

    // Makes a parameter settable by `exposedName`. ArgumentException for an unknown parameter or a name
    // already exposed.
    void ExposeParameter(std::string exposedName, std::string_view parameterId);
    // False for a name that is not exposed (and, for SetFloat, a value that is not finite).
    bool SetFloat(std::string_view exposedName, float value);
    bool GetFloat(std::string_view exposedName, float& value) const;
    // Gives the parameter back to the snapshots.
    bool ClearFloat(std::string_view exposedName);

    // A snapshot holding no values of its own (every parameter at its default).
    // ArgumentException for an empty or taken name.
    AudioMixerSnapshot* AddSnapshot(std::string name);
    AudioMixerSnapshot* FindSnapshot(std::string_view name) const;
    // The snapshot made with the mixer ("Snapshot"), the one it starts in.
    AudioMixerSnapshot* startSnapshot() const noexcept { return _snapshots.front().get(); }
    // Moves to the weighted mean of the snapshots' values over `timeToReach` seconds (0: at once); a new
    // transition starts from where the values are, replacing a running one. ArgumentException when the
    // spans differ in length, are empty, hold a snapshot of another mixer, or the weights are negative or
    // sum to 0; ArgumentOutOfRangeException for a time below 0 or not finite. A refused call changes nothing.
    void TransitionToSnapshots(std::span<AudioMixerSnapshot* const> snapshots, std::span<const float> weights,
                               float timeToReach);
    bool isTransitioning() const noexcept { return _transitionLeft > 0.0f; }
    // The latest transition asked for (the start snapshot at once, before any); kept after it finished.
    const AudioMixerTransition& lastTransition() const noexcept { return _lastTransition; }

    AudioMixerUpdateMode updateMode() const noexcept { return _updateMode; }
    void SetUpdateMode(AudioMixerUpdateMode mode) noexcept { _updateMode = mode; }

private:
    friend class AudioMixerGroup;
    friend class AudioMixerSnapshot;
    friend struct Detail::AudioSystem;

    struct Parameter {
        std::string id;
        float defaultValue = 0.0f;
        float driven = 0.0f; // where the snapshots put it
        float from = 0.0f;
        float to = 0.0f;
        std::optional<float> overridden;
        float current() const { return overridden ? *overridden : driven; }
    };
    struct Exposed {
        std::string name;
        int index;
    };

    explicit AudioMixer(std::string name);
    int IndexOf(std::string_view parameterId) const;
    int AddParameter(std::string id, float defaultValue);
    const Exposed* FindExposed(std::string_view name) const;
    float ValueAt(int index) const { return _parameters[static_cast<std::size_t>(index)].current(); }
    // Advances a running transition; called by the audio system each frame.
    void Advance(float unscaledDeltaTime, float deltaTime);

    std::vector<std::unique_ptr<AudioMixerGroup>> _groups;
    std::vector<std::unique_ptr<AudioMixerSnapshot>> _snapshots;
    std::vector<Parameter> _parameters;
    std::vector<Exposed> _exposed;
    AudioMixerUpdateMode _updateMode = AudioMixerUpdateMode::Normal;
    float _transitionLength = 0.0f;
    float _transitionLeft = 0.0f;
    AudioMixerTransition _lastTransition;
};

} // namespace Engine
