#pragma once
// The flat screen's reach assist for one hand: as ReachAssistInstaller, with the gaze trigger (over the
// user's gaze ray, with the editor's settings) in place of the overlap cone. Main thread only.
#include "engine/di/Installer.h"
#include "engine/scene/SceneComponent.h"
#include "packages/reach-assist/ReachAssistGazeTrigger.h"
#include "packages/reach-assist/ReachAssistPhysicsGrabHandler.h"

namespace Verrin::WildWeave {

class ReachAssistDesktopInstaller : public Engine::SceneComponent, public Engine::DI::Installer {
    friend void RegisterFlowInstallersFieldTables();
public:
    ReachAssistDesktopInstaller();

    void InstallBindings() override;

    // Editor data.
    void SetSettings(ReachAssist::ReachAssistGazeTrigger::Settings triggerSettings,
                     ReachAssist::ReachAssistPhysicsGrabHandler::Settings grabHandlerSettings) {
        _triggerSettings = triggerSettings;
        _grabHandlerSettings = grabHandlerSettings;
    }

    static void CopyFields(const ReachAssistDesktopInstaller& from, ReachAssistDesktopInstaller& to);

private:
    ReachAssist::ReachAssistGazeTrigger::Settings _triggerSettings;
    ReachAssist::ReachAssistPhysicsGrabHandler::Settings _grabHandlerSettings;
};

} // namespace Verrin::WildWeave
