#include "game/quality/GameObjectForQuality.h"

#include "engine/scene/SceneObject.h"

namespace Verrin::WildWeave::Quality {

using Rendering::QualityLevel;
using Rendering::QualityManager;

void GameObjectForQuality::OnComponentCreated() {
    Engine::SceneComponent::OnComponentCreated();
    // Template content is never shown; only its instances follow the level.
    if (_subscribed || sceneObject().scene() == nullptr) return;
    _subscribed = true;
    QualityManager::SubscribeQualityLevelChanged(
        Rendering::QualityLevelEventHandler::From<&GameObjectForQuality::OnQualityLevelChanged>(this));
    OnQualityLevelChanged(QualityManager::Level());
}

GameObjectForQuality::~GameObjectForQuality() {
    if (_subscribed)
        QualityManager::UnsubscribeQualityLevelChanged(
            Rendering::QualityLevelEventHandler::From<&GameObjectForQuality::OnQualityLevelChanged>(this));
}

void GameObjectForQuality::OnQualityLevelChanged(QualityLevel level) {
    _shouldBeDisabled = (_quality == Quality::High && level == QualityLevel::Low) ||
                        (_quality == Quality::Low && level > QualityLevel::Low);
    if (_isManuallyDisabled) return;
    SetActiveSelf(!_shouldBeDisabled);
}

void GameObjectForQuality::SetActiveSelf(bool active) {
    // An object already in that state raises no enable or disable that would take the flag down.
    if (sceneObject().activeSelf() == active) return;
    _isActivatingSelf = true;
    sceneObject().SetActive(active);
    // Under an inactive parent the switch raises nothing either.
    _isActivatingSelf = false;
}

void GameObjectForQuality::OnEnable() {
    if (_isActivatingSelf) {
        _isActivatingSelf = false;
        return;
    }
    _isManuallyDisabled = false;
    if (_shouldBeDisabled) SetActiveSelf(false);
}

void GameObjectForQuality::OnDisable() {
    if (_isActivatingSelf) {
        _isActivatingSelf = false;
        return;
    }
    _isManuallyDisabled = true;
}

} // namespace Verrin::WildWeave::Quality
