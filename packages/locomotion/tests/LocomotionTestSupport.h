#pragma once
// Fakes of the locomotion tests: a mode component, hand tracking with scripted levels, buttons and a
// stick.
#include <memory>

#include "engine/core/CallbackList.h"
#include "engine/scene/SceneComponent.h"
#include "packages/input/actions/Base_InputAction_Boolean.h"
#include "packages/input/actions/Base_InputAction_Vector2.h"
#include "packages/input/hand-tracking/HandTrackingData.h"
#include "packages/input/hand-tracking/IHandTrackingInput.h"
#include "packages/locomotion/ILocomotion.h"

namespace Verrin::Locomotion::Tests {

class FakeMode : public Engine::SceneComponent, public ILocomotion {
public:
    float RunSpeedMultiplier() const override { return run; }
    void SetRunSpeedMultiplier(float value) override { run = value; }
    float GlobalSpeedMultiplier() const override { return speed; }
    void SetGlobalSpeedMultiplier(float value) override { speed = value; }
    bool IsContinuous() const override { return false; }
    void Reset() override { ++resets; }
    void StartLocomoting(Common::ITransform&, Input::InputSource) override {}
    void StopLocomoting(Common::ITransform&, Input::InputSource) override {}

    float run = 0.0f;
    float speed = 0.0f;
    int resets = 0;
};

class FakeHandTracking final : public Input::IHandTrackingInput {
public:
    void SubscribeTrackingLevelChangedEvent(const Input::HandTrackingLevelChangedHandler& h) override { changed.Add(h); }
    void UnsubscribeTrackingLevelChangedEvent(const Input::HandTrackingLevelChangedHandler& h) override {
        changed.Remove(h);
    }
    const Input::HandTrackingDataReadOnly& TryGetData(Input::InputSource, bool& isValid) const override {
        isValid = false;
        return data;
    }
    Input::HandTrackingLevel GetTrackingLevel(Input::InputSource source) const override {
        return source == Input::InputSource::LeftHand ? left : right;
    }
    void Set(Input::InputSource source, Input::HandTrackingLevel level) {
        (source == Input::InputSource::LeftHand ? left : right) = level;
        changed.Invoke(source, level);
    }

    Engine::CallbackList<void(Input::InputSource, Input::HandTrackingLevel)> changed;
    Input::HandTrackingLevel left = Input::HandTrackingLevel::None;
    Input::HandTrackingLevel right = Input::HandTrackingLevel::None;
    Input::HandTrackingData data;
};

class FakeButton final : public Input::Base_InputAction_Boolean {
public:
    bool GetState(Input::InputSource) const override { return held; }
    bool GetDown(Input::InputSource) const override { return false; }
    bool GetUp(Input::InputSource) const override { return false; }
    Input::InputSource LastSource() const override { return Input::InputSource::RightHand; }
    void Press() {
        held = true;
        InvokeOnChange(*this, Input::InputSource::RightHand, true);
        held = false;
        InvokeOnChange(*this, Input::InputSource::RightHand, false);
    }
    bool held = false;
};

class FakeStick final : public Input::Base_InputAction_Vector2 {
public:
    Engine::Vector2 GetState(Input::InputSource) const override { return value; }
    Input::InputSource LastSource() const override { return Input::InputSource::RightHand; }
    Engine::Vector2 value = Engine::Vector2::zero();
};

} // namespace Verrin::Locomotion::Tests
