#pragma once
// The flat-screen body: walks the capsule character controller on its own object (put it on the object
// that carries the player's rig) by the inputs the player's controls give each frame (SetInputs).
//
// Each physics step: the move input (right, forward) is limited to length 1 and turned by the camera's
// heading on the ground plane (the camera's up when it looks straight up or down, so looking at the feet
// still walks forward). On the ground the body moves at MaxStableMoveSpeed, times SprintMultiplier while
// sprinting, and a jump request leaves the ground at JumpUpSpeed; in the air it keeps its horizontal
// speed and gains gravity. A jump request is used by the next step on the ground and then dropped.
//
// MaxStableMoveSpeed is the float the scene binds under "DesktopMoveSpeed" when there is one, else 10.
// Without a controller nothing moves. Main thread only.
#include "engine/core/Handle.h"
#include "engine/di/Injector.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/CharacterController.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"

namespace Verrin::WildWeave {

// What the player's controls ask of the body this frame.
struct PlayerCharacterInputs {
    float MoveAxisForward = 0.0f;
    float MoveAxisRight = 0.0f;
    Engine::Quaternion CameraRotation = Engine::Quaternion::identity();
    bool JumpDown = false;
    bool SprintingOn = false;
    bool SprintingOff = false;
};

class DesktopCharacterController : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    static constexpr const char* MoveSpeedId = "DesktopMoveSpeed";

    DesktopCharacterController();

    void InjectMembers(Engine::DI::Injector& in) override;
    static void CopyFields(const DesktopCharacterController& from, DesktopCharacterController& to);
    void OnAfterClone(const Engine::ComponentRemap& remap) override;

    void SetInputs(const PlayerCharacterInputs& inputs);

    // Editor data.
    void SetCharacterController(Engine::CharacterController* controller) { _controller = controller; }

    float MaxStableMoveSpeed = 10.0f;
    float SprintMultiplier = 1.5f;
    float JumpUpSpeed = 10.0f;

    bool IsSprinting() const noexcept { return _isSprinting; }
    Engine::Vector3 Velocity() const noexcept { return _velocity; }

protected:
    void FixedUpdate() override;

private:
    Engine::Handle<Engine::CharacterController> _controller;
    Engine::Vector3 _moveInputVector;
    Engine::Vector3 _velocity;
    bool _jumpRequested = false;
    bool _isSprinting = false;
};

} // namespace Verrin::WildWeave
