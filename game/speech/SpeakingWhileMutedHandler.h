#pragma once
// Consumes the speech events of a muted user (MuteUserComponent on the user) in the before band, so no
// later listener hears them; the recording and recognition themselves go on. Main thread only.
#include <memory>

#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "packages/entities/core/Entity.h"

namespace Verrin::Entities {
class UserEntities;
}

namespace Verrin::WildWeave::Speech {

class SpeakingWhileMutedHandler : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    SpeakingWhileMutedHandler();
    void InjectMembers(Engine::DI::Injector& in) override;
    void SetUser(Verrin::Entities::Entity user) { _userEntity = user; }

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnSpeech();
    Verrin::Entities::Entity User() const;

    Verrin::Entities::Entity _userEntity;
    std::shared_ptr<Verrin::Entities::UserEntities> _userEntities;
    bool _subscribed = false;
};

} // namespace Verrin::WildWeave::Speech
