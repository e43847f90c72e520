#pragma once
// Binds the scene's skull-voice settings record (a copy of the editor's) for the skull and the audio
// mixer controller. An installer component. Main thread only.
#include "engine/di/Installer.h"
#include "engine/scene/SceneComponent.h"
#include "game/skull/BonewickAudioSettings.h"

namespace Verrin::WildWeave {

class BonewickAudioSettingsInstaller final : public Engine::SceneComponent, public Engine::DI::Installer {
public:
    BonewickAudioSettingsInstaller();

    void InstallBindings() override;

    // Editor data.
    ::WildWeave::BonewickAudioSettings BonewickAudioSettings() const { return _bonewickAudioSettings; }
    void SetBonewickAudioSettings(::WildWeave::BonewickAudioSettings settings) { _bonewickAudioSettings = std::move(settings); }

    static void CopyFields(const BonewickAudioSettingsInstaller& from, BonewickAudioSettingsInstaller& to) {
        to._bonewickAudioSettings = from._bonewickAudioSettings;
    }

private:
    ::WildWeave::BonewickAudioSettings _bonewickAudioSettings;
};

} // namespace Verrin::WildWeave
