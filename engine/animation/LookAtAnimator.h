#pragma once
// The look-at animator: turns a head toward what it looks at and moves the eyes, and blinks.
//
// What the head looks at, first match wins: a glance (a transform or a point, for a number of seconds),
// then the point given to LookAt, then the followed transform. With nothing to look at the head turns
// back to its rest pose (its local rotation at the first evaluation after it became the head, so a
// scene file's pose of it counts). The head turns at most `turnSpeed` degrees per second. The eyes
// look at their own target when one is set, else where the head looks. A followed or glanced transform that is destroyed counts as nothing.
//
// Random movement: the head's aim wanders round what it looks at (or round its rest pose) by up to the
// preset's reach in degrees (None 0, Subtle 4, Lively 12) times `randomMovementAmount`, per axis times
// `randomAxisScale` (x turns about the up axis, y about the right axis), along Perlin noise advancing at
// `randomizingSpeed` per second of the frame time.
//
// Blinking: while on, the eyes close every `blinkInterval` seconds for `blinkDuration` seconds (a
// frame that steps past several blinks counts each). Switching it off opens the eyes at once;
// switching it on starts the interval over.
//
// While enabled and active it is evaluated once per frame after the late per-frame scripts (so after
// animation), with the scaled frame time; Evaluate(dt) drives it by hand. Refused calls throw
// (ArgumentOutOfRangeException, ArgumentException) and change nothing. Main thread only.
#include <optional>

#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"

namespace Engine {

class LookAtAnimator : public Behaviour {
public:
    enum class RandomMovementPreset : int32_t { None = 0, Subtle = 1, Lively = 2 };
    static float PresetReach(RandomMovementPreset preset) noexcept;

    LookAtAnimator();
    // A copy takes the settings, the head and the eyes target (pointed into the copied tree when they
    // are part of it), not what the original looks at.
    LookAtAnimator(const LookAtAnimator& other);

    // The transform that is turned (null: this component's own). Once a head that was set is
    // destroyed, nothing is turned.
    void SetHead(Transform* head);
    Transform* head() const;

    // Follows the transform (null: nothing to follow) and drops a LookAt point.
    void Follow(Transform* target);
    Transform* followTarget() const noexcept { return _follow.Get(); }
    // Looks at the point until Clear or Follow. ArgumentException for a point that is not finite.
    void LookAt(Vector3 point);
    // A momentary look, over whatever else is looked at; a new glance replaces the current one.
    // ArgumentOutOfRangeException for seconds below 0 or not finite; ArgumentNullException for null.
    void Glance(Transform* target, float seconds);
    void Glance(Vector3 point, float seconds);
    // Back to following nothing: no point, no glance.
    void Clear();
    bool isGlancing() const noexcept { return _glanceLeft > 0.0f; }

    // Where the head looks now; empty when it turns back to rest.
    std::optional<Vector3> lookPoint() const;

    void SetEyesTarget(Transform* target) { _eyesTarget = Handle<Transform>(target); }
    Transform* eyesTarget() const noexcept { return _eyesTarget.Get(); }
    std::optional<Vector3> eyesLookPoint() const;

    float turnSpeed() const noexcept { return _turnSpeed; }
    // Degrees per second, 0 or more and finite (ArgumentOutOfRangeException otherwise).
    void SetTurnSpeed(float degreesPerSecond);

    RandomMovementPreset randomMovementPreset() const noexcept { return _randomPreset; }
    void SetRandomMovementPreset(RandomMovementPreset preset) noexcept { _randomPreset = preset; }
    // Speed, amount and scales must be finite and 0 or more (ArgumentOutOfRangeException otherwise).
    float randomizingSpeed() const noexcept { return _randomSpeed; }
    void SetRandomizingSpeed(float speed);
    Vector2 randomAxisScale() const noexcept { return _randomAxisScale; }
    void SetRandomAxisScale(Vector2 scale);
    float randomMovementAmount() const noexcept { return _randomAmount; }
    void SetRandomMovementAmount(float amount);
    // The wander this frame in degrees: x about the up axis, y about the right axis.
    Vector2 randomOffset() const noexcept;

    bool isBlinking() const noexcept { return _blinking; }
    void SetBlinking(bool on);
    // Interval above 0, duration 0 or more and shorter than the interval, both finite
    // (ArgumentOutOfRangeException otherwise). Starts the interval over.
    void SetBlinkTiming(float interval, float duration);
    float blinkInterval() const noexcept { return _blinkInterval; }
    float blinkDuration() const noexcept { return _blinkDuration; }
    bool eyesClosed() const noexcept { return _blinking && _blinkClock >= _blinkInterval - _blinkDuration; }
    // Blinks finished since the component was made.
    int64_t blinkCount() const noexcept { return _blinkCount; }

    // Advances glance, blinking and the head's turn by dt seconds (0 or more, finite; else
    // ArgumentOutOfRangeException).
    void Evaluate(float deltaTime);

    // The per-frame pass over enabled look-at animators (the frame loop runs it).
    static void UpdateAll();

protected:
    void OnComponentEnable() override;
    void OnComponentDisable() override;
    void OnComponentDestroy() override;
    void OnAfterClone(const ComponentRemap& remap) override;

private:
    Transform* Head() const;

    Handle<Transform> _head;
    bool _headSet = false;
    bool _restRead = false;
    Quaternion _restLocalRotation = Quaternion::identity();
    Handle<Transform> _follow;
    std::optional<Vector3> _point;
    Handle<Transform> _glanceTarget;
    std::optional<Vector3> _glancePoint;
    float _glanceLeft = 0.0f;
    Handle<Transform> _eyesTarget;
    float _turnSpeed = 180.0f;
    RandomMovementPreset _randomPreset = RandomMovementPreset::None;
    float _randomSpeed = 0.5f;
    Vector2 _randomAxisScale{1.0f, 1.0f};
    float _randomAmount = 0.5f;
    float _randomClock = 0.0f;
    bool _blinking = true;
    float _blinkInterval = 4.0f;
    float _blinkDuration = 0.15f;
    float _blinkClock = 0.0f;
    int64_t _blinkCount = 0;
};

} // namespace Engine
