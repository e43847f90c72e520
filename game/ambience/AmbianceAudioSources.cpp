#include "game/ambience/AmbianceAudioSources.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"

namespace WildWeave {

AmbianceAudioSources::~AmbianceAudioSources() { OnDisable(); }

void AmbianceAudioSources::OnEnable() {
    if (_listed) return;
    _source = Engine::Handle<Engine::AudioSource>(sceneObject().GetComponent<Engine::AudioSource>());
    ListOfAudioSources.push_back(_source);
    _listed = true;
}

void AmbianceAudioSources::OnDisable() {
    if (!_listed) return;
    _listed = false;
    // The first entry of this component's source (a null one when the source is gone).
    const auto it = std::find_if(ListOfAudioSources.begin(), ListOfAudioSources.end(),
                                 [this](const Engine::Handle<Engine::AudioSource>& s) { return s.IdentityKey() == _source.IdentityKey(); });
    if (it != ListOfAudioSources.end()) ListOfAudioSources.erase(it);
}

void FadeOutAmbianceOnChangeScene::FadeOutAmbiance() {
    for (const Engine::Handle<Engine::AudioSource>& source : AmbianceAudioSources::ListOfAudioSources) {
        if (Engine::AudioSource* live = source.Get()) Engine::Tweens::AudioFade(*live, 0.0f, 1.0f);
    }
}

} // namespace WildWeave
