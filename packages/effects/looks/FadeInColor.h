#pragma once
// Tints a light by a curve of time: each frame its colour is the colour it had when this was enabled,
// times the curve at the time played so far. The time only grows: enabled again, the curve goes on
// where it stopped. Main thread only.
#include "engine/core/Handle.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/render/Light.h"
#include "engine/scene/SceneComponent.h"

namespace Verrin::Effects {

class FadeInColor : public Engine::SceneComponent {
public:
    Engine::Handle<Engine::Light> _REF_Light;
    Engine::AnimationCurve _Curve;

protected:
    void OnEnable() override;
    void Update() override;

private:
    Engine::Color _initColor;
    float _timer = 0.0f;
};

} // namespace Verrin::Effects
