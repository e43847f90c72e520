#pragma once
// Sets the original scale of its entity once, when its object is created: the entity's
// OriginalComponent<ScaleComponent> becomes _scaleToSet, replacing what the entity framework recorded.
// Size clamping measures its range against that value. Main thread only.
#include "engine/scene/SceneComponent.h"
#include "packages/entities/core/Entity.h"

namespace WildWeave {

class OriginalScaleOverride : public Engine::SceneComponent {
public:
    // Editor data.
    void SetScaleToSet(float scale) { _scaleToSet = scale; }
    float ScaleToSet() const noexcept { return _scaleToSet; }

protected:
    void Awake() override;

private:
    float _scaleToSet = 1.0f;
    Verrin::Entities::Entity _entity;
};

} // namespace WildWeave
