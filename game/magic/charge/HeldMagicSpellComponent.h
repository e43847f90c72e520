#pragma once
// The set-up that the spells thrown from the held magic share (lightning, the spectral orb): the
// services they are injected with, their listening state, the pause manager's listener and the throw
// sounds. The held magic, the user's entities, the rig and the body history are required; the pause
// manager is optional. Main thread only.
#include <memory>

#include "engine/core/Ref.h"
#include "engine/di/Injector.h"
#include "engine/math/Vector3.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "game/flow/pausing/PauseManager.h"
#include "game/magic/held/WildWeaveBehavior.h"
#include "packages/audio/AudioAsset.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/hierarchy/UserEntities.h"
#include "packages/gestures/IUserHistory.h"
#include "packages/scene/user/IUserInfo.h"

namespace WildWeave {

class HeldMagicSpellComponent : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    void InjectMembers(Engine::DI::Injector& in) override;

    // Normally injected.
    void SetServices(Engine::Ref<WildWeaveBehavior> wildWeave, std::shared_ptr<Verrin::Entities::UserEntities> userEntities,
                     std::shared_ptr<Verrin::Scene::User::IUserInfo> userInfo,
                     std::shared_ptr<Verrin::Gestures::IUserHistory> userHistory,
                     std::shared_ptr<Verrin::WildWeave::PauseManager> pauseManager = nullptr);

protected:
    HeldMagicSpellComponent() = default;

    bool IsVR() const;
    // The user's entity; null without the user's entities.
    Verrin::Entities::Entity User() const;

    // Registers OnPauseStateChanged with the pause manager of now, if any, and keeps it, so that
    // StopListeningToPause removes the listener from the same manager.
    void ListenToPause();
    void StopListeningToPause();
    virtual void OnPauseStateChanged(bool isPaused) = 0;

    // A sound entity of the audio at the position, spawned by the null entity; nothing without audio.
    static void PlayAt(Verrin::Audio::AudioAsset* audio, Engine::Vector3 position);

    Engine::Ref<WildWeaveBehavior> _wildWeave;
    std::shared_ptr<Verrin::Entities::UserEntities> _userEntities;
    std::shared_ptr<Verrin::Scene::User::IUserInfo> _userInfo;
    std::shared_ptr<Verrin::Gestures::IUserHistory> _userHistory;
    std::shared_ptr<Verrin::WildWeave::PauseManager> _pauseManager;
    // The entity the listeners were registered on, while listening.
    Verrin::Entities::Entity _listeningEntity;
    bool _listening = false;

private:
    std::shared_ptr<Verrin::WildWeave::PauseManager> _subscribedPauseManager;
};

} // namespace WildWeave
