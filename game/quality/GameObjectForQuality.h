#pragma once
// Keeps its own object active only at its quality (Low: at the Low level; High: from Medium up) without
// fighting other code that switches the object. It listens to the level from its creation in a scene
// until its destruction, also while the object is inactive.
//
// A level change decides whether the object should be off; unless someone else switched the object
// off, the object is set to match. Switches it makes itself are told apart from outside ones by a flag
// that is up only while its own SetActive runs and only when that SetActive changes the object's state,
// so a level that needs no change leaves nothing behind to swallow the next outside switch. An object
// switched off from outside stays off across level changes; switched on from outside, it is off again
// at once when its quality does not match. Main thread only.
#include <cstdint>

#include "engine/scene/SceneComponent.h"
#include "packages/rendering/QualityManager.h"

namespace Verrin::WildWeave::Quality {

class GameObjectForQuality : public Engine::SceneComponent {
public:
    enum class Quality : int32_t { Low = 0, High = 1 };

    GameObjectForQuality() = default;
    // Copies take the setting only; a copy listens from its own creation.
    GameObjectForQuality(const GameObjectForQuality& other) : Engine::SceneComponent(other), _quality(other._quality) {}
    ~GameObjectForQuality() override;

    // Editor data.
    Quality GetQuality() const noexcept { return _quality; }
    void SetQuality(Quality quality) noexcept { _quality = quality; }

    bool IsManuallyDisabled() const noexcept { return _isManuallyDisabled; }
    bool ShouldBeDisabled() const noexcept { return _shouldBeDisabled; }
    bool IsActivatingSelf() const noexcept { return _isActivatingSelf; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    void OnComponentCreated() override;

private:
    void OnQualityLevelChanged(Rendering::QualityLevel level);
    void SetActiveSelf(bool active);

    Quality _quality = Quality::High;
    bool _isManuallyDisabled = false;
    bool _shouldBeDisabled = false;
    bool _isActivatingSelf = false;
    bool _subscribed = false;
};

} // namespace Verrin::WildWeave::Quality
