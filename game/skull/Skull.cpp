#include "game/skull/Skull.h"

#include "engine/audio/AudioSource.h"
#include "engine/di/Injector.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"

namespace WildWeave {

void Skull::InjectMembers(Engine::DI::Injector& in) { in(_bonewickAudioSettings); }

bool Skull::IsPlayingUninterruptable() const {
    return _currentUninterruptable && _currentDialog.Get() != nullptr && Engine::Time::timeAsDouble() < _currentEndsAt;
}

bool Skull::PlayDialog(Engine::AudioClip* clip, bool uninterruptable, bool force, bool, std::optional<Verrin::Common::Range>,
                       std::optional<Verrin::Common::Range>, const FeatureType*, const std::shared_ptr<FeatureReservation>&,
                       Verrin::Entities::Entity) {
    if (clip == nullptr) return false;
    if (IsPlayingUninterruptable() && !force) return false;
    _currentDialog = clip;
    _currentUninterruptable = uninterruptable;
    _currentEndsAt = Engine::Time::timeAsDouble() + clip->length();
    if (Engine::AudioSource* source = sceneObject().GetComponent<Engine::AudioSource>()) {
        source->SetClip(clip);
        source->Play();
    }
    return true;
}

} // namespace WildWeave
