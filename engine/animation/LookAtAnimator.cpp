/*
 * Turns a head transform toward a look-at point, adds noise-driven wander and counts blinks.
 * Callers set a followed transform, a fixed point or a timed glance; lookPoint picks among them,
 * and Evaluate turns the head that way at a limited speed, or back to its rest rotation when there
 * is nothing to look at. Enabled animators sit on a shared list that UpdateAll walks from the
 * frame hook.
 */
#include "engine/animation/LookAtAnimator.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/core/EngineState.h"
#include "engine/math/Mathf.h"
#include "engine/scene/ComponentRemap.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/FrameLoopHook.h"
#include "engine/scene/Time.h"

namespace Engine {

namespace {

struct LookAtAnimatorList {
    // Handles: an engine reset may free animators without their disable hook.
    std::vector<Handle<LookAtAnimator>> enabled;
    FrameLoopHook hook{FrameLoopSteps::LateUpdateScript, Action::From(&LookAtAnimator::UpdateAll)};
};

LookAtAnimatorList& Animators() { return EngineState::Get<LookAtAnimatorList>(TeardownRank::Services); }

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

void CheckSeconds(float seconds, const char* name) {
    if (!std::isfinite(seconds) || seconds < 0.0f)
        throw ArgumentOutOfRangeException(name, "A time must be finite and 0 or more.");
}

} // namespace

LookAtAnimator::LookAtAnimator() {
    static const bool registered = (ComponentTypes::Register<LookAtAnimator>(), true);
    (void)registered;
}

// Only settings are copied. What the source is looking at, its clocks, its blink count and its
// rest rotation are left out, so the copy reads its own rest.
LookAtAnimator::LookAtAnimator(const LookAtAnimator& other)
    : Behaviour(other), _head(other._head), _headSet(other._headSet), _eyesTarget(other._eyesTarget),
      _turnSpeed(other._turnSpeed), _randomPreset(other._randomPreset), _randomSpeed(other._randomSpeed),
      _randomAxisScale(other._randomAxisScale), _randomAmount(other._randomAmount), _blinking(other._blinking), _blinkInterval(other._blinkInterval),
      _blinkDuration(other._blinkDuration) {}

void LookAtAnimator::OnAfterClone(const ComponentRemap& remap) {
    // The copied handles still refer to the source's transforms until they are mapped here.
    _head = Handle<Transform>(remap.Map(_head.Get()));
    _eyesTarget = Handle<Transform>(remap.Map(_eyesTarget.Get()));
}

// The flag separates "no head given", which uses the own transform, from "the given head was
// destroyed", which yields null. Without it, losing the head would start turning the component's
// own object.
Transform* LookAtAnimator::Head() const { return _headSet ? _head.Get() : &transform(); }

Transform* LookAtAnimator::head() const { return Head(); }

void LookAtAnimator::SetHead(Transform* head) {
    _head = Handle<Transform>(head);
    _headSet = head != nullptr;
    // The next Evaluate takes the head's current local rotation as rest, so setting the same head
    // again while it is turned makes that turned pose the new rest.
    _restRead = false;
}

void LookAtAnimator::Follow(Transform* target) {
    _follow = Handle<Transform>(target);
    // A fixed point outranks the followed transform in lookPoint, so it has to go for the follow
    // to show. A running glance is left to finish.
    _point.reset();
}

void LookAtAnimator::LookAt(Vector3 point) {
    if (!Finite(point)) throw ArgumentException("A look-at point must be finite.", "point");
    _point = point;
}

void LookAtAnimator::Glance(Transform* target, float seconds) {
    if (target == nullptr) throw ArgumentNullException("target");
    // All checks come before the first write, so a rejected call leaves the running glance as it
    // was. Zero seconds is accepted and ends a glance, since lookPoint needs time left.
    CheckSeconds(seconds, "seconds");
    _glanceTarget = Handle<Transform>(target);
    _glancePoint.reset();
    _glanceLeft = seconds;
}

void LookAtAnimator::Glance(Vector3 point, float seconds) {
    if (!Finite(point)) throw ArgumentException("A glance point must be finite.", "point");
    CheckSeconds(seconds, "seconds");
    _glanceTarget = {};
    _glancePoint = point;
    _glanceLeft = seconds;
}

void LookAtAnimator::Clear() {
    _follow = {};
    _point.reset();
    _glanceTarget = {};
    _glancePoint.reset();
    _glanceLeft = 0.0f;
}

// The order is glance, fixed point, followed transform. A glance whose transform was destroyed
// falls through to the other two even with time left.
std::optional<Vector3> LookAtAnimator::lookPoint() const {
    if (_glanceLeft > 0.0f) {
        if (_glancePoint) return _glancePoint;
        if (const Transform* t = _glanceTarget.Get()) return t->position();
    }
    if (_point) return _point;
    if (const Transform* t = _follow.Get()) return t->position();
    return std::nullopt;
}

std::optional<Vector3> LookAtAnimator::eyesLookPoint() const {
    // The eyes' own target wins even over a glance.
    if (const Transform* t = _eyesTarget.Get()) return t->position();
    return lookPoint();
}

void LookAtAnimator::SetTurnSpeed(float degreesPerSecond) {
    if (!std::isfinite(degreesPerSecond) || degreesPerSecond < 0.0f)
        throw ArgumentOutOfRangeException("degreesPerSecond", "A turn speed must be finite and 0 or more.");
    _turnSpeed = degreesPerSecond;
}

// Largest swing to either side, in degrees, before the amount and axis scale are applied.
float LookAtAnimator::PresetReach(RandomMovementPreset preset) noexcept {
    switch (preset) {
    case RandomMovementPreset::Subtle: return 4.0f;
    case RandomMovementPreset::Lively: return 12.0f;
    default: return 0.0f;
    }
}

void LookAtAnimator::SetRandomizingSpeed(float speed) {
    if (!std::isfinite(speed) || speed < 0.0f)
        throw ArgumentOutOfRangeException("speed", "A randomising speed must be finite and 0 or more.");
    _randomSpeed = speed;
}

void LookAtAnimator::SetRandomAxisScale(Vector2 scale) {
    if (!std::isfinite(scale.x) || !std::isfinite(scale.y) || scale.x < 0.0f || scale.y < 0.0f)
        throw ArgumentOutOfRangeException("scale", "A random-movement axis scale must be finite and 0 or more.");
    _randomAxisScale = scale;
}

void LookAtAnimator::SetRandomMovementAmount(float amount) {
    if (!std::isfinite(amount) || amount < 0.0f)
        throw ArgumentOutOfRangeException("amount", "A random movement amount must be finite and 0 or more.");
    _randomAmount = amount;
}

// Noise around 0 to 1 is mapped to -1 to 1 and scaled: noise 0.75 with reach 12 and axis scale 1
// gives 6 degrees. The result holds yaw in x and pitch in y.
Vector2 LookAtAnimator::randomOffset() const noexcept {
    const float reach = PresetReach(_randomPreset) * _randomAmount;
    if (reach <= 0.0f) return {};
    // Two noise rows far apart, so the axes wander independently; noise 0.5 is no offset.
    const float yaw = (Mathf::PerlinNoise(_randomClock, 0.0f) * 2.0f - 1.0f) * reach * _randomAxisScale.x;
    const float pitch = (Mathf::PerlinNoise(_randomClock, 57.0f) * 2.0f - 1.0f) * reach * _randomAxisScale.y;
    return {yaw, pitch};
}

void LookAtAnimator::SetBlinking(bool on) {
    // Only switching from off to on restarts the clock, so passing true every frame does not hold
    // blinks back.
    if (on && !_blinking) _blinkClock = 0.0f;
    _blinking = on;
}

void LookAtAnimator::SetBlinkTiming(float interval, float duration) {
    // An interval of 0 must be refused, because the blink loop in Evaluate would never end.
    if (!std::isfinite(interval) || interval <= 0.0f || !std::isfinite(duration) || duration < 0.0f ||
        duration >= interval)
        throw ArgumentOutOfRangeException("interval", "Blinks need an interval above 0 and a shorter duration.");
    _blinkInterval = interval;
    _blinkDuration = duration;
    _blinkClock = 0.0f;
}

// The rest rotation is read before the first turn, or the head would later return to an already
// turned pose.
void LookAtAnimator::Evaluate(float deltaTime) {
    CheckSeconds(deltaTime, "deltaTime");
    Transform* h = Head();
    if (h != nullptr && !_restRead) {
        _restLocalRotation = h->localRotation();
        _restRead = true;
    }
    // Where it looks this frame, before the glance's time runs out.
    const std::optional<Vector3> target = lookPoint();
    // The target was taken above, so a glance shorter than the frame still counts once: with 0.01
    // s left and a 0.016 s step, this call aims at it and then clears it.
    if (_glanceLeft > 0.0f) {
        _glanceLeft = std::max(0.0f, _glanceLeft - deltaTime);
        if (_glanceLeft <= 0.0f) {
            _glanceTarget = {};
            _glancePoint.reset();
        }
    }
    const float maxDegrees = _turnSpeed * deltaTime;
    _randomClock += deltaTime * _randomSpeed;
    const Vector2 wander = randomOffset();
    // Euler takes pitch first, hence the swapped order.
    const Quaternion offset = Quaternion::Euler(wander.y, wander.x, 0.0f);
    if (h == nullptr) {
        // its head is gone: nothing to turn
    } else if (target) {
        const Vector3 direction = *target - h->position();
        // Closer than about 0.00001 units there is no usable direction, so the head keeps its
        // rotation.
        if (direction.sqrMagnitude() > 1e-10f)
            h->SetRotation(Quaternion::RotateTowards(h->rotation(), Quaternion::LookRotation(direction) * offset, maxDegrees));
    } else {
        // Rest is a local rotation, so the head returns to its pose relative to its parent
        // wherever that has turned.
        h->SetLocalRotation(Quaternion::RotateTowards(h->localRotation(), _restLocalRotation * offset, maxDegrees));
    }
    if (_blinking) {
        _blinkClock += deltaTime;
        // Subtracting keeps the remainder, so long frames lose no blinks: from clock 0, an
        // interval of 4 and a step of 9 count two and leave 1.
        while (_blinkClock >= _blinkInterval) {
            _blinkClock -= _blinkInterval;
            ++_blinkCount;
        }
    }
}

void LookAtAnimator::UpdateAll() {
    // Walks a copy, so changes to the list cannot disturb the loop; the check below skips
    // animators freed or disabled since the copy was made.
    std::vector<Handle<LookAtAnimator>> list = Animators().enabled;
    for (const Handle<LookAtAnimator>& h : list) {
        LookAtAnimator* a = h.Get();
        if (a == nullptr || std::find(Animators().enabled.begin(), Animators().enabled.end(), h) == Animators().enabled.end())
            continue;
        a->Evaluate(Time::deltaTime());
    }
}

void LookAtAnimator::OnComponentEnable() {
    Animators().enabled.emplace_back(this);
    Animators().hook.Ensure();
}

void LookAtAnimator::OnComponentDisable() {
    const Handle<LookAtAnimator> self(this);
    // Dead handles are removed here too, as UpdateAll only skips them.
    std::erase_if(Animators().enabled, [&](const Handle<LookAtAnimator>& h) { return h.IsNull() || h == self; });
}

void LookAtAnimator::OnComponentDestroy() { OnComponentDisable(); }

} // namespace Engine
