#pragma once
// Hides the hand while its tracking is too poor to show: a tracked hand below the minimum level, or a
// controller whose raw pose is not tracked. Checked after all per-frame updates.
#include <memory>

#include "engine/di/Injector.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "packages/entities/core/Entity.h"
#include "packages/input/actions/IInputAction_Pose.h"
#include "packages/input/actions/InputSource.h"
#include "packages/input/hand-tracking/IHandTrackingInput.h"

namespace WildWeave {

class HideHandWhenTrackingIsLost : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    void InjectMembers(Engine::DI::Injector& in) override;
    void SetMinimumHandTrackingLevel(Verrin::Input::HandTrackingLevel level) { _minimumHandTrackingLevel = level; }
    void SetHandEntity(Verrin::Entities::Entity entity) { _handEntity = entity; }
    void SetInputSource(Verrin::Input::InputSource source) { _inputSource = source; }
    void SetPoseAction(std::shared_ptr<Verrin::Input::IInputAction_Pose> action) { _poseAction = std::move(action); }
    void SetHandTrackingInput(std::shared_ptr<Verrin::Input::IHandTrackingInput> input) {
        _handTrackingInput = std::move(input);
    }

protected:
    void LateUpdate() override;

private:
    bool IsVisible() const;

    Verrin::Input::HandTrackingLevel _minimumHandTrackingLevel = Verrin::Input::HandTrackingLevel::High;
    Verrin::Entities::Entity _handEntity;
    Verrin::Input::InputSource _inputSource = Verrin::Input::InputSource::None;
    std::shared_ptr<Verrin::Input::IInputAction_Pose> _poseAction;
    std::shared_ptr<Verrin::Input::IHandTrackingInput> _handTrackingInput;
};

} // namespace WildWeave
