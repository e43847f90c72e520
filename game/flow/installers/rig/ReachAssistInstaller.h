#pragma once
// The headset's reach assist for one hand, an installer component on the hand's template (it runs in the
// hand's sub-container). Binds the overlap-cone trigger over the editor's origin (a TransformWrapper) and
// settings, and the physics pull with its settings over the hand's grab handler and hand colliders, each
// under its contracts (the trigger's and the pull's, and the kernel's fixed tick), cached. A copy points
// at its own tree's origin. Main thread only.
#include "engine/core/Handle.h"
#include "engine/di/Installer.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/Transform.h"
#include "packages/reach-assist/ReachAssistOverlapConeTrigger.h"
#include "packages/reach-assist/ReachAssistPhysicsGrabHandler.h"

namespace Engine::DI {
class DiContainer;
}

namespace Verrin::WildWeave {

class ReachAssistInstaller : public Engine::SceneComponent, public Engine::DI::Installer {
    friend void RegisterFlowInstallersFieldTables();
public:
    ReachAssistInstaller();

    void InstallBindings() override;

    // Editor data.
    void SetOrigin(Engine::Transform* origin) { _origin = origin; }
    void SetSettings(ReachAssist::ReachAssistOverlapConeTrigger::Settings triggerSettings,
                     ReachAssist::ReachAssistPhysicsGrabHandler::Settings grabHandlerSettings) {
        _triggerSettings = triggerSettings;
        _grabHandlerSettings = grabHandlerSettings;
    }

    static void CopyFields(const ReachAssistInstaller& from, ReachAssistInstaller& to);

    // The pull over the hand's grab handler and colliders of `container`, cached; shared by both
    // reach-assist installers.
    static void BindPhysicsGrabHandler(Engine::DI::DiContainer& container,
                                       ReachAssist::ReachAssistPhysicsGrabHandler::Settings settings);

protected:
    void OnAfterClone(const Engine::ComponentRemap& remap) override;

private:
    Engine::Handle<Engine::Transform> _origin;
    ReachAssist::ReachAssistOverlapConeTrigger::Settings _triggerSettings;
    ReachAssist::ReachAssistPhysicsGrabHandler::Settings _grabHandlerSettings;
};

} // namespace Verrin::WildWeave
