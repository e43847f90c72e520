/*
 * Holds the services of a spell thrown from the held magic and builds on them the queries, the
 * pause subscription and the sound that derived spells use. Injection and SetServices fill the
 * same members, so either way can supply them. A derived spell brackets its active time with
 * ListenToPause and StopListeningToPause and receives the changes in its own OnPauseStateChanged.
 */
#include "game/magic/charge/HeldMagicSpellComponent.h"

#include <utility>

#include "game/entities/AudioClipComponentExtensions.h"

namespace WildWeave {

void HeldMagicSpellComponent::InjectMembers(Engine::DI::Injector& in) {
    in(_wildWeave);
    in(_userEntities);
    in(_userInfo);
    in(_userHistory);
    in.Optional(_pauseManager);
}

void HeldMagicSpellComponent::SetServices(Engine::Ref<WildWeaveBehavior> wildWeave,
                                          std::shared_ptr<Verrin::Entities::UserEntities> userEntities,
                                          std::shared_ptr<Verrin::Scene::User::IUserInfo> userInfo,
                                          std::shared_ptr<Verrin::Gestures::IUserHistory> userHistory,
                                          std::shared_ptr<Verrin::WildWeave::PauseManager> pauseManager) {
    _wildWeave = std::move(wildWeave);
    _userEntities = std::move(userEntities);
    _userInfo = std::move(userInfo);
    _userHistory = std::move(userHistory);
    _pauseManager = std::move(pauseManager);
}

bool HeldMagicSpellComponent::IsVR() const { return _userInfo != nullptr && _userInfo->IsVR(); }

Verrin::Entities::Entity HeldMagicSpellComponent::User() const {
    return _userEntities != nullptr ? _userEntities->User : Verrin::Entities::Entity::Null;
}

void HeldMagicSpellComponent::ListenToPause() {
    // A separate copy, because SetServices may replace _pauseManager while the listener is
    // registered. Stop before listening again, since this overwrites the manager to unsubscribe
    // from.
    _subscribedPauseManager = _pauseManager;
    if (_subscribedPauseManager != nullptr)
        _subscribedPauseManager->SubscribePauseStateChangedEvent(
            Verrin::WildWeave::PauseStateChangedEventHandler::From<&HeldMagicSpellComponent::OnPauseStateChanged>(this));
}

void HeldMagicSpellComponent::StopListeningToPause() {
    // Null if no manager was there to subscribe to or after an earlier stop, so stopping twice
    // does nothing.
    if (_subscribedPauseManager != nullptr)
        _subscribedPauseManager->UnsubscribePauseStateChangedEvent(
            Verrin::WildWeave::PauseStateChangedEventHandler::From<&HeldMagicSpellComponent::OnPauseStateChanged>(this));
    _subscribedPauseManager.reset();
}

void HeldMagicSpellComponent::PlayAt(Verrin::Audio::AudioAsset* audio, Engine::Vector3 position) {
    if (audio == nullptr) return;
    AudioClipComponentExtensions::AsNewEntity(*audio).WithPosition(position).SpawnedBy(Verrin::Entities::Entity::Null);
}

} // namespace WildWeave
