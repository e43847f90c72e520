#pragma once
// Scripted back-ends over the action bases: Set stores the state and then notifies, as a back-end's
// update does.
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "packages/input/actions/Base_InputAction_Boolean.h"
#include "packages/input/actions/Base_InputAction_Pose.h"
#include "packages/input/actions/Base_InputAction_Vector1.h"
#include "packages/input/actions/Base_InputAction_Vector2.h"

namespace InputTest {

using namespace Verrin::Input;

class TestBoolean final : public Base_InputAction_Boolean {
public:
    void Set(InputSource source, bool state) {
        _down[source] = state && !_state[source];
        _up[source] = !state && _state[source];
        _state[source] = state;
        _last = source;
        InvokeOnChange(*this, source, state);
    }
    // Ends the pressed and released edges, as the next frame of a back-end does.
    void ClearEdges() {
        _down.clear();
        _up.clear();
    }
    bool GetState(InputSource s) const override { return Read(_state, s); }
    bool GetDown(InputSource s) const override { return Read(_down, s); }
    bool GetUp(InputSource s) const override { return Read(_up, s); }
    InputSource LastSource() const override { return _last; }

private:
    static bool Read(const std::unordered_map<InputSource, bool>& m, InputSource s) {
        auto it = m.find(s);
        return it != m.end() && it->second;
    }
    std::unordered_map<InputSource, bool> _state, _down, _up;
    InputSource _last = InputSource::None;
};

class TestVector1 final : public Base_InputAction_Vector1 {
public:
    void Set(InputSource source, float value) {
        _value = value;
        InvokeOnChange(*this, source, value);
    }
    float GetState(InputSource) const override { return _value; }
    InputSource LastSource() const override { return InputSource::None; }

private:
    float _value = 0.0f;
};

class TestVector2 final : public Base_InputAction_Vector2 {
public:
    void Set(InputSource source, Engine::Vector2 value) { InvokeOnChange(*this, source, value); }
    Engine::Vector2 GetState(InputSource) const override { return {}; }
    InputSource LastSource() const override { return InputSource::None; }
};

class TestPose final : public Base_InputAction_Pose {
public:
    void Report(InputSource source, Engine::Vector3 velocity, Engine::Vector3 angular = Engine::Vector3::zero()) {
        Verrin::Common::PoseData pose(Engine::Vector3::zero(), Engine::Quaternion::identity(), velocity, angular,
                                      false);
        _pose = pose;
        InvokeOnChange(*this, source, pose);
    }
    Verrin::Common::PoseData GetState(InputSource) const override { return _pose; }
    bool IsTracked(InputSource) const override { return true; }
    InputSource LastSource() const override { return InputSource::None; }

private:
    Verrin::Common::PoseData _pose;
};

inline std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
}

} // namespace InputTest
