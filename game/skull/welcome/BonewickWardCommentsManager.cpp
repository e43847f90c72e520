/*
 * Turns each unlock event into a coroutine that waits, speaks one line and advances the saved
 * count. The line index is fixed when the event arrives, as the saved count plus the comments
 * still waiting. That sum has to stay right through every step, so both numbers change together.
 */
#include "game/skull/welcome/BonewickWardCommentsManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/di/Injector.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "game/skull/answers/SpokenAnswer.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"

namespace WildWeave {

BonewickWardCommentsManager::BonewickWardCommentsManager() {
    static const bool registered =
        (Engine::ComponentTypes::Register<BonewickWardCommentsManager>(&BonewickWardCommentsManager::CopyFields), true);
    (void)registered;
}

BonewickWardCommentsManager::~BonewickWardCommentsManager() { StopListening(); }

void BonewickWardCommentsManager::CopyFields(const BonewickWardCommentsManager& from, BonewickWardCommentsManager& to) {
    to._delayTime = from._delayTime;
    to._audioAssetsQueue = from._audioAssetsQueue;
}

void BonewickWardCommentsManager::InjectMembers(Engine::DI::Injector& in) { in(_bonewickWardCommentSaveData); }

void BonewickWardCommentsManager::Awake() {
    if (!Verrin::Entities::TryGetEntity(sceneObject(), _entity) || _entity.IsNull())
        Engine::Log::Error("The ward comments on '" + sceneObject().name() + "' have no entity proxy on their object.");
}

void BonewickWardCommentsManager::OnEnable() {
    if (_listening) return;
    _listening = true;
    Verrin::Entities::Events::EntityEvents::SubscribeTo<&BonewickWardCommentsManager::OnWardUnlockSeen>(this, 0);
}

// Dropped routines never reach their decrement. A stale 1 with 2 lines saved would make the next
// unlock pick index 3 and skip index 2.
void BonewickWardCommentsManager::OnDisable() {
    StopListening();
    // The component's routines stop with it.
    _waitingComments = 0;
}

void BonewickWardCommentsManager::StopListening() {
    if (!_listening) return;
    _listening = false;
    Verrin::Entities::Events::EntityEvents::UnsubscribeFrom<&BonewickWardCommentsManager::OnWardUnlockSeen>(this);
}

void BonewickWardCommentsManager::OnWardUnlockSeen(Scavenger_Update::WardUnlockSeenEntityEvent&) {
    if (_bonewickWardCommentSaveData == nullptr) return;
    // Comments still waiting have taken their lines already.
    const int32_t index = _bonewickWardCommentSaveData->NumberOfUnlocks() + _waitingComments;
    // With 4 lines, 2 saved and 1 waiting, the index is 3 and is accepted; one more unlock gives 4
    // and is ignored without being counted.
    if (index < 0 || index >= static_cast<int32_t>(_audioAssetsQueue.size())) return;
    ++_waitingComments;
    StartRoutine(Comment(index));
}

// The index is taken by value, so it survives the wait unchanged by later unlocks.
Engine::Routine BonewickWardCommentsManager::Comment(int32_t index) {
    co_yield Engine::WaitForSeconds{_delayTime};
    // No yield separates this from the save below, so an event cannot see one number changed
    // without the other.
    --_waitingComments;
    SayAsLineOf(_entity, _audioAssetsQueue[static_cast<std::size_t>(index)].Get());
    // The maximum keeps the saved count from going backwards.
    if (_bonewickWardCommentSaveData != nullptr)
        _bonewickWardCommentSaveData->SetNumberOfUnlocks(std::max(_bonewickWardCommentSaveData->NumberOfUnlocks(), index + 1));
}

} // namespace WildWeave
