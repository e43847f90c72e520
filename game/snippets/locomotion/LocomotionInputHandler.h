#pragma once
// Drives the locomotion mode on its object from the teleport button ("default/Teleport", any source):
// down starts locomoting with that source's controller pose, each frame while held the pose is read
// again from "default/TeleportPose" for that source, and up stops locomoting with the pose of the source
// that went up. The poses are kept relative to the player's rig, the left hand's for LeftHand and the
// right hand's for any other source. Subscribed while enabled; without a mode, a button or a loaded user
// the part that needs it does nothing. Main thread only.
#include <memory>

#include "engine/core/Ref.h"
#include "engine/di/Injector.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "packages/common/transforms/TransformParentChild.h"
#include "packages/input/actions/IInputAction_Boolean.h"
#include "packages/input/actions/IInputAction_Pose.h"
#include "packages/input/actions/InputSource.h"
#include "packages/locomotion/ILocomotion.h"
#include "packages/scene/user/IUserInfo.h"

namespace Snippets {

class LocomotionInputHandler final : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    LocomotionInputHandler();

    void InjectMembers(Engine::DI::Injector& in) override;

    bool IsLocomotionActive() const noexcept { return _isLocomotionActive; }
    Verrin::Input::InputSource CurrentInputSource() const noexcept { return _currentInputSource; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnTeleportDown(Verrin::Input::IInputAction_Boolean& sender, Verrin::Input::InputSource source);
    void OnTeleportUp(Verrin::Input::IInputAction_Boolean& sender, Verrin::Input::InputSource source);
    // The source's controller pose, parented to the rig as it is now; null without a loaded user.
    Verrin::Common::TransformParentChild* ControllerOf(Verrin::Input::InputSource source);
    void UpdatePose();

    Engine::Ref<Verrin::Locomotion::ILocomotion> _locomotion;
    bool _isLocomotionActive = false;
    Verrin::Input::InputSource _currentInputSource = Verrin::Input::InputSource::None;
    Engine::Ref<Verrin::Scene::User::IUserInfo> _userInfo;
    std::shared_ptr<Verrin::Input::IInputAction_Boolean> _teleportAction;
    std::shared_ptr<Verrin::Input::IInputAction_Pose> _teleportPoseAction;
    // What OnEnable subscribed to, so that a later injection strands nothing.
    std::shared_ptr<Verrin::Input::IInputAction_Boolean> _subscribedAction;
    Verrin::Common::TransformParentChild _leftTransform;
    Verrin::Common::TransformParentChild _rightTransform;
};

} // namespace Snippets
