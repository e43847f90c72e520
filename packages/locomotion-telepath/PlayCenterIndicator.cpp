/*
 * Eases a marker towards a target plus the parent's local offset and stretches a line from the
 * target to it. Awake caches both renderers and their starting colours, SetTargetPosition moves
 * the line's start and the marker straight to the target, and Update then moves the marker and
 * sets the fade each frame.
 */
#include "packages/locomotion-telepath/PlayCenterIndicator.h"

#include "engine/core/MainThread.h"
#include "engine/math/Mathf.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace {
const Engine::ShaderPropertyId& TintColor() {
    static const Engine::ShaderPropertyId id("_TintColor");
    return id;
}
} // namespace

void PlayCenterIndicator::Awake() {
    _lineRenderer = sceneObject().GetComponent<Engine::LineRenderer>();
    if (Engine::LineRenderer* line = _lineRenderer.Get()) {
        line->SetPositionCount(2);
        _initialLineColor = line->startColor();
    }
    if (transform().childCount() > 0) _marker = transform().GetChild(0).sceneObject().GetComponent<Engine::Renderer>();
    if (Engine::Renderer* marker = _marker.Get())
        if (Engine::Material* material = marker->material()) _initialMarkerColor = material->GetColor(TintColor());
}

void PlayCenterIndicator::SetTargetPosition(Engine::Vector3 position) {
    WW_ASSERT_MAIN_THREAD("PlayCenterIndicator::SetTargetPosition");
    _targetPosition = position;
    _lineArray[0] = position;
    if (Engine::LineRenderer* line = _lineRenderer.Get()) line->SetPosition(0, position);
    if (Engine::Renderer* marker = _marker.Get()) marker->transform().SetPosition(position);
}

Engine::Vector3 PlayCenterIndicator::markerPosition() const {
    WW_ASSERT_MAIN_THREAD("PlayCenterIndicator::markerPosition");
    const Engine::Renderer* marker = _marker.Get();
    // Without a marker the line's end stands in as the trailing position, so the easing in Update
    // still has a point to continue from.
    return marker != nullptr ? marker->transform().position() : _lineArray[1];
}

void PlayCenterIndicator::Update() {
    const Engine::Transform* parent = transform().parent();
    const Engine::Vector3 offset = parent != nullptr ? parent->localPosition() : Engine::Vector3::zero();
    const Engine::Vector3 goal = _targetPosition + offset;
    // Covers a share of the remaining gap: 0.02 s gives 0.14, and the clamp keeps long frames from
    // overshooting.
    const float k = Engine::Mathf::Clamp01(Engine::Time::deltaTime() * 7.0f);
    Engine::Vector3 position = markerPosition();
    position += (goal - position) * k;
    if (Engine::Renderer* marker = _marker.Get()) marker->transform().SetPosition(position);
    _lineArray[1] = position;
    // The squared length is compared, so an offset of 0.5 gives 0.25 / 0.5 = 0.5 and the curve's
    // end is reached near 0.71.
    const float fade = _fadeCurve.Evaluate(Engine::Mathf::Clamp01(offset.sqrMagnitude() / _CONST_distanceForMax));
    if (Engine::LineRenderer* line = _lineRenderer.Get()) {
        line->SetPosition(1, position);
        // Fading starts from the stored colour, since multiplying the current alpha every frame
        // would compound towards zero.
        Engine::Color colour = _initialLineColor;
        colour.a *= fade;
        line->SetStartColor(colour);
        line->SetEndColor(colour);
    }
    if (Engine::Renderer* marker = _marker.Get()) {
        Engine::Color colour = _initialMarkerColor;
        colour.a *= fade;
        if (Engine::Material* material = marker->material()) material->SetColor(TintColor(), colour);
    }
}
