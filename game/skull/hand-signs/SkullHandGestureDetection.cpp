/*
 * Watches the player's hands each frame and makes the skull answer a sign held long enough.
 * LateUpdate takes one candidate index from CheckGesturesForHand, times how long it stays the
 * same, and hands it to PlayGestureReaction, which speaks and starts the cooldown. The candidate
 * is an index into _gestureReactions, so the order of that list is also the priority of its signs.
 * Running state is neither copied nor stored, so a clone starts without a history.
 */
#include "game/skull/hand-signs/SkullHandGestureDetection.h"

#include <algorithm>
#include <cmath>

#include "engine/di/Injector.h"
#include "engine/scene/ComponentRemap.h"
#include "engine/scene/ComponentTypes.h"
#include "packages/common/math/RandomUtil.h"
#include "packages/common/math/RangeExtensions.h"
#include "packages/common/timing/VerrinTime.h"
#include "packages/entities/components/InteractionComponents.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"

namespace WildWeave {

namespace {

constexpr float RadiansToDegrees = 57.29577951308232f;

} // namespace

float SkullHandGestureDetection::Angle(Engine::Vector3 a, Engine::Vector3 b) {
    const float lengths = std::sqrt(a.sqrMagnitude() * b.sqrMagnitude());
    if (lengths < 1e-15f) return 0.0f;
    // Rounding can push the cosine slightly beyond 1, where acos gives NaN and every angle
    // comparison would be false; the clamp prevents that.
    return std::acos(std::clamp(Engine::Vector3::Dot(a, b) / lengths, -1.0f, 1.0f)) * RadiansToDegrees;
}

SkullHandGestureDetection::SkullHandGestureDetection() {
    // A function-local static runs the registration once, when the first instance is constructed.
    static const bool registered =
        (Engine::ComponentTypes::Register<SkullHandGestureDetection>(&SkullHandGestureDetection::CopyFields), true);
    (void)registered;
}

void SkullHandGestureDetection::CopyFields(const SkullHandGestureDetection& from, SkullHandGestureDetection& to) {
    to._skull = from._skull;
    to._skullEyesForward = from._skullEyesForward;
    to._maxBonewickViewAngle = from._maxBonewickViewAngle;
    to._maxPlayerViewAngle = from._maxPlayerViewAngle;
    to._cooldown = from._cooldown;
    to._gestureReactions = from._gestureReactions;
    to._manyInARowReactions = from._manyInARowReactions;
    to._manyInARowRange = from._manyInARowRange;
    to._maxInARowTimer = from._maxInARowTimer;
}

// CopyFields leaves the clone holding the source's references; mapping them lets a cloned skull
// use its own parts.
void SkullHandGestureDetection::OnAfterClone(const Engine::ComponentRemap& remap) {
    _skull = remap.Map(_skull.Get());
    _skullEyesForward = remap.Map(_skullEyesForward.Get());
}

void SkullHandGestureDetection::InjectMembers(Engine::DI::Injector& in) {
    // All three are optional, hence the null checks before use.
    in.Optional(_fingerCurlsInput);
    in.Optional(_userEntities);
    in.Optional(_userInfo);
}

void SkullHandGestureDetection::LateUpdate() {
    const float now = Verrin::Common::VerrinTime::realtimeSinceStartup();
    // The start value of minus infinity lets the first reaction through. Returning here leaves the
    // sign's timing untouched.
    if (now < _timeLastReactionPlayed + _cooldown) return;

    int candidate = -1;
    if (_userInfo != nullptr && _userInfo->IsVR()) {
        candidate = CheckGesturesForHand(Verrin::Input::InputSource::RightHand);
        if (candidate < 0) candidate = CheckGesturesForHand(Verrin::Input::InputSource::LeftHand);
    }
    if (candidate < 0) {
        _lastGesture = -1;
        _timeLastGestureStarted = -std::numeric_limits<float>::infinity();
        return;
    }
    // Compares the sign and not the hand, so a sign passed from one hand to the other keeps its
    // timing. The duration test is strict and runs only from the second frame on, even for a
    // required duration of 0.
    if (candidate != _lastGesture) {
        _timeLastGestureStarted = now;
        _lastGesture = candidate;
    } else if (const GestureReaction& sign = _gestureReactions[static_cast<std::size_t>(candidate)];
               now > _timeLastGestureStarted + sign.DurationRequired) {
        PlayGestureReaction(sign, now);
    }
}

int SkullHandGestureDetection::CheckGesturesForHand(Verrin::Input::InputSource source) const {
    using Verrin::Entities::Components::Interaction::IsGrabbingComponent;
    const Engine::Transform* eyes = _skullEyesForward.Get();
    // _userInfo is not tested here because LateUpdate calls this only after checking it.
    if (eyes == nullptr || _fingerCurlsInput == nullptr || _userEntities == nullptr) return -1;
    const bool left = source == Verrin::Input::InputSource::LeftHand;
    const Verrin::Scene::User::IUserHand* hand = left ? _userInfo->LeftHand() : _userInfo->RightHand();
    const Verrin::Scene::User::IUserHead* head = _userInfo->Head();
    const Verrin::Entities::Entity handEntity = left ? _userEntities->LeftHand : _userEntities->RightHand;
    if (hand == nullptr || head == nullptr) return -1;
    if (_fingerCurlsInput->GetTrackingLevel(source) == Verrin::Input::FingerCurlsTrackingLevel::Estimated) return -1;
    if (!hand->IsTracked()) return -1;
    if (!handEntity.IsNull() && handEntity.Has<IsGrabbingComponent>()) return -1;

    const Engine::Vector3 eyesAt = eyes->position();
    const Engine::Vector3 toHand = hand->Transform().position() - eyesAt;
    // Comparing squares saves a root; the limit of 1.5 is a distance of about 1.22 m.
    if (toHand.sqrMagnitude() > MaxDistanceFromSkullSqr) return -1;
    if (Angle(eyes->forward(), toHand) > _maxBonewickViewAngle) return -1;

    const Engine::Vector3 headAt = head->Transform().position();
    // Does not depend on the sign, so it is worked out once before the loop.
    const bool looking = Angle(head->Transform().forward(), eyesAt - headAt) <= _maxPlayerViewAngle;
    bool valid = false;
    const Verrin::Input::FingerCurls& curls = _fingerCurlsInput->TryGetState(source, valid);
    for (std::size_t i = 0; i < _gestureReactions.size(); ++i) {
        const GestureReaction& sign = _gestureReactions[i];
        if (sign.NeedsToBeLookingAtBonewick && !looking) continue;
        if (sign.Directional.IsDirectional && !PointsItsWay(sign, *hand, left, eyesAt)) continue;
        if (valid) {
            const Verrin::Gestures::HandGestureSO* shape = sign.Gesture.Get();
            if (shape == nullptr || !shape->DoesMatch(curls, sign.GestureThreshold)) continue;
        }
        return static_cast<int>(i);
    }
    return -1;
}

bool SkullHandGestureDetection::PointsItsWay(const GestureReaction& sign, const Verrin::Scene::User::IUserHand& hand,
                                             bool left, Engine::Vector3 eyes) const {
    const DirectionalSettings& settings = sign.Directional;
    // A direction of almost no length becomes zero, for which Angle returns 0, so such a sign
    // passes for any hand pose.
    Engine::Vector3 local = settings.HandForwardDirection.magnitude() <= 1e-5f ? Engine::Vector3::zero()
                                                                              : settings.HandForwardDirection.normalized();
    if (left) local.x = -local.x;
    const Engine::Vector3 pointing = hand.Forward().rotation() * local;
    const Engine::Vector3 target =
        settings.Type == DirectionType::TowardsBonewick ? eyes - hand.Transform().position() : settings.GlobalDirection;
    return Angle(pointing, target) <= settings.MaxDirectionAngle;
}

void SkullHandGestureDetection::PlayGestureReaction(const GestureReaction& sign, float now) {
    Skull* skull = _skull.Get();
    // Leaves the reaction time and the count as they were, which is what allows the retry on the
    // next frame.
    if (skull == nullptr || skull->IsTalking()) return;
    Engine::Handle<Engine::AudioClip> line = Verrin::Common::RandomUtil::GetBetterRandom(sign.ReactionClips);
    // With the default range of 4 to 6, drawn anew each time, a count of 3 never brings the
    // special line and a count of 6 always does. The very first reaction is not counted, as the
    // last one lies at minus infinity.
    if (now < _timeLastReactionPlayed + _maxInARowTimer) {
        ++_gesturesInARowCount;
        if (Verrin::Common::GetRandom(_manyInARowRange) <= static_cast<float>(_gesturesInARowCount)) {
            _gesturesInARowCount = 0;
            line = Verrin::Common::RandomUtil::GetBetterRandom(_manyInARowReactions);
        }
    }
    skull->SayClip(line.Get(), false);
    _timeLastReactionPlayed = now;
}

} // namespace WildWeave
