/*
 * Replaces the rig's services with plain public state that a test can set or read. The locomotion
 * manager and the floor adjustment store a new value first and then notify their subscribers, so
 * the code under test reacts through the service interfaces. The head pose raises no event of its
 * own; its tracking flag is read when asked for.
 */
#pragma once
// Fakes of the rig behaviours' tests: a locomotion manager that records placements, a floor adjustment
// and a head pose whose tracking is scripted.
#include <vector>

#include "engine/core/CallbackList.h"
#include "packages/input/actions/Base_InputAction_Pose.h"
#include "packages/locomotion/IFloorAdjustment.h"
#include "packages/locomotion/ILocomotionManager.h"

namespace Verrin::WildWeave::Tests {

class FakeLocomotionManager final : public Locomotion::ILocomotionManager {
public:
    struct Placement {
        Engine::Vector3 position;
        Engine::Quaternion rotation;
    };
    void SubscribeSetPositionEvent(const Locomotion::SetPositionEventHandler& h) override { setPosition.Add(h); }
    void UnsubscribeSetPositionEvent(const Locomotion::SetPositionEventHandler& h) override { setPosition.Remove(h); }
    float GlobalSpeedMultiplier() const override { return 1; }
    void SetGlobalSpeedMultiplier(float) override {}
    Locomotion::LocomotionName CurrentLocomotionName() const override { return Locomotion::LocomotionName::Telepath; }
    Locomotion::ILocomotion* CurrentLocomotion() const override { return nullptr; }
    void SetPosition(Engine::Vector3 position, Engine::Quaternion rotation) override {
        // Recorded before the handlers run, so a handler that looks at the placements finds this
        // one last.
        placements.push_back({position, rotation});
        setPosition.Invoke(position, rotation);
    }
    // Goes through SetPosition, so a reset is recorded and announced like a placement.
    void ResetPositionToZero() override { SetPosition(Engine::Vector3::zero(), Engine::Quaternion::identity()); }

    std::vector<Placement> placements;
    Engine::CallbackList<void(Engine::Vector3, Engine::Quaternion)> setPosition;
};

class FakeFloorAdjustment final : public Locomotion::IFloorAdjustment {
public:
    float Height() const override { return height; }
    void SetHeight(float value) override {
        // Stored first, because a handler may read Height instead of using its argument. The event
        // is raised even for an unchanged value.
        height = value;
        changed.Invoke(value);
    }
    void SubscribeHeightChangedEvent(const Locomotion::FloorAdjustmentHeightEventHandler& h) override { changed.Add(h); }
    void UnsubscribeHeightChangedEvent(const Locomotion::FloorAdjustmentHeightEventHandler& h) override {
        changed.Remove(h);
    }
    // Assigning this directly changes the height without raising the event.
    float height = 0.0f;
    Engine::CallbackList<void(float)> changed;
};

class ScriptedHeadPose final : public Input::Base_InputAction_Pose {
public:
    // The pose reports lost tracking even when headTracked is true; the flag is seen through
    // IsTracked alone.
    Common::PoseData GetState(Input::InputSource) const override { return Common::PoseData::IdentityLostTracking(); }
    bool IsTracked(Input::InputSource source) const override { return source != Input::InputSource::Head || headTracked; }
    Input::InputSource LastSource() const override { return Input::InputSource::None; }
    bool headTracked = false;
};

} // namespace Verrin::WildWeave::Tests
