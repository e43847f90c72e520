#pragma once
// Like RandomSoundPlayer, but counts only while this object is at most HearingDistance from the
// user's head (the count pauses beyond, and with no loaded rig), and plays once the count reaches
// the interval drawn between _minInterwal and _maxInterwal.
#include <memory>

#include "engine/core/Handle.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "packages/audio/AudioAssetCollection.h"
#include "packages/entities/core/Entity.h"
#include "packages/scene/user/IUserInfo.h"

namespace WildWeave {

class RandomAudioPlayer : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    RandomAudioPlayer();
    static constexpr float HearingDistance = 20.0f;

    void InjectMembers(Engine::DI::Injector& in) override;

    Engine::Handle<Verrin::Audio::AudioAssetCollection> _audioAssetCollection;
    float _maxInterwal = 10.0f;
    float _minInterwal = 5.0f;
    std::shared_ptr<Verrin::Scene::User::IUserInfo> _userInfo;
    Verrin::Entities::Entity _entity;

    float RandomTime() const noexcept { return _randomTime; }

protected:
    void Start() override;
    void Update() override;

private:
    float _timer = 0.0f;
    float _randomTime = 0.0f;
};

} // namespace WildWeave
