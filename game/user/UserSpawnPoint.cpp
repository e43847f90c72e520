/*
 * Loading leads to PlaceUser, a routine that waits over several frames, asks GetSpawnTransform for
 * the place and passes it to the locomotion manager. OnEnable goes straight there when the user is
 * already loaded and otherwise subscribes. The event is raised last, so its listeners run after
 * the placement, and not at all when there is no locomotion manager.
 */
#include "game/user/UserSpawnPoint.h"

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "game/user/UserSpawnPointSetEvent.h"
#include "packages/common/timing/VerrinTime.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/scene/platforms/PlatformSpecificObject.h"

namespace Verrin::WildWeave::User {

using Common::VerrinTime;

void UserSpawnPoint::OnEnable() {
    if (_userInfo == nullptr) {
        Engine::Log::Error("UserSpawnPoint has no user to place.", this);
        return;
    }
    if (_userInfo->IsLoaded())
        OnLoaded();
    else
        _userInfo->SubscribeLoadedEvent(Engine::Action::From<&UserSpawnPoint::OnLoaded>(this));
}

void UserSpawnPoint::OnDisable() {
    if (_userInfo != nullptr) _userInfo->UnsubscribeLoadedEvent(Engine::Action::From<&UserSpawnPoint::OnLoaded>(this));
}

void UserSpawnPoint::OnLoaded() { StartRoutine(PlaceUser()); }

Engine::Transform& UserSpawnPoint::GetSpawnTransform(Verrin::WildWeave::Platform platform) {
    WW_ASSERT_MAIN_THREAD("UserSpawnPoint::GetSpawnTransform");
    Engine::Transform* spawn = &transform();
    // Without an override the component's own transform is the answer, and it is also the fallback
    // when no entry fits.
    if (!_platformSpecificSpawnPoint.ShouldOverride()) return *spawn;
    const bool tutorialDone = _iOSTutorialSaveData != nullptr && _iOSTutorialSaveData->HasCompletedTutorial();
    for (const PlatformSpecificSpawnPoint& entry : _platformSpecificSpawnPoint.Value()) {
        if (!entry.PlatformMask.Includes(platform)) continue;
        if (entry.PlatformMask.Includes(Verrin::WildWeave::Platform::iOSScreenMode) &&
            entry.IsTutorialSpecificSpawnPoint && tutorialDone)
            continue;
        Engine::Transform* point = entry.SpawnPoint.Get();
        if (point == nullptr) {
            Engine::Log::Warning("UserSpawnPoint has a platform entry without a spawn point.", this);
            continue;
        }
        // There is no break here: a later match replaces an earlier one, so with two fitting
        // entries the second wins.
        spawn = point;
    }
    return *spawn;
}

Engine::Routine UserSpawnPoint::PlaceUser() {
    const float start = VerrinTime::time();
    // The head is asked for anew on each pass, so the wait also ends if it goes away; without a
    // head this loop does not wait.
    while (_userInfo->Head() != nullptr && !_userInfo->Head()->IsTracked() &&
           VerrinTime::time() - start < MaxWaitBeforeTimeoutForHeadTracking)
        co_yield nullptr;
    co_yield nullptr;
    while (VerrinTime::IsPaused()) co_yield nullptr;

    // Chosen after the waits, so tutorial progress made meanwhile counts.
    const Engine::Transform& spawn = GetSpawnTransform(Verrin::WildWeave::PlatformSpecificObject::CurrentPlatform());
    if (_locomotionManager == nullptr) {
        Engine::Log::Error("UserSpawnPoint has no locomotion manager: the user is not placed.", this);
        co_return;
    }
    _locomotionManager->SetPosition(spawn.position(), spawn.rotation());
    ::Verrin::Entities::Events::EntityEvents::Invoke(UserSpawnPointSetEvent{});
}

} // namespace Verrin::WildWeave::User
