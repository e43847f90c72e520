#pragma once
// Makes an object bob and spin: each frame while hovering, the hovering transform moves toward its
// centre raised by sin(time x _sinSpeed) x _sinDistance along world up, by the fraction
// clamp01(_lerpSpeed x frame time), then turns in its own frame by _rotationAngle x _rotationSpeed x
// frame time degrees. Game time and frame time are scaled. IsHovering starts as _playOnAwake. Without
// a hovering transform or a centre it stays still. Main thread only.
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/Transform.h"

namespace WildWeave {

class Hover final : public Engine::SceneComponent {
public:
    Hover();
    static void CopyFields(const Hover& from, Hover& to);

    bool IsHovering = false;
    Engine::Transform* HoverTransform() const noexcept { return _hoverTransform.Get(); }
    void SetHoverTransform(Engine::Transform* transform) noexcept { _hoverTransform = transform; }

    Engine::Handle<Engine::Transform> _hoverTransform;
    bool _playOnAwake = true;
    Engine::Handle<Engine::Transform> _centerPosition;
    float _sinDistance = 0.1f;
    float _sinSpeed = 5.0f;
    float _lerpSpeed = 5.0f;
    // Degrees.
    Engine::Vector3 _rotationAngle{};
    float _rotationSpeed = 30.0f;

protected:
    void Awake() override { IsHovering = _playOnAwake; }
    void Update() override;
};

} // namespace WildWeave
