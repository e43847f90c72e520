#pragma once
// Shows the player's spoken sentences in the voice ring's floating text. While enabled it hears every
// finished sentence (After band, order 0); one of type Voice, while the ring text display is on in the
// "microphone" record and the player is not muted, goes to the text container's CreateSentence. The
// container is made once: 5 s after the component is enabled (real time, standing still while paused)
// or at the first such sentence before that, at the head's position plus 0.5 m along the world's
// forward axis, as a child of the player rig's object. Main thread only.
#include <memory>

#include "engine/core/Handle.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "game/save/MicSaveData.h"
#include "game/scavenger/ring-text/RingOfVoiceTextManager.h"
#include "packages/common/assets/Prefab.h"
#include "packages/entities/hierarchy/UserEntities.h"
#include "packages/scene/user/IUserInfo.h"
#include "packages/speech/SpeechEvents.h"

namespace Verrin::WildWeave::Speech {

class VoiceTextOutput : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    static constexpr float ContainerDelay = 5.0f;
    static constexpr float ContainerDistance = 0.5f;

    VoiceTextOutput();
    static void CopyFields(const VoiceTextOutput& from, VoiceTextOutput& to);
    void InjectMembers(Engine::DI::Injector& in) override;
    // The services when no container injects them; set before the component wakes.
    void SetReferences(std::shared_ptr<Scene::User::IUserInfo> userInfo,
                       std::shared_ptr<Verrin::Entities::UserEntities> userEntities,
                       std::shared_ptr<Save::MicSaveData> micSaveData) {
        _userInfo = std::move(userInfo);
        _userEntities = std::move(userEntities);
        _micSaveData = std::move(micSaveData);
    }

    // Editor data.
    void SetRingOfVoiceTextContainer(Common::Prefab container) { _ringOfVoiceTextContainer = container; }

    // The container's text manager; null until it is made.
    Scavenger_Update::RingOfVoiceTextManager* TextManager() const { return _textManager.Get(); }
    bool ContainerCreated() const noexcept { return _containerCreated; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnUserFinishedSpeaking(Verrin::Speech::UserFinishedSpeakingEvent& entityEvent);
    void CreateContainer();

    Common::Prefab _ringOfVoiceTextContainer;
    std::shared_ptr<Scene::User::IUserInfo> _userInfo;
    std::shared_ptr<Verrin::Entities::UserEntities> _userEntities;
    std::shared_ptr<Save::MicSaveData> _micSaveData;
    Engine::Handle<Scavenger_Update::RingOfVoiceTextManager> _textManager;
    bool _containerCreated = false;
    bool _subscribed = false;
};

} // namespace Verrin::WildWeave::Speech
