/*
 * Decides in each physics step whether the player kisses the skull and mirrors changes of that
 * state into a component on the skull entity. FixedUpdate asks IsKissingDetected, which adds speed
 * and angle limits to the distance test in IsUserLipsWithinDistance. In VR that result decides;
 * otherwise the flag set by the interaction's start and stop does, and the geometry merely
 * supplies the details of the kiss. The interaction is registered with its handler from OnEnable
 * until OnDisable or destruction.
 */
#include "game/skull/touch-reactions/BonewickKissingDetection.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "engine/math/Ray.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/ComponentRemap.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "game/skull/touch-reactions/IsBeingKissedByUserComponent.h"
#include "packages/entities/components/InteractionComponents.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/input/actions/InputActionIds.h"

namespace WildWeave {

using Engine::Vector3;
using Verrin::Entities::Entity;
using Verrin::Interaction::Indirect::IIndirectInteractionHandler;
using Verrin::Interaction::Indirect::InteractionInputStartType;
using Verrin::Interaction::Indirect::InteractionInputType;
using Verrin::Interaction::Indirect::InteractionStopReason;

namespace {

Vector3 ClosestPointOnSegment(Vector3 a, Vector3 b, Vector3 point) {
    const Vector3 ab = b - a;
    const float length = ab.sqrMagnitude();
    // A segment of no length, as with a lips width of 0, would divide by zero below.
    if (length < 1e-12f) return a;
    const float t = std::clamp(Vector3::Dot(point - a, ab) / length, 0.0f, 1.0f);
    return a + ab * t;
}

} // namespace

BonewickKissingDetection::BonewickKissingDetection() {
    static const bool registered =
        (Engine::ComponentTypes::Register<BonewickKissingDetection>(&BonewickKissingDetection::CopyFields), true);
    (void)registered;
}

// The handler was given a reference to an interaction this object owns, so it is withdrawn while
// the unique_ptr is still alive. After OnDisable _enabledIn is null and nothing is withdrawn
// twice.
BonewickKissingDetection::~BonewickKissingDetection() {
    if (_enabledIn != nullptr && _bonewickKissingInteraction != nullptr) _enabledIn->DisableInteraction(*_bonewickKissingInteraction);
}

// Copies the tuning values and references; the wired entity and body, the injected services, the
// interaction and the kiss state are left out.
void BonewickKissingDetection::CopyFields(const BonewickKissingDetection& from, BonewickKissingDetection& to) {
    to._lipsReference = from._lipsReference;
    to._colliders = from._colliders;
    to._userLipsOffset = from._userLipsOffset;
    to._maxVelocityWhenUngrabbed = from._maxVelocityWhenUngrabbed;
    to._maxLipsAngle = from._maxLipsAngle;
    to._maxLipsDistanceToStart = from._maxLipsDistanceToStart;
    to._minLipsDistanceToEnd = from._minLipsDistanceToEnd;
    to._minLipsDistanceToReset = from._minLipsDistanceToReset;
    to._minLipToLipDistance = from._minLipToLipDistance;
    to._bonewickLipsWidth = from._bonewickLipsWidth;
    to._desktopMinDistanceFromUser = from._desktopMinDistanceFromUser;
}

// The copied handles still refer to the source's objects, so each is mapped through the clone's
// remap.
void BonewickKissingDetection::OnAfterClone(const Engine::ComponentRemap& remap) {
    _lipsReference = remap.Map(_lipsReference.Get());
    for (auto& collider : _colliders) collider = remap.Map(collider.Get());
}

void BonewickKissingDetection::InjectMembers(Engine::DI::Injector& in) {
    in.Optional(_userInfo);
    in.Optional(_indirectInteractionHandler);
    in.Optional(_interactAction, Verrin::Input::InputActionIds::Interact);
}

void BonewickKissingDetection::OnEnable() {
    // Created on the first enable and kept across later ones. It captures _interactAction at that
    // moment, so injection has to come first.
    if (_bonewickKissingInteraction == nullptr)
        _bonewickKissingInteraction = std::make_unique<BonewickKissingInteraction>(*this, _interactAction);
    if (_indirectInteractionHandler != nullptr && _enabledIn == nullptr) {
        // Remembering the handler used here ensures the withdrawal goes to the same one, and marks
        // the interaction as registered.
        _enabledIn = _indirectInteractionHandler;
        _enabledIn->EnableInteraction(*_bonewickKissingInteraction, InteractionPriority);
    }
}

void BonewickKissingDetection::OnDisable() {
    if (_enabledIn != nullptr) {
        _enabledIn->DisableInteraction(*_bonewickKissingInteraction);
        _enabledIn = nullptr;
    }
}

// Looked up anew on each call, since the user may not be loaded or may have no head; callers must
// handle null.
const Verrin::Common::ITransform* BonewickKissingDetection::HeadTransform() const {
    if (_userInfo == nullptr || !_userInfo->IsLoaded()) return nullptr;
    Verrin::Scene::User::IUserHead* head = _userInfo->Head();
    if (head == nullptr) return nullptr;
    const Verrin::Common::ITransform& transform = head->Transform();
    return transform.IsNull() ? nullptr : &transform;
}

bool BonewickKissingDetection::IsUserLipsWithinDistance(float distance, bool& isOnLips, Vector3& position, Vector3& normal) const {
    position = Vector3::zero();
    normal = Vector3::forward();
    isOnLips = false;
    const Verrin::Common::ITransform* head = HeadTransform();
    const Engine::Transform* lips = _lipsReference.Get();
    if (head == nullptr) return false;

    // Takes the offset from head space to world space: scale, then rotate, then move.
    const Vector3 userLips = head->position() + head->rotation() * Vector3::Scale(head->scale(), _userLipsOffset);
    // Infinity lets the colliders decide alone when there is no lips reference, and keeps isOnLips
    // false. Distances here are squared, so limits are squared before comparing.
    float lipsDistance = std::numeric_limits<float>::infinity();
    if (lips != nullptr) {
        const Vector3 halfWidth = lips->right() * (_bonewickLipsWidth * 0.5f);
        const Vector3 nearest = ClosestPointOnSegment(lips->position() + halfWidth, lips->position() - halfWidth, userLips);
        lipsDistance = (nearest - userLips).sqrMagnitude();
    }

    const Vector3 forward = head->forward();
    // Blends forward toward up: with forward (0, 0, 1) and up (0, 1, 0) this is (0, 0.4, 0.6),
    // about 34 degrees above forward.
    Vector3 rayDirection = forward + (head->up() - forward) * LipsRayUpBlend;
    rayDirection = rayDirection.magnitude() > 1e-5f ? rayDirection.normalized() : Vector3::zero();
    normal = forward;

    float colliderDistance = std::numeric_limits<float>::infinity();
    float nearestHit = std::numeric_limits<float>::infinity();
    for (const auto& handle : _colliders) {
        const Engine::Collider* collider = handle.Get();
        if (collider == nullptr || !collider->enabled() || !collider->sceneObject().activeInHierarchy()) continue;
        colliderDistance = std::min(colliderDistance, (collider->ClosestPoint(userLips) - userLips).sqrMagnitude());
        Engine::RaycastHit hit;
        // Each raycast tests a single collider, so the nearest hit is tracked across the loop. If
        // none is hit, position stays zero.
        if (rayDirection.sqrMagnitude() > 0.0f && collider->Raycast(Engine::Ray(userLips, rayDirection), hit, LipsRayLength) &&
            hit.distance < nearestHit) {
            nearestHit = hit.distance;
            position = hit.point;
        }
    }

    // Independent of the distance argument, so it can be true while the method returns false: lips
    // 0.045 m apart are under 0.05 but beyond a start distance of 0.02.
    isOnLips = lipsDistance < _minLipToLipDistance * _minLipToLipDistance;
    return std::min(lipsDistance, colliderDistance) < distance * distance;
}

bool BonewickKissingDetection::IsKissingDetected(bool& isOnLips, Vector3& position, Vector3& normal) const {
    isOnLips = false;
    position = Vector3::zero();
    normal = Vector3::forward();
    // The speed limit is waived while the skull is grabbed, because a held skull moves with the
    // hand.
    if (const Engine::RigidBody* body = _rigidbody.Get();
        body != nullptr && body->velocity().sqrMagnitude() > _maxVelocityWhenUngrabbed * _maxVelocityWhenUngrabbed &&
        !(!_entity.IsNull() && _entity.Has<Verrin::Entities::Components::Interaction::IsGrabbedComponent>()))
        return false;
    // Two limits keep the state from flickering: at 0.03 m a running kiss holds, but a new one
    // does not start.
    if (!IsUserLipsWithinDistance(_isBeingKissed ? _minLipsDistanceToEnd : _maxLipsDistanceToStart, isOnLips, position, normal))
        return false;
    if (!isOnLips) return true;
    const Verrin::Common::ITransform* head = HeadTransform();
    const Engine::Transform* lips = _lipsReference.Get();
    // Negating the mouth's forward makes the angle 0 when both faces look straight at each other.
    // At 50 degrees, above the default 40, there is no kiss, even if a collider is in reach.
    const float angle = head == nullptr || lips == nullptr ? 0.0f : Vector3::Angle(head->forward(), -lips->forward());
    if (angle > _maxLipsAngle) {
        isOnLips = false;
        return false;
    }
    return true;
}

void BonewickKissingDetection::FixedUpdate() {
    bool isOnLips = false;
    Vector3 position;
    Vector3 normal;
    // The reset distance exceeds the end distance, so lips hovering near the end limit cannot
    // start kiss after kiss. A missing head counts as out of range and ends the wait.
    if (_waitingForReset) {
        if (IsUserLipsWithinDistance(_minLipsDistanceToReset, isOnLips, position, normal)) return;
        _waitingForReset = false;
    }
    // Runs outside VR too: its result is then ignored, but isOnLips, position and normal still
    // fill the component.
    const bool detected = IsKissingDetected(isOnLips, position, normal);
    const bool kissing = _userInfo != nullptr && _userInfo->IsVR() ? detected : _kissInteractionActive;
    // Acts on changes alone, so the component keeps the place and kind of kiss found at its start.
    if (kissing == _isBeingKissed) return;
    _isBeingKissed = kissing;
    if (_entity.IsNull() || _entity.IsDestroyed()) return;
    if (!kissing) {
        _waitingForReset = true;
        _entity.Remove<IsBeingKissedByUserComponent>();
    } else {
        _entity.Set(IsBeingKissedByUserComponent(isOnLips, position, normal));
    }
}

bool BonewickKissingDetection::BonewickKissingInteraction::TryGetCustomSelectedEntity(IIndirectInteractionHandler&, Entity& targetEntity,
                                                                                      std::string& label) {
    BonewickKissingDetection* detection = _detection.Get();
    if (detection == nullptr) return false;
    bool isOnLips = false;
    Vector3 position;
    Vector3 normal;
    // On failure the entity and label are left untouched. The place of the kiss is discarded here;
    // FixedUpdate finds it again.
    if (!detection->IsUserLipsWithinDistance(detection->_desktopMinDistanceFromUser, isOnLips, position, normal)) return false;
    targetEntity = detection->_entity;
    label = KissLabel;
    return true;
}

bool BonewickKissingDetection::BonewickKissingInteraction::IsValidForReachSelection(Entity, IIndirectInteractionHandler&, Engine::Ray,
                                                                                    std::string&) {
    // InteractionSelectionType reports Custom, so a call here is a programming error and fails
    // loudly.
    throw std::logic_error("the kiss is not a reach interaction");
}

void BonewickKissingDetection::BonewickKissingInteraction::StartInteraction(Entity, IIndirectInteractionHandler&, InteractionInputStartType,
                                                                            InteractionInputType& inputType) {
    // Hold ties the kiss to the input staying pressed. The flag takes effect in the next
    // FixedUpdate, which adds the component.
    inputType = InteractionInputType::Hold;
    if (BonewickKissingDetection* detection = _detection.Get()) detection->_kissInteractionActive = true;
}

void BonewickKissingDetection::BonewickKissingInteraction::StopInteraction(Entity, IIndirectInteractionHandler&, InteractionStopReason&) {
    // The next FixedUpdate sees the cleared flag, and outside VR it removes the component and
    // begins the wait for reset.
    if (BonewickKissingDetection* detection = _detection.Get()) detection->_kissInteractionActive = false;
}

} // namespace WildWeave
