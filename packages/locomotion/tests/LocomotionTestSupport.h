/*
 * Test doubles driven through public fields: a test sets the stick's value or presses the button,
 * and reads back from the mode what the code under test gave it. The input fakes ignore the source
 * they are asked about and report the right hand as the last one used.
 */
#pragma once
// Fakes of the locomotion tests: a mode component, buttons and a stick.
#include <memory>

#include "engine/core/CallbackList.h"
#include "engine/scene/SceneComponent.h"
#include "packages/input/actions/Base_InputAction_Boolean.h"
#include "packages/input/actions/Base_InputAction_Vector2.h"
#include "packages/locomotion/ILocomotion.h"

namespace Verrin::Locomotion::Tests {

class FakeMode : public Engine::SceneComponent, public ILocomotion {
public:
    float RunSpeedMultiplier() const override { return run; }
    void SetRunSpeedMultiplier(float value) override { run = value; }
    float GlobalSpeedMultiplier() const override { return speed; }
    void SetGlobalSpeedMultiplier(float value) override { speed = value; }
    bool IsContinuous() const override { return false; }
    // Only counted, so a test can tell one reset from none or several.
    void Reset() override { ++resets; }
    void StartLocomoting(Common::ITransform&, Input::InputSource) override {}
    void StopLocomoting(Common::ITransform&, Input::InputSource) override {}

    float run = 0.0f;
    float speed = 0.0f;
    int resets = 0;
};

class FakeButton final : public Input::Base_InputAction_Boolean {
public:
    bool GetState(Input::InputSource) const override { return held; }
    bool GetDown(Input::InputSource) const override { return false; }
    bool GetUp(Input::InputSource) const override { return false; }
    Input::InputSource LastSource() const override { return Input::InputSource::RightHand; }
    // A whole press in one call: listeners hear true, then false. The state is set before each
    // notice, so a listener that asks GetState gets the value it was just told. GetDown and GetUp
    // stay false throughout, so a press can be noticed only by listening.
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
