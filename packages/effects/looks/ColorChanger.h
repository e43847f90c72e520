#pragma once
// Fades the alpha and scales the emission of the material of the mesh renderer on its object, for
// other components to call. The emission colour it scales is the one the material had when this woke.
// Works on the renderer's own material instance. Main thread only.
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneComponent.h"
#include "engine/tween/Ease.h"

namespace Verrin::Effects {

class ColorChanger : public Engine::SceneComponent {
public:
    // Tweens the main colour's alpha to aValue over aSpeed seconds.
    void ChangeAlphaTo(float aValue, float aSpeed, Engine::Ease aEase);
    // Stops the material's running tweens where they are.
    void KillTween();
    // "_EmissionColor" = the first emission colour times aValue, alpha included.
    void SetEmissionStrengthTo(float aValue);
    float GetEmissionStrength() const noexcept { return _currentEmissionStrength; }

protected:
    void Awake() override;

private:
    Engine::Material* Material();

    Engine::Color _initEmission;
    Engine::Handle<Engine::MeshRenderer> _renderer;
    float _currentEmissionStrength = 0.0f;
};

} // namespace Verrin::Effects
