#pragma once
// The installer on each hand's object template. It runs in the hand's own sub-container (made by
// UserInstaller from the template) and binds the entity of the entity proxy on the hand rig, as Entity
// and as HandEntity. A hand rig without a proxy binds neither (an error is logged), so resolving the
// hand fails.
#include "engine/di/Installer.h"
#include "engine/scene/SceneComponent.h"

namespace Verrin::Interaction {

class UserHandInstaller : public Engine::SceneComponent, public Engine::DI::Installer {
public:
    void InstallBindings() override;

    // The installer has no data of its own: template copies start fresh.
    static void CopyFields(const UserHandInstaller& from, UserHandInstaller& to);
};

} // namespace Verrin::Interaction
