/*
 * Moves a prop from place to place on the navigation mesh while it is out of view. Update turns
 * stares, handling and unseen time into _confidence and _timer, and once both are high enough
 * WakeUp asks FindNewPosition for a point and goes there. FindNewPosition also reserves a slot on
 * the target entity, which CheckSlot gives back when the gnome no longer stands in it. Damage
 * events and visibility callbacks change the same confidence between updates. Run has to find the
 * entity before OnEnable, which subscribes to damage on it.
 */
#include "game/agents/gnome/GardenGnome.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Random.h"
#include "engine/di/Injector.h"
#include "engine/math/Quaternion.h"
#include "engine/navigation/NavMesh.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "game/agents/gnome/GnomeComponents.h"
#include "game/concepts/components/IsBeingInteractedWithComponent.h"
#include "game/entities/AudioClipComponentExtensions.h"
#include "packages/common/math/VerrinMathGeometry.h"
#include "packages/entities/Entities.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"
#include "packages/entities/queries/GetEntities.h"
#include "packages/scene/user/UserHeadExtensions.h"

namespace Verrin::WildWeave::Agents::SecondaryAgents::GardenGnome {

using ::Verrin::Entities::Entity;
using Entities::Events::EntityEventListenerDelegateExtensions;

namespace {

using Slot = GnomeTargetAssignedSlotComponent;

float Draw(Common::Range range) { return Engine::Random::Range(range.min, range.max); }

// A slot is a place on the floor beside the target: its height is the target's centre, never reached.
float HorizontalDistance(Engine::Vector3 a, Engine::Vector3 b) { return Engine::Vector2(a.x - b.x, a.z - b.z).magnitude(); }

// Shared by all gnomes; filled and read within one slot search.
std::array<Engine::Vector2, GardenGnome::MaxSlotsConsidered>& AssignedSlotsTemp() {
    // Entries past the current search's count still hold offsets from earlier searches, so a
    // reader must stop at the count.
    static std::array<Engine::Vector2, GardenGnome::MaxSlotsConsidered> slots{};
    return slots;
}

} // namespace

GardenGnome::GardenGnome() {
    static const bool registered = (Engine::ComponentTypes::Register<GardenGnome>(&GardenGnome::CopyFields), true);
    (void)registered;
}

GardenGnome::GardenGnome(const GardenGnome& other) : Engine::SceneComponent(other), Engine::IInjectableComponent(other) {
    CopyFields(other, *this);
}

// Copies editor data only, so a clone starts with its own confidence, timers, slot and
// subscription. A new editor field must be added here or clones keep its default.
void GardenGnome::CopyFields(const GardenGnome& from, GardenGnome& to) {
    to._shyness = from._shyness;
    to._wanderRadius = from._wanderRadius;
    to._wanderCooldown = from._wanderCooldown;
    to._chanceForPitterPatter = from._chanceForPitterPatter;
    to._durationToIncreaseConfidenceRange = from._durationToIncreaseConfidenceRange;
    to._pitterPatterAudio = from._pitterPatterAudio;
    to._skinnedMeshRenderer = from._skinnedMeshRenderer;
}

void GardenGnome::InjectMembers(Engine::DI::Injector& in) { in(_userInfo); }

void GardenGnome::OnComponentCreated() {
    Engine::SceneComponent::OnComponentCreated();
    Run();
}

void GardenGnome::Run() {
    Entity entity;
    ::Verrin::Entities::TryGetEntity(sceneObject(), entity);
    _entity = entity;
    _rigidbody = sceneObject().GetComponent<Engine::RigidBody>();
    _impactAudio = sceneObject().GetComponent<::WildWeave::ImpactAudio>();
}

void GardenGnome::OnEnable() {
    _wanderTimer = Draw(_wanderCooldown);
    PickRandomPose();
    if (::WildWeave::ImpactAudio* impact = _impactAudio.Get()) impact->SetAudioDisabled(true);
    _durationToIncreaseConfidence = _durationToIncreaseConfidenceRange.Lerp(std::clamp(_shyness, 0.0f, 1.0f));
    // Dropping an earlier subscription first keeps a repeated enable from listening twice.
    // _listeningTo remembers the entity, so Unlisten leaves the right one even if _entity changes.
    Unlisten();
    if (!_entity.IsNull()) {
        _listeningTo = _entity;
        EntityEventListenerDelegateExtensions::SubscribeTo<&GardenGnome::OnDamaged>(_listeningTo, this, 0);
    }
    _navMeshPath = Engine::NavMeshPath();
}

void GardenGnome::OnDisable() { Unlisten(); }

void GardenGnome::OnDestroy() { Unlisten(); }

// Clears the field before unsubscribing, so when a destroy follows a disable the second call
// returns at once. The catch is needed because an exception leaving a noexcept function ends the
// program.
void GardenGnome::Unlisten() noexcept {
    if (_listeningTo.IsNull()) return;
    const Entity entity = _listeningTo;
    _listeningTo = Entity::Null;
    try {
        EntityEventListenerDelegateExtensions::UnsubscribeFrom<&GardenGnome::OnDamaged>(entity, this);
    } catch (...) {
        // The entity may be gone already at teardown.
    }
}

void GardenGnome::OnDamaged(::WildWeave::EntityDamagedEvent&) { ResetConfidenceResetTimer(); }

void GardenGnome::ResetConfidenceResetTimer() {
    _confidence = 0.0f;
    _wanderTimer = Draw(_wanderCooldown);
}

void GardenGnome::OnBecameVisible() {
    _isVisible = true;
    if (::WildWeave::ImpactAudio* impact = _impactAudio.Get()) impact->SetAudioDisabled(false);
    if (_audioEntity.IsValid()) _audioEntity.Stop();
}

void GardenGnome::OnBecameInvisible() {
    _isVisible = false;
    if (::WildWeave::ImpactAudio* impact = _impactAudio.Get()) impact->SetAudioDisabled(true);
    // Going from 0.6 to above 0.85 takes just over a quarter of the duration: at 8 s, a gnome that
    // left view at the cap needs 2 s unseen before it can jump.
    _confidence = std::min(_confidence, ConfidenceCapWhenLeavingView);
}

void GardenGnome::OnSpawned(bool firstSpawn) {
    if (firstSpawn) return;
    for (int i = 0; i <= BlendShapeCount; ++i) SetShape(i, 0.0f);
    PickRandomPose();
}

void GardenGnome::SetShape(int index, float weight) {
    Engine::SkinnedMeshRenderer* renderer = _skinnedMeshRenderer.Get();
    if (renderer != nullptr && index < renderer->blendShapeCount()) renderer->SetBlendShapeWeight(index, weight);
}

// Does not clear the previous pose: WakeUp sets the old shape to 0 first and OnSpawned clears them
// all, otherwise two poses would blend.
void GardenGnome::PickRandomPose() {
    _randomPose = Engine::Random::Range(0, BlendShapePoseCount);
    SetShape(_randomPose, 100.0f);
}

Scene::User::IUserHead* GardenGnome::Head() const {
    Scene::User::IUserInfo* user = _userInfo.Get();
    return user != nullptr ? user->Head() : nullptr;
}

void GardenGnome::Update() {
    const float dt = Engine::Time::deltaTime();
    const Engine::Vector3 position = transform().position();
    if (_isVisible)
        if (Scene::User::IUserHead* head = Head()) {
            Common::RayData gaze;
            if (Scene::User::UserHeadExtensions::TryGetGazeRay(*head, gaze)) {
                const Engine::Vector3 origin = gaze.Origin;
                const Engine::Vector3 end = origin + Engine::Vector3(gaze.Direction) * StareLength;
                // Staring drains confidence at the rate unseen time builds it: with a duration of
                // 8 s, a 2 s stare takes off 0.25.
                if (Common::VerrinMathGeometry::DistancePointLine(position, origin, end) < StareDistance)
                    _confidence = std::clamp(_confidence - dt / _durationToIncreaseConfidence, 0.0f, 1.0f);
            }
        }
    const bool interacted = !_entity.IsNull() && _entity.Has<::WildWeave::IsBeingInteractedWithComponent>();
    if (interacted) {
        _confidence = 0.0f;
        _wanderTimer = Draw(_wanderCooldown);
    }
    // _timer pauses while the gnome is seen or held and is not reset, so short unseen spells add
    // up toward _wanderTimer.
    if (!_isVisible && !interacted) {
        _timer += dt;
        _confidence = std::clamp(_confidence + dt / _durationToIncreaseConfidence, 0.0f, 1.0f);
    }
    // A jump leaves confidence as it is, so a gnome that stays unseen waits only for the wander
    // timer before its next one.
    if (_timer >= _wanderTimer && !_isVisible && _confidence > ConfidenceThreshold && !interacted) WakeUp();
    // Runs after WakeUp because FindNewPosition reserves the slot before the jump is accepted. If
    // WakeUp then refuses the point, the gnome is still away from the slot and this gives it back
    // in the same frame.
    if (_isInAssignedSlot) CheckSlot();
}

void GardenGnome::CheckSlot() {
    Slot slot;
    if (!_targetEntity.IsNull() && _targetEntity.TryGet<Slot>(_entity, slot)) {
        const Engine::Vector3 centre = _targetEntity.GetCenterOfMass();
        const Engine::Vector3 place = centre + Engine::Vector3(slot.Offset.x, 0.0f, slot.Offset.y);
        if (HorizontalDistance(transform().position(), place) <= SlotReach) return;
        _targetEntity.Remove<Slot>(_entity);
    }
    _isInAssignedSlot = false;
    _targetEntity = Entity::Null;
}

void GardenGnome::WakeUp() {
    // Reset before the search, so a failed or refused attempt also waits a full wander time
    // instead of searching again next frame.
    _timer = 0.0f;
    Engine::Vector3 position, look;
    if (!FindNewPosition(transform().position(), Draw(_wanderRadius), position, look)) {
        if (++_failedWanderCount >= MaxFailedWanderBeforeReset) {
            _failedWanderCount = 0;
            MoveBehindPlayer();
        }
        return;
    }
    Scene::User::IUserHead* head = Head();
    // A refused point neither counts as a failed wander nor clears the count.
    if (head != nullptr && IsInFrontOf(head->Transform().position(), head->Transform().forward(), position)) return;
    _failedWanderCount = 0;
    const Engine::Vector3 flat(look.x, 0.0f, look.z);
    // Only the horizontal part is used, which keeps the gnome upright. A zero vector gives no
    // direction to face, so the old rotation stays.
    if (flat.sqrMagnitude() > 0.0f) transform().SetRotation(Engine::Quaternion::LookRotation(flat));
    transform().SetPosition(position + Engine::Vector3(0.0f, OffsetYPos, 0.0f));
    if (Audio::AudioAsset* audio = _pitterPatterAudio.Get())
        if (_chanceForPitterPatter > Engine::Random::value() * 100.0f)
            _audioEntity = ::WildWeave::AudioClipComponentExtensions::AsNewEntity(*audio).WithPosition(transform().position()).SpawnedBy(_entity);
    // The old shape must be cleared before PickRandomPose overwrites the index that names it.
    SetShape(_randomPose, 0.0f);
    PickRandomPose();
    for (int shape = 10; shape <= BlendShapeCount; ++shape) SetShape(shape, Engine::Random::Range(0.0f, 100.0f));
    _wanderTimer = Draw(_wanderCooldown);
    if (!_entity.IsNull()) _entity.Event(GnomeMovedEvent{}).From(_entity).Invoke();
}

void GardenGnome::MoveBehindPlayer() {
    Scene::User::IUserHead* head = Head();
    if (head == nullptr) return;
    Engine::Vector3 forward = head->Transform().forward();
    forward.y = 0.0f;
    forward = forward.sqrMagnitude() > 0.0f ? forward.normalized() : Engine::Vector3::zero();
    // The random offset is up to 1 m, so with a level gaze the sampled point is 1 to 3 m from the
    // head. Looking straight up or down leaves no forward, and the point falls around the head
    // itself.
    const Engine::Vector3 behind = head->Transform().position() - forward * 2.0f + Engine::Random::insideUnitSphere();
    Engine::NavMeshHit hit;
    if (!Engine::NavMesh::SamplePosition(behind, hit, std::numeric_limits<float>::infinity(), Engine::NavMesh::AllAreas)) return;
    if (Engine::RigidBody* body = _rigidbody.Get()) body->SetVelocity(Engine::Vector3::zero());
    transform().SetPosition(hit.position + Engine::Vector3(0.0f, OffsetYPos, 0.0f));
}

// The forward is not flattened: for a player looking straight down, every point lower than the
// head counts as in front.
bool GardenGnome::IsInFrontOf(Engine::Vector3 headPosition, Engine::Vector3 headForward, Engine::Vector3 point) {
    return Engine::Vector3::Dot((point - headPosition).normalized(), headForward) > 0.0f;
}

Engine::Vector2 GardenGnome::FindFreeSlot(Entity target, const Engine::Bounds& bounds) {
    const Engine::Vector3 e = bounds.extents();
    // The ring clears the largest half-extent by 0.5 m: half-extents of 0.3, 0.8 and 0.4 give a
    // radius of 1.3 m.
    const float radius = std::max({e.x, e.y, e.z}) + 0.5f;
    const float a = static_cast<float>(Engine::Random::Range(0, 360)) * Engine::Mathf::Deg2Rad;
    Engine::Vector2 candidate(std::cos(a) * radius, std::sin(a) * radius);
    auto& slots = AssignedSlotsTemp();
    int count = 0;
    if (const auto* multi = Entities::Components::Detail::MultiComponentOperations<Entity, Slot>::FindEnabled(target))
        for (const Slot& slot : *multi) {
            if (count == MaxSlotsConsidered) break;
            slots[static_cast<size_t>(count++)] = slot.Offset;
        }
    if (count == 0) return candidate;
    // Each pass halves the distance to the ring, then backs away from each slot by half the
    // missing spacing. With radius 1.3, a length of 1.1 becomes 1.2; a slot 0.3 m away pushes by
    // (0.5 - 0.3) / 2 = 0.1. Five passes only approach both goals, so the result may be slightly
    // off the ring or closer than SlotSpacing.
    for (int pass = 0; pass < 5; ++pass) {
        const float length = candidate.magnitude();
        const Engine::Vector2 n = length > 0.0f ? candidate / length : Engine::Vector2::right();
        candidate += n * (radius - length) * 0.5f;
        for (int i = 0; i < count; ++i) {
            const Engine::Vector2 w = slots[static_cast<size_t>(i)] - candidate;
            const float gap = std::max(SlotSpacing - w.magnitude(), 0.0f) * 0.5f;
            // A slot exactly where the candidate is would never push it: go along the ring instead.
            const Engine::Vector2 tangent = length > 0.0f ? Engine::Vector2(n.y, -n.x) : Engine::Vector2(0.0f, 1.0f);
            const Engine::Vector2 away = w.magnitude() < 1e-5f ? tangent : w.normalized();
            candidate -= away * gap;
        }
    }
    return candidate;
}

// Spends the budget leg by leg. Corners (0,0,0), (1,0,0), (1,0,2) with 1.5 m use 1 m on the first
// leg and stop at (1,0,0.5).
Engine::Vector3 GardenGnome::WalkAlong(std::span<const Engine::Vector3> corners, Engine::Vector3 origin, float budget) {
    if (corners.size() < 2) return origin;
    Engine::Vector3 point = corners[0];
    for (size_t i = 0; i + 1 < corners.size() && budget > 0.01f; ++i) {
        const Engine::Vector3 next = Engine::Vector3::MoveTowards(corners[i], corners[i + 1], budget);
        budget -= Engine::Vector3::Distance(corners[i], next);
        point = next;
    }
    return point;
}

bool GardenGnome::FindNewPosition(Engine::Vector3 origin, float distance, Engine::Vector3& position, Engine::Vector3& lookDirection) {
    for (Entity target : Entities::Query::GetEntities::WithComponent<GnomeTargetComponent>()) {
        Engine::Bounds bounds;
        if (!Entities::Components::TryGetBounds(target, bounds)) continue;
        const Engine::Vector3 centre = bounds.center();
        Engine::NavMeshHit hit;
        // The underside of the target must be within 0.1 m of the mesh, so one held up in the air
        // is passed over.
        if (!Engine::NavMesh::SamplePosition(centre - Engine::Vector3(0.0f, bounds.extents().y, 0.0f), hit, 0.1f, Engine::NavMesh::AllAreas))
            continue;
        Slot stored;
        // A reserved slot is reused so the gnome keeps its place; until it lands in one, each jump
        // picks a new slot.
        const Engine::Vector2 offset = target.TryGet<Slot>(_entity, stored) ? stored.Offset : FindFreeSlot(target, bounds);
        const Engine::Vector3 slotPoint(centre.x + offset.x, centre.y, centre.z + offset.y);
        if (!Engine::NavMesh::CalculatePath(origin, slotPoint, Engine::NavMesh::AllAreas, _navMeshPath)) continue;
        // Holds at most 16 corners; a longer path is walked only as far as those reach.
        const int count = _navMeshPath.GetCornersNonAlloc(_pathCorners);
        Engine::Vector3 point = WalkAlong(std::span<const Engine::Vector3>(_pathCorners.data(), static_cast<size_t>(count)), origin, distance);
        if (Engine::NavMesh::SamplePosition(point, hit, 0.5f, Engine::NavMesh::AllAreas)) point = hit.position;
        lookDirection = centre - point;
        const bool inSlot = HorizontalDistance(point, slotPoint) <= SlotReach;
        if (inSlot)
            target.TryAdd<Slot>(_entity, Slot(offset));
        else
            target.Remove<Slot>(_entity);
        _isInAssignedSlot = inSlot;
        _targetEntity = target;
        position = point;
        return true;
    }
    Engine::NavMeshHit hit;
    // The random point is up to distance away and the mesh point up to distance from that, so a
    // draw of 2 m can move the gnome up to 4 m.
    if (Engine::NavMesh::SamplePosition(origin + Engine::Random::insideUnitSphere() * distance, hit, distance, Engine::NavMesh::AllAreas)) {
        position = hit.position;
        lookDirection = hit.position - origin;
        return true;
    }
    // On failure lookDirection is left unwritten, so callers must check the result before using
    // either output.
    position = Engine::Vector3::zero();
    return false;
}

} // namespace Verrin::WildWeave::Agents::SecondaryAgents::GardenGnome
