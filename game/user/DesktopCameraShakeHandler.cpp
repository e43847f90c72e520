/*
 * Offsets the camera's pose for the length of one render and restores it afterwards. Requests
 * arrive through OnCameraShake and wait in the list; OnBeforeRender saves the local pose, reports
 * the intensity and applies the offset, and OnAfterRender puts the saved pose back and advances
 * the timers. The two callbacks work as a pair through _originalLocalPos and _originalLocalRot, so
 * they are added and removed together.
 */
#include "game/user/DesktopCameraShakeHandler.h"

#include "engine/core/Random.h"
#include "engine/math/PerlinNoise3D.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/user/CameraShakeAdditionalEffectEvent.h"
#include "packages/entities/core/dispatch/EntityEvents.h"

namespace Verrin::WildWeave::User {

using ::Verrin::Entities::Events::EntityEvents;
using ShakeHandler = Engine::Delegate<void(CameraShakeEvent&)>;
using RenderHandler = Engine::Delegate<void(Engine::Camera&)>;

void DesktopCameraShakeHandler::OnEnable() {
    EntityEvents::Implement<CameraShakeEvent>(ShakeHandler::From<&DesktopCameraShakeHandler::OnCameraShake>(this), 0);
    _camera = sceneObject().GetComponent<Engine::Camera>();
    if (Engine::Camera* camera = _camera.Get()) {
        camera->beforeRender().Add(RenderHandler::From<&DesktopCameraShakeHandler::OnBeforeRender>(this));
        camera->afterRender().Add(RenderHandler::From<&DesktopCameraShakeHandler::OnAfterRender>(this));
    }
}

void DesktopCameraShakeHandler::OnDisable() {
    EntityEvents::Unimplement<CameraShakeEvent>(ShakeHandler::From<&DesktopCameraShakeHandler::OnCameraShake>(this));
    if (Engine::Camera* camera = _camera.Get()) {
        camera->beforeRender().Remove(RenderHandler::From<&DesktopCameraShakeHandler::OnBeforeRender>(this));
        camera->afterRender().Remove(RenderHandler::From<&DesktopCameraShakeHandler::OnAfterRender>(this));
    }
    _camera = nullptr;
}

void DesktopCameraShakeHandler::OnCameraShake(CameraShakeEvent& entityEvent) {
    // The noise time restarts only when nothing is running; a request during another shake keeps
    // the timer but still draws a new seed below.
    if (_activeShakeEffects.Empty()) _perlinTimer = 0.0f;
    _activeShakeEffects.Add(entityEvent.CameraShakeEffectSettings);
    _randomPerlinSeed = Engine::Random::Range(0.0f, 9999.0f);
}

void DesktopCameraShakeHandler::OnBeforeRender(Engine::Camera&) {
    if (_activeShakeEffects.Empty()) return;
    Engine::Transform& cameraTransform = transform();
    _originalLocalPos = cameraTransform.localPosition();
    _originalLocalRot = cameraTransform.localRotation();
    const float intensity = _activeShakeEffects.CombinedIntensity();
    EntityEvents::Invoke(CameraShakeAdditionalEffectEvent{intensity});
    // The event above goes out in virtual reality too; only the movement is skipped.
    if (IsVR()) return;

    const float t = _perlinTimer;
    const float s = _randomPerlinSeed;
    // With timer 0.1, speed 15 and seed 200 the phase is 201.5, so px samples x = 202.5 and py
    // samples y = 203.5; different axes and offsets keep the two from moving in step.
    const float positionPhase = t * _perlinSpeedForPositionOffset + s;
    const float px = Engine::PerlinNoise3D::Evaluate(positionPhase + 1.0f, 0.0f, 0.0f);
    const float py = Engine::PerlinNoise3D::Evaluate(0.0f, positionPhase + 2.0f, 0.0f);
    // Offsets run along the camera's own right and up, so the picture shifts sideways and
    // vertically but not along the view direction. At intensity 0.5 and the default range the
    // noise is scaled by 0.5 * 0.04 = 0.02.
    const Engine::Vector3 right = _originalLocalRot * Engine::Vector3::right();
    const Engine::Vector3 up = _originalLocalRot * Engine::Vector3::up();
    cameraTransform.SetLocalPosition(_originalLocalPos + (right * px + up * py) * (intensity * _positionOffsetRange));

    if (!_rotationShakeActive) return;
    const float rotationPhase = t * _perlinSpeedForRotationOffset + s;
    const float rx = Engine::PerlinNoise3D::Evaluate(rotationPhase + 3.0f, 0.0f, 0.0f);
    const float ry = Engine::PerlinNoise3D::Evaluate(0.0f, rotationPhase + 4.0f, 0.0f);
    const Engine::Vector3 axis(rx, ry, cameraTransform.localRotation().z);
    float angle = 0.0f;
    Engine::Vector3 unusedAxis;
    Engine::Quaternion::Euler(axis * (intensity * _rotationOffsetRange)).ToAngleAxis(angle, unusedAxis);
    cameraTransform.SetLocalRotation(_originalLocalRot * Engine::Quaternion::AngleAxis(angle, axis));
}

void DesktopCameraShakeHandler::OnAfterRender(Engine::Camera&) {
    if (_activeShakeEffects.Empty()) return;
    // In virtual reality the camera was left alone; the shakes still have to run out.
    if (!IsVR()) {
        Engine::Transform& cameraTransform = transform();
        cameraTransform.SetLocalPosition(_originalLocalPos);
        cameraTransform.SetLocalRotation(_originalLocalRot);
    }
    const float deltaTime = Engine::Time::deltaTime();
    // Ageing waits until the pose is back, because it can empty the list, and with an empty list
    // this method returns before restoring.
    _activeShakeEffects.Age(deltaTime);
    _perlinTimer += deltaTime;
}

} // namespace Verrin::WildWeave::User
