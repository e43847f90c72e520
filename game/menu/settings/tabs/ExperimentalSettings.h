#pragma once
// The "Experimental" tab: the phone's reality mode ("ios" record), the mixed-reality sandbox and the
// co-op mode, which the tab reads from CoopModeManager and switches only by its global request.
#include <functional>
#include <memory>

#include "engine/di/Injector.h"
#include "game/menu/settings/ISettings.h"
#include "game/save/IOSSaveData.h"

namespace Verrin::Menu::Settings {

class ExperimentalSettings : public ISettings {
public:
    bool Enabled() const override { return true; }
    void InjectMembers(Engine::DI::Injector& in) override { in(_iosSaveData); }

    bool RealityMode() const { return _iosSaveData->RealityModeEnabled(); }
    void SetRealityMode(bool value) { _iosSaveData->SetRealityModeEnabled(value); }
    // Loads the mixed-reality scene without a teleport effect.
    std::function<void()> MixedReality() const;
    bool ActivateCoop() const;
    void SetActivateCoop(bool value);

private:
    std::shared_ptr<WildWeave::Save::IOSSaveData> _iosSaveData;
};

} // namespace Verrin::Menu::Settings
