#pragma once
// Mouse look after the frame's updates: a left click captures the mouse, and while it is captured (or
// the right button is held) the mouse turns the object about its own up axis ("Mouse X" times the speed,
// in degrees) and pitches the camera ("Mouse Y", within plus and minus the pitch limit); without a camera
// transform the object itself is pitched, keeping its yaw, without roll. Escape, or the cursor being
// freed by anyone, lets the mouse go, and the cursor is shown and free again.
//
// The lock goes through the cursor service when one is injected: one request under this component's key
// at priority 0, so any owner asking at a higher priority (a menu wanting the pointer) wins, and the look
// turns nothing while the cursor stays free; disabling withdraws the request. Without the service the
// engine's cursor is locked and shown directly. The game never runs on a console or in an editor, so the
// console platforms' branch is left out.
//
// While the user's entity (UserEntities, injected when bound) carries an enabled
// DisableMouseLookComponent, the mouse turns nothing and is not captured: someone else needs the pointer.
// Main thread only.
#include <memory>
#include <string>

#include "engine/core/Handle.h"
#include "engine/di/Injector.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/Transform.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/hierarchy/UserEntities.h"
#include "packages/input/screen/ICursor.h"

namespace Snippets {

class CameraFreeLook : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    static constexpr int LockPriority = 0;

    CameraFreeLook();

    void InjectMembers(Engine::DI::Injector& in) override;
    static void CopyFields(const CameraFreeLook& from, CameraFreeLook& to);
    void OnAfterClone(const Engine::ComponentRemap& remap) override;

    // Editor data; the pitch limit is clamped to 0..90.
    void SetCameraTransform(Engine::Transform* camera) { _cameraTransform = camera; }
    void SetSpeed(float speed) noexcept { _speed = speed; }
    void SetMaxYAngle(float degrees) noexcept;
    // The user's entity when no UserEntities is injected.
    void SetUserEntity(Verrin::Entities::Entity user) noexcept { _userEntity = user; }

    bool IsMouseLocked() const noexcept { return _isMouseLocked; }
    float VerticalRotation() const noexcept { return _verticalRot; }
    // The owner key of its cursor request.
    std::string LockKey() const;

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    // Locks or frees the cursor; false when it stays free.
    bool SetLocked(bool locked);
    bool IsMouseLookDisabled() const;

    float _speed = 150.0f;
    float _maxYAngle = 75.0f;
    Engine::Handle<Engine::Transform> _cameraTransform;
    float _verticalRot = 0.0f;
    bool _isMouseLocked = false;
    std::shared_ptr<Verrin::Input::ICursor> _cursor;
    std::shared_ptr<Verrin::Entities::UserEntities> _userEntities;
    Verrin::Entities::Entity _userEntity;
};

} // namespace Snippets
