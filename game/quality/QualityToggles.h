#pragma once
// Objects switched by the quality level. Main thread only.
//
// GameObjectToggleForQuality: the low object is active exactly at the Low level, the high object exactly
// from Medium up. It listens from its creation in a scene until its destruction, also while inactive.
//
// PlatformMaskToggleForQuality: while enabled, its object to set is active exactly when the current
// platform is in the mask and the level uses the high-quality assets.
#include "engine/core/Handle.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/SceneObject.h"
#include "game/quality/ForQualityBase.h"
#include "packages/scene/platforms/Platform.h"

namespace Verrin::WildWeave::Quality {

class GameObjectToggleForQuality : public Engine::SceneComponent {
public:
    GameObjectToggleForQuality() = default;
    // Copies take the settings only; a copy listens from its own creation.
    GameObjectToggleForQuality(const GameObjectToggleForQuality& other)
        : Engine::SceneComponent(other), _lowGameObject(other._lowGameObject), _highGameObject(other._highGameObject) {}
    ~GameObjectToggleForQuality() override;

    // Editor data.
    Engine::SceneObject* LowGameObject() const noexcept { return _lowGameObject.Get(); }
    void SetLowGameObject(Engine::SceneObject* object) noexcept { _lowGameObject = object; }
    Engine::SceneObject* HighGameObject() const noexcept { return _highGameObject.Get(); }
    void SetHighGameObject(Engine::SceneObject* object) noexcept { _highGameObject = object; }

protected:
    void OnComponentCreated() override;

private:
    void OnQualityLevelChanged(Rendering::QualityLevel level);

    Engine::Handle<Engine::SceneObject> _lowGameObject;
    Engine::Handle<Engine::SceneObject> _highGameObject;
    bool _subscribed = false;
};

class PlatformMaskToggleForQuality : public ForQualityBase {
public:
    PlatformMaskToggleForQuality() = default;
    PlatformMaskToggleForQuality(const PlatformMaskToggleForQuality&) = default;

    // Editor data.
    PlatformMask GetPlatformMask() const noexcept { return _platformMask; }
    void SetPlatformMask(PlatformMask mask) noexcept { _platformMask = mask; }
    Engine::SceneObject* GameObjectToSet() const noexcept { return _gameObjectToSet.Get(); }
    void SetGameObjectToSet(Engine::SceneObject* object) noexcept { _gameObjectToSet = object; }

protected:
    void OnQualityLevelChanged(Rendering::QualityLevel level) override;

private:
    PlatformMask _platformMask;
    Engine::Handle<Engine::SceneObject> _gameObjectToSet;
};

} // namespace Verrin::WildWeave::Quality
