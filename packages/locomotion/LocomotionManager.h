#pragma once
// The scene's one locomotion manager. It picks the mode to use (None without virtual reality; the
// record's controller mode while the left hand is not tracked; else its hand mode, where smooth
// stick movement falls back to Telepath), switches the mode objects so that only the entries of that
// name are on, and passes the global speed factor to the current mode. It switches again when enabled,
// on every change of the record's two modes and on every hand-tracking level change. With no entry of
// the chosen name every mode object is off and the current mode stays what it was.
//
// SetPosition works on the objects above the user root: its parent P (the play space), P's parent Q
// (the height) and P's first child (the part that turns). Main thread only.
#include <memory>
#include <vector>

#include "engine/core/CallbackList.h"
#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "engine/di/Injector.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/SceneObject.h"
#include "packages/input/hand-tracking/IHandTrackingInput.h"
#include "packages/locomotion/ILocomotionManager.h"
#include "packages/locomotion/LocomotionSaveData.h"
#include "packages/scene/user/UserInfo.h"

namespace Verrin::Locomotion {

class LocomotionManager : public Engine::SceneComponent, public ILocomotionManager, public Engine::IInjectableComponent {
    friend void RegisterLocomotionFieldTables();
public:
    static constexpr int ExecutionOrder = 99;

    // One available mode: its name and the object that carries its ILocomotion component.
    struct Locomotion {
        LocomotionName _name = LocomotionName::Telepath;
        Engine::Handle<Engine::SceneObject> _reference;
    };

    void InjectMembers(Engine::DI::Injector& in) override;

    void SubscribeSetPositionEvent(const SetPositionEventHandler& handler) override { SetPositionEvent.Add(handler); }
    void UnsubscribeSetPositionEvent(const SetPositionEventHandler& handler) override {
        SetPositionEvent.Remove(handler);
    }
    float GlobalSpeedMultiplier() const override { return _globalSpeedMultiplier; }
    void SetGlobalSpeedMultiplier(float value) override;
    LocomotionName CurrentLocomotionName() const override;
    ILocomotion* CurrentLocomotion() const override;
    void SetPosition(Engine::Vector3 position, Engine::Quaternion rotation) override;
    void ResetPositionToZero() override { SetPosition(Engine::Vector3::zero(), Engine::Quaternion::identity()); }

    // The mode the current state asks for.
    LocomotionName GetLocomotionToUse() const;

    // Editor data.
    void SetLocomotions(std::vector<Locomotion> locomotions) { _locomotions = std::move(locomotions); }

    void OnEnable() override;
    void OnDisable() override;

private:
    struct CurrentPair {
        bool matched = false;
        Locomotion type;
        // Null once its component is destroyed.
        Engine::Ref<ILocomotion> instance;
    };

    void SetLocomotion();
    void OnLocomotionChanged(LocomotionName) { SetLocomotion(); }
    void OnTrackingLevelChanged(Input::InputSource, Input::HandTrackingLevel) { SetLocomotion(); }

    std::vector<Locomotion> _locomotions;
    std::shared_ptr<LocomotionSaveData> _locomotionSaveData;
    CurrentPair _currentLocomotion;
    float _globalSpeedMultiplier = 1.0f;
    std::shared_ptr<Scene::User::UserInfo> _userInfo;
    std::shared_ptr<Input::IHandTrackingInput> _handTrackingData;
    Engine::CallbackList<void(Engine::Vector3, Engine::Quaternion)> SetPositionEvent;
    bool _subscribed = false;
};

} // namespace Verrin::Locomotion
