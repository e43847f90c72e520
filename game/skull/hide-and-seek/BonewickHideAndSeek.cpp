/*
 * Runs rounds of hide and seek through three flags for preparing, hiding and finishing. A voice
 * request or closed eyes lead to PrepareHideAndSeek, which schedules ActivateHideAndSeek; that
 * moves the skull, and Update then watches gaze and distance until Found ends the round and may
 * schedule TeleportBack. Update refreshes the eye state before anything reads it. The requests put
 * on the entity when hiding starts are withdrawn in Found with a key made from the same component,
 * so the two methods must change together.
 */
#include "game/skull/hide-and-seek/BonewickHideAndSeek.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/concepts/AbstractEntityConcept.h"
#include "game/concepts/EntityConcepts.h"
#include "game/concepts/physics-effects/IsBeingUsedComponent.h"
#include "game/entities/EntitySpeechEvents.h"
#include "game/flow/events/SceneComponent.h"
#include "game/skull/hide-and-seek/HideAndSeekComponents.h"
#include "game/skull/reactions/ReactionLine.h"
#include "game/skull/reactions/SkullReactionGates.h"
#include "game/voice/intents/character/CharacterIntents.h"
#include "packages/common/transforms/RayData.h"
#include "packages/entities-spawning/PrefabEntityContext.h"
#include "packages/entities/components/WantToAddComponentExtensions.h"
#include "packages/entities/core/ObjectKey.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/components/EntityComponentsRegistry.h"
#include "packages/entities/core/components/StandardComponents.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"

