/*
 * Turns keys and mouse movement into a velocity and a yaw and pitch kept between frames, then
 * writes the angles to the camera and the movement to the rig's parent. OnEnable seeds the angles
 * from the camera. Update reads input only under a locked cursor but damps the velocity either
 * way, so a released flight glides to a stop.
 */
#include "game/snippets/monitor-mode/MonitorModeFlyCamera.h"

#include "engine/input/Cursor.h"
#include "engine/input/InputAxes.h"
#include "engine/input/InputDevices.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/ComponentRemap.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"

namespace Snippets {

using Engine::Key;
using Engine::Mathf;
using Engine::Vector3;

namespace {
constexpr float MaxPitch = 90.0f;

void RegisterMonitorModeFlyCameraCopy() {
    // The function-local static makes this run once, at the first construction; the comma operator
    // yields true whatever Register returns.
    static const bool registered =
        (Engine::ComponentTypes::Register<MonitorModeFlyCamera>(&MonitorModeFlyCamera::CopyFields), true);
    (void)registered;
}
} // namespace

MonitorModeFlyCamera::MonitorModeFlyCamera() { RegisterMonitorModeFlyCameraCopy(); }

// Velocity, yaw and pitch stay behind: a copy starts at rest and takes its angles in OnEnable.
void MonitorModeFlyCamera::CopyFields(const MonitorModeFlyCamera& from, MonitorModeFlyCamera& to) {
    to._acceleration = from._acceleration;
    to._cameraRotationSensitivity = from._cameraRotationSensitivity;
    to._accSprintMultiplier = from._accSprintMultiplier;
    to._dampingCoefficient = from._dampingCoefficient;
    to._cameraTransform = from._cameraTransform;
}

void MonitorModeFlyCamera::OnAfterClone(const Engine::ComponentRemap& remap) {
    _cameraTransform = remap.Map(_cameraTransform.Get());
}

void MonitorModeFlyCamera::InjectMembers(Engine::DI::Injector& in) { in(_userInfo); }

void MonitorModeFlyCamera::OnEnable() {
    const Engine::Transform* camera = _cameraTransform.Get();
    if (camera == nullptr) return;
    const Vector3 euler = camera->localEulerAngles();
    _rotationY = euler.y;
    // Maps 0..360 onto -180..180 before the clamp: 330 becomes 510, repeats to 150 and ends at
    // -30. Clamped directly, 330 would become 90.
    float pitch = Mathf::Repeat(euler.x + 180.0f, 360.0f) - 180.0f;
    _rotationX = Mathf::Clamp(pitch, -MaxPitch, MaxPitch);
}

void MonitorModeFlyCamera::OnDisable() {
    _velocity = Vector3::zero();
    ApplyRotation();
}

void MonitorModeFlyCamera::ApplyRotation() {
    if (Engine::Transform* camera = _cameraTransform.Get())
        camera->SetLocalRotation(Engine::Quaternion::Euler(_rotationX, _rotationY, 0.0f));
}

void MonitorModeFlyCamera::Update() {
    const float deltaTime = Engine::Time::deltaTime();
    if (Engine::Cursor::lockState() == Engine::CursorLockMode::Locked) {
        const Engine::Keyboard* keyboard = Engine::Keyboard::current();
        const auto held = [keyboard](Key key) { return keyboard != nullptr && keyboard->key(key).isPressed(); };
        Vector3 planar;
        if (held(Key::W)) planar += Vector3::forward();
        if (held(Key::S)) planar += Vector3::back();
        if (held(Key::D)) planar += Vector3::right();
        if (held(Key::A)) planar += Vector3::left();
        // Normalised before the vertical keys join, so W with D accelerates no harder than W
        // alone.
        planar = planar.normalized();
        if (const Engine::Transform* camera = _cameraTransform.Get()) planar = camera->TransformDirection(planar);
        Vector3 acceleration = planar;
        // Added after the turn into camera space, so up stays world up; Space and E together count
        // twice, and Space with Q cancels out.
        if (held(Key::Space)) acceleration += Vector3::up();
        if (held(Key::E)) acceleration += Vector3::up();
        if (held(Key::LeftCtrl)) acceleration += Vector3::down();
        if (held(Key::Q)) acceleration += Vector3::down();
        acceleration *= _acceleration * (held(Key::LeftShift) ? _accSprintMultiplier : 1.0f);
        _velocity += acceleration * deltaTime;

        _rotationY += Engine::InputAxes::GetAxis("Mouse X") * _cameraRotationSensitivity;
        _rotationX = Mathf::Clamp(_rotationX - Engine::InputAxes::GetAxis("Mouse Y") * _cameraRotationSensitivity,
                                  -MaxPitch, MaxPitch);
        ApplyRotation();
    }

    // With damping 5 and a 0.02 s frame a tenth is lost: at acceleration 50 the speed settles at
    // 9, as (9 + 1) * 0.9 = 9. The clamp keeps a long frame from reversing the flight.
    _velocity = Vector3::Lerp(_velocity, Vector3::zero(), Mathf::Clamp01(_dampingCoefficient * deltaTime));
    if (!_userInfo) return;
    const Engine::SceneObject* rigObject = _userInfo->GameObject();
    Engine::Transform* parent = rigObject != nullptr ? rigObject->transform().parent() : nullptr;
    if (parent != nullptr) parent->SetPosition(parent->position() + _velocity * deltaTime);
}

} // namespace Snippets
