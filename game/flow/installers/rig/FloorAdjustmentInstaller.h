#pragma once
// Binds the default floor adjustment under its contracts as a single instance, made with the editor's
// settings. An installer component. Main thread only.
#include "engine/di/Installer.h"
#include "engine/scene/SceneComponent.h"
#include "packages/locomotion/DefaultFloorAdjustment.h"

namespace Verrin::WildWeave {

class FloorAdjustmentInstaller final : public Engine::SceneComponent, public Engine::DI::Installer {
public:
    FloorAdjustmentInstaller();

    void InstallBindings() override;

    // Editor data.
    void SetFloorAdjustmentSettings(Locomotion::DefaultFloorAdjustment::Settings settings) { _floorAdjustmentSettings = settings; }

    static void CopyFields(const FloorAdjustmentInstaller& from, FloorAdjustmentInstaller& to) {
        to._floorAdjustmentSettings = from._floorAdjustmentSettings;
    }

private:
    Locomotion::DefaultFloorAdjustment::Settings _floorAdjustmentSettings;
};

} // namespace Verrin::WildWeave
