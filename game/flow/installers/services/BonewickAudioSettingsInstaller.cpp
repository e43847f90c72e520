/*
 * Publishes the settings record held by this component to the container, so that consumers can
 * inject it by type without an id.
 */
#include "game/flow/installers/services/BonewickAudioSettingsInstaller.h"

#include "engine/di/DiContainer.h"
#include "engine/scene/ComponentTypes.h"

namespace Verrin::WildWeave {

// Registration happens once, however many installers are constructed.
BonewickAudioSettingsInstaller::BonewickAudioSettingsInstaller() {
    static const bool registered =
        (Engine::ComponentTypes::Register<BonewickAudioSettingsInstaller>(&BonewickAudioSettingsInstaller::CopyFields), true);
    (void)registered;
}

void BonewickAudioSettingsInstaller::InstallBindings() {
    Container().Bind<::WildWeave::BonewickAudioSettings>().FromInstance(_bonewickAudioSettings);
}

} // namespace Verrin::WildWeave
