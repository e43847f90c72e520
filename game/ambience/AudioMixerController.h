#pragma once
// The stack of mixer snapshots game scripts ask for. Each request is a snapshot with its owner's key
// and a priority; the first entry (highest priority, the earliest of equal ones) is the one heard, and
// the skull voice's default snapshot when there is none. Enabled, the default is applied at once.
// Adding moves the mixer only when the new entry lands first; removing only when the removed entry was
// first. Removing a pair that is not there does nothing. Main thread only.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/audio/AudioMixerSnapshot.h"
#include "engine/core/Handle.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "game/skull/BonewickAudioSettings.h"
#include "packages/modifiable/Prioritized.h"

namespace WildWeave {

class AudioMixerController : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    struct MixerSnapshot {
        Engine::Handle<Engine::AudioMixerSnapshot> Snapshot;
        // The owner of the request, an identity only: never read through.
        const void* Key = nullptr;

        friend bool operator==(const MixerSnapshot& a, const MixerSnapshot& b) noexcept {
            return a.Snapshot == b.Snapshot && a.Key == b.Key;
        }
        std::size_t GetHashCode() const noexcept;
    };

    void InjectMembers(Engine::DI::Injector& in) override;
    void SetBonewickAudioSettings(BonewickAudioSettings settings) { _bonewickAudioSettings = std::move(settings); }

    void AddSnapshot(Engine::AudioMixerSnapshot* snapshot, const void* key, int32_t priority, float transitionTime);
    void RemoveSnapshot(Engine::AudioMixerSnapshot* snapshot, const void* key, float transitionTime);

    const std::vector<Verrin::Common::Prioritized<MixerSnapshot>>& Snapshots() const noexcept { return _snapshots; }

protected:
    void OnEnable() override;

private:
    static void TransitionTo(Engine::AudioMixerSnapshot* snapshot, float transitionTime);

    BonewickAudioSettings _bonewickAudioSettings;
    std::vector<Verrin::Common::Prioritized<MixerSnapshot>> _snapshots;
};

} // namespace WildWeave
