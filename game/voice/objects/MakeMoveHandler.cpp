/*
 * Flies an object to the user and keeps it weightless for a limited time, using two routines for
 * each moved root. PlayEffect fills the body list, places the requests and starts both: the flight
 * steers the bodies frame by frame, the restore waits out the hover time. The flight can end early
 * while the move goes on; ResetAfterMove ends the move, reached from the restore, a grab or
 * OnDisable. The root's list component and its entry in _makeNormalRoutines are the shared state:
 * the flight checks the component before each step, and the reset clears both.
 */
#include "game/voice/objects/MakeMoveHandler.h"

#include <algorithm>
#include <utility>

#include "engine/math/Mathf.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/concepts/components/IsBeingMovedByVoiceComponent.h"
#include "game/entities/AudioClipComponentExtensions.h"
#include "game/tower-spells/types/TowerMagicEffectEvents.h"
#include "game/voice/objects/MakeFallVoiceEventHandler.h"
#include "packages/common/physics/PhysicsBodyExtensions.h"
#include "packages/common/timing/VerrinTime.h"
#include "packages/entities/components/WantToAddComponentExtensions.h"
#include "packages/entities/core/ObjectKey.h"
#include "packages/entities/events/EntityEventFilters.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"

namespace Verrin::WildWeave::Voice {

using ::Verrin::Common::PhysicsBody;
using ::Verrin::Entities::Entity;
using ::Verrin::Entities::Components::Interaction::IsGrabbedComponent;
using ::Verrin::Entities::Events::EntityEvents;
using ::Verrin::Interaction::Interactables::Grabbable;
using ::WildWeave::IsBeingMovedByVoiceComponent;
using ::WildWeave::WeightlessEffectComponent;

void MakeMoveHandler::OnEnable() {
    BaseMagicVoiceEventHandlerMultiple::OnEnable();
    if (_listeningToGrabs) return;
    _listeningToGrabs = true;
    // The filter lets through only grabs of entities that carry the move marker, so OnGrabbed can
    // take it that the grabbed entity belongs to a move.
    EntityEvents::SubscribeTo<&MakeMoveHandler::OnGrabbed>(
        this, 0,
        std::make_shared<::Verrin::Entities::Events::FilterToEntitiesWithComponent<GrabbedEvent, IsBeingMovedByVoiceComponent>>());
}

void MakeMoveHandler::OnDisable() {
    BaseMagicVoiceEventHandlerMultiple::OnDisable();
    StopListeningToGrabs();
    // The routines stop with the component: end every move now, or its object would stay weightless.
    while (!_makeNormalRoutines.empty()) {
        // Root and parts are copied because ResetAfterMove erases this entry; references into it
        // would dangle. That erasure is also what brings the loop to its end.
        auto entry = _makeNormalRoutines.begin();
        const Entity root = entry->first;
        const Grabbables parts = entry->second.Parts;
        ResetAfterMove(root, parts);
    }
}

void MakeMoveHandler::StopListeningToGrabs() {
    // OnDisable and the destructor both come here, so the flag makes the second call do nothing.
    if (!_listeningToGrabs) return;
    _listeningToGrabs = false;
    EntityEvents::UnsubscribeFrom<&MakeMoveHandler::OnGrabbed>(this);
}

bool MakeMoveHandler::IsValid(const MakeMoveVoiceEvent&, Entity entity) {
    return IsFreeToMove(entity) && !entity.Has<IsGrabbedComponent>();
}

bool MakeMoveHandler::IsFlying(Entity root) const {
    // The entry outlives the flight: after an arrival the handle is no longer running, yet the
    // entry stays until the reset. IsMoving is then still true while this is false.
    const auto found = _makeNormalRoutines.find(root);
    return found != _makeNormalRoutines.end() && found->second.Flight.IsRunning();
}

MakeMoveHandler::Grabbables MakeMoveHandler::GrabbablesOf(Engine::SceneObject& object) {
    std::vector<Grabbable*> found;
    object.GetComponentsInChildren(found);
    Grabbables grabbables;
    grabbables.reserve(found.size());
    // Handles are stored instead of plain pointers because a part may be destroyed during the
    // hover; users of the list test Get() for null.
    for (Grabbable* grabbable : found) grabbables.emplace_back(grabbable);
    return grabbables;
}

void MakeMoveHandler::PlayEffect(MakeMoveVoiceEvent, Entity entity) {
    const Entity root = entity.GetRootParent();
    // Only the list and the flight of an earlier move end here. Its restore keeps running, so if
    // this call returns early below, the object still gets its weight back on the old timer.
    DisposeList(root);
    // The earlier flight steered the list just given back: it ends before anything else starts.
    if (const auto earlier = _makeNormalRoutines.find(root); earlier != _makeNormalRoutines.end() && earlier->second.Flight) {
        StopRoutine(earlier->second.Flight);
        earlier->second.Flight = {};
    }
    Engine::Transform* transform = ::Verrin::Entities::Components::GetTransform(root);
    if (transform == nullptr) return;

    // This form of Get has no guard object, so the list must be given back by hand. The failure
    // path releases it; after AddOrReplace the component owns it and Dispose releases it.
    std::vector<PhysicsBody>* bodies = ::Verrin::Common::ListPool<PhysicsBody>::Get();
    if (!::Verrin::Common::TryGetPhysicsBodiesInChildren(*transform, *bodies, false)) {
        ::Verrin::Common::ListPool<PhysicsBody>::Release(bodies);
        return;
    }
    root.AddOrReplace(MakeMoveListComponent{bodies});

    // ResetAfterMove builds its key from the same handler; with a different key the requests made
    // here would not be withdrawn.
    const ::Verrin::Entities::ObjectKey key(this);
    Grabbables parts = GrabbablesOf(transform->sceneObject());
    for (const auto& part : parts) {
        Entity partEntity;
        if (Grabbable* grabbable = part.Get(); grabbable != nullptr && ::Verrin::Entities::TryGetEntity(grabbable->sceneObject(), partEntity))
            partEntity.WantToAdd<IsBeingMovedByVoiceComponent>(key);
    }
    root.WantToAdd<WeightlessEffectComponent>(key);
    if (::Verrin::Audio::AudioAsset* audio = _moveAudio.Get())
        ::WildWeave::AudioClipComponentExtensions::AsNewEntity(*audio).WithPosition(transform->position()).SpawnedBy(root);

    Move& move = _makeNormalRoutines[root];
    move.Flight = StartRoutine(FlightRoutine(root, bodies));
    // Without stopping the earlier restore, a command repeated after 3 s of a 5 s hover would end
    // at 5 s instead of 8 s.
    const Engine::RoutineHandle earlierRestore = std::exchange(move.Restore, {});
    move.Restore = StartRoutine(RestoreRoutine(root, parts));
    if (earlierRestore) StopRoutine(earlierRestore);
    // The move comes last because RestoreRoutine takes its own copy of `parts` above; moved
    // earlier, it would receive an empty list.
    move.Parts = std::move(parts);
}

Engine::Routine MakeMoveHandler::FlightRoutine(Entity root, std::vector<PhysicsBody>* bodies) {
    const float start = Engine::Time::time();
    for (;;) {
        if (!(Engine::Time::time() < start + _totalTimeHovering)) co_return;
        // The list is the root's while its component holds it; once given back it is no longer read.
        bool listed = false;
        const MakeMoveListComponent& list = root.TryGetByRef<MakeMoveListComponent>(listed, true);
        // The order of the tests matters: `bodies` is dereferenced only after the component is
        // known to hold that very pointer. A repeated move puts another list there, which ends a
        // flight still using the old one.
        if (!listed || list.PhysicsBodies != bodies || bodies->empty()) co_return;
        if (DistanceStep(*bodies)) co_return;
        co_yield ::Verrin::Common::VerrinTime::WaitForNextFrame();
    }
}

bool MakeMoveHandler::DistanceStep(const std::vector<PhysicsBody>& bodies) {
    for (const PhysicsBody& body : bodies) {
        if (body.IsNull()) continue;
        Engine::Vector3 target;
        // True here means "stop flying" and not an arrival: without a user there is no target.
        if (!TryGetNearestUserPart(body, target)) return true;
        LinearShooting(body, target, _linearAddForce);
        // The check follows the push, so a body that is already near still gets a velocity towards
        // the user before the flight ends. Bodies later in the list are not steered in that last
        // step.
        if (!(Engine::Vector3::Distance(body.position(), target) > _distanceNeededToUser)) return true;
    }
    return false;
}

bool MakeMoveHandler::TryGetNearestUserPart(const PhysicsBody& body, Engine::Vector3& target) const {
    const ::Verrin::Scene::User::IUserHead* head = _userInfo != nullptr ? _userInfo->Head() : nullptr;
    if (head == nullptr) return false;
    target = head->Transform().position();
    if (!_userInfo->IsVR()) return true;
    const Engine::Vector3 centre = body.worldCenterOfMass();
    float nearest = Engine::Vector3::Distance(centre, target);
    for (const ::Verrin::Scene::User::IUserHand* hand : {_userInfo->LeftHand(), _userInfo->RightHand()}) {
        if (hand == nullptr) continue;
        const Engine::Vector3 position = hand->Transform().position();
        const float distance = Engine::Vector3::Distance(centre, position);
        // Strictly nearer, so on equal distances the part tested first stays the target.
        if (distance < nearest) {
            nearest = distance;
            target = position;
        }
    }
    return true;
}

void MakeMoveHandler::LinearShooting(const PhysicsBody& body, Engine::Vector3 targetPosition, float force) {
    const Engine::Vector3 p = body.position();
    // Clearing the velocity first makes the VelocityChange below the whole new velocity; otherwise
    // each frame would add to the last.
    body.SetVelocity(Engine::Vector3::zero());
    const Engine::Vector3 toTarget = targetPosition - body.position();
    // A body practically on the target has no usable direction, so it gets zero and stands still.
    const Engine::Vector3 direction = toTarget.magnitude() > 0.00001f ? toTarget.normalized() : Engine::Vector3::zero();
    // With force 4, a body 2 m away gets factor 0.4 and flies at 1.6 m/s; from 5 m outwards the
    // factor stays 1.
    const float factor = std::min(Engine::Vector3::Distance(p, targetPosition) / SlowDownDistance, 1.0f);
    body.AddForce(direction * factor * force, Engine::ForceMode::VelocityChange);
}

// The parts are taken by value so that they live in the coroutine's frame; PlayEffect's local list
// is gone long before the wait ends.
Engine::Routine MakeMoveHandler::RestoreRoutine(Entity root, Grabbables grabbables) {
    co_yield Engine::WaitForSeconds{_totalTimeHovering};
    // This routine ends here; the reset must not stop it.
    if (const auto entry = _makeNormalRoutines.find(root); entry != _makeNormalRoutines.end()) entry->second.Restore = {};
    ResetAfterMove(root, grabbables);
}

void MakeMoveHandler::StopRoutines(Move& move) {
    if (move.Flight) StopRoutine(move.Flight);
    if (move.Restore) StopRoutine(move.Restore);
    move.Flight = {};
    move.Restore = {};
}

// `grabbables` must not refer to the Parts of the map entry: the entry is erased before the list
// is walked.
void MakeMoveHandler::ResetAfterMove(Entity entity, const Grabbables& grabbables) {
    const ::Verrin::Entities::ObjectKey key(this);
    entity.WantToRemove<WeightlessEffectComponent>(key);
    if (const auto entry = _makeNormalRoutines.find(entity); entry != _makeNormalRoutines.end()) {
        StopRoutines(entry->second);
        _makeNormalRoutines.erase(entry);
    }
    for (const auto& part : grabbables) {
        Entity partEntity;
        if (Grabbable* grabbable = part.Get(); grabbable != nullptr && ::Verrin::Entities::TryGetEntity(grabbable->sceneObject(), partEntity))
            partEntity.WantToRemove<IsBeingMovedByVoiceComponent>(key);
    }
    DisposeList(entity);
}

void MakeMoveHandler::DisposeList(Entity entity) {
    // The check makes the call harmless for a root without a list, as on a first move.
    if (entity.Has<MakeMoveListComponent>(true)) entity.Remove<MakeMoveListComponent>();
}

void MakeMoveHandler::OnGrabbed(GrabbedEvent&, Entity grabbed) {
    // A held part holds the whole object: the root's move ends, not only the part's markers.
    const Entity root = grabbed.GetRootParent();
    Engine::Transform* transform = ::Verrin::Entities::Components::GetTransform(root);
    if (transform == nullptr) return;
    ResetAfterMove(root, GrabbablesOf(transform->sceneObject()));
}

} // namespace Verrin::WildWeave::Voice
