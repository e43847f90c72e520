/*
 * Update turns the senses' findings into the stored threat, and the queries answer from that state
 * between updates. Spotted compares a finding with the stored threats before Update overwrites the
 * current one, so the order of steps in Update decides who counts as new. The stored entity is
 * whatever the sense returned; CurrentThreat picks the most interesting part of its body at each
 * call, while the distance and sight checks use the stored entity itself.
 */
#include "packages/ai/perception/BasePerception.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/base/Exceptions.h"
#include "engine/navigation/NavMesh.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "packages/ai/senses/PointsOfInterest.h"
#include "packages/ai/senses/VisionExtensions.h"
#include "packages/common/math/VerrinMath.h"
#include "packages/common/timing/VerrinTime.h"

namespace Verrin::AI::PerceptionSystem {

using Engine::Vector3;
using Verrin::Entities::Entity;
using SensorySystem::Vision::VisionExtensions;

BasePerception::BasePerception() {
    static const bool registered = (Engine::ComponentTypes::Register<BasePerception>(), true);
    (void)registered;
}

// A copy keeps the setting, not the threats or the listeners.
BasePerception::BasePerception(const BasePerception& other)
    : Engine::SceneComponent(other), Interfaces::IPerception(other), _resetTimeForThreat(other._resetTimeForThreat) {}

void BasePerception::Awake() {
    _vision = Engine::Handle<SensorySystem::Vision::Vision>(sceneObject().GetComponent<SensorySystem::Vision::Vision>());
    _hearing = Engine::Handle<SensorySystem::Hearing::Hearing>(sceneObject().GetComponent<SensorySystem::Hearing::Hearing>());
}

// Update and the eye queries go through here, so a missing vision throws in each of them, while a
// missing hearing is simply skipped.
SensorySystem::Vision::Vision& BasePerception::VisionSense() const {
    auto* vision = _vision.Get();
    if (vision == nullptr)
        throw Engine::NullReferenceException("The perception on '" + sceneObject().name() + "' has no vision beside it.");
    return *vision;
}

void BasePerception::Update() {
    // Runs before the senses are read, so last frame's threat is remembered even when this frame
    // finds none.
    if (!_currentThreat.IsNull() && _currentThreat.GetRootParent() != _lastThreat.GetRootParent()) _lastThreat = _currentThreat;
    Entity biggest = VisionSense().GetFirstObjectSeen();
    if (biggest.IsNull()) {
        if (auto* hearing = _hearing.Get()) biggest = hearing->GetFirstObjectHeard();
    }
    // Must come before the assignment below: once _currentThreat held the finding, no body would
    // look new. If A, B and A again are found in successive frames, each raises a notice, because
    // by the third frame both stored threats are B.
    if (!biggest.IsNull()) Spotted(biggest);
    _currentThreat = biggest;
}

void BasePerception::Spotted(Entity threat) {
    const Entity root = threat.GetRootParent();
    const bool isNew = root != _currentThreat.GetRootParent() && root != _lastThreat.GetRootParent();
    if (isNew && !_enemySpotted.empty()) {
        const Entity part = MostInterestingChildOrSelf(threat);
        // A copy: a handler may add or remove handlers.
        const std::vector<Interfaces::EnemySpottedEventHandler> handlers = _enemySpotted;
        for (const auto& handler : handlers) handler(part);
    }
    // Set for known bodies too, so the time moves on in every frame with a threat.
    _timeWhenLastSeenThreat = Common::VerrinTime::time();
}

Entity BasePerception::CurrentThreat() {
    if (_currentThreat.IsNull()) return Entity::Null;
    const Entity part = MostInterestingChild(_currentThreat.GetRootParent());
    // A body without a point of interest falls back to the stored entity, so an existing threat is
    // not reported as null.
    return part.IsNull() ? _currentThreat : part;
}

Entity BasePerception::LastThreat() { return _lastThreat; }

Entity BasePerception::GetCurrentOrLastThreat() {
    const Entity current = CurrentThreat();
    return current.IsNull() ? _lastThreat : current;
}

bool BasePerception::HasThreat() { return !_currentThreat.IsNull(); }

bool BasePerception::HasPreviousThreat() {
    // The null check keeps the initial time of 0 from counting as a sighting. With the default of
    // 15, a threat last found at 100 counts until just before 115.
    return !_lastThreat.IsNull() && Common::VerrinTime::time() < _timeWhenLastSeenThreat + _resetTimeForThreat;
}

float BasePerception::DistanceFromEyes(Entity entity) {
    if (entity.IsNull()) return std::numeric_limits<float>::infinity();
    return Common::VerrinMath::PlanarDistance(GetEyePos(), entity.GetCenterOfMass());
}

float BasePerception::DistanceToThreat() { return DistanceFromEyes(_currentThreat); }
float BasePerception::DistanceToLastThreat() { return DistanceFromEyes(_lastThreat); }

Vector3 BasePerception::GetEyePos() { return VisionSense().CenterEye().position(); }
Vector3 BasePerception::GetEyeForward() { return VisionSense().CenterEye().forward(); }

bool BasePerception::CanSeeThreat() {
    if (_currentThreat.IsNull()) return false;
    // The threat may have come from hearing, so having one does not imply seeing it.
    return !VisionExtensions::CanSeeEntity(VisionSense(), _currentThreat).IsNull();
}

// Holds until the next Update, which stores its own finding, or null, as the current threat.
void BasePerception::OverrideCurrentThreat(Entity entity) {
    const Entity part = MostInterestingChild(entity.GetRootParent());
    _currentThreat = part.IsNull() ? entity : part;
}

bool BasePerception::SampleFloorPos(Vector3 aPoint, Vector3& floorPos) {
    // Set first so that every failing return below leaves the zero vector.
    floorPos = Vector3::zero();
    Engine::NavMeshHit hit;
    if (!Engine::NavMesh::SamplePosition(aPoint, hit, FloorSampleDistance, Engine::NavMesh::AllAreas)) return false;
    // The sampled point may lie off to the side. For a query at x = 0, a hit at x = 0.3 is refused
    // and one at x = 0.05 passes.
    if (Common::VerrinMath::PlanarDistance(aPoint, hit.position) > FloorHorizontalTolerance) return false;
    if (std::abs(aPoint.y - hit.position.y) > FloorSampleDistance) return false;
    floorPos = hit.position;
    return true;
}

void BasePerception::AddEnemySpottedHandler(const Interfaces::EnemySpottedEventHandler& handler) {
    _enemySpotted.push_back(handler);
}

void BasePerception::RemoveEnemySpottedHandler(const Interfaces::EnemySpottedEventHandler& handler) {
    const auto found = std::find(_enemySpotted.rbegin(), _enemySpotted.rend(), handler);
    // Searching backwards removes the latest of equal entries. A reverse iterator's base is one
    // past its element, hence the std::next: removing A from A, B, A erases index 2 and leaves A,
    // B.
    if (found != _enemySpotted.rend()) _enemySpotted.erase(std::next(found).base());
}

} // namespace Verrin::AI::PerceptionSystem
