#pragma once
// Picks a random emission colour for the PropertyBlockSetter on its object before that setter wakes
// (it runs ahead of default-ordered components), and adds the colour's names to the entity's
// specifiers so the player can name the object by its colour. Main thread only.
#include "engine/core/Handle.h"
#include "engine/scene/SceneComponent.h"
#include "packages/common/math/Range.h"
#include "packages/effects/looks/PropertyBlockSetter.h"

namespace Verrin::Effects {

class SetRandomPropertyBlockEmissionColor : public Engine::SceneComponent {
public:
    static constexpr int ExecutionOrder = -99;

    float hueMin = 0.0f;
    float hueMax = 1.0f;
    float saturationMin = 1.0f;
    float saturationMax = 1.0f;
    float valueMin = 0.5f;
    float valueMax = 1.0f;
    // Scales all four channels, alpha included.
    Common::Range intensity{1.0f, 1.0f};

protected:
    void Awake() override;

private:
    Engine::Handle<PropertyBlockSetter> _propertyBlockSetter;
};

} // namespace Verrin::Effects
