#pragma once
// The player's choice of locomotion ("locomotion", version 1): the mode for controller play, the mode
// while hands are tracked (None: the same as the controller mode) and smooth instead of snap turning.
// Setting either mode raises its event, also with the present value. After every read the controller
// mode is one of Telepath, TelepathSmooth, Teleport or SmoothMovementHead, and an unknown hand mode
// reads as None (logged).
#include <cstdint>
#include <string>

#include "engine/base/Delegate.h"
#include "engine/core/CallbackList.h"
#include "packages/locomotion/LocomotionName.h"
#include "packages/saving/SaveData.h"

namespace Verrin::Locomotion {

using LocomotionEventHandler = Engine::Delegate<void(LocomotionName locomotionName)>;

class LocomotionSaveData : public Saving::SaveData {
public:
    LocomotionSaveData() = default;

    int32_t Version() const override { return 1; }
    std::string Identifier() const override { return "locomotion"; }
    // Back to the defaults; raises no event.
    void Reset() override;
    void SerializeFields(Saving::SaveFields& fields) override;

    LocomotionName CurrentLocomotion() const noexcept { return _currentLocomotion; }
    void SetCurrentLocomotion(LocomotionName value);
    LocomotionName CurrentHandLocomotion() const noexcept { return _currentHandLocomotion; }
    void SetCurrentHandLocomotion(LocomotionName value);
    bool SmoothRotation() const noexcept { return _smoothRotation; }
    void SetSmoothRotation(bool value) noexcept { _smoothRotation = value; }

    void SubscribeLocomotionChangedEvent(const LocomotionEventHandler& handler) { LocomotionChangedEvent.Add(handler); }
    void UnsubscribeLocomotionChangedEvent(const LocomotionEventHandler& handler) {
        LocomotionChangedEvent.Remove(handler);
    }
    void SubscribeHandLocomotionChangedEvent(const LocomotionEventHandler& handler) {
        HandLocomotionChangedEvent.Add(handler);
    }
    void UnsubscribeHandLocomotionChangedEvent(const LocomotionEventHandler& handler) {
        HandLocomotionChangedEvent.Remove(handler);
    }

protected:
    // Maps the modes of older layouts and values that name no mode.
    void OnAfterDeserialize(int32_t version) override;

private:
    LocomotionName _currentLocomotion = LocomotionName::Telepath;
    LocomotionName _currentHandLocomotion = LocomotionName::None;
    bool _smoothRotation = false;
    Engine::CallbackList<void(LocomotionName)> LocomotionChangedEvent;
    Engine::CallbackList<void(LocomotionName)> HandLocomotionChangedEvent;
};

} // namespace Verrin::Locomotion
