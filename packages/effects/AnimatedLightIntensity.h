#pragma once
// Plays a curve on the intensity of the light on its object: each late update the intensity is the
// intensity the light had when this component woke, times the curve at the normalised time (see
// CurvePlayback). When a non-looping playback ends the end behaviour runs once: the light switched
// off, left as it is, or the whole object destroyed. Taken from a pool again (not the first time),
// it starts over with its light switched on at the first intensity. Main thread only.
#include <cstdint>

#include "engine/core/Handle.h"
#include "engine/math/AnimationCurve.h"
#include "engine/render/Light.h"
#include "engine/scene/SceneComponent.h"
#include "packages/common/scene-objects/ISpawnable.h"
#include "packages/effects/CurvePlayback.h"

namespace Verrin::Effects {

class AnimatedLightIntensity : public Engine::SceneComponent, public Common::ISpawnable {
    friend void RegisterEffectsFieldTables();

public:
    enum class EndBehaviour : int32_t { DisableLight = 0, LeaveLightOn = 1, DestroyObject = 2 };

    void SetCurve(Engine::AnimationCurve curve) { _curve = std::move(curve); }
    void SetDuration(float seconds) noexcept { _duration = seconds; }
    void SetLoop(LoopType loop) noexcept { _loop = loop; }
    void SetEndBehaviour(EndBehaviour behaviour) noexcept { _endBehaviour = behaviour; }
    float StartIntensity() const noexcept { return _startIntensity; }
    bool IsFinished() const noexcept { return _playback.finished; }

    void OnSpawned(bool firstSpawn) override;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    Engine::AnimationCurve _curve;
    float _duration = 0.2f;
    LoopType _loop = LoopType::Off;
    EndBehaviour _endBehaviour = EndBehaviour::DisableLight;
    Engine::Handle<Engine::Light> _light;
    float _startIntensity = 0.0f;
    CurvePlayback _playback;
};

} // namespace Verrin::Effects
