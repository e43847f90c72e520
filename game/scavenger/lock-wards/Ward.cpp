/*
 * Keeps a ward's unlock in two flags. The unlock event or the saved state sets _isQueuedForUnlock,
 * Update tests the player's head and gaze while it is set, and Finish sets _hasBeenUnlocked and
 * disables the component. The event subscription lasts from OnEnable to OnDisable, and an unlock
 * told while the ward was disabled is picked up from the save data on the next enable.
 */
#include "game/scavenger/lock-wards/Ward.h"

#include "engine/core/Log.h"
#include "engine/di/Injector.h"
#include "engine/math/Vector3.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/scavenger/WardUnlockSeenEntityEvent.h"
#include "packages/common/transforms/RayData.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/scene/user/IUserHead.h"
#include "packages/scene/user/UserHeadExtensions.h"

namespace Scavenger_Update {

using Verrin::Entities::Events::EntityEvents;

Ward::Ward() {
    static const bool registered = (Engine::ComponentTypes::Register<Ward>(&Ward::CopyFields), true);
    (void)registered;
}

Ward::~Ward() { StopListening(); }

// Copies the editor data only. The injected services, the entity and the flags belong to one
// instance, so a copy gets its own.
void Ward::CopyFields(const Ward& from, Ward& to) {
    to._unlockable = from._unlockable;
    to._distanceThresholdToShowUnlocked = from._distanceThresholdToShowUnlocked;
    to._maxAngleOfGaze = from._maxAngleOfGaze;
}

void Ward::InjectMembers(Engine::DI::Injector& in) {
    in.Optional(_userInfo);
    in.Optional(_unlockableSaveData);
}

void Ward::Awake() {
    if (!Verrin::Entities::TryGetEntity(sceneObject(), _entity) || _entity.IsNull())
        Engine::Log::Error("The ward '" + sceneObject().name() + "' has no entity proxy on its object; its unlock is not told.", this);
    if (_unlockable.Get() == nullptr) Engine::Log::Error("The ward '" + sceneObject().name() + "' has no unlockable; it never opens.", this);
}

void Ward::OnEnable() {
    if (!_listening) {
        _listening = true;
        EntityEvents::SubscribeTo<&Ward::OnUnlockableOccuredEvent>(this, 0);
    }
    InitializeState();
}

void Ward::OnDisable() {
    StopListening();
    _isQueuedForUnlock = false;
}

// Reached from both OnDisable and the destructor; _listening makes the second call do nothing.
void Ward::StopListening() {
    if (!_listening) return;
    _listening = false;
    EntityEvents::UnsubscribeFrom<&Ward::OnUnlockableOccuredEvent>(this);
}

void Ward::InitializeState() {
    const Verrin::Unlockables::Unlockable* record = _unlockable.Get();
    if (record == nullptr || _unlockableSaveData == nullptr) return;
    // The queue is asked first, because a record that is unlocked but not yet seen must wait for
    // the player instead of finishing.
    if (_unlockableSaveData->IsQueuedForDisplay(*record)) _isQueuedForUnlock = true;
    else if (_unlockableSaveData->IsUnlocked(*record)) Finish();
}

void Ward::OnUnlockableOccuredEvent(Verrin::Unlockables::UnlockableUnlockedEvent& unlocked) {
    // Records are compared by address, not by id, so the event must carry the very asset this ward
    // refers to.
    if (_hasBeenUnlocked || _unlockable.Get() == nullptr || unlocked.Unlockable.Get() != _unlockable.Get()) return;
    _isQueuedForUnlock = true;
}

bool Ward::UserIsLookingAtWard() const {
    const Verrin::Scene::User::IUserHead* head = _userInfo != nullptr ? _userInfo->Head() : nullptr;
    if (head == nullptr) return false;
    const Engine::Vector3 ward = sceneObject().transform().position();
    Engine::Vector3 apart = ward - head->Transform().position();
    apart.y = 0.0f;
    // Strictly less, so a head exactly at the threshold is too far. Height was zeroed above: a
    // head at (0, 4, 0.5) is 0.5 m from a ward at (0, 1.5, 1).
    if (!(apart.magnitude() < _distanceThresholdToShowUnlocked)) return false;
    Verrin::Common::RayData gaze;
    if (!Verrin::Scene::User::UserHeadExtensions::TryGetGazeRay(*head, gaze)) return false;
    const Engine::Vector3 origin = gaze.Origin;
    const Engine::Vector3 direction = gaze.Direction;
    // Unlike the distance, the angle keeps the height and is measured from the gaze origin, not
    // from the head's position.
    return Engine::Vector3::Angle(direction, ward - origin) <= _maxAngleOfGaze;
}

void Ward::Update() {
    if (!_isQueuedForUnlock || !UserIsLookingAtWard()) return;
    // Cleared before the calls below, so a listener that asks the ward no longer finds it waiting.
    _isQueuedForUnlock = false;
    if (const Verrin::Unlockables::Unlockable* record = _unlockable.Get(); record != nullptr && _unlockableSaveData != nullptr)
        _unlockableSaveData->Observed(*record);
    if (!_entity.IsNull()) EntityEvents::Invoke(WardUnlockSeenEntityEvent{}, _entity, Verrin::Entities::Entity::Null);
    Finish();
}

void Ward::Finish() {
    _hasBeenUnlocked = true;
    SetEnabled(false);
}

} // namespace Scavenger_Update
