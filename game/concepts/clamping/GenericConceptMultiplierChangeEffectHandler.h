#pragma once
// The increase and decrease effects of a watched concept: when the multiplier of a root entity goes up
// or down (not back to about where it was, not for an entity that is being destroyed or carries an
// enabled DontPlayConceptEffectsComponent), the increase or decrease template is spawned keeping its
// own world rotation and scale and destroyed after 10 s of real time, and the sound is played there,
// under the entity's transform. The place is the entity's centre of mass; for the world entity the
// user's head with the world templates; for the user the floor under the user's head with the user
// templates. Main thread only.
#include <memory>

#include "engine/core/Handle.h"
#include "engine/runtime/IInjectableComponent.h"
#include "game/concepts/clamping/ConceptMultiplierChangeEffectHandler.h"
#include "packages/audio/AudioAsset.h"
#include "packages/common/assets/Prefab.h"
#include "packages/scene/user/IUserInfo.h"

namespace WildWeave {

class GenericConceptMultiplierChangeEffectHandler : public ConceptMultiplierChangeEffectHandler,
                                                    public Engine::IInjectableComponent {
public:
    void InjectMembers(Engine::DI::Injector& injector) override;

    // Editor data.
    Verrin::Common::Prefab _increasePrefab;
    Verrin::Common::Prefab _increaseWorldPrefab;
    Verrin::Common::Prefab _increaseUserPrefab;
    Engine::Handle<Verrin::Audio::AudioAsset> _increaseAudio;
    Verrin::Common::Prefab _decreasePrefab;
    Verrin::Common::Prefab _decreaseWorldPrefab;
    Verrin::Common::Prefab _decreaseUserPrefab;
    Engine::Handle<Verrin::Audio::AudioAsset> _decreaseAudio;

protected:
    void OnMultiplierChanged(Verrin::Entities::Entity entity, float prevValue, float newValue) override;

private:
    std::shared_ptr<Verrin::Scene::User::IUserInfo> _userInfo;
};

} // namespace WildWeave
