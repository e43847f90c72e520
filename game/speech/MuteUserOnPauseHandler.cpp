/*
 * Turns pause changes into a mute request on the user entity. OnEnable subscribes to the pause
 * manager, OnPauseStateChanged adds or withdraws the request, and OnDisable unsubscribes and then
 * acts as if the pause had ended. A non-null _mutedUser means that a request is outstanding.
 */
#include "game/speech/MuteUserOnPauseHandler.h"

#include "engine/di/Injector.h"
#include "engine/scene/ComponentTypes.h"
#include "game/flow/pausing/PauseManager.h"
#include "packages/entities/components/WantToAddComponentExtensions.h"
#include "packages/entities/hierarchy/UserEntities.h"
#include "packages/speech/VoiceUserComponents.h"

namespace Verrin::WildWeave::Speech {

using Verrin::Speech::MuteUserComponent;

MuteUserOnPauseHandler::MuteUserOnPauseHandler() {
    // Nothing of it is editor data: a copy starts fresh.
    static const bool registered = (Engine::ComponentTypes::Register<MuteUserOnPauseHandler>(
                                        +[](const MuteUserOnPauseHandler&, MuteUserOnPauseHandler&) {}),
                                    true);
    (void)registered;
}

void MuteUserOnPauseHandler::InjectMembers(Engine::DI::Injector& in) {
    in.Optional(_userEntities);
    in.Optional(_pauseManager);
}

void MuteUserOnPauseHandler::SetReferences(Entities::Entity user, std::shared_ptr<PauseManager> pauseManager) {
    _userEntity = user;
    _pauseManager = std::move(pauseManager);
}

Entities::Entity MuteUserOnPauseHandler::User() const {
    if (_userEntities != nullptr && !_userEntities->User.IsNull()) return _userEntities->User;
    return _userEntity;
}

void MuteUserOnPauseHandler::OnPauseStateChanged(bool isPaused) {
    if (isPaused) {
        const Entities::Entity user = User();
        // A second pause signal while a request is held changes nothing, so one withdrawal is
        // enough to match it. With no user at this moment nothing is remembered, and the later
        // resume does nothing.
        if (user.IsNull() || !_mutedUser.IsNull()) return;
        _mutedUser = user;
        user.WantToAdd<MuteUserComponent>(this);
    } else if (!_mutedUser.IsNull()) {
        _mutedUser.WantToRemove<MuteUserComponent>(this);
        _mutedUser = {};
    }
}

void MuteUserOnPauseHandler::OnEnable() {
    if (_subscribedTo != nullptr || _pauseManager == nullptr) return;
    // The shared pointer keeps this manager alive until OnDisable, even if SetReferences installs
    // another one meanwhile.
    _subscribedTo = _pauseManager;
    _subscribedTo->SubscribePauseStateChangedEvent(
        PauseStateChangedEventHandler::From<&MuteUserOnPauseHandler::OnPauseStateChanged>(this));
}

void MuteUserOnPauseHandler::OnDisable() {
    if (_subscribedTo != nullptr) {
        _subscribedTo->UnsubscribePauseStateChangedEvent(
            PauseStateChangedEventHandler::From<&MuteUserOnPauseHandler::OnPauseStateChanged>(this));
        _subscribedTo = nullptr;
    }
    // Runs for a handler that was never subscribed too; without an outstanding request it has no
    // effect.
    OnPauseStateChanged(false);
}

} // namespace Verrin::WildWeave::Speech
