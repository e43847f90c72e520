/*
 * Collects objects in arrival order and releases them in batches, with one lid routine at a time.
 * OnTriggerEnter appends to _entitiesToDump and starts Lid() only when none is running. Lid()
 * copies the list, releases that copy and later erases the same number of entries from the front.
 * This works because entries are only appended: late arrivals sit behind the released ones and
 * make Lid() start itself again. Start has to store the resting rotation before the first closing,
 * which turns the lid back to it.
 */
#include "game/courtyard/trash-frog/TrashFrogDumpThroughLid.h"

#include <algorithm>

#include "engine/scene/ComponentTypes.h"
#include "engine/tween/Tweens.h"
#include "game/courtyard/trash-frog/TrashFrogEvents.h"
#include "game/entities/AudioClipComponentExtensions.h"
#include "game/entities/AudioClipEntityContext.h"
#include "packages/common/math/RangeExtensions.h"
#include "packages/entities/components/WantToAddComponentExtensions.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/components/StandardComponents.h"
#include "packages/entities/core/dispatch/EntityEventInvokeBuilder.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"

namespace WildWeave {

using Verrin::Entities::Entity;
using Verrin::Entities::ObjectKey;
using Verrin::Entities::Components::KinematicComponent;

TrashFrogDumpThroughLid::TrashFrogDumpThroughLid() {
    static const bool registered =
        (Engine::ComponentTypes::Register<TrashFrogDumpThroughLid>(&TrashFrogDumpThroughLid::CopyFields), true);
    (void)registered;
}

// Only settings are carried over. The list, the flag, the resting rotation and the frog's entity
// stay with each instance, so a copy does not claim objects held under the source's key.
void TrashFrogDumpThroughLid::CopyFields(const TrashFrogDumpThroughLid& from, TrashFrogDumpThroughLid& to) {
    to._lid = from._lid;
    to._lidOpenRotation = from._lidOpenRotation;
    to._delayUntilLidOpens = from._delayUntilLidOpens;
    to._lidOpenDuration = from._lidOpenDuration;
    to._lidOpenEaseType = from._lidOpenEaseType;
    to._lidOpenAudio = from._lidOpenAudio;
    to._delayUntilLidCloses = from._delayUntilLidCloses;
    to._lidCloseDuration = from._lidCloseDuration;
    to._lidCloseEaseType = from._lidCloseEaseType;
    to._lidClosedAudio = from._lidClosedAudio;
}

void TrashFrogDumpThroughLid::Start() {
    // With no lid set, objects are still held and released on the same schedule, just without
    // rotation or sound.
    if (const Engine::Transform* lid = _lid.Get()) _defaultRotation = lid->localRotation();
}

void TrashFrogDumpThroughLid::OnTriggerEnter(Engine::Collider& other) {
    if (other.isTrigger()) return;
    Entity entity;
    if (!Verrin::Entities::TryGetEntity(other, entity)) return;
    if (!entity.Has<DumpThroughTrashfrogLidComponent>() || !entity.IsComponentEnabled<DumpThroughTrashfrogLidComponent>()) return;
    // An object with several colliders, or one that leaves and returns, enters more than once; a
    // second entry would announce it again.
    if (std::find(_entitiesToDump.begin(), _entitiesToDump.end(), entity) != _entitiesToDump.end()) return;
    _entitiesToDump.push_back(entity);
    entity.WantToAdd<KinematicComponent>(ObjectKey(this));
    entity.Event(TrashFrogAtBottomEvent{}).From(_frogEntity).Invoke();
    if (!_isAnimatingLid) StartRoutine(Lid());
}

void TrashFrogDumpThroughLid::PlayAtLid(Verrin::Audio::AudioAsset* sound) const {
    const Engine::Transform* lid = _lid.Get();
    if (sound == nullptr || lid == nullptr) return;
    AudioClipComponentExtensions::AsNewEntity(*sound).WithPosition(lid->position()).SpawnedBy(_frogEntity);
}

Engine::Routine TrashFrogDumpThroughLid::Lid() {
    _isAnimatingLid = true;
    co_yield Engine::WaitForSeconds{Verrin::Common::GetRandom(_delayUntilLidOpens)};
    PlayAtLid(_lidOpenAudio.Get());
    if (Engine::Transform* lid = _lid.Get())
        Engine::Tweens::LocalRotate(*lid, _lidOpenRotation.eulerAngles(), _lidOpenDuration).SetEase(_lidOpenEaseType);
    // A copy: a listener may send another object in while the list is walked.
    const std::vector<Entity> listed = _entitiesToDump;
    for (const Entity entity : listed) {
        if (entity.IsDestroyed()) continue;
        // The key has to be the one used in OnTriggerEnter, since the request is withdrawn by key.
        entity.WantToRemove<KinematicComponent>(ObjectKey(this));
        entity.Event(TrashFrogDumpedOutEvent{}).Invoke();
    }
    co_yield Engine::WaitForSeconds{_delayUntilLidCloses};
    PlayAtLid(_lidClosedAudio.Get());
    if (Engine::Transform* lid = _lid.Get())
        Engine::Tweens::LocalRotate(*lid, _defaultRotation.eulerAngles(), _lidCloseDuration).SetEase(_lidCloseEaseType);
    co_yield nullptr;
    // Objects that came after the release wait for the next opening rather than staying held.
    _entitiesToDump.erase(_entitiesToDump.begin(), _entitiesToDump.begin() + static_cast<std::ptrdiff_t>(std::min(listed.size(), _entitiesToDump.size())));
    // Cleared before the restart because the next Lid() sets it again; the other order could leave
    // a routine running with the flag down, and the next arrival would start a second one.
    _isAnimatingLid = false;
    if (!_entitiesToDump.empty()) StartRoutine(Lid());
}

} // namespace WildWeave
