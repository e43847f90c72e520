#pragma once
// Moves a hand's container between the controller offset of the current display mode (the grip of
// that runtime's controllers) and the identity while the hand itself is tracked. When the user loads,
// the offset of its display mode is picked and then the current tracking level applied, so a user
// that loads with tracked hands keeps the identity.
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/di/Injector.h"
#include "engine/math/Pose.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/Transform.h"
#include "packages/input/actions/InputSource.h"
#include "packages/input/hand-tracking/IHandTrackingInput.h"
#include "packages/scene/user/DisplayMode.h"
#include "packages/scene/user/IUserInfo.h"

namespace Snippets {

class HandOffsetSetter : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    struct DisplayModeOffset {
        Verrin::Scene::User::DisplayMode DisplayMode = Verrin::Scene::User::DisplayMode::None;
        Engine::Vector3 Position = Engine::Vector3::zero();
        Engine::Quaternion Rotation = Engine::Quaternion::identity();
    };

    void InjectMembers(Engine::DI::Injector& in) override;

    // Editor data.
    void SetDisplayModeOffsets(std::vector<DisplayModeOffset> offsets) { _displayModeOffsets = std::move(offsets); }
    void SetInputSource(Verrin::Input::InputSource source) noexcept { _inputSource = source; }
    void SetHandContainer(Engine::Transform* container) { _handContainer = container; }
    void SetHandTrackingInput(std::shared_ptr<Verrin::Input::IHandTrackingInput> input) {
        _handTrackingInput = std::move(input);
    }
    void SetUserInfo(std::shared_ptr<Verrin::Scene::User::IUserInfo> userInfo) { _userInfo = std::move(userInfo); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnUserLoaded();
    void PickOffset();
    void Apply(Verrin::Input::HandTrackingLevel level);
    void OnTrackingLevelChanged(Verrin::Input::InputSource inputSource, Verrin::Input::HandTrackingLevel level);

    std::vector<DisplayModeOffset> _displayModeOffsets;
    Verrin::Input::InputSource _inputSource = Verrin::Input::InputSource::LeftHand;
    Engine::Handle<Engine::Transform> _handContainer;
    Engine::Pose _handContainerControllerOffset = Engine::Pose::identity();
    // Until an offset was picked, controller play leaves the container where the editor put it.
    bool _hasControllerOffset = false;
    std::shared_ptr<Verrin::Input::IHandTrackingInput> _handTrackingInput;
    std::shared_ptr<Verrin::Scene::User::IUserInfo> _userInfo;
};

} // namespace Snippets
