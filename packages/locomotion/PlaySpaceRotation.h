#pragma once
// Turns the user root about the head's world position around world up, once per frame in unscaled time
// (so turning goes on while the game is paused). With the record's smooth rotation on, the stick turns
// while it points more than 45 degrees away from straight forward, and any target added by
// RotateLeft/Right/Rotate is taken in the next frame; otherwise the snap buttons and those calls add
// steps to a target that is approached at _rotateAngles per _rotateDuration (a zero duration takes a
// step in one frame). The angles are never wrapped. With the head or the root destroyed (a rig torn
// down with its scene), ticking and ResetRotation touch nothing while the angles run on. The snap
// buttons are unsubscribed when it is destroyed.
#include <memory>

#include "engine/di/ITickable.h"
#include "engine/di/Injector.h"
#include "engine/di/Interfaces.h"
#include "packages/input/actions/IInputAction_Boolean.h"
#include "packages/input/actions/IInputAction_Vector2.h"
#include "packages/locomotion/IPlaySpaceRotation.h"
#include "packages/locomotion/LocomotionSaveData.h"
#include "packages/scene/user/IUserInfo.h"

namespace Verrin::Locomotion {

class PlaySpaceRotation final : public Engine::DI::ITickable, public IPlaySpaceRotation {
public:
    struct Settings {
        // Degrees per snap step.
        float _rotateAngles = 30.0f;
        // Seconds one snap step takes.
        float _rotateDuration = 0.0f;
        // Degrees per second at full stick deflection.
        float _smoothRotationSpeed = 125.0f;
    };

    using InjectConstructor = Engine::DI::Params<std::shared_ptr<Scene::User::IUserInfo>>;
    using DiInterfaces = Engine::DI::Interfaces<IPlaySpaceRotation>;

    PlaySpaceRotation(std::shared_ptr<Scene::User::IUserInfo> userInfo, Settings settings);
    ~PlaySpaceRotation() override;
    PlaySpaceRotation(const PlaySpaceRotation&) = delete;
    PlaySpaceRotation& operator=(const PlaySpaceRotation&) = delete;

    // The three actions by the locomotion ids and the record; then the snap buttons are heard.
    void InjectMembers(Engine::DI::Injector& in);

    void Tick() override;
    bool IsEnabled() const override { return _isEnabled; }
    void SetIsEnabled(bool value) override { _isEnabled = value; }
    bool IsRotating() const override { return _isRotating; }
    void ResetRotation() override;
    void RotateRight() override;
    void RotateLeft() override;
    void Rotate(float angle) override;

private:
    void OnInjected();
    void OnSnapRotateLeft(Input::IInputAction_Boolean& sender, Input::InputSource source);
    void OnSnapRotateRight(Input::IInputAction_Boolean& sender, Input::InputSource source);
    bool SmoothRotationOn() const { return _locomotionSaveData && _locomotionSaveData->SmoothRotation(); }

    std::shared_ptr<Scene::User::IUserInfo> _userInfo;
    Settings _settings;
    std::shared_ptr<Input::IInputAction_Boolean> _snapRotateLeft;
    std::shared_ptr<Input::IInputAction_Boolean> _snapRotateRight;
    std::shared_ptr<Input::IInputAction_Vector2> _smoothRotation;
    std::shared_ptr<LocomotionSaveData> _locomotionSaveData;
    float _currentAngle = 0.0f;
    float _targetAngle = 0.0f;
    bool _isEnabled = true;
    bool _isRotating = false;
    bool _subscribed = false;
};

} // namespace Verrin::Locomotion
