/*
 * Each LateUpdate first decides whether the mouse may steer, then asks for the cursor lock, and
 * turns the object and camera only if the lock was granted. The captured flag carries a click over
 * to later frames, while a held right button has to qualify anew every frame. SetLocked hides
 * whether the cursor service or the engine's cursor does the work.
 */
#include "game/snippets/monitor-mode/CameraFreeLook.h"

#include "engine/input/Cursor.h"
#include "engine/input/InputAxes.h"
#include "engine/input/InputDevices.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/ComponentRemap.h"
#include "engine/scene/ComponentTypes.h"
#include "game/desktop/types/DisableMouseLookComponent.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"

namespace Snippets {

using Engine::Mathf;
using Engine::Vector3;

namespace {
void RegisterCopy() {
    // A function-level static, so the copy function is registered once, by the first instance
    // constructed.
    static const bool registered = (Engine::ComponentTypes::Register<CameraFreeLook>(&CameraFreeLook::CopyFields), true);
    (void)registered;
}
} // namespace

CameraFreeLook::CameraFreeLook() { RegisterCopy(); }

void CameraFreeLook::CopyFields(const CameraFreeLook& from, CameraFreeLook& to) {
    // Only the setup is copied: a clone starts uncaptured and with a pitch of 0.
    to._speed = from._speed;
    to._maxYAngle = from._maxYAngle;
    to._cameraTransform = from._cameraTransform;
}

void CameraFreeLook::OnAfterClone(const Engine::ComponentRemap& remap) {
    // The copied handle still refers to the source's camera; the remap exchanges it for the
    // clone's counterpart.
    _cameraTransform = remap.Map(_cameraTransform.Get());
}

void CameraFreeLook::InjectMembers(Engine::DI::Injector& in) {
    in.Optional(_cursor);
    in.Optional(_userEntities);
}

bool CameraFreeLook::IsMouseLookDisabled() const {
    const Verrin::Entities::Entity user = _userEntities != nullptr ? _userEntities->User : _userEntity;
    return !user.IsNull() && user.Has<Verrin::WildWeave::DisableMouseLookComponent>();
}

void CameraFreeLook::SetMaxYAngle(float degrees) noexcept { _maxYAngle = Mathf::Clamp(degrees, 0.0f, 90.0f); }

std::string CameraFreeLook::LockKey() const { return "CameraFreeLook#" + std::to_string(GetInstanceID()); }

bool CameraFreeLook::SetLocked(bool locked) {
    if (_cursor) {
        // The service may refuse, and its answer decides whether this frame turns anything.
        if (locked) return _cursor->WantToSetLock(LockKey(), LockPriority, true, false);
        _cursor->RemoveLock(LockKey());
        return false;
    }
    Engine::Cursor::SetLockState(locked ? Engine::CursorLockMode::Locked : Engine::CursorLockMode::None);
    Engine::Cursor::SetVisible(!locked);
    return locked;
}

void CameraFreeLook::OnDisable() {
    _isMouseLocked = false;
    if (_cursor) _cursor->RemoveLock(LockKey());
}

void CameraFreeLook::LateUpdate() {
    const Engine::Keyboard* keyboard = Engine::Keyboard::current();
    const Engine::Mouse* mouse = Engine::Mouse::current();
    const bool escape = keyboard != nullptr && keyboard->key(Engine::Key::Escape).wasPressedThisFrame();
    const bool cursorLocked = Engine::Cursor::lockState() == Engine::CursorLockMode::Locked;
    // The lock state was read before this frame's request, so a lock that someone else has
    // released since the last frame ends the capture here.
    if (!cursorLocked || escape || IsMouseLookDisabled()) _isMouseLocked = false;
    if (IsMouseLookDisabled()) {
        SetLocked(false);
        return;
    }
    if (!_isMouseLocked) {
        const bool click = mouse != nullptr && mouse->button(Engine::MouseButton::Left).wasPressedThisFrame();
        const bool rightHeld = mouse != nullptr && mouse->button(Engine::MouseButton::Right).isPressed();
        if (click) {
            // Falls through to the lock request, so turning can start in the frame of the click.
            _isMouseLocked = true;
        } else if (!rightHeld) {
            SetLocked(false);
            return;
        }
    }
    if (!SetLocked(true)) {
        // Without this a refused click would stay pending and seize the mouse later.
        _isMouseLocked = false;
        return;
    }

    transform().Rotate(Vector3::up(), Engine::InputAxes::GetAxis("Mouse X") * _speed);
    // The clamped sum is what is stored, so moving back from the limit takes effect at once. With
    // speed 150, limit 75, pitch -70 and an axis value of 0.1, -85 becomes -75.
    _verticalRot = Mathf::Clamp(_verticalRot - Engine::InputAxes::GetAxis("Mouse Y") * _speed, -_maxYAngle, _maxYAngle);
    if (Engine::Transform* camera = _cameraTransform.Get()) {
        camera->SetLocalRotation(Engine::Quaternion::AngleAxis(_verticalRot, Vector3::right()));
    } else {
        transform().SetLocalRotation(Engine::Quaternion::Euler(_verticalRot, transform().localEulerAngles().y, 0.0f));
    }
}

} // namespace Snippets
