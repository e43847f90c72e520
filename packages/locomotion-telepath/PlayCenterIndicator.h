#pragma once
// A marker joined by a line to a target point. The marker trails the target offset by the parent's local
// position and the pair fades in as that offset grows. Expects a line renderer on its own object and a
// renderer on its first child. Main thread only.
#include <array>

#include "engine/core/Handle.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneComponent.h"

class PlayCenterIndicator : public Engine::SceneComponent {
public:
    static constexpr float _CONST_distanceForMax = 0.5f;

    Engine::AnimationCurve _fadeCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);

    void SetTargetPosition(Engine::Vector3 position);

    Engine::Vector3 markerPosition() const;

    void Awake() override;
    void Update() override;

private:
    Engine::Vector3 _targetPosition;
    Engine::Handle<Engine::LineRenderer> _lineRenderer;
    std::array<Engine::Vector3, 2> _lineArray{};
    Engine::Handle<Engine::Renderer> _marker;
    Engine::Color _initialMarkerColor;
    Engine::Color _initialLineColor;
};
