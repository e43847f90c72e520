/*
 * Keeps a table of the grabbables touching the hand's trigger and turns it into scored grab
 * candidates. The table is emptied when a physics step begins and refilled by that step's stay
 * reports, one entry per grabbable with the colliders that touched. Asking whether there are
 * candidates also prunes the table, while a cursor fixes the measuring point once and then walks
 * the entries one at a time. Each entry borrows its collider list from a shared pool, so whatever
 * drops an entry must also release its list.
 */
#include "packages/interaction/grabbing/BasicGrabTrigger.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/physics/Collider.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "packages/common/collections/CollectionPools.h"
#include "packages/common/math/RangeExtensions.h"
#include "packages/common/math/VanticExtensions.h"
#include "packages/common/math/VerrinMathGeometry.h"
#include "packages/common/physics/PhysicsBody.h"
#include "packages/common/physics/PhysicsBodyExtensions.h"
#include "packages/common/transforms/RayDataExtensions.h"
#include "packages/common/transforms/TransformUtil.h"
#include "packages/interaction/attributes/AttributeUtil.h"
#include "packages/interaction/contracts/IGrabbable.h"

namespace Verrin::Interaction::Handlers {

namespace {
constexpr float GazeRayLength = 100.0f;
constexpr float GazeModeDistance = 0.25f;
using Pool = Common::ListPool<Engine::Handle<Engine::Collider>>;

void RegisterCopy() {
    // A function-local static is initialized once, so the copy function is registered by the first
    // trigger constructed and later constructors skip it.
    static const bool registered =
        (Engine::ComponentTypes::Register<BasicGrabTrigger>(&BasicGrabTrigger::CopyFields), true);
    (void)registered;
}
} // namespace

BasicGrabTrigger::BasicGrabTrigger() { RegisterCopy(); }

// The table is not copied either: its entries hold pooled lists by raw pointer, and two triggers
// sharing one would each release it.
void BasicGrabTrigger::CopyFields(const BasicGrabTrigger& from, BasicGrabTrigger& to) {
    to._ignoreLayers = from._ignoreLayers;
    to._scoreMultiplier = from._scoreMultiplier;
    to._distanceRange = from._distanceRange;
    to._overrideShouldDisableHandCollisionOnGrab = from._overrideShouldDisableHandCollisionOnGrab;
}

BasicGrabTrigger::~BasicGrabTrigger() { ClearTable(); }

// Each service may be absent. Without a handler nothing is vetoed, without gaze input the distance
// is measured from the trigger, and without a rig transform the gaze ray is used as it comes.
void BasicGrabTrigger::InjectMembers(Engine::DI::Injector& in) {
    in.Optional(_grabHandler);
    in.Optional(_gazeRayInput);
    in.Optional(_parentRigTransform);
}

void BasicGrabTrigger::Awake() {
    // Clearing at the start of the step, ahead of its stay reports, leaves the table readable
    // between steps and free of objects that no longer touch.
    _stepBegin = Engine::FrameLoop::physicsStepBegin().Subscribe(
        Engine::Action::From<&BasicGrabTrigger::ClearTable>(this));
}

void BasicGrabTrigger::ClearTable() {
    for (Entry& entry : _grabCandidates) Pool::Release(entry.colliders);
    _grabCandidates.clear();
}

// The search overwrites object as it goes, even when it finds nothing, so object means something
// only with a non-null result.
Interactables::IGrabbable* BasicGrabTrigger::FindGrabbable(Engine::Collider& collider, Engine::SceneObject*& object) {
    // The nearest enabled grabbable on the collider's object or above it.
    for (Engine::Transform* t = &collider.transform(); t != nullptr; t = t->parent()) {
        object = &t->sceneObject();
        auto* grabbable = object->GetComponent<Interactables::IGrabbable>();
        if (grabbable != nullptr && grabbable->IsEnabled()) return grabbable;
    }
    // Reached only when the walk met no enabled grabbable. The lookups below do not check
    // IsEnabled, so a disabled grabbable can enter the table; Usable filters it out when the table
    // is read.
    Common::PhysicsBody body;
    if (Common::TryGetAttachedPhysicsBody(collider, body)) {
        if (body.isInHierarchy()) return nullptr;
        object = body.gameObject();
        return object != nullptr ? object->GetComponent<Interactables::IGrabbable>() : nullptr;
    }
    object = &collider.sceneObject();
    return object->GetComponent<Interactables::IGrabbable>();
}

bool BasicGrabTrigger::PassesVetoes(Interactables::IGrabbable& grabbable) const {
    // Without a handler (none given, or gone) there is nobody to veto for.
    IGrabHandler* handler = _grabHandler.Get();
    return handler == nullptr || Attributes::AttributeUtil::IsGrabbable(grabbable, *handler);
}

// An object with several colliders reports each of them separately. They are gathered under one
// entry, so it yields one candidate, scored by its nearest collider.
void BasicGrabTrigger::OnTriggerStay(Engine::Collider& other) {
    Engine::SceneObject* object = nullptr;
    Interactables::IGrabbable* grabbable = FindGrabbable(other, object);
    if (grabbable == nullptr || !PassesVetoes(*grabbable)) return;
    auto found = std::find_if(_grabCandidates.begin(), _grabCandidates.end(),
                              [grabbable](const Entry& e) { return e.grabbable.Get() == grabbable; });
    if (found == _grabCandidates.end()) {
        _grabCandidates.push_back({grabbable, object, Pool::Get()});
        // push_back may move the table's storage, so the iterator is taken again.
        found = _grabCandidates.end() - 1;
    }
    ColliderList& list = *found->colliders;
    for (const auto& held : list)
        if (held.Get() == &other) return;
    list.emplace_back(&other);
}

Interactables::IGrabbable* BasicGrabTrigger::Usable(const Entry& entry) {
    Interactables::IGrabbable* grabbable = entry.grabbable.Get();
    if (grabbable == nullptr || grabbable->IsDestroyed() || !grabbable->IsEnabled()) return nullptr;
    return grabbable;
}

// Compacts the table in place and keeps its order. With A, B and C where B was disabled, B's list
// is released, C moves to slot 1 and the size becomes 2. Vetoes are asked again here because they
// may have changed since the stay report.
bool BasicGrabTrigger::HasAnyCandidates() {
    if (!isActiveAndEnabled()) return false;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < _grabCandidates.size(); ++i) {
        Entry& entry = _grabCandidates[i];
        Interactables::IGrabbable* grabbable = Usable(entry);
        if (grabbable == nullptr || !PassesVetoes(*grabbable)) {
            Pool::Release(entry.colliders);
            continue;
        }
        _grabCandidates[kept++] = entry;
    }
    // The slots cut off hold lists that were already released or moved down, so they must not be
    // released again.
    _grabCandidates.resize(kept);
    return !_grabCandidates.empty();
}

