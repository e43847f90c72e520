#pragma once
// Switches audio sources off while the listener is beyond their maximum distance and back on, at the
// playback time they were left at, when it returns: a source out of range then costs nothing. Each
// limiter adds the sources of its object to one list shared by all limiters while it is enabled; one
// update (UpdateSources, put on CustomPhysicsUpdate::NonFixedUpdate by OnInitialize) serves them all.
// A source exactly at its maximum distance counts as out of range. Main thread only.
#include <cstddef>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Handle.h"
#include "engine/scene/SceneComponent.h"

namespace WildWeave {

class DisableAudioSourceByDistance : public Engine::SceneComponent {
public:
    static constexpr std::size_t InitialCapacity = 512;

    struct AudioSourceTimeContainer {
        Engine::Handle<Engine::AudioSource> AudioSource;
        // Playback time when it was switched off; 0 when added.
        float Time = 0.0f;
    };

    DisableAudioSourceByDistance();
    DisableAudioSourceByDistance(const DisableAudioSourceByDistance& other) : Engine::SceneComponent(other) {}
    // Also freed without its disable callback (an engine reset): its entries must not stay listed.
    ~DisableAudioSourceByDistance() override;

    // The load-time hook (after the first scene has loaded): puts UpdateSources on the frame hook once.
    static void OnInitialize();
    // One pass over every managed source; nothing without an active, enabled listener in the scene.
    static void UpdateSources();

    static const std::vector<AudioSourceTimeContainer>& Managed() noexcept { return Containers(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static std::vector<AudioSourceTimeContainer>& Containers();
    static bool FindListener();

    std::vector<Engine::AudioSource*> _audioSourcesTemp; // frame-local
    std::vector<Engine::Handle<Engine::AudioSource>> _added;
};

} // namespace WildWeave
