/*
 * Keeps one shared list of the audio sources of enabled ambience components, and fades them out on
 * request. A component adds its source when enabled and removes it when disabled or destroyed,
 * with a flag keeping the two in step. The fade walks the same list and brings each live source to
 * silence.
 */
#include "game/ambience/AmbianceAudioSources.h"

#include <algorithm>
#include <utility>

#include "engine/core/EngineState.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"

namespace WildWeave {

namespace {
struct AmbianceAudioSourcesStaticState {
    std::vector<Engine::Handle<Engine::AudioSource>> listOfAudioSources;
};

AmbianceAudioSourcesStaticState& AmbianceAudioSourcesStatics() {
    return Engine::EngineState::Get<AmbianceAudioSourcesStaticState>(Engine::TeardownRank::LiveObjects);
}
} // namespace

const std::vector<Engine::Handle<Engine::AudioSource>>& AmbianceAudioSources::ListOfAudioSources() noexcept {
    return AmbianceAudioSourcesStatics().listOfAudioSources;
}

void AmbianceAudioSources::SetListOfAudioSources(std::vector<Engine::Handle<Engine::AudioSource>> sources) {
    AmbianceAudioSourcesStatics().listOfAudioSources = std::move(sources);
}

// Covers destruction without a disable first; after a disable the flag is already clear and the
// call does nothing.
AmbianceAudioSources::~AmbianceAudioSources() { OnDisable(); }

void AmbianceAudioSources::OnEnable() {
    if (_listed) return;
    _source = Engine::Handle<Engine::AudioSource>(sceneObject().GetComponent<Engine::AudioSource>());
    AmbianceAudioSourcesStatics().listOfAudioSources.push_back(_source);
    _listed = true;
}

void AmbianceAudioSources::OnDisable() {
    if (!_listed) return;
    _listed = false;
    // The first entry of this component's source (a null one when the source is gone).
    std::vector<Engine::Handle<Engine::AudioSource>>& listed = AmbianceAudioSourcesStatics().listOfAudioSources;
    const auto it = std::find_if(listed.begin(), listed.end(),
                                 [this](const Engine::Handle<Engine::AudioSource>& s) { return s.IdentityKey() == _source.IdentityKey(); });
    // The entry can be missing if SetListOfAudioSources replaced the list in the meantime.
    if (it != listed.end()) listed.erase(it);
}

void FadeOutAmbianceOnChangeScene::FadeOutAmbiance() {
    for (const Engine::Handle<Engine::AudioSource>& source : AmbianceAudioSources::ListOfAudioSources()) {
        // A handle whose source has been destroyed gives null and is skipped; the others fade to
        // volume 0 over one second.
        if (Engine::AudioSource* live = source.Get()) Engine::Tweens::AudioFade(*live, 0.0f, 1.0f);
    }
}

} // namespace WildWeave
