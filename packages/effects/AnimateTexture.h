#pragma once
// Scrolls the main texture of its renderer's material by (XSpeed, YSpeed) per second of game time, and,
// unless HSVColorSpeed is about 0, turns the colour property TextureProperty through the hues at
// HSVColorSpeed turns per second (saturation 0.65, value 0.75). The renderer's own material instance
// is animated. Main thread only.
#include <string>

#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/scene/SceneComponent.h"

namespace Verrin::Effects {

class AnimateTexture : public Engine::SceneComponent {
    friend void RegisterEffectsFieldTables();

public:
    std::string TextureProperty = "_Color";
    float XSpeed = 0.0f;
    float YSpeed = 0.0f;
    float HSVColorSpeed = 0.0f;

    float CurrentHue() const noexcept { return currentH; }
    Engine::Color StartColor() const noexcept { return startColor; }

protected:
    void Start() override;
    void Update() override;

private:
    Engine::Handle<Engine::Material> mat;
    Engine::Color startColor;
    float currentH = 0.0f;
    int _propertyId = 0;
};

} // namespace Verrin::Effects
