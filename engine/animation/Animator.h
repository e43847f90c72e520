#pragma once
// The animator component: the parameters of its controller by name or hashed id, its speed and its
// evaluation. While enabled and active it is evaluated once per frame after the per-frame script
// callbacks and routines, with the scaled frame delta (or the unscaled one in UnscaledTime mode), times
// its speed; Update(dt) evaluates it by hand (the way a disabled animator is driven). Each evaluation
// advances its time and raises `evaluated`; triggers stay set until reset or consumed by a state.
//
// Parameters come from the controller (set with SetController; values start at the defaults). Using a
// name or id the controller does not have, or a parameter of another type, logs a warning and changes
// nothing (reads give 0 / false), as does any parameter call without a controller.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/core/CallbackList.h"
#include "engine/core/Handle.h"
#include "engine/scene/Behaviour.h"

namespace Engine {

enum class AnimatorUpdateMode { Normal = 0, UnscaledTime = 2 };

class Animator : public Behaviour {
public:
    Animator();
    Animator(const Animator& other);

    // The CRC-32 of the UTF-8 name, as a signed 32-bit id; equal in every run.
    static int32_t StringToHash(std::string_view name);

    AnimatorController* runtimeAnimatorController() const noexcept { return _controller.Get(); }
    void SetController(AnimatorController* controller);

    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
    float GetFloat(int32_t id) const;
    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    void SetFloat(int32_t id, float value);
    int32_t GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
    int32_t GetInteger(int32_t id) const;
    void SetInteger(std::string_view name, int32_t value) { SetInteger(StringToHash(name), value); }
    void SetInteger(int32_t id, int32_t value);
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
    bool GetBool(int32_t id) const;
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    void SetBool(int32_t id, bool value);
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void SetTrigger(int32_t id);
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    void ResetTrigger(int32_t id);
    // Whether the trigger is set; for the states that consume triggers (clears it when consume).
    bool IsTriggerSet(int32_t id, bool consume = false);

    bool HasParameter(int32_t id) const;
    int parameterCount() const noexcept { return _controller.IsNull() ? 0 : static_cast<int>(_values.size()); }

    float speed() const noexcept { return _speed; }
    // Finite values only (ArgumentException otherwise).
    void SetSpeed(float speed);
    AnimatorUpdateMode updateMode() const noexcept { return _updateMode; }
    void SetUpdateMode(AnimatorUpdateMode mode) noexcept { _updateMode = mode; }

    // Evaluates now with dt seconds (0 or more, finite; else ArgumentOutOfRangeException).
    void Update(float deltaTime);
    // Back to the controller's defaults, triggers cleared, time 0.
    void Rebind();

    // Seconds of animation played (deltas times speed) and evaluations so far.
    double playbackTime() const noexcept { return _time; }
    int64_t evaluationCount() const noexcept { return _evaluations; }
    // After every evaluation, with the animation delta (dt times speed).
    CallbackList<void(Animator&, float)>& evaluated() noexcept { return _evaluated; }

    // The per-frame pass over enabled animators (the frame loop runs it).
    static void UpdateAll();

protected:
    void OnComponentEnable() override;
    void OnComponentDisable() override;
    void OnComponentDestroy() override;

private:
    struct Value {
        AnimatorControllerParameter parameter; // a copy: the controller may change
        float f = 0.0f;
        int32_t i = 0;
        bool b = false;
    };
    Value* Find(int32_t id, AnimatorControllerParameterType type, const char* action) const;
    void ResetValues();

    Handle<AnimatorController> _controller;
    std::vector<Value> _values;
    float _speed = 1.0f;
    AnimatorUpdateMode _updateMode = AnimatorUpdateMode::Normal;
    double _time = 0.0;
    int64_t _evaluations = 0;
    CallbackList<void(Animator&, float)> _evaluated;
};

} // namespace Engine
