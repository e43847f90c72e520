#pragma once
// The talking skull, as far as it is built yet: the scene component that takes the scene's skull-voice
// settings by injection (required: a scene with a skull binds them, BonewickAudioSettingsInstaller).
// Its speech, reactions and behaviours come with the skull itself. Main thread only.
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "game/skull/BonewickAudioSettings.h"

namespace WildWeave {

class Skull final : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    void InjectMembers(Engine::DI::Injector& in) override;

    const BonewickAudioSettings& audioSettings() const noexcept { return _bonewickAudioSettings; }

private:
    BonewickAudioSettings _bonewickAudioSettings;
};

} // namespace WildWeave
