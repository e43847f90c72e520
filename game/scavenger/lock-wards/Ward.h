#pragma once
// One ward of a lock ward: it stands for one Unlockable. Once that record is unlocked (its
// UnlockableUnlockedEvent, or found waiting in the display queue when the ward is enabled) the ward
// waits to be seen; a ward whose record was seen already is finished and switches itself off.
//
// Seen: each frame while waiting, when the player's head is within _distanceThresholdToShowUnlocked
// metres of the ward horizontally (x and z) and the gaze ray is at most _maxAngleOfGaze degrees off the
// direction to it. Then the record is marked observed (it leaves the display queue), the ward raises
// WardUnlockSeenEntityEvent on its own entity and switches itself off, so it is seen once.
//
// The ward's entity is the entity proxy of its object. Injected, optional: IUserInfo (without it the
// ward is never seen), UnlockableSaveData (without it the state is not read back nor marked observed).
// Main thread only.
#include <memory>

#include "engine/core/Handle.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "packages/entities/core/Entity.h"
#include "packages/scene/user/IUserInfo.h"
#include "packages/unlockables/Unlockable.h"
#include "packages/unlockables/UnlockableEvents.h"
#include "packages/unlockables/UnlockableSaveData.h"

namespace Scavenger_Update {

class Ward final : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    Ward();
    ~Ward() override;
    static void CopyFields(const Ward& from, Ward& to);
    void InjectMembers(Engine::DI::Injector& in) override;

    bool IsQueuedForUnlock() const noexcept { return _isQueuedForUnlock; }
    bool HasBeenUnlocked() const noexcept { return _hasBeenUnlocked; }
    // Whether the player's head is near enough and looks at the ward.
    bool UserIsLookingAtWard() const;

    // Editor data.
    Engine::Handle<Verrin::Unlockables::Unlockable> _unlockable;
    float _distanceThresholdToShowUnlocked = 1.5f;
    float _maxAngleOfGaze = 20.0f;

    // Set by injection; tests set them directly.
    std::shared_ptr<Verrin::Scene::User::IUserInfo> _userInfo;
    std::shared_ptr<Verrin::Unlockables::UnlockableSaveData> _unlockableSaveData;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnUnlockableOccuredEvent(Verrin::Unlockables::UnlockableUnlockedEvent& unlocked);
    void InitializeState();
    void StopListening();
    void Finish();

    Verrin::Entities::Entity _entity;
    bool _listening = false;
    bool _isQueuedForUnlock = false;
    bool _hasBeenUnlocked = false;
};

} // namespace Scavenger_Update