// Gaze mode is off unless every check passes: full tracking, a ray available, and the ray passing
// less than GazeModeDistance from the trigger.
void BasicGrabTrigger::BeginCandidates(GrabCandidateCursor& cursor) {
    cursor.index = 0;
    cursor.triggerPosition = transform().position();
    cursor.gazeMode = false;
    Common::RayData ray;
    if (_gazeRayInput == nullptr || !_gazeRayInput->TryGetData(ray) ||
        _gazeRayInput->GetTrackingLevel() != Input::GazeRayTrackingLevel::Full)
        return;
    // The trigger position is in world space, so the ray must be brought there before the two are
    // compared.
    if (_parentRigTransform != nullptr) ray = Common::LocalToWorld(*_parentRigTransform, ray);
    if (Common::DistanceFromPoint(ray, Common::Position(cursor.triggerPosition), GazeRayLength) >= GazeModeDistance)
        return;
    cursor.gazeMode = true;
    cursor.gazeSegment = Common::LineSegment(ray.Origin, Common::GetEndPoint(ray, GazeRayLength));
}

// The cursor is a plain index into the table, so the table must not be pruned or cleared during a
// walk. Vetoes are not asked here; HasAnyCandidates does that.
bool BasicGrabTrigger::NextCandidate(GrabCandidateCursor& cursor, GrabCandidate& candidate) {
    while (cursor.index < _grabCandidates.size()) {
        const Entry& entry = _grabCandidates[cursor.index++];
        Interactables::IGrabbable* grabbable = Usable(entry);
        if (grabbable == nullptr) continue;
        // A live grabbable's own object lives too.
        Engine::SceneObject& object = *entry.object.Get();
        if (Common::Contains(_ignoreLayers, object.layer())) continue;

        float minimum = std::numeric_limits<float>::max();
        for (const auto& handle : *entry.colliders) {
            Engine::Collider* collider = handle.Get();
            if (collider == nullptr) continue;
            // In gaze mode each collider is measured from the point of the gaze line nearest its
            // bounds, so an object far from the hand but on the line can still score high.
            Engine::Vector3 q = cursor.triggerPosition;
            if (cursor.gazeMode)
                q = Common::VerrinMathGeometry::LineSegmentBoundsClosestPoint(cursor.gazeSegment, collider->bounds());
            const float squared = (collider->ClosestPoint(q) - q).sqrMagnitude();
            if (squared < minimum) minimum = squared;
        }
        // Nearer is better: with the default range 0 to 0.05 and multiplier 1, a distance of 0.01
        // gives 1 - 0.2 = 0.8, and 0.05 gives 0. Squared distances are enough to find the nearest
        // collider, so the root is taken once.
        const float score = (1.0f - Common::InverseLerp(_distanceRange, std::sqrt(minimum))) * _scoreMultiplier;
        candidate = GrabCandidate(entry.grabbable, entry.object, score);
        return true;
    }
    return false;
}

} // namespace Verrin::Interaction::Handlers
