#pragma once
// Fades text in and out along a curve: each frame the main colour of the material of the renderer on
// its object is grey v in all four channels, v = curve(time played x speed) + 0.5. The time only grows:
// enabled again, the curve goes on where it stopped. Works on the renderer's own material instance.
// Main thread only.
#include "engine/core/Handle.h"
#include "engine/math/AnimationCurve.h"
#include "engine/render/Material.h"
#include "engine/scene/SceneComponent.h"

namespace Verrin::Effects {

class TextFadeInOut : public Engine::SceneComponent {
public:
    float _AnimationSpeed = 1.5f;
    Engine::AnimationCurve _TransparencyCurve;

protected:
    void Awake() override;
    void Update() override;

private:
    Engine::Handle<Engine::Material> _REF_mainMaterial;
    float _timer = 0.0f;
};

} // namespace Verrin::Effects
