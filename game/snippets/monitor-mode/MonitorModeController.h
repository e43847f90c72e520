#pragma once
// Walks the monitor-mode rig with the keyboard: W, A, S, D move along the object's own axes at the walk
// speed (twice that with Left Shift held, times the speed multiplier's value), Space jumps from the
// ground. The capsule character controller moves with collisions; the distance it moved is added to the
// user rig's position and taken back from the controller, so the rig carries the controller along.
//
// Grounded: not rising, a sphere of the controller's radius cast straight down from the object, half the
// controller's height plus 0.1 long, meets the ground layers (triggers ignored), and no jump in the last
// 0.1 real seconds (a held Space does not jump again while the sphere still meets the floor). The
// sphere reaches further than the capsule's foot, so standing also settles the capsule onto the ground
// it met: a landing or a step down never leaves the rig hovering. In the air the velocity gains gravity
// times the gravity multiplier. Disabling stops it (the velocity is zeroed).
//
// As it wakes it switches collisions between its object's layer and layer 0 on. Without a keyboard there
// is no input; without a controller nothing moves; without a user the controller keeps its move.
// Main thread only.
#include <cstdint>
#include <memory>

#include "engine/core/Handle.h"
#include "engine/di/Injector.h"
#include "engine/math/Vector3.h"
#include "engine/physics/CharacterController.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "packages/modifiable/Modifiable.h"
#include "packages/scene/user/IUserInfo.h"

namespace Snippets {

class MonitorModeController : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    static constexpr float GroundProbeExtra = 0.1f;
    static constexpr float JumpGroundingDelay = 0.1f;
    static constexpr float NoInputSqrLength = 0.001f;

    MonitorModeController();

    void InjectMembers(Engine::DI::Injector& in) override;
    static void CopyFields(const MonitorModeController& from, MonitorModeController& to);
    void OnAfterClone(const Engine::ComponentRemap& remap) override;

    // Editor data.
    void SetCharacterController(Engine::CharacterController* controller) { _characterController = controller; }
    void SetSpeeds(float walkSpeed, float sprintMultiplier) {
        _walkSpeed = walkSpeed;
        _sprintMultiplier = sprintMultiplier;
    }
    void SetJump(float jumpVelocity, float gravityMultiplier) {
        _jumpVelocity = jumpVelocity;
        _gravityMultiplier = gravityMultiplier;
    }
    void SetGroundLayerMask(int32_t mask) noexcept { _groundLayerMask = mask; }
    Verrin::ModifiableVars::Modifiable<float>& SpeedMultiplier() noexcept { return _speedMultiplier; }

    Engine::Vector3 MovementVelocity() const noexcept { return _movementVelocity; }

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    // Whether it stands; `gap` is then how far its foot is above the ground met.
    bool IsGrounded(float& gap) const;

    Engine::Handle<Engine::CharacterController> _characterController;
    float _walkSpeed = 3.0f;
    float _sprintMultiplier = 2.0f;
    float _gravityMultiplier = 1.0f;
    float _jumpVelocity = 1.0f;
    int32_t _groundLayerMask = 0;
    Verrin::ModifiableVars::Modifiable<float> _speedMultiplier{1.0f};
    Engine::Vector3 _movementVelocity;
    float _timeLastJumped = 0.0f;
    std::shared_ptr<Verrin::Scene::User::IUserInfo> _userInfo;
};

} // namespace Snippets
