#pragma once
// Switches the voice gate on once the microphone may be used: at creation when the permission is
// granted, when the permission is granted later, when the player consents, and as focus returns (off
// again when the permission was taken away meanwhile). Each switch is also written to the session
// record. The gate itself still records only with the stored consent (SpeechMicInput). Adds the
// user's VoiceMagicBlockerComponent at creation. Main thread only.
#include <memory>

#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "packages/entities/core/Entity.h"

namespace Verrin::Entities {
class UserEntities;
}
namespace Verrin::WildWeave::Save {
class MicrophoneSettingsSessionSaveData;
}

namespace Verrin::WildWeave::Speech {

class MicrophoneActivityHandler : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    MicrophoneActivityHandler();
    void InjectMembers(Engine::DI::Injector& in) override;
    void SetReferences(Verrin::Entities::Entity user, std::shared_ptr<Save::MicrophoneSettingsSessionSaveData> session);

    void ToggleMicrophone(bool isActive);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationFocus(bool hasFocus) override;

private:
    void OnMayUseMicrophone() { ToggleMicrophone(true); }
    Verrin::Entities::Entity User() const;

    Verrin::Entities::Entity _userEntity;
    std::shared_ptr<Verrin::Entities::UserEntities> _userEntities;
    std::shared_ptr<Save::MicrophoneSettingsSessionSaveData> _session;
    bool _subscribed = false;
};

} // namespace Verrin::WildWeave::Speech
