#pragma once
// Flies the monitor-mode rig: while the engine's cursor is locked, W, A, S, D accelerate along the camera
// (normalised), Space and E up, Left Control and Q down (the vertical keys in world space), four times as
// hard with Left Shift; the mouse turns the camera ("Mouse X" yaw, "Mouse Y" pitch, pitch kept within
// -90..90, no roll). Every frame the velocity is damped towards zero by damping times the frame time
// (at most all of it), and the parent of the user rig's object moves by it.
//
// Enabling takes the camera's local yaw and pitch (pitch read as -180..180, then clamped); disabling stops
// the flight and leaves the camera at the last yaw and pitch. Without a camera transform nothing turns and
// the acceleration keeps world axes; without a user or a rig parent nothing moves. Main thread only.
#include <memory>

#include "engine/core/Handle.h"
#include "engine/di/Injector.h"
#include "engine/math/Vector3.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/Transform.h"
#include "packages/scene/user/IUserInfo.h"

namespace Snippets {

class MonitorModeFlyCamera : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    MonitorModeFlyCamera();

    void InjectMembers(Engine::DI::Injector& in) override;
    static void CopyFields(const MonitorModeFlyCamera& from, MonitorModeFlyCamera& to);
    void OnAfterClone(const Engine::ComponentRemap& remap) override;

    // Editor data.
    void SetCameraTransform(Engine::Transform* camera) { _cameraTransform = camera; }
    void SetTuning(float acceleration, float rotationSensitivity, float sprintMultiplier, float damping) {
        _acceleration = acceleration;
        _cameraRotationSensitivity = rotationSensitivity;
        _accSprintMultiplier = sprintMultiplier;
        _dampingCoefficient = damping;
    }

    Engine::Vector3 Velocity() const noexcept { return _velocity; }
    float RotationX() const noexcept { return _rotationX; }
    float RotationY() const noexcept { return _rotationY; }

protected:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    void ApplyRotation();

    float _acceleration = 50.0f;
    float _cameraRotationSensitivity = 20.0f;
    float _accSprintMultiplier = 4.0f;
    float _dampingCoefficient = 5.0f;
    Engine::Handle<Engine::Transform> _cameraTransform;
    std::shared_ptr<Verrin::Scene::User::IUserInfo> _userInfo;
    Engine::Vector3 _velocity;
    float _rotationY = 0.0f;
    float _rotationX = 0.0f;
};

} // namespace Snippets
