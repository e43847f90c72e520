/*
 * Steers the skull's look through a few shared fields. The UserGaze routine writes the chosen user
 * part and a random offset, while Glance writes an override point and holds _isInGlanceLoop for as
 * long as it runs. GazePoint turns that state into one point, OverrideGaze puts it into the
 * entity's GazeTargetComponent, and LateUpdate reads the component back and moves the target
 * transform that the rigs follow. OnEnable and OnDisable bracket the event subscription and the
 * override.
 */
#include "game/skull/gaze/BonewickGazeBehavior.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "engine/animation/LookAtAnimator.h"
#include "engine/base/Delegate.h"
#include "engine/scene/ComponentRemap.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "packages/entities/components/InteractionComponents.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"

namespace WildWeave {

namespace {

using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEventListenerDelegateExtensions;

// With a base of 1, range results of 0.5 and 0.25 and multipliers of 2 and 4, the interest is 1 +
// 1 + 1 = 3. Nothing clamps the sum here.
float Interest(const GazeFactor& factor, float speed, float distance) {
    return factor.BaseFactor + factor.VelocityCurvedRange.InverseLerp(speed) * factor.VelocityInterestMultiplier +
           factor.DistanceCurvedRange.InverseLerp(distance) * factor.DistanceInterestMultiplier;
}

} // namespace

// The static local registers the type once, when the first instance is constructed; the comma
// expression only gives the flag a value.
BonewickGazeBehavior::BonewickGazeBehavior() {
    static const bool registered =
        (Engine::ComponentTypes::Register<BonewickGazeBehavior>(&BonewickGazeBehavior::CopyFields), true);
    (void)registered;
}

// Copies the stored settings only. Entity, subscription flag, routine handles and the current gaze
// stay the copy's own, so it subscribes for itself in OnEnable.
void BonewickGazeBehavior::CopyFields(const BonewickGazeBehavior& from, BonewickGazeBehavior& to) {
    to._REF_GazeTarget = from._REF_GazeTarget;
    to._minGazeDistance = from._minGazeDistance;
    to._centerEye = from._centerEye;
    to.randomGazeInterval = from.randomGazeInterval;
    to.minRandomGazeCount = from.minRandomGazeCount;
    to.maxRandomGazeCount = from.maxRandomGazeCount;
    to.randomGazeTimer = from.randomGazeTimer;
    to.randomGazeRadius = from.randomGazeRadius;
    to._biasTowardsMostInterestingUserGazeFactor = from._biasTowardsMostInterestingUserGazeFactor;
    to._userHeadGazeFactor = from._userHeadGazeFactor;
    to._userHandGazeFactor = from._userHandGazeFactor;
}

// The copied handles still name the original's transforms; without the remap a clone would move
// the original's gaze target.
void BonewickGazeBehavior::OnAfterClone(const Engine::ComponentRemap& remap) {
    _REF_GazeTarget = remap.Map(_REF_GazeTarget.Get());
    _centerEye = remap.Map(_centerEye.Get());
}

void BonewickGazeBehavior::OnEnable() {
    // A null entity skips the subscription and the override, yet the rigs and the user-gaze
    // routine below still start.
    if (!_subscribed && !_entity.IsNull()) {
        _subscribed = true;
        EntityEventListenerDelegateExtensions::SubscribeTo<&BonewickGazeBehavior::OnStartedGazing>(_entity, this, 0);
        if (!_entity.Has<GazeTargetComponent>(true)) _entity.Add(GazeTargetComponent{});
        _entity.AddOverride<GazeTargetComponent>(
            Engine::Delegate<void(GazeTargetComponent&)>::From<&BonewickGazeBehavior::OverrideGaze>(this), 0);
    }
    // The head and eye rig under the skull follows the target transform.
    std::vector<Engine::LookAtAnimator*> rigs;
    sceneObject().GetComponentsInChildren(rigs, true);
    for (Engine::LookAtAnimator* rig : rigs) rig->Follow(_REF_GazeTarget.Get());
    _userGazeRoutine = StartRoutine(UserGaze());
}

void BonewickGazeBehavior::OnDisable() {
    // The engine stops this component's routines after this; a glance cut short ends here.
    _isInGlanceLoop = false;
    if (!_subscribed) return;
    _subscribed = false;
    EntityEventListenerDelegateExtensions::UnsubscribeFrom<&BonewickGazeBehavior::OnStartedGazing>(_entity, this);
    // No handle to the override is kept, so this delegate must name the same method and object as
    // the one added in OnEnable.
    _entity.RemoveOverride<GazeTargetComponent>(
        Engine::Delegate<void(GazeTargetComponent&)>::From<&BonewickGazeBehavior::OverrideGaze>(this));
}

// Null means there is no such part now: InterestOf then scores 0 and GazePoint falls back to the
// eye.
Verrin::Scene::User::IUserPart* BonewickGazeBehavior::Part(UserPart part) const {
    if (_userInfo == nullptr || !_userInfo->IsLoaded()) return nullptr;
    switch (part) {
    case UserPart::LeftHand: return _userInfo->LeftHand();
    case UserPart::RightHand: return _userInfo->RightHand();
    case UserPart::Head: return _userInfo->Head();
    case UserPart::None: break;
    }
    return nullptr;
}

float BonewickGazeBehavior::InterestOf(UserPart part) const {
    const Verrin::Scene::User::IUserPart* user = Part(part);
    if (user == nullptr) return 0.0f;
    // Part has already given null for None, so whatever is not the head here is a hand. Tracking
    // is asked of hands only.
    const bool hand = part != UserPart::Head;
    if (hand && (!user->IsTracked() || (!_entity.IsNull() && _entity.Has<Verrin::Entities::Components::Interaction::IsGrabbedComponent>())))
        return 0.0f;
    const float speed = user->Velocity().magnitude();
    const float distance = Engine::Vector3::Distance(transform().position(), user->Transform().position());
    return Interest(hand ? _userHandGazeFactor : _userHeadGazeFactor, speed, distance);
}

// With left 1, right 0 and head 3 the total is 4. A curve value of 0.5 gives t = 2, which misses
// right [0, 0] and left [0, 1] and lands in head [1, 4]. If all three score 0, t is 0 and the left
// hand, first in order, is returned.
BonewickGazeBehavior::UserPart BonewickGazeBehavior::GetGazeAtUserPoint() const {
    std::array<std::pair<UserPart, float>, 3> parts{{{UserPart::LeftHand, InterestOf(UserPart::LeftHand)},
                                                     {UserPart::RightHand, InterestOf(UserPart::RightHand)},
                                                     {UserPart::Head, InterestOf(UserPart::Head)}}};
    const float total = parts[0].second + parts[1].second + parts[2].second;
    const float t = total * _biasTowardsMostInterestingUserGazeFactor.Evaluate(_random.NextFloat());
    // Ascending order puts the highest score at the top end of the total, so a curve that returns
    // larger values favours the most interesting part.
    std::stable_sort(parts.begin(), parts.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    float sum = 0.0f;
    for (const auto& [part, factor] : parts) {
        if (t >= sum && t <= sum + factor) return part;
        sum += factor;
    }
    // Rounding can also lead here, since the sorted sum adds the factors in another order than
    // total does.
    return UserPart::Head;
}

// A running glance beats the user part, and the user part beats the resting point at the eye or,
// without an eye, at this object.
Engine::Vector3 BonewickGazeBehavior::GazePoint() const {
    if (_isInGlanceLoop) return _glanceOverridePoint;
    if (const Verrin::Scene::User::IUserPart* user = Part(_userGazeTarget))
        return user->Transform().position() + _userGazeRandomOffset;
    const Engine::Transform* eye = _centerEye.Get();
    return eye != nullptr ? eye->position() : transform().position();
}

void BonewickGazeBehavior::OverrideGaze(GazeTargetComponent& gaze) { gaze.Point = GazePoint(); }

void BonewickGazeBehavior::LateUpdate() {
    Engine::Transform* target = _REF_GazeTarget.Get();
    const Engine::Transform* eye = _centerEye.Get();
    if (target == nullptr || eye == nullptr || _entity.IsNull()) return;
    GazeTargetComponent gaze;
    if (!_entity.TryGet(gaze)) gaze = GazeTargetComponent{};
    const Engine::Vector3 center = eye->position();
    const Engine::Vector3 toPoint = gaze.Point - center;
    if (toPoint.magnitude() < _minGazeDistance) {
        // Too short a vector has no usable direction, so the target is put on the eye itself.
        // Otherwise a point 0.05 ahead with a minimum of 0.2 is pushed out to 0.2 along the same
        // line.
        const Engine::Vector3 direction = toPoint.magnitude() < 0.00001f ? Engine::Vector3::zero() : toPoint.normalized();
        target->SetPosition(center + direction * _minGazeDistance);
    } else {
        target->SetPosition(gaze.Point);
    }
}

void BonewickGazeBehavior::OnStartedGazing(EntityStartedGazingEvent& gazing) {
    Engine::Transform* target = nullptr;
    if (gazing.GazeTarget.IsNull() || !Verrin::Entities::Components::TryGetTransform(gazing.GazeTarget, target) || target == nullptr)
        return;
    // Without an eye there is no forward to measure from, and the glance is accepted at any angle.
    if (const Engine::Transform* eye = _centerEye.Get()) {
        // Vector3::Angle reads 0 when either vector is zero, which skips the test.
        if (Engine::Vector3::Angle(eye->forward(), target->position() - eye->position()) > MaxGlanceAngle) return;
    }
    // The old routine must stop first: its last step clears _isInGlanceLoop and would cut the new
    // glance short.
    if (_glanceRoutine.IsRunning()) StopRoutine(_glanceRoutine);
    _isInGlanceLoop = true;
    // Set before the routine starts, so GazePoint has no moment in which it could return the
    // previous glance's point.
    _glanceOverridePoint = target->position();
    _glanceRoutine = StartRoutine(Glance(Engine::Handle<Engine::Transform>(target), gazing.GazeDuration));
}

// At 0.02 s a frame, a duration of 0.05 yields at 0, 0.02 and 0.04 and ends at 0.06. A duration of
// 0 or less skips the loop and clears the flag at once. The handle is read again each pass because
// the target may vanish between frames.
Engine::Routine BonewickGazeBehavior::Glance(Engine::Handle<Engine::Transform> target, float duration) {
    float elapsed = 0.0f;
    while (target.Get() != nullptr && elapsed < duration) {
        _glanceOverridePoint = target.Get()->position();
        co_yield nullptr;
        elapsed += Engine::Time::deltaTime();
    }
    _isInGlanceLoop = false;
}

float BonewickGazeBehavior::RandomBetween(const Verrin::Common::Range& range) const {
    return range.min + (range.max - range.min) * _random.NextFloat();
}

Engine::Routine BonewickGazeBehavior::UserGaze() {
    co_yield Engine::WaitUntil{[this] { return _userInfo != nullptr && _userInfo->IsLoaded(); }};
    // Gives a target even when the first count below comes out as 0.
    _userGazeTarget = GetGazeAtUserPoint();
    while (isActiveAndEnabled()) {
        const float interval = RandomBetween(randomGazeInterval);
        // The lower bound is capped at the upper one, so a minimum set above the maximum still
        // makes a valid range. An interval of 3 s with a count of 2 gives two picks, 1.5 s apart.
        const int32_t count = _random.NextInt(std::min(minRandomGazeCount, maxRandomGazeCount), maxRandomGazeCount);
        for (int32_t i = 0; i < count; ++i) {
            _userGazeTarget = GetGazeAtUserPoint();
            _userGazeRandomOffset = Engine::Vector3::zero();
            co_yield Engine::WaitForSeconds{interval / static_cast<float>(count)};
        }
        const int32_t glances = _random.NextInt(std::min(minRandomGazeCount, maxRandomGazeCount), maxRandomGazeCount);
        for (int32_t k = 0; k < glances; ++k) {
            Engine::Vector3 inside;
            // Draws from the cube of side 2 until the point falls in the unit ball, which spreads
            // the offsets evenly; about 52% of draws pass.
            do {
                inside = Engine::Vector3(_random.NextFloat() * 2.0f - 1.0f, _random.NextFloat() * 2.0f - 1.0f,
                                         _random.NextFloat() * 2.0f - 1.0f);
            } while (inside.sqrMagnitude() > 1.0f);
            // The user part is not picked again during this run, so the offsets surround the last
            // pick. The final one stays until the next pick resets it to zero.
            _userGazeRandomOffset = inside * randomGazeRadius;
            co_yield Engine::WaitForSeconds{RandomBetween(randomGazeTimer)};
        }
    }
}

} // namespace WildWeave
