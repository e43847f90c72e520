#pragma once
// Lists the audio source of its object while enabled, so that the ambience can be faded out as a whole
// (FadeOutAmbianceOnChangeScene). The list is shared by all scenes and holds checked handles; a source
// destroyed without its disable reads as null and is passed over. Main thread only.
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Handle.h"
#include "engine/scene/SceneComponent.h"

namespace WildWeave {

class AmbianceAudioSources : public Engine::SceneComponent {
public:
    // The listed sources, in the order they were enabled; kept in the engine's state.
    static const std::vector<Engine::Handle<Engine::AudioSource>>& ListOfAudioSources() noexcept;
    static void SetListOfAudioSources(std::vector<Engine::Handle<Engine::AudioSource>> sources);

    ~AmbianceAudioSources() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Handle<Engine::AudioSource> _source;
    bool _listed = false;
};

// Fades every listed ambience source to silence over 1 s; the sources stay listed. Bound to a scene
// change in the editor.
class FadeOutAmbianceOnChangeScene : public Engine::SceneComponent {
public:
    void FadeOutAmbiance();
};

} // namespace WildWeave
