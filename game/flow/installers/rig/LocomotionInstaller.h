#pragma once
// Binds the scene's locomotion: the editor's LocomotionManager under its contracts and as itself, the
// locomotion package's input ids as aliases of the string ids ("default/SnapRotationLeft",
// "default/SnapRotationRight", "default/SmoothRotation"), and the play-space rotation with the editor's
// settings under its contracts and as itself (single, made as the container resolves its roots rather
// than at first use). An installer component. Main thread only.
#include "engine/core/Handle.h"
#include "engine/di/Installer.h"
#include "engine/scene/SceneComponent.h"
#include "packages/locomotion/LocomotionManager.h"
#include "packages/locomotion/PlaySpaceRotation.h"

namespace Verrin::WildWeave {

class LocomotionInstaller : public Engine::SceneComponent, public Engine::DI::Installer {
    friend void RegisterFlowInstallersFieldTables();
public:
    LocomotionInstaller();

    void InstallBindings() override;

    // Editor data.
    void SetLocomotionManager(Locomotion::LocomotionManager* locomotionManager) { _locomotionManager = locomotionManager; }
    void SetSnapRotationSettings(Locomotion::PlaySpaceRotation::Settings settings) { _snapRotationSettings = settings; }

    static void CopyFields(const LocomotionInstaller& from, LocomotionInstaller& to);

protected:
    void OnAfterClone(const Engine::ComponentRemap& remap) override;

private:
    Locomotion::PlaySpaceRotation::Settings _snapRotationSettings;
    Engine::Handle<Locomotion::LocomotionManager> _locomotionManager;
};

} // namespace Verrin::WildWeave
