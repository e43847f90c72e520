/*
 * Eases one transform toward a point that bobs about another, and turns it a little each frame.
 * The bob follows absolute game time while easing and turning use frame time, so clearing
 * IsHovering does not hold the sine back.
 */
#include "game/courtyard/forces/Hover.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Time.h"

namespace WildWeave {

Hover::Hover() {
    static const bool registered = (Engine::ComponentTypes::Register<Hover>(&Hover::CopyFields), true);
    (void)registered;
}

// IsHovering is not copied; a copy sets its own from _playOnAwake when it wakes.
void Hover::CopyFields(const Hover& from, Hover& to) {
    to._hoverTransform = from._hoverTransform;
    to._playOnAwake = from._playOnAwake;
    to._centerPosition = from._centerPosition;
    to._sinDistance = from._sinDistance;
    to._sinSpeed = from._sinSpeed;
    to._lerpSpeed = from._lerpSpeed;
    to._rotationAngle = from._rotationAngle;
    to._rotationSpeed = from._rotationSpeed;
}

void Hover::Update() {
    if (!IsHovering) return;
    Engine::Transform* hovering = _hoverTransform.Get();
    const Engine::Transform* centre = _centerPosition.Get();
    if (hovering == nullptr || centre == nullptr) return;
    const float dt = Engine::Time::deltaTime();
    const Engine::Vector3 target =
        centre->position() + Engine::Vector3::up() * (std::sin(Engine::Time::time() * _sinSpeed) * _sinDistance);
    // At _lerpSpeed 5, a 0.02 s frame covers 0.1 of the gap; the clamp stops a long frame from
    // overshooting the target.
    hovering->SetPosition(Engine::Vector3::Lerp(hovering->position(), target, Engine::Mathf::Clamp01(_lerpSpeed * dt)));
    hovering->SetRotation(hovering->rotation() * Engine::Quaternion::Euler(_rotationAngle * (_rotationSpeed * dt)));
}

} // namespace WildWeave