namespace WildWeave {

using Engine::Vector3;
using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEvents;
namespace CharacterIntents = Verrin::WildWeave::Voice::Intents::Character;

namespace {

// 180 divided by pi: atan2 gives radians, while the angle limits are in degrees.
constexpr float RadToDeg = 57.29578f;

// The angle (degrees) between two directions seen from above, and between their elevations.
float HorizontalAngle(Vector3 a, Vector3 b) {
    const Vector3 flatA(a.x, 0.0f, a.z);
    const Vector3 flatB(b.x, 0.0f, b.z);
    // A direction straight up or down has no heading. Returning 0 lets the horizontal test pass
    // and leaves the decision to the elevation.
    if (flatA.sqrMagnitude() == 0.0f || flatB.sqrMagnitude() == 0.0f) return 0.0f;
    return Vector3::Angle(flatA, flatB);
}
float VerticalAngle(Vector3 a, Vector3 b) {
    // The horizontal length is not negative, so the elevation lies between -90° and 90°. For (0,
    // 1, 1) against (0, 0, 1) the result is 45°. Heading plays no part: opposite directions at one
    // height give 0, which is why the horizontal test is needed as well.
    const float elevationA = std::atan2(a.y, std::sqrt(a.x * a.x + a.z * a.z));
    const float elevationB = std::atan2(b.y, std::sqrt(b.x * b.x + b.z * b.z));
    return std::fabs(elevationA - elevationB) * RadToDeg;
}

// Counts the root itself as being under it. A null child gives false.
bool IsUnder(const Engine::Transform* child, const Engine::Transform* root) {
    for (; child != nullptr; child = child->parent())
        if (child == root) return true;
    return false;
}

} // namespace

BonewickHideAndSeek::BonewickHideAndSeek() {
    // The static is initialised by the first instance constructed, so the type is registered once;
    // the comma expression only supplies the value to store.
    static const bool registered =
        (Engine::ComponentTypes::Register<BonewickHideAndSeek>(&BonewickHideAndSeek::CopyFields), true);
    (void)registered;
}

// Copies the settings and nothing of a running round: flags, timers, places and wired or injected
// references stay as the target has them. A new setting must be added here too, or copies keep its
// default.
void BonewickHideAndSeek::CopyFields(const BonewickHideAndSeek& from, BonewickHideAndSeek& to) {
    to._durationToTriggerHideAndSeek = from._durationToTriggerHideAndSeek;
    to._staringDurationToFindBonewick = from._staringDurationToFindBonewick;
    to._durationForHideAndSeekHint = from._durationForHideAndSeekHint;
    to._durationToCancelHideAndSeek = from._durationToCancelHideAndSeek;
    to._durationUntilTeleportingBackIfFound = from._durationUntilTeleportingBackIfFound;
    to._teleportBackSceneMask = from._teleportBackSceneMask;
    to._angleLookAtBonewickHorizontal = from._angleLookAtBonewickHorizontal;
    to._angleLookAtBonewickVertical = from._angleLookAtBonewickVertical;
    to._maxLookAtAngle = from._maxLookAtAngle;
    to._hideAndSeekTriggeredAudio = from._hideAndSeekTriggeredAudio;
    to._foundBonewickReactionAudio = from._foundBonewickReactionAudio;
    to._userPeekingInHideAndSeekAudio = from._userPeekingInHideAndSeekAudio;
    to._userCancelledHideAndSeekAudio = from._userCancelledHideAndSeekAudio;
    to._hideAndSeekHintAudio = from._hideAndSeekHintAudio;
    to._hideAndSeekStartedAudio = from._hideAndSeekStartedAudio;
    to._teleportAudio = from._teleportAudio;
    to._poofEffect = from._poofEffect;
    to._layersToIncludeForLinecast = from._layersToIncludeForLinecast;
    to._minDistanceFromHidingSpotToTriggerFind = from._minDistanceFromHidingSpotToTriggerFind;
}

void BonewickHideAndSeek::InjectMembers(Engine::DI::Injector& in) {
    in(_userInfo);
    in(_eyeTrackingInput);
}

void BonewickHideAndSeek::Awake() {
    // A missing line is only reported; the component still goes on to run. The teleport sound and
    // the puff are not part of this check.
    if (_hideAndSeekTriggeredAudio.Get() == nullptr || _foundBonewickReactionAudio.Get() == nullptr ||
        _userPeekingInHideAndSeekAudio.Get() == nullptr || _userCancelledHideAndSeekAudio.Get() == nullptr ||
        _hideAndSeekHintAudio.Get() == nullptr || _hideAndSeekStartedAudio.Get() == nullptr)
        Engine::Log::Error("The hide and seek on '" + sceneObject().name() + "' lacks a line.", this);
}

void BonewickHideAndSeek::Start() {
    // The pose TeleportBack restores. It is taken once, so moving the skull later does not change
    // where it returns.
    _originalBonewickPosition = transform().position();
    _originalBonewickRotation = transform().rotation();
}

void BonewickHideAndSeek::OnEnable() {
    CollectHidingSpots();
    // Keeps a second enable without a disable between from subscribing twice, while the places are
    // still collected afresh.
    if (_listening) return;
    _listening = true;
    EntityEvents::Implement<&BonewickHideAndSeek::OnUserUtteredIntent>(this, 0);
}

void BonewickHideAndSeek::OnDisable() {
    // Ends the voice subscription only. A scheduled hiding or return is not cancelled here but in
    // OnDestroy.
    if (!_listening) return;
    _listening = false;
    EntityEvents::Unimplement<&BonewickHideAndSeek::OnUserUtteredIntent>(this);
}

void BonewickHideAndSeek::OnDestroy() {
    _activation.Cancel();
    _teleportBack.Cancel();
}

void BonewickHideAndSeek::CollectHidingSpots() {
    _hidingSpots.clear();
    // The list is a snapshot, so a place can be destroyed after this check; ChooseHidingSpot tests
    // again.
    for (const Entity spot : Verrin::Entities::Components::EntityComponentsRegistry<BonewickHidingPlaceComponent>::GetEntities())
        if (!spot.IsDestroyed()) _hidingSpots.push_back(spot);
}

void BonewickHideAndSeek::OnUserUtteredIntent(Verrin::WildWeave::Voice::UserUtteredIntentEvent& uttered) {
    const Verrin::Intents::Intent* intent = uttered.Intent.get();
    // The cast of a null intent also gives null, so an utterance without an intent leaves here.
    if (dynamic_cast<const CharacterIntents::LetsPlayGameIntent*>(intent) == nullptr) return;
    CharacterIntents::LetsPlayGameComponent game;
    if (!intent->TryGet(game) || game.Game != CharacterIntents::LetsPlayGameIntent::Game::HideAndSeek) return;
    // Comes before the busy test on purpose of order: a request made during a round is used up as
    // well, and merely starts nothing.
    EntityEvents::ConsumeEvent();
    if (_preparingHideAndSeek || _hideAndSeekActive || _finishingHideAndSeek) return;
    PrepareHideAndSeek();
}

void BonewickHideAndSeek::PrepareHideAndSeek() {
    // These early exits come before any line is said or flag set, so a request that cannot be met
    // leaves the state as it was.
    if (_entity.IsNull() || _entity.IsDestroyed()) return;
    // The places may have come into the scene after this component was enabled.
    if (_hidingSpots.empty()) CollectHidingSpots();
    if (_hidingSpots.empty()) return;
    const AudioEntity line = ReactionLine::Say(_entity, _hideAndSeekTriggeredAudio.Get());
    _preparingHideAndSeek = true;
    // Without a valid line the length counts as 0 and the skull hides after the 1.5 s pause alone.
    // A clip of 2 s makes it 3.5 s.
    const float clip = line.IsValid() ? line.Duration() : 0.0f;
    // The delayed call keeps a handle instead of the bare pointer and does nothing if the
    // component no longer exists when it runs.
    const Engine::Handle<BonewickHideAndSeek> self(this);
    _activation.Cancel();
    _activation = Verrin::Common::DelayedInvoke::DelayUnscaled(Engine::Action::FromLambda(this, [self] {
                                                                   if (auto* game = self.Get()) game->ActivateHideAndSeek();
                                                               }),
                                                               clip + ActivationPause);
    _closedEyesTimer = 0.0f;
    // A round called off for peeking may still be counting when a new one is prepared, so its time
    // is cleared here.
    _cancelHideAndSeekTimer = 0.0f;
}

void BonewickHideAndSeek::ActivateHideAndSeek() {
    // Cleared before the exits below, so no outcome leaves the game stuck in preparing.
    _preparingHideAndSeek = false;
    if (_entity.IsNull() || _entity.IsDestroyed()) return;
    // The peeking flag stays set on this path. That is what makes Update count towards calling the
    // game off, and nothing has been moved yet.
    if (_userPeekedInHideAndSeek) {
        ReactionLine::Options options;
        options.uninterruptible = true;
        ReactionLine::Say(_entity, _userPeekingInHideAndSeekAudio.Get(), options);
        return;
    }
    // Found builds its key from the same component, which lets it withdraw the requests made with
    // this one.
    const Verrin::Entities::ObjectKey key(this);
    AbstractEntityConcept::RevertMultiplierOfConcept<SizeConcept>(_entity);
    if (_entity.Has<Verrin::Entities::Components::MakeFloatableComponent>())
        _entity.Remove<Verrin::Entities::Components::MakeFloatableComponent>();
    // The grip is released before MoveSkull, so no hand still holds the skull when it is put
    // somewhere else.
    if (auto* grabbable = _grabbable.Get(); grabbable != nullptr && grabbable->IsGrabbed())
        Verrin::Interaction::Interactables::ForceStopGrab(*grabbable);
    _entity.WantToAdd<BonewickIsInHideAndSeekComponent>(key);
    // MoveSkull stops the body as well, but it is skipped when there is no place to go; this
    // covers that case.
    if (Engine::RigidBody* body = _rigidbody.Get()) {
        body->SetVelocity(Vector3::zero());
        body->SetAngularVelocity(Vector3::zero());
    }
    // Read before the move, so the sound and the puff mark the spot the skull leaves.
    const Vector3 from = transform().position();
    ReactionLine::Emit(_entity, _teleportAudio.Get(), from);
    Puff(from);

    const int spot = ChooseHidingSpot();
    if (spot >= 0) {
        const Engine::Transform* place = Verrin::Entities::Components::GetTransform(_hidingSpots[spot]);
        MoveSkull(place->position(), place->rotation());
        // A copy of the place's position. FindConditionHolds measures the skull against it to tell
        // whether it has been carried off.
        _hidingSpotPosition = place->position();
    }
    _userPeekedInHideAndSeek = false;
    _hideAndSeekActive = true;
    _hideAndSeekActiveTimer = 0.0f;
    _findBonewickTimer = 0.0f;
    _entity.WantToAdd<IsBeingUsedComponent>(key);
    ReactionLine::Options options;
    options.immediate = true;
    options.uninterruptible = true;
    options.forced = true;
    ReactionLine::Say(_entity, _hideAndSeekStartedAudio.Get(), options);
    _entity.AddOrReplace(IsSleepingComponent{true});
}

int BonewickHideAndSeek::ChooseHidingSpot() {
    // A place destroyed since it was collected is left out.
    std::vector<int> candidates;
    for (int i = 0; i < static_cast<int>(_hidingSpots.size()); ++i)
        if (!_hidingSpots[i].IsDestroyed() && Verrin::Entities::Components::GetTransform(_hidingSpots[i]) != nullptr)
            candidates.push_back(i);
    if (candidates.empty()) return -1;
    // The entries are indices, so erasing by value drops the last place used: with places 0, 1, 2
    // and 1 used last, 0 and 2 remain. Before the first round the value is -1 and nothing is
    // erased. A single candidate is kept even if it was the last, so the list cannot become empty.
    if (candidates.size() > 1) std::erase(candidates, _lastHidingSpot);
    _lastHidingSpot = candidates[Engine::Random::Range(0, static_cast<int>(candidates.size()))];
    return _lastHidingSpot;
}

void BonewickHideAndSeek::Update() {
    if (_entity.IsNull() || _entity.IsDestroyed() || _userInfo == nullptr) return;
    const Verrin::Scene::User::IUserHead* head = _userInfo->Head();
    Verrin::Common::RayData gaze;
    Verrin::Input::GazeRayTrackingLevel level = Verrin::Input::GazeRayTrackingLevel::None;
    // Without a gaze ray the whole update is skipped and its timers stand still. The two delayed
    // calls do not depend on it.
    if (head == nullptr || !head->TryGetGazeRay(gaze, level)) return;
    const float deltaTime = Engine::Time::deltaTime();

    ReadEyes();
    const Vector3 centre = Centre();
    // A single cone around the gaze, used for the closed-eyes start below. Finding the skull has
    // its own horizontal and vertical limits.
    _lookingAtBonewick = Vector3::Angle(gaze.Direction, centre - Vector3(gaze.Origin)) < _maxLookAtAngle;

    if (_hideAndSeekActive) {
        _hideAndSeekActiveTimer += deltaTime;
        // This timer runs before the speaking test further down, so it goes on while the skull
        // talks. It returns to 0 after each hint, which makes the hint repeat.
        if (_hideAndSeekActiveTimer > _durationForHideAndSeekHint) {
            ReactionLine::Options options;
            options.forced = true;
            ReactionLine::Say(_entity, _hideAndSeekHintAudio.Get(), options);
            _hideAndSeekActiveTimer = 0.0f;
        }
    }

    if (_preparingHideAndSeek) {
        // Worked out anew in each frame of preparing, so what counts is the last value before the
        // skull would hide: eyes shut again in time clear it. One open eye is enough to set it,
        // and without eye tracking it stays false.
        _userPeekedInHideAndSeek = _hasEyeTracking && !_bothEyesClosed;
    } else if (_userPeekedInHideAndSeek) {
        _cancelHideAndSeekTimer += deltaTime;
        // Both conditions must hold. If the eyes are still shut when the time has passed, the game
        // is called off once one opens.
        if (_cancelHideAndSeekTimer > _durationToCancelHideAndSeek && !_bothEyesClosed) {
            ReactionLine::Say(_entity, _userCancelledHideAndSeekAudio.Get());
            _entity.WantToRemove<BonewickIsInHideAndSeekComponent>(Verrin::Entities::ObjectKey(this));
            _userPeekedInHideAndSeek = false;
            _cancelHideAndSeekTimer = 0.0f;
        }
    }

    if (_hideAndSeekActive) {
        // Leaves the find timer as it is, neither growing nor reset: 0.6 s of staring before a
        // hint is still 0.6 s after it. The closed-eyes part that is skipped has nothing to do
        // while the skull hides.
        if (SkullReactionGates::IsSpeaking(_entity)) return;
        if (FindConditionHolds(gaze, centre))
            _findBonewickTimer += deltaTime;
        else
            _findBonewickTimer = 0.0f;
        if (_findBonewickTimer > _staringDurationToFindBonewick) Found();
    }

    if (!_hasEyeTracking || _leftEyeClosedValid || _rightEyeClosedValid) {
        const bool idle = !_preparingHideAndSeek && !_hideAndSeekActive;
        if (_hasEyeTracking && _bothEyesClosed && idle) {
            // Time with shut eyes adds up whether or not the skull is held or faced. That is asked
            // only once the time is enough, so turning to the skull late can start the game at
            // once.
            _closedEyesTimer += deltaTime;
            if ((IsHeld() || _lookingAtBonewick) && _closedEyesTimer > _durationToTriggerHideAndSeek) PrepareHideAndSeek();
        }
        // Opening an eye while idle throws the gathered time away, so separate blinks do not add
        // up to a start.
        if (!_preparingHideAndSeek && !_hideAndSeekActive && _hasEyeTracking && !_bothEyesClosed && _closedEyesTimer > 0.0f)
            _closedEyesTimer = 0.0f;
    }
}

void BonewickHideAndSeek::ReadEyes() {
    _hasEyeTracking = _eyeTrackingInput != nullptr && _eyeTrackingInput->IsActive();
    // The eye states from the last reading are kept, not cleared, when tracking is off.
    if (!_hasEyeTracking) return;
    const Verrin::Input::EyeTrackingDataReadOnly& left = _eyeTrackingInput->GetData(Verrin::Input::Eye::Left);
    const Verrin::Input::EyeTrackingDataReadOnly& right = _eyeTrackingInput->GetData(Verrin::Input::Eye::Right);
    _leftEyeClosedValid = left.ClosedValid();
    _rightEyeClosedValid = right.ClosedValid();
    // The states change only when both eyes give a valid reading. If one drops out for a moment,
    // the last known pair stands and shut eyes are not taken as opened.
    if (_leftEyeClosedValid && _rightEyeClosedValid) {
        _leftEyeClosed = left.Closed();
        _rightEyeClosed = right.Closed();
    }
    _bothEyesClosed = _leftEyeClosed && _rightEyeClosed;
    _bothEyesOpen = !_leftEyeClosed && !_rightEyeClosed;
}

bool BonewickHideAndSeek::FindConditionHolds(const Verrin::Common::RayData& gaze, Vector3 centre) const {
    // Distance decides first and needs no gaze: with the default 0.25 m, a skull carried 0.3 m
    // from its place counts whatever the player looks at.
    if (Vector3::Distance(transform().position(), _hidingSpotPosition) > _minDistanceFromHidingSpotToTriggerFind) return true;
    const Vector3 origin = gaze.Origin;
    const Vector3 toSkull = centre - origin;
    if (HorizontalAngle(gaze.Direction, toSkull) > _angleLookAtBonewickHorizontal) return false;
    if (VerticalAngle(gaze.Direction, toSkull) > _angleLookAtBonewickVertical) return false;
    // The physics query comes last, so it runs only in frames where both angles already fit.
    return LineOfSightReachesSkull(origin, centre);
}

bool BonewickHideAndSeek::LineOfSightReachesSkull(Vector3 origin, Vector3 centre) const {
    // The line ends at the skull's centre, so an open view is one whose first hit is the skull
    // itself. Hitting nothing counts as not seen, and the layer mask therefore has to include the
    // skull's own layer.
    Engine::RaycastHit hit;
    // Trigger volumes hide nothing.
    if (!Engine::Physics::Linecast(origin, centre, hit, _layersToIncludeForLinecast.value, Engine::QueryTriggerInteraction::Ignore))
        return false;
    const Engine::Collider* collider = hit.collider();
    if (collider == nullptr) return false;
    // The body is tested for null first; otherwise a collider without a body would match a skull
    // without one. Colliders that do not report this body are still recognised through the
    // hierarchy below.
    if (_rigidbody.Get() != nullptr && hit.rigidbody() == _rigidbody.Get()) return true;
    return IsUnder(&collider->transform(), &transform());
}

bool BonewickHideAndSeek::IsHeld() const {
    const auto* grabbable = _grabbable.Get();
    return grabbable != nullptr && grabbable->IsGrabbed();
}

Vector3 BonewickHideAndSeek::Centre() const {
    Vector3 centre;
    // Used when the entity can give no centre of mass, so the gaze tests still have a point to aim
    // at.
    if (!_entity.TryGetCenterOfMass(centre)) centre = transform().position();
    return centre;
}

void BonewickHideAndSeek::Found() {
    _hideAndSeekActive = false;
    // Refuses voice requests until TeleportBack has run, so a new round cannot begin with a return
    // still pending. It is cleared at the end when no return is due.
    _finishingHideAndSeek = true;
    _findBonewickTimer = 0.0f;
    _hideAndSeekActiveTimer = 0.0f;
    const Verrin::Entities::ObjectKey key(this);
    _entity.WantToRemove<IsBeingUsedComponent>(key);
    if (_entity.Has<IsSleepingComponent>()) _entity.Remove<IsSleepingComponent>();
    _entity.WantToRemove<BonewickIsInHideAndSeekComponent>(key);
    ReactionLine::Say(_entity, _foundBonewickReactionAudio.Get());

    Verrin::WildWeave::SceneComponent scene;
    const Entity sceneEntity = Entity::Scene();
    // Without a scene entity, or in a scene outside the mask, the skull stays where it was found.
    if (!sceneEntity.IsNull() && sceneEntity.TryGet(scene) && scene.HasFlag(_teleportBackSceneMask)) {
        const Engine::Handle<BonewickHideAndSeek> self(this);
        _teleportBack.Cancel();
        _teleportBack = Verrin::Common::DelayedInvoke::DelayUnscaled(Engine::Action::FromLambda(this, [self] {
                                                                         if (auto* game = self.Get()) game->TeleportBack();
                                                                     }),
                                                                     _durationUntilTeleportingBackIfFound);
        return;
    }
    _finishingHideAndSeek = false;
}

void BonewickHideAndSeek::TeleportBack() {
    // Cleared before the test for a held skull, so the round ends in that case too. The return is
    // not tried again later.
    _finishingHideAndSeek = false;
    if (_entity.IsNull() || _entity.IsDestroyed() || IsHeld()) return;
    // Kept before the move, because the sound and the first puff belong to the place being left.
    const Vector3 from = transform().position();
    Puff(from);
    Puff(_originalBonewickPosition);
    ReactionLine::Emit(_entity, _teleportAudio.Get(), from);
    MoveSkull(_originalBonewickPosition, _originalBonewickRotation);
}

void BonewickHideAndSeek::MoveSkull(Vector3 position, Engine::Quaternion rotation) {
    // The transform and the body are both set so that they agree on the new pose, and the speeds
    // are cleared so that the skull does not carry its old motion along. Without a body the
    // transform alone is moved.
    transform().SetPositionAndRotation(position, rotation);
    if (Engine::RigidBody* body = _rigidbody.Get()) {
        body->SetPosition(position);
        body->SetRotation(rotation);
        body->SetVelocity(Vector3::zero());
        body->SetAngularVelocity(Vector3::zero());
    }
}

void BonewickHideAndSeek::Puff(Vector3 position) const {
    // The effect is optional; without a prefab the moves go ahead with no puff.
    if (!_poofEffect) return;
    Verrin::Entities::Spawning::PrefabComponentExtensions::AsNewEntity(_poofEffect)
        .WithPosition(position)
        .SpawnedBy(_entity)
        .DelayedDestroy(PuffLifetime, true);
}

} // namespace WildWeave
