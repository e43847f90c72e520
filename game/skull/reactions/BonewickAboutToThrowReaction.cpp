/*
 * Turns the state of the player's two hands into one spoken line per wind-up. Update reads both
 * hands afresh through WindUpOf, compares the result with the stored flags to decide whether the
 * counted time goes on or restarts, and asks LooksAtSkull only when the skull itself is not held.
 * The cooldown latch is tested before the flags are refreshed, so while it holds the accessors
 * keep showing the wind-up that was answered.
 */
#include "game/skull/reactions/BonewickAboutToThrowReaction.h"

#include "engine/core/Log.h"
#include "engine/math/Vector3.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/concepts/components/HandMarkerComponents.h"
#include "game/skull/reactions/ReactionLine.h"
#include "game/skull/reactions/SkullReactionGates.h"
#include "packages/common/transforms/RayData.h"
#include "packages/entities/components/InteractionComponents.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/input/gaze/IGazeRayInput.h"

namespace WildWeave {

namespace {

struct HandWindUp {
    bool windsUp = false;
    bool throwsSkull = false;
};

// Needs both the marker and a grab: a marked hand that grabs nothing reports false for both.
// throwsSkull is therefore never true without windsUp.
HandWindUp WindUpOf(Verrin::Entities::Entity hand, Verrin::Entities::Entity skull) {
    using Verrin::Entities::Components::Interaction::IsGrabbingComponent;
    HandWindUp result;
    if (hand.IsNull() || !hand.Has<AboutToThrowDetectedComponent>()) return result;
    IsGrabbingComponent grabbing;
    if (!hand.TryGet(grabbing)) return result;
    result.windsUp = true;
    result.throwsSkull = !skull.IsNull() && grabbing.Grabbed == skull;
    return result;
}

} // namespace

BonewickAboutToThrowReaction::BonewickAboutToThrowReaction() {
    // The static local runs Register once, with the first instance built; the comma expression
    // only gives it a bool to hold.
    static const bool registered =
        (Engine::ComponentTypes::Register<BonewickAboutToThrowReaction>(&BonewickAboutToThrowReaction::CopyFields), true);
    (void)registered;
}

// Copies the tunable fields alone. The wired entity, the injected pointers and the running state
// stay as the target has them, so a new tunable must be added here too or copies keep their old
// value.
void BonewickAboutToThrowReaction::CopyFields(const BonewickAboutToThrowReaction& from, BonewickAboutToThrowReaction& to) {
    to._minDuration = from._minDuration;
    to._minPreciseGazeAngle = from._minPreciseGazeAngle;
    to._minImpreciseGazeAngle = from._minImpreciseGazeAngle;
    to._maxDistance = from._maxDistance;
    to._aboutToThrowAtBonewickReaction = from._aboutToThrowAtBonewickReaction;
    to._aboutToThrowBonewickReaction = from._aboutToThrowBonewickReaction;
}

void BonewickAboutToThrowReaction::InjectMembers(Engine::DI::Injector& in) {
    in(_userInfo);
    in(_userEntities);
}

void BonewickAboutToThrowReaction::Awake() {
    if (_aboutToThrowAtBonewickReaction.Get() == nullptr || _aboutToThrowBonewickReaction.Get() == nullptr)
        Engine::Log::Error("The about-to-throw reaction on '" + sceneObject().name() + "' lacks a line.", this);
}

void BonewickAboutToThrowReaction::Update() {
    if (_entity.IsNull() || _userEntities == nullptr) return;
    const HandWindUp left = WindUpOf(_userEntities->LeftHand, _entity);
    const HandWindUp right = WindUpOf(_userEntities->RightHand, _entity);
    const bool winding = left.windsUp || right.windsUp;
    // A latch, not a timer: passing the wind-up to the other hand without a gap keeps it set, and
    // the first frame with no hand winding up clears it.
    if (_onCooldown && winding) return;
    _onCooldown = false;

    const bool skull = left.throwsSkull || right.throwsSkull;
    if (winding != _isAboutToThrow || skull != _isThrowingBonewick) {
        _isAboutToThrow = winding;
        _isThrowingBonewick = skull;
        _timeDetected = 0.0f;
    }
    if (!winding) return;
    // Looking away pauses the count instead of clearing it. With _minDuration at 2, 1.2 seconds
    // counted before a glance aside leave 0.8 to go afterwards.
    if (!skull && !LooksAtSkull()) return;
    if (SkullReactionGates::IsSpeaking(_entity)) return;

    _timeDetected += Engine::Time::unscaledDeltaTime();
    if (_timeDetected < _minDuration) return;
    _timeDetected = 0.0f;
    // Set whether or not a line comes out, so each wind-up gets a single attempt.
    _onCooldown = true;
    ReactionLine::Say(_entity, skull ? _aboutToThrowBonewickReaction.Get() : _aboutToThrowAtBonewickReaction.Get());
}

bool BonewickAboutToThrowReaction::LooksAtSkull() const {
    if (_userInfo == nullptr) return false;
    const Verrin::Scene::User::IUserHead* head = _userInfo->Head();
    if (head == nullptr) return false;
    Verrin::Common::RayData gaze;
    Verrin::Input::GazeRayTrackingLevel level = Verrin::Input::GazeRayTrackingLevel::None;
    if (!head->TryGetGazeRay(gaze, level)) return false;

    Engine::Vector3 centre;
    if (!_entity.TryGetCenterOfMass(centre)) centre = transform().position();
    const Engine::Vector3 origin = gaze.Origin;
    const Engine::Vector3 toSkull = centre - origin;
    // Both angles act as upper limits: a gaze 20 degrees off passes the default 30 but fails the
    // default 15.
    const float maxAngle = level == Verrin::Input::GazeRayTrackingLevel::Full ? _minPreciseGazeAngle : _minImpreciseGazeAngle;
    if (Engine::Vector3::Angle(gaze.Direction, toSkull) > maxAngle) return false;
    if (Engine::Vector3::Distance(origin, centre) > _maxDistance) return false;
    // origin - centre points from the skull to the head, the reverse of toSkull, so a negative
    // product means the player is behind the skull.
    return Engine::Vector3::Dot(transform().forward(), origin - centre) >= 0.0f;
}

} // namespace WildWeave
