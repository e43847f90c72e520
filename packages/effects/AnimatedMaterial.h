#pragma once
// Plays a curve on one colour property of the material of the mesh renderer on its object: each late
// update the property is its colour at start times the curve at the normalised time (all four
// channels; see CurvePlayback). The renderer's own material instance is animated, so other users of
// the shared material keep their colour. When a non-looping playback ends the end behaviour runs
// once: this component switched off, or the whole object destroyed. Each time a pool hands the object
// out it starts over, switched back on when its own end had switched it off. Main thread only.
#include <cstdint>
#include <string>

#include "engine/core/Handle.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneComponent.h"
#include "packages/common/scene-objects/ISpawnable.h"
#include "packages/effects/CurvePlayback.h"

namespace Verrin::Effects {

class AnimatedMaterial : public Engine::SceneComponent, public Common::ISpawnable {
    friend void RegisterEffectsFieldTables();

public:
    enum class EndBehaviour : int32_t { DisableThis = 0, DestroyObject = 1 };

    void SetCurve(Engine::AnimationCurve curve) { _curve = std::move(curve); }
    void SetDuration(float seconds) noexcept { _duration = seconds; }
    void SetLoop(LoopType loop) noexcept { _loop = loop; }
    void SetEndBehaviour(EndBehaviour behaviour) noexcept { _endBehaviour = behaviour; }
    // Before the component starts.
    void SetAttributeToAnimateName(std::string name) { _attributeToAnimateName = std::move(name); }
    Engine::Color InitialColor() const noexcept { return _initialColor; }
    bool IsFinished() const noexcept { return _playback.finished; }

    void OnSpawned(bool firstSpawn) override;

protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;

private:
    Engine::AnimationCurve _curve;
    float _duration = 0.2f;
    LoopType _loop = LoopType::Off;
    std::string _attributeToAnimateName;
    EndBehaviour _endBehaviour = EndBehaviour::DisableThis;
    Engine::Handle<Engine::MeshRenderer> _renderer;
    Engine::Color _initialColor;
    int _propertyId = 0;
    CurvePlayback _playback;
    bool _switchedOffAtEnd = false;
};

} // namespace Verrin::Effects
