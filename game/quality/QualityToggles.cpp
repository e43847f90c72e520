/*
 * Two components switch scene objects from the quality manager's state, each in its own way. The
 * first manages its own subscription, guarded by _subscribed, and uses the level it is handed; the
 * second overrides the handler of ForQualityBase and asks the manager again instead of using its
 * argument.
 */
#include "game/quality/QualityToggles.h"

#include "packages/scene/platforms/PlatformSpecificObject.h"

namespace Verrin::WildWeave::Quality {

using Rendering::QualityLevel;
using Rendering::QualityManager;

void GameObjectToggleForQuality::OnComponentCreated() {
    Engine::SceneComponent::OnComponentCreated();
    // Template content is never shown; only its instances follow the level.
    if (_subscribed || sceneObject().scene() == nullptr) return;
    _subscribed = true;
    QualityManager::SubscribeQualityLevelChanged(
        Rendering::QualityLevelEventHandler::From<&GameObjectToggleForQuality::OnQualityLevelChanged>(this));
    // Sets both objects now instead of at the next change.
    OnQualityLevelChanged(QualityManager::Level());
}

GameObjectToggleForQuality::~GameObjectToggleForQuality() {
    // The handler must be built from the same method and object as in the subscription.
    if (_subscribed)
        QualityManager::UnsubscribeQualityLevelChanged(
            Rendering::QualityLevelEventHandler::From<&GameObjectToggleForQuality::OnQualityLevelChanged>(this));
}

void GameObjectToggleForQuality::OnQualityLevelChanged(QualityLevel level) {
    const bool low = level == QualityLevel::Low;
    // A null handle skips its own object only.
    if (Engine::SceneObject* object = _lowGameObject.Get()) object->SetActive(low);
    if (Engine::SceneObject* object = _highGameObject.Get()) object->SetActive(!low);
}

void PlatformMaskToggleForQuality::OnQualityLevelChanged(QualityLevel) {
    Engine::SceneObject* object = _gameObjectToSet.Get();
    if (object == nullptr) return;
    object->SetActive(_platformMask.Includes(PlatformSpecificObject::CurrentPlatform()) &&
                      QualityManager::ShouldUseHighQualityAssets());
}

} // namespace Verrin::WildWeave::Quality
