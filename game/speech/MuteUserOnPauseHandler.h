#pragma once
// Mutes the user while the game is paused: asks for MuteUserComponent on the user entity (keyed by this
// handler) when the pause begins and withdraws the ask when it ends. Disabled while it holds the mute,
// it withdraws it too, so the user is never left muted by a handler that no longer listens.
// Main thread only.
#include <memory>

#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "packages/entities/core/Entity.h"

namespace Verrin::Entities {
class UserEntities;
}
namespace Verrin::WildWeave {
class PauseManager;
}

namespace Verrin::WildWeave::Speech {

class MuteUserOnPauseHandler : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    MuteUserOnPauseHandler();
    void InjectMembers(Engine::DI::Injector& in) override;
    // The user and the pause when no container injects them; set before the component is enabled.
    void SetReferences(Verrin::Entities::Entity user, std::shared_ptr<PauseManager> pauseManager);

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnPauseStateChanged(bool isPaused);
    Verrin::Entities::Entity User() const;

    Verrin::Entities::Entity _userEntity;
    std::shared_ptr<Verrin::Entities::UserEntities> _userEntities;
    std::shared_ptr<PauseManager> _pauseManager;
    // The pause manager this handler listens to (it may be replaced between enables).
    std::shared_ptr<PauseManager> _subscribedTo;
    // The user this handler muted, so the ask is withdrawn from the same entity.
    Verrin::Entities::Entity _mutedUser;
};

} // namespace Verrin::WildWeave::Speech
