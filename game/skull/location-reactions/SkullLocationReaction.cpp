/*
 * Holds one location's conditions and its record of use. Enabling and disabling enter it in and
 * take it out of the list that SkullLocationBasedReactions searches; that class asks CanBeUsed and
 * IsPointInsideVolume, and calls WasUsed once the line has been said.
 */
#include "game/skull/location-reactions/SkullLocationReaction.h"

#include "engine/di/Injector.h"
#include "engine/scene/ComponentTypes.h"
#include "game/skull/location-reactions/SkullLocationBasedReactions.h"
#include "packages/common/timing/VerrinTime.h"

namespace WildWeave {

SkullLocationReaction::SkullLocationReaction() {
    static const bool registered = (Engine::ComponentTypes::Register<SkullLocationReaction>(&SkullLocationReaction::CopyFields), true);
    (void)registered;
}

// The time of last use is not copied, so a copy starts off cooldown.
void SkullLocationReaction::CopyFields(const SkullLocationReaction& from, SkullLocationReaction& to) {
    to._audioAsset = from._audioAsset;
    to._minDuration = from._minDuration;
    to._mustBeGrabbed = from._mustBeGrabbed;
    to._mustBeStill = from._mustBeStill;
    to._allowedOrientations = from._allowedOrientations;
    to._cooldown = from._cooldown;
    to._locationSaveDataID = from._locationSaveDataID;
    to._emotionalEffectOnEnter = from._emotionalEffectOnEnter;
    to._emotionalEffectOnStay = from._emotionalEffectOnStay;
}

void SkullLocationReaction::InjectMembers(Engine::DI::Injector& in) { in.Optional(_locationReactionSaveData); }

// Adding appends, so a location disabled and enabled again moves behind the others in search
// order.
void SkullLocationReaction::OnEnable() { SkullLocationBasedReactions::AddLocation(*this); }

void SkullLocationReaction::OnDisable() { SkullLocationBasedReactions::RemoveLocation(*this); }

// Without a record, a location with a save id falls back to its cooldown alone.
bool SkullLocationReaction::CanBeUsed() const {
    if (IsOnceOnly() && _locationReactionSaveData != nullptr && _locationReactionSaveData->HasID(_locationSaveDataID.Value()))
        return false;
    if (_lastTimeUsed < 0.0) return true;
    // Used at 10 s with a cooldown of 60, it is still refused at exactly 70 s and usable just
    // after.
    return Verrin::Common::VerrinTime::realtimeSinceStartupAsDouble() > _lastTimeUsed + static_cast<double>(_cooldown);
}

bool SkullLocationReaction::IsPointInsideVolume(Engine::Vector3 point) const {
    const Engine::Collider* collider = _triggerCollider.Get();
    if (collider == nullptr) return false;
    // ClosestPoint gives back the point itself when it lies inside, so the distance is 0.
    // Comparing squares avoids a root.
    return (collider->ClosestPoint(point) - point).sqrMagnitude() < InsideTolerance * InsideTolerance;
}

void SkullLocationReaction::WasUsed() {
    _lastTimeUsed = Verrin::Common::VerrinTime::realtimeSinceStartupAsDouble();
    if (!IsOnceOnly() || _locationReactionSaveData == nullptr) return;
    // The HasID check keeps an id from being stored twice.
    if (!_locationReactionSaveData->HasID(_locationSaveDataID.Value())) _locationReactionSaveData->AddLocationID(_locationSaveDataID.Value());
}

} // namespace WildWeave
